#pragma once
// BM_SubTask_Wait: a wait of a configured duration (WaitTime), started by
// the rules when it is the task's only open sub-task: its entry then holds
// the start and the end in UTC milliseconds. Only the first start is taken.
// While the timer runs, every tick redraws the progress and shrinks the skip
// price to the remaining share; at its end the wait becomes ready (and
// completes itself when so configured). Completion stops and resets the
// timer. ProgressValue and ProgressMax carry no meaning for a wait; its
// texts are times.
#include <chrono>

#include "core/properties/EventedProperty.h"
#include "core/timing/TimeStamp.h"
#include "model/subtasks/BM_SubTask.h"

namespace GameModels {

class BM_SubTask_Wait final : public BM_SubTask {
 public:
  BM_SubTask_Wait(uint32_t subTaskId,
                  const pdata::SubTaskProgressEntry& progressEntry,
                  CoreGame::TimeStamp* completeTime,
                  Base::Tasks::BM_Task& parentTask);
  ~BM_SubTask_Wait() override;

  CoreGame::Duration WaitTime() const { return waitTime; }
  CoreGame::TimeStamp& CompleteWaitTime() { return completeWaitTime; }
  CoreGame::IEventedProperty<BM_SubTask_Wait, bool>& IsStarted() { return isStarted; }
  bool IsStartedNow() const { return isStarted.Value(); }

  void UpdateData(const pdata::SubTaskProgressEntry& entry) override;
  tavrel::SkipSubTaskRequest GetRequestData_SkipSubTask() const override;
  std::optional<std::string> GetUiDescription() const override { return FormatDescription({}); }
  std::string GetUiProgressValue() const override;
  std::string GetUiProgressMax() const override;
  std::string GetUiProgress() const override;
  float GetUiProgressPercent() const override;

 protected:
  bool IsReadyForComplete_Impl() const override;
  void OnDisposed() override;

 private:
  void OnTimeUpdated();
  void OnTimeCome();

  CoreGame::Duration waitTime{0};
  CoreGame::TimeStamp completeWaitTime;
  CoreGame::EventedProperty<BM_SubTask_Wait, bool> isStarted;
};

}  // namespace GameModels
