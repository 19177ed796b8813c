/*
 * Shows the countdown of one waiting sub-task and returns to the main screen on a tap or when the
 * task is accomplished. Button listeners are set once in InitialPrepare and live in the widget's
 * storage; those tied to a task go into mountCallbacks, which each MountData empties first. The
 * countdown is joined in two steps: the wait's start is watched, and only then its time updates,
 * each of which calls UpdateWaitTime.
 */
#include "view/ui/tasks/UI_NarrativeWaitTaskDetailsScreen.h"

#include <string>

#include "core/text/CompositeFormatter.h"
#include "engine/scene/FieldVisitor.h"
#include "model/subtasks/BM_SubTask_Wait.h"
#include "model/tasks/BM_Task.h"
#include "shell/localization/LocalizationManager.h"
#include "view/ui/framework/UiHelpers.h"
#include "view/world/ui/IUI_Manager.h"

namespace CoreGame {

namespace {

using Kelvra::Game::LocalizationManager;

using UiHelpers::ShowMainScreen;

}  // namespace

void UI_NarrativeWaitTaskDetailsScreen::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget_Content::Describe(visitor);
  visitor.Field("closeButton", closeButton);
  visitor.Field("skipButton", skipButton);
  visitor.Field("timeText", timeText);
  visitor.Field("headerRibbonLabel", headerRibbonLabel);
}

void UI_NarrativeWaitTaskDetailsScreen::InitialPrepare() {
  UI_Widget_Content::InitialPrepare();
  // The cast gives both list elements one type, without which the braced list would not compile.
  // The tap only leaves the screen; what the skip button buys is set by MountModel in MountData.
  for (UI_Button* button : {closeButton.Get(), static_cast<UI_Button*>(skipButton.Get())}) {
    if (button != nullptr)
      static_cast<IUI_TapHandler&>(*button).ClickEvent().AddListener(
          WeakCallbacks(), {this, [](IUI_TapHandler*) { ShowMainScreen(); }});
  }
}

void UI_NarrativeWaitTaskDetailsScreen::MountData(GameModels::Base::Tasks::BM_Task& taskModel,
                                                  GameModels::BM_SubTask_Wait& subTaskModel) {
  Clear();
  // Both references are set before subscribing, because the start callback and UpdateWaitTime read
  // subTask rather than the parameters.
  task = WeakRef<GameModels::Base::Tasks::BM_Task>(&taskModel);
  subTask = WeakRef<GameModels::BM_SubTask_Wait>(&subTaskModel);
  if (Engine::TextLabel* label = headerRibbonLabel.Get())
    label->SetText(LocalizationManager::GetText("narrative_wait_ribbon"));
  if (UI_BuyStateButton* button = skipButton.Get())
    button->MountModel(subTaskModel.SkipPrice(), &subTaskModel.GetOperationData_SkipSubTask(),
                       std::nullopt, std::nullopt);
  taskModel.TaskAccomplishedEvent().AddListener(
      mountCallbacks, {this, [](GameModels::Base::Tasks::BM_Task*) { ShowMainScreen(); }});
  subTaskModel.IsStarted().ChangeEvent().AddListener(
      mountCallbacks,
      {this,
       [this](CoreGame::IEventedProperty<GameModels::BM_SubTask_Wait, bool>* started) {
         GameModels::BM_SubTask_Wait* wait = subTask.Target();
         if (!started->Value() || wait == nullptr)
           return;
         // Added to the same storage as the start listener, so one Clear drops both. A change to
         // not started, or a wait that is gone, returns earlier and subscribes to nothing.
         wait->CompleteWaitTime().TimeUpdatedEvent().AddListener(
             mountCallbacks, {this, [this](TimeStamp*) { UpdateWaitTime(); }}, true);
       }},
      true);
  // Writes the text once for a wait that is already running, without relying on its next tick.
  UpdateWaitTime();
}

void UI_NarrativeWaitTaskDetailsScreen::UpdateWaitTime() {
  GameModels::BM_SubTask_Wait* wait = subTask.Target();
  if (wait == nullptr || !wait->IsStartedNow())
    return;
  if (Engine::TextLabel* label = timeText.Get()) {
    // The description is itself the format text and the remaining time its one argument, so the
    // model decides where the time stands in the sentence.
    label->SetText(CompositeFormatter::Format(
        wait->GetUiDescription().value_or(""),
        {LocalizationManager::GetTimeString(wait->CompleteWaitTime().RemainingTime())}));
  }
}

// Only subscriptions are dropped: the task and wait references, the texts and the button's model
// stay until the next mount overwrites them.
void UI_NarrativeWaitTaskDetailsScreen::Clear() {
  mountCallbacks.Clear();
}

}  // namespace CoreGame
