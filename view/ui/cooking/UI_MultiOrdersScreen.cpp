/*
 * Turns one courier task into a scrolling list of order blocks, and sends its button taps to the
 * cook's hand, to the first problem found or back to the previous screen. A mount first wipes what
 * the last one built, then subscribes to the task, builds the blocks and sums their tips and
 * completion on the way. Blocks, separators and the task are held by weak reference, so code that
 * uses them later checks that they still exist. The action button's custom state is shared:
 * building a block sets it, and clearing resets it.
 */
#include "view/ui/cooking/UI_MultiOrdersScreen.h"

#include <stdexcept>

#include "client_view_data/view_data_prefabs.pb.h"

#include "core/text/CompositeFormatter.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "model/commerce/BM_RewardList.h"
#include "model/subtasks/BM_SubTask_Order.h"
#include "model/subtasks/BM_SubTask_OrderPortion.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_TaskDetails.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/resources/ResourceManager.h"
#include "view/ui/controls/UI_ButtonStateIds.h"
#include "view/ui/cooking/CookingUiHelpers.h"
#include "view/ui/cooking/UI_OrderSubTask.h"
#include "view/ui/cooking/UI_OrderTask.h"
#include "view/ui/framework/UiHelpers.h"
#include "view/world/ui/IUI_HandWidget.h"
#include "view/world/ui/IUI_Manager.h"

namespace CoreGame {

namespace {

using CookingUi::GoBack;
using Kelvra::Game::LocalizationManager;

using StateButtonIds::kCustom;
constexpr const char* kAcceptBtnTag = "UI_OrderDetails_AcceptBtn";
constexpr const char* kFixBtnTag = "UI_OrderDetails_FixBtn";

using UiHelpers::SetText;

}  // namespace

UI_MultiOrdersScreen::~UI_MultiOrdersScreen() {
  MarkDestroyed();
}

// Passes the editor fields to the visitor, the base's first. A new editor field needs a line here
// to be visited; run-time state such as the task and the block lists is left out.
void UI_MultiOrdersScreen::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget_Content::Describe(visitor);
  visitor.Field("icon", icon);
  visitor.Field("headerLabel", headerLabel);
  visitor.Field("progress", progress);
  visitor.Field("progressLabel", progressLabel);
  visitor.Field("closeBtn", closeBtn);
  visitor.Field("tasksScroll", tasksScroll);
  visitor.Field("actionBtn", actionBtn);
  visitor.Field("problemLabel", problemLabel);
  visitor.Field("rewards", rewards);
  visitor.Field("tipsReward", tipsReward);
  visitor.Field("tipsButton", tipsButton);
  visitor.Field("tipsNotificationIconPos", tipsNotificationIconPos);
  visitor.Field("timerLabel", timerLabel);
}

void UI_MultiOrdersScreen::InitialPrepare() {
  UI_Widget_Content::InitialPrepare();
  // A button that is not set is skipped. The action is copied into the listener because this
  // helper's parameters are gone once it returns. These listeners go into WeakCallbacks(), which
  // Clear() does not touch, so they outlast a remount.
  const auto onClick = [this](UI_Button* button, auto action) {
    if (button != nullptr)
      static_cast<IUI_TapHandler&>(*button).ClickEvent().AddListener(
          WeakCallbacks(), {this, [action](IUI_TapHandler*) { action(); }});
  };
  onClick(closeBtn.Get(), [] { GoBack(); });
  onClick(actionBtn.Get(), [this] { StartFirstOrder(); });
  if (UI_StateButton* action = actionBtn.Get())
    action->AddListener_OnClick(kCustom, WeakCallbacks(), {this, [this](UI_Button*) { TryFix(); }});
  onClick(tipsButton.Get(),
          [this] { CookingUi::ShowBeautyTipsNotification(tipsNotificationIconPos.Get(), false); });
}

// Returns null when the scroll or its content is not set.
Engine::SceneObject* UI_MultiOrdersScreen::ListParent() const {
  Engine::ScrollRect* scroll = tasksScroll.Get();
  Engine::RectTransform* content = scroll != nullptr ? scroll->Content() : nullptr;
  return content != nullptr ? &content->GetSceneObject() : nullptr;
}

void UI_MultiOrdersScreen::MountData(Task& shown) {
  try {
    MountTask(shown);
  } catch (...) {
    // Nothing half-mounted stays: no blocks, separators or subscriptions.
    Clear();
    // Clear() leaves the task reference alone, so it is dropped here; MountedTask() is then null
    // when the exception reaches the caller.
    task = {};
    throw;
  }
}

// Clearing comes first so that the previous task's subscriptions are gone: otherwise its
// completion could close the screen while it shows another task.
void UI_MultiOrdersScreen::MountTask(Task& shown) {
  Clear();
  task = WeakRef<Task>(&shown);

  shown.CompleteTime().TimeComeEvent().AddListener(dynamicWeakCallbacks,
                                                   {this, [](TimeStamp*) { GoBack(); }});
  shown.IsCompleted().InstantChangeEvent().AddListener(
      dynamicWeakCallbacks, {this, [](IEventedProperty<Task, bool>* done) {
                               if (done->Value())
                                 GoBack();
                             }});
  shown.DestroyEvent().AddListener(dynamicWeakCallbacks, {this, [](UpdatableObject*) { GoBack(); }},
                                   false);
  shown.CompleteTime().IsRunning().InstantChangeEvent().AddListener(
      dynamicWeakCallbacks, {this, [this](IEventedProperty<TimeStamp, bool>* running) {
                               if (Engine::TextLabel* label = timerLabel.Get())
                                 label->GetSceneObject().SetActive(running->Value());
                             }});
  shown.CompleteTime().TimeUpdatedEvent().AddListener(
      dynamicWeakCallbacks,
      {this, [this](TimeStamp* stamp) {
         SetText(timerLabel, CompositeFormatter::Format(
                                 LocalizationManager::GetText("multi_order_screen_timer"),
                                 {LocalizationManager::GetTimeString(stamp->RemainingTime())}));
       }});

  GameModels::BM_RewardList taskRewards;
  taskRewards.MergeRewardList(shown.RewardList());
  if (UI_RewardWidget* widget = rewards.Get())
    widget->MountModel(taskRewards);

  const std::vector<GameModels::BM_SubTask_Order*> orders =
      shown.TryFindSubTasks<GameModels::BM_SubTask_Order>(false);
  GameModels::BM_RewardList tips;
  int32_t done = 0;
  for (size_t i = 0; i < orders.size(); ++i) {
    // Separators go only between blocks: three orders give block, separator, block, separator,
    // block, and a single order gives none.
    if (i != 0)
      CreateSeparator();
    CreateOrderView(*orders[i]);
    tips.MergeRewardList(orders[i]->TipsRewardList());
    if (orders[i]->IsCompletedNow())
      ++done;
  }
  // Mounted after the loop, once the tips of every listed order are merged; with no orders an
  // empty list is still mounted.
  if (UI_RewardWidget* widget = tipsReward.Get())
    widget->MountModel(tips);
  SetText(headerLabel,
          CompositeFormatter::Format(LocalizationManager::GetText("ui_multiorders_screen_header"),
                                     {shown.TaskDetails().GetUi_TaskHeader()}));
  // No orders reads as none done, not as 0 / 0.
  const auto count = static_cast<int32_t>(orders.size());
  // The casts keep the fraction: 1 of 3 done gives about 0.33, where integer division would give
  // 0. The label gets the same two counts, 1 and 3.
  const float share = count > 0 ? static_cast<float>(done) / static_cast<float>(count) : 0.0f;
  if (UI_ProgressBarWidget* bar = progress.Get())
    bar->SetValue(share, true);
  SetText(progressLabel, LocalizationManager::GetProgressString(done, count));
  if (Engine::ScrollRect* scroll = tasksScroll.Get())
    scroll->SetNormalizedPosition({0.0f, 0.0f});
}

void UI_MultiOrdersScreen::CreateSeparator() {
  const std::string& path = CookingUi::CheckedTemplatePath(
      "PrefabUiOrderTaskSeparator", CookingUi::GlobalPrefabs().prefab_ui_order_task_separator());
  separators.emplace_back(&CookingUi::LoadRow<Engine::SceneObject>(path, ListParent()));
}

void UI_MultiOrdersScreen::CreateOrderView(GameModels::BM_SubTask_Order& order) {
  const std::string& path = CookingUi::CheckedTemplatePath(
      "PrefabUiOrderTask", CookingUi::GlobalPrefabs().prefab_ui_order_task());
  UI_OrderTask& block = CookingUi::LoadRow<UI_OrderTask>(path, ListParent());
  // Recorded before its data is mounted, so that if MountData throws, Clear() finds the block and
  // destroys it.
  ordersViews.emplace_back(&block);
  block.MountData(order);
  UI_StateButton* action = actionBtn.Get();
  // The custom state doubles as the mark that a problem is already found. With blocks available,
  // unavailable, unavailable, the second one sets it and the third returns here, so the label and
  // the fix stay with the second. This relies on Clear() having reset the state before the first
  // block is built.
  if ((action != nullptr && action->IsCustomStateEnabled()) || block.IsAvailable())
    return;
  problemOrderView = WeakRef<UI_OrderTask>(&block);
  SetText(problemLabel, block.ProblemView()->NotAvailableReasonText());
  if (action != nullptr) {
    action->UnregisterDynamicGameTag({kAcceptBtnTag});
    action->RegisterDynamicGameTag({kFixBtnTag});
    action->EnableCustomState(true);
  }
}

// Runs before each mount, after a failed one and before despawn, so it must cope with empty lists
// and with blocks that are already gone.
void UI_MultiOrdersScreen::Clear() {
  dynamicWeakCallbacks.Clear();
  // Blocks and separators are destroyed, never pooled.
  for (const WeakRef<UI_OrderTask>& block : ordersViews)
    if (UI_OrderTask* view = block.Target())
      Engine::Destroy(&view->GetSceneObject());
  ordersViews.clear();
  for (const WeakRef<Engine::SceneObject>& separator : separators)
    Engine::Destroy(separator.Target());
  separators.clear();
  // Reverses the swap made in CreateOrderView, so the next mount starts with the accept tag and no
  // problem recorded on the button.
  if (UI_StateButton* action = actionBtn.Get()) {
    action->UnregisterDynamicGameTag({kFixBtnTag});
    action->RegisterDynamicGameTag({kAcceptBtnTag});
    action->EnableCustomState(false);
  }
  SetText(problemLabel, "");
}

// Walks the blocks in list order and stops at the first order it can start. If the first order is
// completed, the second is fully cooked but not yet completed and the third has a portion left,
// the third goes to the hand.
void UI_MultiOrdersScreen::StartFirstOrder() {
  Task* shown = task.Target();
  if (shown == nullptr)
    return;
  for (const WeakRef<UI_OrderTask>& block : ordersViews) {
    UI_OrderTask* view = block.Target();
    GameModels::BM_SubTask_Order* order = view != nullptr ? view->OrderTask() : nullptr;
    if (order == nullptr || order->IsCompletedNow())
      continue;
    GameModels::BM_SubTask_OrderPortion* portion = order->TryFindAnyNotCompletelyCookedPortion();
    if (portion == nullptr)
      continue;
    if (IUI_HandWidget* hand = IUI_HandWidget::FromUiManager())
      hand->SetOrderToHand(*order, *portion, *shown);
    if (IUI_Manager* ui = IUI_Manager::Instance())
      ui->ShowScreen(eScreenType::Ovenry);
    return;
  }
}

// The problem row is asked for again at the tap, not kept from mounting, so nothing happens if the
// block or its problem row is gone by then.
void UI_MultiOrdersScreen::TryFix() {
  UI_OrderTask* view = problemOrderView.Target();
  if (UI_OrderSubTask* row = view != nullptr ? view->ProblemView() : nullptr)
    row->TryFix();
}

void UI_MultiOrdersScreen::OnStartHiding(bool isInstant) {
  UI_Widget_Content::OnStartHiding(isInstant);
  // Dropped as soon as hiding starts, so a task that completes or expires during the hiding cannot
  // call GoBack() again. The blocks themselves stay until Clear().
  dynamicWeakCallbacks.Clear();
}

void UI_MultiOrdersScreen::ClearBeforeDespawn() {
  UI_Widget_Content::ClearBeforeDespawn();
  Clear();
}

}  // namespace CoreGame
