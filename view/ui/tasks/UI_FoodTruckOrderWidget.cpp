/*
 * Binds one order to its row of widgets and redraws it when the model changes. MountModel does the
 * one-time work (spice slots, dust mark, title, button target), registers the listeners and ends
 * in UpdateView, which draws what depends on progress. The listeners for progress and completion
 * lead back to UpdateView. The models are held through weak references, so UpdateView checks the
 * two it needs before it draws. ClearModel undoes the binding and runs at the start of a mount and
 * at despawn.
 */
#include "view/ui/tasks/UI_FoodTruckOrderWidget.h"

#include <string>

#include "client_view_data/view_data_tokens.pb.h"

#include "core/logging/LogManager.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "model/commerce/BM_RewardToken.h"
#include "model/inventory/BM_ValuableElement.h"
#include "model/state/BM_Recipe.h"
#include "model/subtasks/BM_SubTask_Order.h"
#include "model/subtasks/BM_SubTask_OrderPortion.h"
#include "model/tasks/BM_Task.h"
#include "schemas/view_rules/TaskCardLayers.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"
#include "view/ui/controls/UI_CommonIconsStorage.h"

namespace CoreGame {

namespace {

ILog& FoodTruckOrderWidgetLog() {
  static const auto log = LogManager::GetLogger("UI_FoodTruckOrderWidget");
  return *log;
}

void SetActive(Engine::SceneObject* part, bool on) {
  if (part != nullptr)
    part->SetActive(on);
}

}  // namespace

void UI_FoodTruckOrderWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("counterText", counterText);
  visitor.Field("defaultCounterColor", defaultCounterColor);
  visitor.Field("completedCounterColor", completedCounterColor);
  visitor.Field("titleText", titleText);
  visitor.Field("actionButton", actionButton);
  visitor.Field("processPackages", processPackages);
  visitor.Field("completedCheckMark", completedCheckMark);
  visitor.Field("completedCap", completedCap);
  visitor.Field("spiceIcons", spiceIcons);
  visitor.Field("dustIcon", dustIcon);
}

void UI_FoodTruckOrderWidget::MountModel(GameModels::Base::Tasks::BM_Task& bmTask,
                                         GameModels::BM_SubTask_Order& bmSubTaskOrder) {
  // Drops the previous order's listeners first; without this a remounted widget would still be
  // redrawn by an order it no longer shows.
  ClearModel();
  const auto& portions = bmSubTaskOrder.OrderPortions().Elements();
  GameModels::BM_SubTask_OrderPortion* portion =
      portions.empty() ? nullptr : portions.front().get();
  // Returning here leaves the weak references empty, as ClearModel set them, so a later UpdateView
  // returns without drawing.
  if (portion == nullptr) {
    FoodTruckOrderWidgetLog().Error("Order " + std::to_string(bmSubTaskOrder.SubTaskId()) +
                                    " of task " + std::to_string(bmTask.TaskInvId()) +
                                    " has no portion; it is not shown.");
    return;
  }
  taskModel = WeakRef<GameModels::Base::Tasks::BM_Task>(&bmTask);
  subTaskModel = WeakRef<GameModels::BM_SubTask_Order>(&bmSubTaskOrder);
  portionModel = WeakRef<GameModels::BM_SubTask_OrderPortion>(portion);

  const GameModels::BM_Recipe* recipe = portion->RecipeModel();
  // Without a recipe the list is empty, and the loop below then switches the slots off.
  const std::vector<std::string> noSpices;
  const std::vector<std::string>& spices =
      recipe != nullptr ? recipe->SortedSpecialIngridients() : noSpices;
  const auto* accessor = CoreGameImpl::ClientConfigsAccessor::Instance();
  // Icons and spices are paired by index: with two spices and three icons, slots 0 and 1 get
  // sprites and slot 2 is switched off. Spices beyond the number of icons are not drawn.
  for (size_t i = 0; i < spiceIcons.items.size(); ++i) {
    Engine::Image* icon = spiceIcons[i];
    if (icon == nullptr)
      continue;
    // The slot is the image's grandparent.
    Engine::Transform* parent = icon->GetTransform().Parent();
    Engine::Transform* slotTransform = parent != nullptr ? parent->Parent() : nullptr;
    // For an image without a grandparent, its own object serves as the slot.
    Engine::SceneObject* slot =
        slotTransform != nullptr ? &slotTransform->GetSceneObject() : &icon->GetSceneObject();
    const bool used = i < spices.size();
    slot->SetActive(used);
    if (used)
      icon->SetSpriteName(UI_CommonIconsStorage::GetSprite(
                              accessor->TokensData().Find(spices[i]).iconsdata().small_icon())
                              .Path());
  }
  bool paysTix = false;
  for (const auto& token : bmSubTaskOrder.RewardList().RewardsTokens())
    paysTix = paysTix || (token != nullptr &&
                          token->ItemTypeId() == GameModels::BM_ValuableElement::cTixTypeId);
  SetActive(dustIcon.Get(), paysTix);

  portion->ProgressValue().ChangeEvent().AddListener(
      modelCallbacks, {this, [this](GameModels::IBM_SubTask::CountProperty*) { UpdateView(); }});
  // The order's completion is watched apart from the portion's progress, because UpdateView reads
  // both and either can be the one that changed.
  bmSubTaskOrder.IsCompleted().ChangeEvent().AddListener(
      modelCallbacks, {this, [this](GameModels::IBM_SubTask::FlagProperty*) { UpdateView(); }});
  if (Engine::TextLabel* title = titleText.Get())
    title->SetText(
        Kelvra::Game::LocalizationManager::GetText(portion->GetUiSubjectName().value_or("")));
  if (UI_Order_ActionButton* button = actionButton.Get()) {
    const ViewRules::ResolvedSubTask* view = bmSubTaskOrder.ViewData();
    button->MountModel(
        &bmTask, portion,
        view != nullptr && view->Record.has_gobutton() ? &view->Record.gobutton() : nullptr);
  }
  // The listeners react to changes, so the state at mount time has to be drawn here.
  UpdateView();
}

void UI_FoodTruckOrderWidget::UpdateView() {
  GameModels::BM_SubTask_OrderPortion* portion = portionModel.Target();
  GameModels::BM_SubTask_Order* order = subTaskModel.Target();
  if (portion == nullptr || order == nullptr)
    return;
  const uint32_t progress = portion->ProgressValueNow();
  // Partly served means strictly between the ends: with a maximum of 5 the packages show for 1 to
  // 4, not for 0 or 5.
  SetActive(processPackages.Get(), progress > 0 && progress < portion->ProgressMaxNow());
  if (Engine::TextLabel* counter = counterText.Get()) {
    counter->SetText(portion->GetUiProgress(false));
    counter->SetColor(portion->IsCompletedNow() ? completedCounterColor : defaultCounterColor);
  }
  // The counter colour above follows the portion; the button, check mark and cap follow the whole
  // order.
  const bool completed = order->IsCompletedNow();
  if (UI_Order_ActionButton* button = actionButton.Get())
    button->GetSceneObject().SetActive(!completed);
  SetActive(completedCheckMark.Get(), completed);
  SetActive(completedCap.Get(), completed);
}

void UI_FoodTruckOrderWidget::ClearModel() {
  // Clear leaves the storage usable, since MountModel adds new listeners to it after this call;
  // Dispose is kept for despawn.
  modelCallbacks.Clear();
  if (UI_Order_ActionButton* button = actionButton.Get())
    button->ClearModel();
  taskModel = nullptr;
  subTaskModel = nullptr;
  portionModel = nullptr;
}

void UI_FoodTruckOrderWidget::ClearBeforeDespawn() {
  UI_Behaviour::ClearBeforeDespawn();
  ClearModel();
  modelCallbacks.Dispose();
}

}  // namespace CoreGame
