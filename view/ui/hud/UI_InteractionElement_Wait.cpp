/*
 * Shows a wait sub-task's countdown until the task ends by either of two signals, its completion
 * time or its completed flag. Both lead to OnComplete, which acts once per Init.
 */
#include "view/ui/hud/UI_InteractionElement_Wait.h"

#include "core/Exceptions.h"
#include "model/subtasks/BM_SubTask_Wait.h"
#include "model/tasks/BM_Task.h"
#include "shell/localization/LocalizationManager.h"

namespace CoreGame {

void UI_InteractionElement_Wait::Init(Task& task, Engine::Transform& parent) {
  UI_AttachedHUD::Init(parent);
  modelCallbacks.Clear();
  completed = false;
  GameModels::BM_SubTask_Wait& wait = task.FindSubTask<GameModels::BM_SubTask_Wait>();
  taskModel = WeakRef<Task>(&task);
  waitModel = WeakRef<GameModels::BM_SubTask_Wait>(&wait);
  task.CompleteTime().TimeComeEvent().AddListener(modelCallbacks,
                                                  {this, [this](TimeStamp*) { OnComplete(); }});
  // The final true reports the current value at once, so a task that is already complete finishes
  // inside Init. An owner must subscribe to CompleteEvent beforehand to hear that.
  task.IsCompleted().InstantChangeEvent().AddListener(modelCallbacks,
                                                      {this,
                                                       [this](IEventedProperty<Task, bool>* done) {
                                                         if (done->Value())
                                                           OnComplete();
                                                       }},
                                                      true);
  // Subscribing to the countdown after completion would let its updates overwrite the completed
  // label.
  if (completed)
    return;
  wait.CompleteWaitTime().TimeUpdatedEvent().AddListener(
      modelCallbacks,
      {this, [this](TimeStamp* stamp) {
         SetText(Kelvra::Game::LocalizationManager::GetTimeString(stamp->RemainingTime()));
       }});
}

void UI_InteractionElement_Wait::OnComplete() {
  if (completed)
    return;
  // Set before RaiseComplete, so the second signal, or a listener that triggers it, finds the work
  // done.
  completed = true;
  SetText(Kelvra::Game::LocalizationManager::GetText(cCompletedLabel));
  RaiseComplete();
  modelCallbacks.Clear();
}

}  // namespace CoreGame
