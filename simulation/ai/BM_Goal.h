#pragma once
// BM_Goal: what a character is trying to achieve, a fixed sequence of AI
// tasks pursued one after the other. It succeeds when the last task
// succeeds and fails as soon as a task fails or the goal stops being valid.
//
// - Update advances at most one task per frame; OnUpdate runs every frame,
//   completed or not (the kinds guard themselves).
// - Complete does not check whether the goal was already completed; Update
//   never completes a completed goal.
// - The owner is held weakly: a destroyed character leaves the goal
//   ownerless, and its active task's validity is then asked for nobody.
// Shared by the level's goal pool and the owning character. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/events/WeakEvent.h"
#include "core/events/WeakRef.h"
#include "engine/platform/RecycledBlocks.h"
#include "simulation/ai/tasks/BM_Task.h"
#include "simulation/motion/BM_AITypes.h"

class IBM_Character;

class BM_Goal {
 public:
  using AITask = GameModels::Base::Level::AI::Tasks::BM_Task;
  // Goals and their task lists come and go with every customer: their
  // storage is recycled.
  using Tasks =
      std::vector<std::unique_ptr<AITask>, Engine::RecycledAllocator<std::unique_ptr<AITask>>>;

  BM_Goal(eSource source, ePriority priority, Tasks tasks, eRole availableForRole);
  virtual ~BM_Goal();
  BM_Goal(const BM_Goal&) = delete;
  BM_Goal& operator=(const BM_Goal&) = delete;

  void Update();
  void Complete(eResult result);
  // `character` has a life token (the character component, or a test's).
  void SetOwner(CoreGame::WeakRef<IBM_Character> character) { owner = std::move(character); }
  bool HasOwner() const { return owner.IsAlive(); }
  IBM_Character* Owner() const { return owner.Target(); }
  void Reset();

  virtual bool IsValid();
  virtual std::optional<std::string> GetGoalSpecificDebugInfo() { return std::nullopt; }
  std::string GetTasksDebugInfo() const;

  bool IsCompleted() const { return isCompleted; }
  eResult CompletedResult() const { return completedResult; }
  AITask* ActiveTask() const;
  int32_t ActiveTaskIndex() const { return activeTaskIndex; }
  const Tasks& GoalTasks() const { return tasks; }
  CoreGame::IWeakEventArgs1<eResult>& OnComplete() { return onComplete; }
  eSource Source() const { return source; }
  void SetSource(eSource value) { source = value; }
  eRole AvailableForRole() const { return availableForRole; }
  void SetAvailableForRole(eRole value) { availableForRole = value; }
  ePriority Priority() const { return priority; }
  void SetPriority(ePriority value) { priority = value; }
  const std::string& DebugInfo() const { return debugInfo; }
  // The label's text keeps a recycled buffer, like the tasks' ids.
  void SetDebugInfo(std::string_view text);

 protected:
  virtual void OnUpdate() {}
  virtual void AfterComplete() {}

 private:
  std::string debugInfo;
  eSource source;
  eRole availableForRole;
  ePriority priority;
  CoreGame::WeakRef<IBM_Character> owner;
  bool isCompleted = false;
  eResult completedResult = eResult::Failed;
  CoreGame::WeakEventArgs1<eResult> onComplete;
  Tasks tasks;
  int32_t activeTaskIndex = -1;
};

// Makes a goal in a recycled block.
template <class G, class... Args>
std::shared_ptr<G> MakeGoal(Args&&... args) {
  return std::allocate_shared<G>(Engine::RecycledAllocator<G>{}, std::forward<Args>(args)...);
}
