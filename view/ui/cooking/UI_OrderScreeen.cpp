/*
 * Shows one order task and lets the player accept, start, repair or remove it. MountData clears
 * the previous task, subscribes to the new one, creates a row per portion and sets the buttons to
 * match its state. Listeners tied to the task live in dynamicWeakCallbacks, which Clear and
 * OnStartHiding empty, while the button listeners from InitialPrepare last as long as the screen.
 * An unavailable row switches both main buttons to their custom state, where a tap repairs instead
 * of starting. Endings of the task meet in GoBackOnce, guarded by wentBack.
 */
#include "view/ui/cooking/UI_OrderScreeen.h"

#include <stdexcept>

#include "client_view_data/view_data_prefabs.pb.h"
#include "pdata/pdata_shared.pb.h"
#include "pdata/settings.pb.h"

#include "core/Exceptions.h"
#include "core/components/BaseUtils.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "model/commerce/BM_RewardList.h"
#include "model/commerce/M_AbstractOperationData.h"
#include "model/subtasks/BM_SubTask_Order.h"
#include "model/subtasks/BM_SubTask_OrderPortion.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_TaskDetails.h"
#include "model/tasks/BM_TaskUtils.h"
#include "requests/IRequest.h"
#include "rules/HandlersUtils.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/resources/ResourceManager.h"
#include "view/ui/controls/UI_ButtonStateIds.h"
#include "view/ui/controls/UI_CommonIconsStorage.h"
#include "view/ui/cooking/CookingUiHelpers.h"
#include "view/ui/cooking/UI_OrderSubTask.h"
#include "view/ui/framework/UiHelpers.h"
#include "view/ui/framework/UiLobbyHelpers.h"
#include "view/ui/shell/IUI_MessageBoxWidget_Frame.h"
#include "view/world/services/IAppState_Lobby.h"
#include "view/world/ui/IUI_HandWidget.h"
#include "view/world/ui/IUI_Manager.h"

namespace CoreGame {

namespace {

using CookingUi::GoBack;
using GameModels::Base::Tasks::BM_TaskUtils;
using Kelvra::Game::LocalizationManager;

using StateButtonIds::kCustom;
using UiHelpers::SetText;

void SetSprite(const Engine::Ref<Engine::Image>& image, const Engine::AssetRef& sprite) {
  if (Engine::Image* i = image.Get())
    i->SetSpriteName(sprite.Path());
}

using UiHelpers::SetActive;

using UiHelpers::IsTester;

// Removes the old tag before adding the new one, so the button does not carry both at once.
void SwapTags(UI_Widget* button, const char* removed, const char* added) {
  if (button == nullptr)
    return;
  button->UnregisterDynamicGameTag({removed});
  button->RegisterDynamicGameTag({added});
}

}  // namespace

UI_OrderScreeen::~UI_OrderScreeen() {
  MarkDestroyed();
}

void UI_OrderScreeen::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget_Content::Describe(visitor);
  visitor.Field("icon", icon);
  visitor.Field("headerLabel", headerLabel);
  visitor.Field("closeBtn", closeBtn);
  visitor.Field("subTasksContainer", subTasksContainer);
  visitor.Field("actionBtn", actionBtn);
  visitor.Field("acceptBtn", acceptBtn);
  visitor.Field("problemLabel", problemLabel);
  visitor.Field("rewards", rewards);
  visitor.Field("orderTypeLabel", orderTypeLabel);
  visitor.Field("orderTypeIcon", orderTypeIcon);
  visitor.Field("orderTypeRibbon", orderTypeRibbon);
  visitor.Field("skipBtn", skipBtn);
  visitor.Field("tipsReward", tipsReward);
  visitor.Field("tipsNotificationBtn", tipsNotificationBtn);
  visitor.Field("tipsNotificationIconPos", tipsNotificationIconPos);
}

// With an element tag of Order and owner 7 the result is Order_OwnerId_7, which sets this screen
// apart by the owner of its task.
std::string UI_OrderScreeen::OwnerTag(const std::string& ownerId) const {
  return ElementGameTag() + "_OwnerId_" + ownerId;
}

// Wires the listeners that do not depend on a task. They find the current one through the task and
// subTaskViews fields when a tap arrives, so they need no renewal on each mount.
void UI_OrderScreeen::InitialPrepare() {
  UI_Widget_Content::InitialPrepare();
  // The action is captured by value, because the helper's parameter is gone by the time a tap
  // comes.
  const auto onClick = [this](UI_Button* button, auto action) {
    if (button != nullptr)
      static_cast<IUI_TapHandler&>(*button).ClickEvent().AddListener(
          WeakCallbacks(), {this, [action](IUI_TapHandler*) { action(); }});
  };
  onClick(closeBtn.Get(), [] { GoBack(); });
  onClick(actionBtn.Get(), [this] { StartTask(); });
  if (UI_StateButton* action = actionBtn.Get())
    action->AddListener_OnClick(kCustom, WeakCallbacks(),
                                {this, [this](UI_Button*) { TryFixProblem(); }});
  // Only the custom state is handled here. An ordinary accept runs through the operation that
  // MountTask mounts on the button, and its result arrives as a completed request.
  if (UI_BuyStateButton* accept = acceptBtn.Get())
    accept->AddListener_OnClick(kCustom, WeakCallbacks(),
                                {this, [this](UI_Button*) { TryFixProblem(); }});
  onClick(tipsNotificationBtn.Get(),
          [this] { CookingUi::ShowBeautyTipsNotification(tipsNotificationIconPos.Get(), true); });
}

void UI_OrderScreeen::MountData(Task& shown) {
  try {
    MountTask(shown);
  } catch (...) {
    // Nothing half-mounted stays: no rows, tags or subscriptions of it.
    Clear();
    task = {};
    // Passed on after the cleanup, so the caller still learns that the mount failed.
    throw;
  }
}

void UI_OrderScreeen::MountTask(Task& shown) {
  // The tag is removed by its stored text, since the new task may have another owner, or none, and
  // would not yield the old name.
  if (!ownerTag.empty()) {
    UnregisterDynamicGameTag({ownerTag});
    ownerTag.clear();
  }
  // Has to come before the subscriptions below. It empties dynamicWeakCallbacks and resets
  // wentBack, so a later call would cut off the new listeners and forget that a finished task had
  // already closed the screen.
  Clear();
  task = WeakRef<Task>(&shown);
  if (const std::string& owner = shown.TaskDetails().OwnerInstanceId(); !owner.empty()) {
    ownerTag = OwnerTag(owner);
    RegisterDynamicGameTag({ownerTag});
  }

  // Each delivers the current state at once: a task already done closes the
  // screen during the mount.
  shown.IsCompleted().InstantChangeEvent().AddListener(
      dynamicWeakCallbacks, {this, [this](IEventedProperty<Task, bool>* done) {
                               if (done->Value())
                                 GoBackOnce();
                             }});
  shown.CompleteTime().TimeComeEvent().AddListener(dynamicWeakCallbacks,
                                                   {this, [this](TimeStamp*) { GoBackOnce(); }});
  shown.DestroyEvent().AddListener(dynamicWeakCallbacks,
                                   {this, [this](UpdatableObject*) { GoBackOnce(); }}, false);

  SetSprite(icon, UI_CommonIconsStorage::GetSprite(shown.TaskDetails().GetUi_CustomerIcon()));
  SetText(headerLabel, shown.TaskDetails().GetUi_CustomerName());

  // Stays true while each portion is either completely cooked or available. One portion that is
  // neither makes it false, which enables the skip button below.
  bool allCookable = true;
  for (const auto& subTask : shown.SubTasksProgress().Elements()) {
    auto* portion = dynamic_cast<GameModels::BM_SubTask_OrderPortion*>(subTask.get());
    // Each element of SubTasksProgress must be a portion. Anything else aborts the mount, and
    // MountData removes the rows made so far.
    if (portion == nullptr)
      throw InvalidCastException();
    CreateSubTaskView(*portion);
    allCookable = allCookable && (!portion->IsNotCompletelyCooked() || portion->IsAvailable());
  }

  // For a task that cannot be removed, the skip button stays disabled, as Clear left it.
  if (shown.IsRemovable()) {
    if (UI_Button* skip = skipBtn.Get()) {
      // While the whole order can be cooked, only a tester may skip it.
      skip->EnableBtn(!allCookable || IsTester());
      static_cast<IUI_TapHandler&>(*skip).ClickEvent().AddListener(
          dynamicWeakCallbacks, {this, [this](IUI_TapHandler*) { Skip(); }});
    }
    // Back only once a removal went through: a refused or failed request
    // leaves the order on screen.
    shown.GetOperationData_RemoveTask().RequestCompletedEvent().AddListener(
        dynamicWeakCallbacks, {this, [this](Requests::IRequest& request) {
                                 if (request.IsSuccess())
                                   GoBackOnce();
                               }});
  }

  if (!shown.IsAcceptedNow()) {
    GameModels::M_AbstractOperationData& accept = shown.GetOperationData_AcceptTask();
    // The listener needs its own handle to dispose of itself, yet the handle exists only after
    // AddListener returns. The shared holder is created empty, captured, and filled by the
    // assignment.
    auto acceptDone = std::make_shared<WeakDelegateArgs1<Requests::IRequest&>>();
    *acceptDone = accept.RequestCompletedEvent().AddListener(
        dynamicWeakCallbacks, {this, [this, acceptDone](Requests::IRequest& request) {
                                 // The listener survives a failed request, so a second attempt at
                                 // accepting is still handled.
                                 if (!request.IsSuccess())
                                   return;
                                 acceptDone->Dispose();
                                 UI_StateButton* action = actionBtn.Get();
                                 // Accepting leads straight into cooking, unless the action button
                                 // is in the fix state; then the player stays here to repair the
                                 // problem first.
                                 if (action == nullptr || !action->IsCustomStateEnabled())
                                   StartTask();
                               }});
    if (UI_BuyStateButton* button = acceptBtn.Get())
      button->MountModel(&shown.AcceptPrice(), &accept, std::nullopt, std::nullopt);
    // Follows the accepted flag itself and not the request, so the buttons change over when the
    // task becomes accepted. It disposes of itself after the first true value.
    auto acceptedChange = std::make_shared<WeakDelegateArgs1<IEventedProperty<Task, bool>*>>();
    *acceptedChange = shown.IsAccepted().InstantChangeEvent().AddListener(
        dynamicWeakCallbacks,
        {this,
         [this, acceptedChange](IEventedProperty<Task, bool>* accepted) {
           if (!accepted->Value())
             return;
           acceptedChange->Dispose();
           SetActive(acceptBtn.Get(), false);
           SetActive(actionBtn.Get(), true);
         }},
        false);
    SetActive(acceptBtn.Get(), true);
    SetActive(actionBtn.Get(), false);
  } else {
    // Both buttons are set in either branch, because the previous task may have left them the
    // other way round.
    SetActive(acceptBtn.Get(), false);
    SetActive(actionBtn.Get(), true);
  }

  GameModels::BM_RewardList taskRewards;
  taskRewards.MergeRewardList(shown.RewardList());
  if (UI_RewardWidget* widget = rewards.Get())
    widget->MountModel(taskRewards);
  // The task must also hold an order sub-task, since the tips are read from it with no check for a
  // missing one.
  const auto& order = shown.FindSubTask<GameModels::BM_SubTask_Order>();
  if (UI_RewardWidget* widget = tipsReward.Get())
    widget->MountModel(order.TipsRewardList());
  // Tips alone are enough to have the rewards widget active, even if the task's own reward list is
  // empty.
  if (!order.TipsRewardList().IsEmpty())
    SetActive(rewards.Get(), true);

  ShowOrderKind(shown);
  // Done last, once rows, texts and rewards are in place, so that the layout is computed from the
  // final content.
  if (Engine::RectTransform* rect = RectTransform())
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

// The checks run in order and the first match decides. A task that is neither idler, regular nor
// special keeps the narrative text, icon and ribbon set at the start.
void UI_OrderScreeen::ShowOrderKind(Task& shown) {
  using Icons = UI_CommonIconsStorage;
  const char* text = "order_task_narraive";
  const Engine::AssetRef* kindIcon = &Icons::GetCustomerOrderIcon_Narrative();
  const Engine::AssetRef* ribbon = &Icons::GetOrderRibbon_Narrative();
  if (BM_TaskUtils::IsIdlerVisitorTask(shown)) {
    text = "order_task_idler";
    kindIcon = &Icons::GetCustomerOrderIcon_Idler();
    ribbon = &Icons::GetOrderRibbon_Idler();
  } else if (BM_TaskUtils::IsRegularVisitorTask(shown)) {
    text = "order_task_default";
    kindIcon = &Icons::GetCustomerOrderIcon_Common();
    ribbon = &Icons::GetOrderRibbon_Common();
  } else if (BM_TaskUtils::IsSpecialVisitorTask(shown)) {
    text = "order_task_special";
    kindIcon = &Icons::GetCustomerOrderIcon_Special();
    ribbon = &Icons::GetOrderRibbon_Special();
  }
  SetText(orderTypeLabel, LocalizationManager::GetText(text));
  SetSprite(orderTypeIcon, *kindIcon);
  SetSprite(orderTypeRibbon, *ribbon);
}

void UI_OrderScreeen::CreateSubTaskView(GameModels::BM_SubTask_OrderPortion& portion) {
  const std::string& path = CookingUi::CheckedTemplatePath(
      "PrefabUiOrderSubTask", CookingUi::GlobalPrefabs().prefab_ui_order_sub_task());
  Engine::RectTransform* container = subTasksContainer.Get();
  Engine::SceneObject* parent = container != nullptr ? &container->GetSceneObject() : nullptr;
  UI_OrderSubTask& row = CookingUi::LoadRow<UI_OrderSubTask>(path, parent);
  // Recorded before the row is mounted, so that if MountData throws, Clear still finds the row and
  // destroys it.
  subTaskViews.emplace_back(&row);
  row.MountData(portion);
  UI_StateButton* action = actionBtn.Get();
  // The reason is written only while the action button is not yet in the fix state. If the second
  // and third rows are both unavailable, the second writes its reason and sets the state, and the
  // third leaves the label alone.
  if ((action == nullptr || !action->IsCustomStateEnabled()) &&
      !row.NotAvailableReasonText().empty())
    SetText(problemLabel, row.NotAvailableReasonText());
  // Only ever switched on here. One unavailable row is enough, and later available rows do not
  // undo it; Clear resets it before the next mount.
  if (!row.IsAvailable())
    SetFixState(true);
}

// Moves both buttons together, so the accept and action buttons agree on the state whichever of
// them is visible. The game tag follows the state: the fix tag while there is something to repair,
// the accept tag otherwise.
void UI_OrderScreeen::SetFixState(bool fix) {
  const char* removed = fix ? cAcceptBtnTag : cFixBtnTag;
  const char* added = fix ? cFixBtnTag : cAcceptBtnTag;
  if (UI_StateButton* action = actionBtn.Get()) {
    SwapTags(action, removed, added);
    action->EnableCustomState(fix);
  }
  if (UI_BuyStateButton* accept = acceptBtn.Get()) {
    SwapTags(accept, removed, added);
    accept->EnableCustomState(fix);
  }
}

void UI_OrderScreeen::GoBackOnce() {
  // One task's end reaches the screen by several roads at once (a removal
  // answered, the task gone, its completion): the screen leaves once.
  if (wentBack)
    return;
  // Set before GoBack, so that a further ending signalled while the screen is leaving does not go
  // back a second time.
  wentBack = true;
  GoBack();
}

// Returns the screen to a neutral state but keeps the task reference and the owner tag, which
// MountTask handles itself. Subscriptions go first, so the old task cannot call in while its rows
// are being destroyed.
void UI_OrderScreeen::Clear() {
  wentBack = false;
  dynamicWeakCallbacks.Clear();
  for (const WeakRef<UI_OrderSubTask>& row : subTaskViews)
    BaseUtils::DestroyGo(row.Target());
  subTaskViews.clear();
  if (UI_BuyStateButton* accept = acceptBtn.Get())
    accept->ClearModel();
  SetFixState(false);
  // Disabled by default; MountTask enables it again only for a removable task.
  if (UI_Button* skip = skipBtn.Get())
    skip->EnableBtn(false);
  SetText(problemLabel, "");
}

// Starts with the first row's portion, whatever the number of rows. It does nothing if the task,
// the row, its order or the hand widget is not there.
void UI_OrderScreeen::StartTask() {
  Task* shown = task.Target();
  UI_OrderSubTask* first = subTaskViews.empty() ? nullptr : subTaskViews.front().Target();
  if (shown == nullptr || first == nullptr)
    return;
  GameModels::BM_SubTask_OrderPortion* portion = first->SubTask();
  GameModels::BM_SubTask_Order* order =
      portion != nullptr ? shown->TryFindSubTaskOrderByPortion(portion, false) : nullptr;
  IUI_HandWidget* hand = IUI_HandWidget::FromUiManager();
  if (order == nullptr || hand == nullptr)
    return;
  // The order is put in the hand before the Ovenry screen is requested, so it is already set when
  // that screen opens.
  hand->SetOrderToHand(*order, *portion, *shown);
  if (IUI_Manager* ui = IUI_Manager::Instance())
    ui->ShowScreen(eScreenType::Ovenry);
}

// Repairs one problem per tap: the first row that is unavailable, in the order the rows were
// created.
void UI_OrderScreeen::TryFixProblem() {
  for (const WeakRef<UI_OrderSubTask>& view : subTaskViews)
    if (UI_OrderSubTask* row = view.Target(); row != nullptr && !row->IsAvailable()) {
      row->TryFix();
      return;
    }
}

// Only opens the confirmation box and hands it the price and the remove operation. The screen
// itself leaves later, when the completion listener set in MountTask sees a successful request.
void UI_OrderScreeen::Skip() {
  Task* shown = task.Target();
  IUI_Manager* ui = IUI_Manager::Instance();
  IUI_ScreenWidget* widget = ui != nullptr ? ui->GetWidgetFrame(eWidgetType::MessageBox) : nullptr;
  auto* box = dynamic_cast<IUI_MessageBoxWidget_Frame*>(widget);
  if (shown == nullptr || box == nullptr)
    return;
  GameModels::M_AbstractOperationData& remove = shown->GetOperationData_RemoveTask();
  // A group without a remove price gives an empty list (the box shows the
  // empty price), never none, so the order can still be removed.
  box->MountData(LocalizationManager::GetText("order_screen_сonfirm_skip_order_msg"),
                 LocalizationManager::GetText("order_screen_сonfirm_skip_order_header"),
                 LocalizationManager::GetText("order_screen_сonfirm_skip_order_btn_ok"),
                 LocalizationManager::GetText("order_screen_сonfirm_skip_order_btn_cancel"),
                 &shown->RemovePrice(), &remove,
                 WeakDelegateArgs1<bool>(dynamicWeakCallbacks, {this, [](bool) {}}));
  widget->ShowWidget(true);
}

void UI_OrderScreeen::OnStartHiding(bool isInstant) {
  UI_Widget_Content::OnStartHiding(isInstant);
  // A hiding screen stops reacting to its task. The rows stay in place until Clear runs, on the
  // next mount or before despawn.
  dynamicWeakCallbacks.Clear();
}

void UI_OrderScreeen::ClearBeforeDespawn() {
  UI_Widget_Content::ClearBeforeDespawn();
  // Destroys the rows and detaches the accept button's model, so nothing of this task is carried
  // into a later use of the screen.
  Clear();
}

}  // namespace CoreGame
