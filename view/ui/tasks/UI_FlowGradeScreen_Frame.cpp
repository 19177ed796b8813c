/*
 * Stores the latest show request and passes it on at once or on load; it is not cleared
 * afterwards, so content that loads again receives the same request.
 */
#include "view/ui/tasks/UI_FlowGradeScreen_Frame.h"

namespace CoreGame {

void UI_FlowGradeScreen_Frame::TryShowSubTask(pdata::SubTaskType kind, const std::string& entry) {
  subTaskType = kind;
  entryTypeId = entry;
  if (UI_FlowGradeScreen* loaded = Content().Value())
    loaded->TryShowSubTask(kind, entry);
}

void UI_FlowGradeScreen_Frame::OnSpecificContentLoaded(UI_FlowGradeScreen* loaded) {
  UI_Screen_Specific<UI_FlowGradeScreen>::OnSpecificContentLoaded(loaded);
  if (loaded != nullptr && subTaskType)
    loaded->TryShowSubTask(*subTaskType, entryTypeId);
}

}  // namespace CoreGame
