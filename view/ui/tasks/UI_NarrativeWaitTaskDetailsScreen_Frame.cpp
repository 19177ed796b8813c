/*
 * Joins two events that can come in either order, the arrival of the task data and the loading of
 * the content. Each one calls UpdateLoadedContent, which mounts only when both are there.
 */
#include "view/ui/tasks/UI_NarrativeWaitTaskDetailsScreen_Frame.h"

#include "model/subtasks/BM_SubTask_Wait.h"
#include "model/tasks/BM_Task.h"

namespace CoreGame {

void UI_NarrativeWaitTaskDetailsScreen_Frame::MountData(GameModels::Base::Tasks::BM_Task& taskModel,
                                                        GameModels::BM_SubTask_Wait& subTaskModel) {
  task = WeakRef<GameModels::Base::Tasks::BM_Task>(&taskModel);
  subTask = WeakRef<GameModels::BM_SubTask_Wait>(&subTaskModel);
  UpdateLoadedContent();
}

void UI_NarrativeWaitTaskDetailsScreen_Frame::UpdateLoadedContent() {
  UI_NarrativeWaitTaskDetailsScreen* loaded = Content().Value();
  // The targets are read again at this moment, since the task or wait may have gone while the
  // content was loading; then nothing is mounted.
  GameModels::Base::Tasks::BM_Task* shownTask = task.Target();
  GameModels::BM_SubTask_Wait* shownWait = subTask.Target();
  if (loaded != nullptr && shownTask != nullptr && shownWait != nullptr)
    loaded->MountData(*shownTask, *shownWait);
}

void UI_NarrativeWaitTaskDetailsScreen_Frame::OnSpecificContentLoaded(
    UI_NarrativeWaitTaskDetailsScreen* loaded) {
  // The base handles the loaded content first, as UpdateLoadedContent reads it back through
  // Content().
  UI_Screen_Specific<UI_NarrativeWaitTaskDetailsScreen>::OnSpecificContentLoaded(loaded);
  UpdateLoadedContent();
}

}  // namespace CoreGame
