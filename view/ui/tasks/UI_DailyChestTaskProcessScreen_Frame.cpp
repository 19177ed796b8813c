/*
 * Passes a task and its sub-task on to the screen content, either at the mount call or, if that
 * came too early, when the content loads.
 */
#include "view/ui/tasks/UI_DailyChestTaskProcessScreen_Frame.h"

namespace CoreGame {

void UI_DailyChestTaskProcessScreen_Frame::MountModel(Task& task, GameModels::BM_SubTask& subTask) {
  taskModel = WeakRef<Task>(&task);
  subTaskModel = WeakRef<GameModels::BM_SubTask>(&subTask);
  if (UI_DailyChestTaskProcessScreen* loaded = Content().Value())
    loaded->MountModel(task, subTask);
}

void UI_DailyChestTaskProcessScreen_Frame::OnSpecificContentLoaded(
    UI_DailyChestTaskProcessScreen* loaded) {
  UI_Screen_Specific<UI_DailyChestTaskProcessScreen>::OnSpecificContentLoaded(loaded);
  Task* task = TaskModel();
  GameModels::BM_SubTask* subTask = SubTaskModel();
  // Either weak reference may have expired by now, and then the content stays unmounted.
  if (loaded != nullptr && task != nullptr && subTask != nullptr)
    loaded->MountModel(*task, *subTask);
}

}  // namespace CoreGame
