/*
 * Runs a timer from the start and end times in the sub-task's entry and turns its events into
 * progress redraws, a falling skip price and completion. UpdateData starts the timer,
 * OnTimeUpdated serves the ticks and OnTimeCome handles the end. isStarted guards the timer: it
 * prevents a second set of listeners and keeps the wait from being ready before a start.
 */
#include "model/subtasks/BM_SubTask_Wait.h"

#include "pdata/tasks_progress.pb.h"
#include "tavrel/tavrel.pb.h"

#include "shell/localization/LocalizationManager.h"

namespace GameModels {

// The subtraction gives the same length before and after the start: 60000 - 0 is 60000, and
// 1060000 - 1000000 is 60000 too.
BM_SubTask_Wait::BM_SubTask_Wait(uint32_t id,
                                 const pdata::SubTaskProgressEntry& entry,
                                 CoreGame::TimeStamp* taskCompleteTime,
                                 Base::Tasks::BM_Task& task)
    : BM_SubTask(id, entry, taskCompleteTime, task),
      waitTime(entry.entrycount() - entry.startentrycount()),
      isStarted{false, this} {
  MountDetails(nullptr);
  IsCompleted().InstantChangeEvent().AddListener(
      WeakCallbacks(),
      [this](FlagProperty* completed) {
        if (!completed->Value())
          return;
        isStarted.SetValue(false);
        completeWaitTime.Reset();
      },
      false);
}

// The life token goes first, so that the callbacks capturing this are cut off before the timer is
// disposed.
BM_SubTask_Wait::~BM_SubTask_Wait() {
  KillLifeToken();
  completeWaitTime.Dispose();
}

void BM_SubTask_Wait::UpdateData(const pdata::SubTaskProgressEntry& entry) {
  BM_SubTask::UpdateData(entry);
  if (IsCompletedNow())
    return;
  if (!isStarted.Value() && entry.startentrycount() > 0) {
    completeWaitTime.UpdateData(entry.startentrycount(), entry.entrycount());
    completeWaitTime.TimeUpdatedEvent().AddListener(
        WeakCallbacks(), [this](CoreGame::TimeStamp*) { OnTimeUpdated(); }, false);
    completeWaitTime.TimeComeEvent().AddListener(
        WeakCallbacks(), [this](CoreGame::TimeStamp*) { OnTimeCome(); }, false);
    // Set before the check below, because IsReadyForComplete_Impl answers false until the wait has
    // started.
    isStarted.SetValue(true);
  }
  // Covers an entry whose end has already passed, and repeats on later updates while the sub-task
  // stays uncompleted.
  if (isStarted.Value() && completeWaitTime.IsTimeCome())
    OnTimeCome();
}

void BM_SubTask_Wait::OnTimeUpdated() {
  // The stored count does not change during a wait, so the change event is forced to make its
  // listeners read the new times. With a quarter of the time gone the price factor is 1 - 0.25 =
  // 0.75.
  static_cast<Count&>(ProgressValue()).EmitChangeEventNow(true);
  if (BM_PriceList_InGame* price = SkipPrice())
    price->SetScaleFactor(1.0f - completeWaitTime.ProgressPercent());
}

void BM_SubTask_Wait::OnTimeCome() {
  if (!IsCompletedNow())
    UpdateCompleting();
  // The listeners go even if the wait is still uncompleted; isStarted then stays true, so
  // UpdateData does not add them again.
  WeakCallbacks().ClearListeners(completeWaitTime.TimeUpdatedEvent());
  WeakCallbacks().ClearListeners(completeWaitTime.TimeComeEvent());
}

bool BM_SubTask_Wait::IsReadyForComplete_Impl() const {
  return isStarted.Value() && completeWaitTime.IsTimeCome();
}

tavrel::SkipSubTaskRequest BM_SubTask_Wait::GetRequestData_SkipSubTask() const {
  tavrel::SkipSubTaskRequest request = BM_SubTask::GetRequestData_SkipSubTask();
  request.set_milliseconds(completeWaitTime.RemainingTimeMilliseconds());
  return request;
}

std::string BM_SubTask_Wait::GetUiProgressValue() const {
  return Kelvra::Game::LocalizationManager::GetTimeString(completeWaitTime.ProgressTime());
}

std::string BM_SubTask_Wait::GetUiProgressMax() const {
  return Kelvra::Game::LocalizationManager::GetTimeString(waitTime);
}

std::string BM_SubTask_Wait::GetUiProgress() const {
  // Completion resets the timer, so the finished state is answered here without reading it.
  if (IsCompletedNow())
    return Kelvra::Game::LocalizationManager::GetTimeString(CoreGame::Duration{0});
  return Kelvra::Game::LocalizationManager::GetTimeString(completeWaitTime.RemainingTime());
}

float BM_SubTask_Wait::GetUiProgressPercent() const {
  return IsCompletedNow() ? 1.0f : completeWaitTime.ProgressPercent();
}

void BM_SubTask_Wait::OnDisposed() {
  BM_SubTask::OnDisposed();
  completeWaitTime.Dispose();
}

}  // namespace GameModels
