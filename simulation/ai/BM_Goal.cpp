/*
 * Pursues the tasks through one index that Update moves on, and turns the active task's outcome
 * into the goal's own. The index is 0 when there are tasks and -1 when there are none; ActiveTask
 * answers null before the start and past the end, which is how Update recognises a finished
 * sequence.
 */
#include "simulation/ai/BM_Goal.h"

#include "engine/platform/RecycledTexts.h"
#include "simulation/ai/IBM_Character.h"

BM_Goal::BM_Goal(eSource goalSource, ePriority goalPriority, Tasks goalTasks, eRole role)
    : source(goalSource),
      availableForRole(role),
      priority(goalPriority),
      tasks(std::move(goalTasks)) {
  for (const auto& task : tasks)
    task->SetSource(source);
  if (!tasks.empty())
    activeTaskIndex = 0;
}

BM_Goal::~BM_Goal() {
  Engine::RecycledTexts::Keep(debugInfo);
}

void BM_Goal::SetDebugInfo(std::string_view text) {
  Engine::RecycledTexts::Assign(debugInfo, text);
}

BM_Goal::AITask* BM_Goal::ActiveTask() const {
  if (activeTaskIndex < 0 || static_cast<std::size_t>(activeTaskIndex) >= tasks.size())
    return nullptr;
  return tasks[static_cast<std::size_t>(activeTaskIndex)].get();
}

void BM_Goal::Update() {
  if (!isCompleted) {
    AITask* active = ActiveTask();
    if (!IsValid() || active == nullptr) {
      Complete(eResult::Failed);
    } else if (active->IsComplete()) {
      if (active->CompletedResult() == eResult::Successful) {
        // With two tasks, the first success moves the index from 0 to 1 and the goal goes on; the
        // second moves it to 2, where ActiveTask is null and the goal succeeds.
        ++activeTaskIndex;
        if (ActiveTask() == nullptr)
          Complete(eResult::Successful);
      } else {
        Complete(eResult::Failed);
      }
    } else if (!active->IsValid(owner.Target())) {
      // The task is failed before the goal, so it has been told by the time the goal's listeners
      // run.
      active->Complete(eResult::Failed);
      Complete(eResult::Failed);
    }
  }
  OnUpdate();
}

void BM_Goal::Complete(eResult result) {
  // The outcome is stored before the listeners run, so one that asks the goal already sees it
  // completed.
  isCompleted = true;
  completedResult = result;
  onComplete.Invoke(result);
  AfterComplete();
}

void BM_Goal::Reset() {
  if (!tasks.empty()) {
    for (const auto& task : tasks)
      task->Reset();
    activeTaskIndex = 0;
  }
  owner.Reset();
}

bool BM_Goal::IsValid() {
  return !tasks.empty();
}

std::string BM_Goal::GetTasksDebugInfo() const {
  std::string text = "\n*Tasks*";
  for (const auto& task : tasks) {
    text += "\n";
    text += task->TypeId();
    text += ": ";
    text += task->IsComplete() ? "True" : "False";
    text += " : ";
    text += ToString(task->CompletedResult());
  }
  text += "\n";
  return text;
}
