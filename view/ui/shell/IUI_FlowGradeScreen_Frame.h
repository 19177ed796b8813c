#pragma once
// IUI_FlowGradeScreen_Frame: what the popups ask of the flow-grade screen
// (screen type FlowGrade) once it is open: show its sub-task of a type and
// entry, when it has one. The flow-grade screen's frame implements it;
// until it does, callers open the bare screen and log. Main thread only.
#include <string>

#include "pdata/tasks_progress.pb.h"

namespace CoreGame {

class IUI_FlowGradeScreen_Frame {
 public:
  virtual ~IUI_FlowGradeScreen_Frame() = default;
  virtual void TryShowSubTask(pdata::SubTaskType subTaskType, const std::string& entryTypeId) = 0;
};

}  // namespace CoreGame
