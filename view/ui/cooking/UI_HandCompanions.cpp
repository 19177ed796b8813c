/*
 * Runs two small cooking widgets: one follows an order portion's progress and can turn the camera
 * to whoever ordered it, the other names a dish and offers to empty the hand. The first holds its
 * task, order and portion through weak references and asks for each target again at use, so a
 * model object that is gone makes that step do nothing. Its progress subscription sits in
 * mountCallbacks and is renewed with each mount, apart from the button listeners, which are made
 * at preparation.
 */
#include "view/ui/cooking/UI_HandCompanions.h"

#include "client_view_data/view_data_tokens.pb.h"

#include "core/events/WeakDelegate.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "model/subtasks/BM_SubTask_Order.h"
#include "model/subtasks/BM_SubTask_OrderPortion.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_TaskUtils.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"
#include "simulation/level/BM_LevelManager.h"
#include "simulation/level/IV_Character.h"
#include "view/ui/controls/UI_CommonIconsStorage.h"
#include "view/ui/cooking/UI_HandWidget.h"
#include "view/world/environment/V_EnvGrid.h"
#include "view/world/environment/V_EnvManager.h"
#include "view/world/environment/V_EnvObject_Phone.h"
#include "view/world/ui/IUI_Manager.h"

namespace CoreGame {

UI_HandCustomerWidget::~UI_HandCustomerWidget() {
  KillLifeToken();
}

void UI_HandCustomerWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget::Describe(visitor);
  visitor.Field("dishProgressDescription", dishProgressDescription);
  visitor.Field("dishProgress", dishProgress);
  visitor.Field("showCustomerButton", showCustomerButton);
}

void UI_HandCustomerWidget::InitialPrepare() {
  UI_Widget::InitialPrepare();
  if (UI_Button* button = showCustomerButton.Get())
    button->TapClickEvent().AddListener(WeakCallbacks(),
                                        {this, [this](IUI_TapHandler*) { FindAndShowCustomer(); }});
}

// Leaves the visibility alone, so MountData can forget the last mount without hiding the widget in
// between; Clear adds the hiding.
void UI_HandCustomerWidget::ClearImpl() {
  mountCallbacks.Clear();
  task = {};
  mainOrder = {};
  orderTask = {};
}

void UI_HandCustomerWidget::MountData(GameModels::IBM_Order& order,
                                      GameModels::IBM_OrderTask& portion,
                                      GameModels::Base::Tasks::BM_Task& newTask) {
  (void)order;
  // Done before the cast, so a portion of another class ends with nothing mounted; the widget's
  // visibility is then left as it was.
  ClearImpl();
  auto* real = dynamic_cast<GameModels::BM_SubTask_OrderPortion*>(&portion);
  if (real == nullptr)
    return;
  task = WeakRef<GameModels::Base::Tasks::BM_Task>(&newTask);
  orderTask = WeakRef<GameModels::BM_SubTask_OrderPortion>(real);
  // When the task has no order sub-task this reference stays empty: name and progress still show,
  // and only a search by order finds nothing.
  mainOrder = WeakRef<GameModels::BM_SubTask_Order>(
      newTask.TryFindSubTask<GameModels::BM_SubTask_Order>(false));
  // Follows the served count only. InCookingValueNow is read at each redraw, so a change of it
  // alone needs a call to UpdateProgress.
  real->ProgressValue().InstantChangeEvent().AddListener(
      mountCallbacks, {this, [this](auto*) { UpdateProgress(); }}, false);
  if (Engine::TextLabel* label = dishProgressDescription.Get())
    if (const auto* accessor = CoreGameImpl::ClientConfigsAccessor::Instance())
      label->SetText(Kelvra::Game::LocalizationManager::GetText(
          accessor->TokensData().Find(real->EntryTypeId()).textname()));
  UpdateProgress();
  ShowWidget(true);
}

void UI_HandCustomerWidget::UpdateProgress() {
  GameModels::BM_SubTask_OrderPortion* portion = orderTask.Target();
  UI_ProgressView* bar = dishProgress.Get();
  if (portion == nullptr || bar == nullptr)
    return;
  // With 1 served and 1 in cooking out of 3 ordered, the bar shows 2 of 3.
  bar->UpdateData(portion->ProgressValue().Value() + portion->InCookingValueNow(),
                  portion->ProgressMax().Value());
}

void UI_HandCustomerWidget::Clear() {
  ClearImpl();
  ShowWidget(false);
}

void UI_HandCustomerWidget::FindAndShowCustomer() {
  GameModels::Base::Tasks::BM_Task* current = task.Target();
  if (current == nullptr)
    return;
  // A table task never falls through to the search by order, even when no phone is placed.
  if (GameModels::Base::Tasks::BM_TaskUtils::IsTableTask(*current)) {
    if (V_EnvManager::IsAlive())
      if (auto* phone = V_EnvManager::Instance().Get<V_EnvObject_Phone>())
        BM_LevelManager::ShowTarget(phone->GetSceneObject());
    return;
  }
  GameModels::BM_SubTask_Order* order = mainOrder.Target();
  if (order == nullptr || !BM_LevelManager::IsAlive())
    return;
  // The order's game-cycle id is the link from the task to the character in the level.
  if (IV_Character* character =
          BM_LevelManager::Instance().TryGetCharacterByOrder(order->GetGameCycleUniqueId()))
    BM_LevelManager::ShowTarget(character->SceneNode());
}

UI_HandUnknownRecipeWidget::~UI_HandUnknownRecipeWidget() {
  KillLifeToken();
}

void UI_HandUnknownRecipeWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget::Describe(visitor);
  visitor.Field("closeButton", closeButton);
  visitor.Field("dishIcon", dishIcon);
  visitor.Field("dishName", dishName);
}

void UI_HandUnknownRecipeWidget::InitialPrepare() {
  UI_Widget::InitialPrepare();
  if (Engine::Button* button = closeButton.Get())
    // One listener for the widget's life, inert once the widget is gone.
    button->OnClick().AddListener([self = WeakRef<UI_HandUnknownRecipeWidget>(this)] {
      IUI_Manager* ui = IUI_Manager::Instance();
      if (self.Target() == nullptr || ui == nullptr)
        return;
      // The hand is looked up through the UI manager at the click, so this widget needs no pointer
      // to it; a frame of another class is left alone.
      if (auto* hand = dynamic_cast<UI_HandWidget*>(ui->GetWidgetFrame(eWidgetType::Hand)))
        hand->Clear(true);
    });
}

void UI_HandUnknownRecipeWidget::MountData(const std::string& resultTokenTypeId) {
  const auto* accessor = CoreGameImpl::ClientConfigsAccessor::Instance();
  // TryFind, unlike the Find in the customer widget, lets an unknown token pass. The close button
  // is shown even then, so the hand can still be emptied.
  const auto* view =
      accessor != nullptr ? accessor->TokensData().TryFind(resultTokenTypeId) : nullptr;
  if (view != nullptr) {
    if (Engine::Image* icon = dishIcon.Get())
      icon->SetSpriteName(UI_CommonIconsStorage::GetSprite(view->iconsdata().small_icon()).Path());
    if (Engine::TextLabel* label = dishName.Get())
      label->SetText(Kelvra::Game::LocalizationManager::GetText(view->textname()));
  }
  ShowCloseButton(true);
}

void UI_HandUnknownRecipeWidget::ShowCloseButton(bool show) {
  if (Engine::Button* button = closeButton.Get())
    button->GetSceneObject().SetActive(show);
}

}  // namespace CoreGame
