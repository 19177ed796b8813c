#pragma once
// UI_SingleSubTaskTask: the card of a task with one sub-task. Besides the
// sub-task card's steps it claims the whole task once the sub-task is
// completed (a task claim button under "claimContainer", loaded after the
// sub-task's own buttons went), shows "taskCompleted" once the task is
// completed (or with no task), and draws a permanent glow on the claim
// button except while a narrative stage limits the UI's input (the
// cutscene manager's IsInputLimited_Ui). The task's rewards and then the
// sub-task's fly only when the task claim succeeded; after a failure the
// button stays. Main thread only.
#include <memory>

#include "view/ui/tasks/UI_SubTask.h"

class V_GlowEffect;

namespace CoreGame {

class UI_SingleSubTaskTask : public UI_SubTask {
 public:
  static constexpr const char* cTaskCompletedName = "taskCompleted";

  ~UI_SingleSubTaskTask() override;

  // Mounts the task with its first sub-task (index 0 of SubTasksToUpdate).
  void MountData(Task& taskModel);
  void Clear() override;
  void CreateButton_Claim();
  void OnClickClaim();
  void OnCompleteTaskResponse(Requests::IRequest& request);
  void UpdateTaskCompletedView();
  void UpdateAttention();
  void ClearAttention();

  Engine::SceneObject* TaskCompletedView() const { return taskCompletedView.Get(); }
  Engine::SceneObject* ClaimButtonObject() const { return claimBtnObj.Target(); }
  V_GlowEffect* ActiveGlow() const;

 protected:
  void OnConstructed() override;
  void OnMountModel() override;

 private:
  Engine::Ref<Engine::SceneObject> taskCompletedView;
  WeakRef<Engine::SceneObject> claimBtnObj;
  bool attentionEnabled = false;
  WeakRef<V_GlowEffect> activeGlow;
  WeakCallbacksStorage claimCallbacks;
};

}  // namespace CoreGame
