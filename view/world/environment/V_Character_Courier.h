#pragma once
// V_Character_Courier: the courier, a character that serves a courier task
// group. Tapped while it has nothing to offer (a group is tracked and holds
// no task) it says on its HUD's message bubble, for 5 seconds, how long
// until the group's next task, counting down while it shows, or that there
// is none (the next spawn time past, unknown (0) or "no time"). Tapped
// otherwise, it is a plain character. Every tap raises the click event.
// Main thread only.
#include <cstdint>
#include <string>

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakRef.h"
#include "view/world/environment/V_Character.h"

namespace GameModels::Base::Tasks {
class BM_CombinedTaskGroup;
}

class V_Character_Courier : public V_Character {
 public:
  using TaskGroup = GameModels::Base::Tasks::BM_CombinedTaskGroup;

  static constexpr std::string_view cWaitTimeBubbleTextKey = "COURIER_WAIT_TIME_BUBBLE_TEXT";
  static constexpr std::string_view cNoTasksTextKey = "COURIER_NO_TASKS_TEXT";
  static constexpr float cMessageLifetime = 5.0f;

  V_Character_Courier();
  ~V_Character_Courier() override;

  // A soft lookup: no group of that id tracks none.
  void SetTrackingTasksGroup(const std::string& tasksGroupTypeId);
  TaskGroup* TrackingTasksGroup() const { return trackingTasksGroup.Target(); }
  void SetTrackingTasksGroup(TaskGroup* group);
  bool IsNeedShowWaitMessage() const;

  bool IsReadyToTap() override;
  void OnTap() override;

 protected:
  void InitialPrepare() override;
  void ClearBeforeDespawn() override;

 private:
  void ShowWaitMessage();
  std::string WaitText(int64_t remainingMs) const;

  CoreGame::WeakCallbacksStorage callbacksStorage;
  CoreGame::WeakRef<TaskGroup> trackingTasksGroup;
  std::string bubbleTextFormat;
};
