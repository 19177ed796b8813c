#pragma once
// UI_NarrativeWaitTaskDetailsScreen_Frame: the narrative-wait screen's
// frame. It keeps the task and its wait sub-task (weakly) and mounts them
// into the content as soon as the content is loaded. Main thread only.
#include "core/events/WeakRef.h"
#include "view/ui/framework/UI_Specific.h"
#include "view/ui/tasks/UI_NarrativeWaitTaskDetailsScreen.h"

namespace CoreGame {

class UI_NarrativeWaitTaskDetailsScreen_Frame
    : public UI_Screen_Specific<UI_NarrativeWaitTaskDetailsScreen> {
 public:
  ~UI_NarrativeWaitTaskDetailsScreen_Frame() override { MarkDestroyed(); }

  void MountData(GameModels::Base::Tasks::BM_Task& taskModel,
                 GameModels::BM_SubTask_Wait& subTaskModel);
  GameModels::Base::Tasks::BM_Task* TaskModel() const { return task.Target(); }
  GameModels::BM_SubTask_Wait* SubTaskModel() const { return subTask.Target(); }
  bool LostItsSubject() const override { return IsSubjectGone(task); }
  void UpdateLoadedContent();

 protected:
  void OnSpecificContentLoaded(UI_NarrativeWaitTaskDetailsScreen* loaded) override;

 private:
  WeakRef<GameModels::Base::Tasks::BM_Task> task;
  WeakRef<GameModels::BM_SubTask_Wait> subTask;
};

}  // namespace CoreGame
