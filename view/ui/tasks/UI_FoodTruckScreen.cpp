/*
 * Ties the food truck task to the order widgets, the chest and the timer while the screen is
 * shown. OnStartShowing looks the task up, mounts it in the child widgets and adds listeners for
 * time and accomplishment; these lead to UpdateTimer or to the main screen. Order progress is left
 * to the order widgets, which listen for themselves. OnStartHiding drops the screen's own
 * listeners and its task reference, and the next showing binds afresh.
 */
#include "view/ui/tasks/UI_FoodTruckScreen.h"

#include "core/text/CompositeFormatter.h"
#include "core/timing/TimeStamp.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/subtasks/BM_SubTask_Order.h"
#include "model/tasks/BM_CombinedTaskGroup.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_Tasks.h"
#include "shell/localization/LocalizationManager.h"
#include "view/ui/framework/UiHelpers.h"
#include "view/world/ui/IUI_Manager.h"

namespace CoreGame {

namespace {

using Kelvra::Game::LocalizationManager;

using UiHelpers::ShowMainScreen;

}  // namespace

void UI_FoodTruckScreen::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget_Content::Describe(visitor);
  visitor.Field("timerText", timerText);
  visitor.Field("rewardWidget", rewardWidget);
  visitor.Field("orderWidgets", orderWidgets);
}

void UI_FoodTruckScreen::OnStartShowing(bool isInstant) {
  UI_Widget_Content::OnStartShowing(isInstant);
  // Showing again without a hide in between would otherwise leave two sets of listeners.
  modelCallbacks.Clear();
  GameModels::Base::Tasks::BM_CombinedTaskGroupEntry& entry = GameModels::GameModelsRoot::BaseRoot()
                                                                  .Tasks()
                                                                  .FindTasksGroup("FoodTruck")
                                                                  .FindTasksEntry("Regular");
  GameModels::Base::Tasks::BM_Task* task = entry.BestAvailableTask().Value().get();
  taskModel = WeakRef<GameModels::Base::Tasks::BM_Task>(task);
  const std::vector<GameModels::BM_SubTask_Order*> orders =
      task != nullptr ? task->TryFindSubTasks<GameModels::BM_SubTask_Order>(true)
                      : std::vector<GameModels::BM_SubTask_Order*>{};
  for (size_t i = 0; i < orderWidgets.items.size(); ++i) {
    UI_FoodTruckOrderWidget* widget = orderWidgets[i];
    if (widget == nullptr)
      continue;
    // Widgets and orders are paired by index: with four orders and six widgets, 0 to 3 are mounted
    // and 4 and 5 hidden. Orders beyond the last widget are not shown.
    if (i < orders.size() && task != nullptr) {
      widget->Show(false);
      widget->MountModel(*task, *orders[i]);
    } else {
      widget->Hide(false);
    }
  }
  if (task == nullptr) {
    // No truck now: the screen shows no orders and no time.
    if (Engine::TextLabel* label = timerText.Get())
      label->SetText("");
    return;
  }
  if (UI_FoodTruckRewardWidget* chest = rewardWidget.Get())
    chest->MountModel(*task);
  // Draws the time at once, so the label need not wait for the first time event.
  UpdateTimer(task->CompleteTime());
  task->CompleteTime().TimeUpdatedEvent().AddListener(
      modelCallbacks, {this, [this](TimeStamp* stamp) { UpdateTimer(*stamp); }});
  task->CompleteTime().TimeComeEvent().AddListener(
      modelCallbacks, {this, [this](TimeStamp* stamp) {
                         // The flag is read when the time comes, not when the listener is added,
                         // as orders can be completed in between. A task that is already gone
                         // leads to the main screen, like one with open orders.
                         GameModels::Base::Tasks::BM_Task* shown = taskModel.Target();
                         if (shown != nullptr && shown->AllSubTasksCompleted().Value())
                           UpdateTimer(*stamp);
                         else
                           ShowMainScreen();
                       }});
  task->TaskAccomplishedEvent().AddListener(
      modelCallbacks, {this, [](GameModels::Base::Tasks::BM_Task*) { ShowMainScreen(); }});
}

void UI_FoodTruckScreen::UpdateTimer(TimeStamp& stamp) {
  GameModels::Base::Tasks::BM_Task* task = taskModel.Target();
  Engine::TextLabel* label = timerText.Get();
  if (task == nullptr || label == nullptr)
    return;
  // Checked on each call, so the first update after the last order switches the text from the
  // remaining time to the completed message.
  if (task->AllSubTasksCompleted().Value())
    label->SetText(LocalizationManager::GetText("food_truck_screen_complete"));
  else
    label->SetText(
        CompositeFormatter::Format(LocalizationManager::GetText("food_truck_screen_time"),
                                   {LocalizationManager::GetTimeString(stamp.RemainingTime())}));
}

void UI_FoodTruckScreen::OnStartHiding(bool isInstant) {
  UI_Widget_Content::OnStartHiding(isInstant);
  // Without this, a time-out or accomplishment after hiding would still call ShowMainScreen.
  modelCallbacks.Clear();
  taskModel = nullptr;
}

void UI_FoodTruckScreen::ClearBeforeDespawn() {
  UI_Widget_Content::ClearBeforeDespawn();
  modelCallbacks.Dispose();
  taskModel = nullptr;
}

}  // namespace CoreGame
