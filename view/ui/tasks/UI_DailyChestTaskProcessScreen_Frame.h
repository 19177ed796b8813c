#pragma once
// UI_DailyChestTaskProcessScreen_Frame: the screen frame of the daily chest
// screen. It keeps the last mounted task and star sub-task (weakly) and
// mounts them into the content as soon as it is loaded, so a pair given
// before the content arrives is shown when it does. Main thread only.
#include "core/events/WeakRef.h"
#include "view/ui/framework/UI_Specific.h"
#include "view/ui/tasks/UI_DailyChestTaskProcessScreen.h"

namespace CoreGame {

class UI_DailyChestTaskProcessScreen_Frame
    : public UI_Screen_Specific<UI_DailyChestTaskProcessScreen> {
 public:
  using Task = GameModels::Base::Tasks::BM_Task;
  ~UI_DailyChestTaskProcessScreen_Frame() override { MarkDestroyed(); }

  void MountModel(Task& task, GameModels::BM_SubTask& subTask);
  void MountData(Task& task, GameModels::BM_SubTask& subTask) { MountModel(task, subTask); }
  Task* TaskModel() const { return taskModel.Target(); }
  GameModels::BM_SubTask* SubTaskModel() const { return subTaskModel.Target(); }

 protected:
  void OnSpecificContentLoaded(UI_DailyChestTaskProcessScreen* loaded) override;

 private:
  WeakRef<Task> taskModel;
  WeakRef<GameModels::BM_SubTask> subTaskModel;
};

}  // namespace CoreGame
