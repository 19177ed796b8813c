#pragma once
// UI_FlowGradeScreen_Frame: the screen frame of the flow grade screen. It
// keeps the last request to show a sub-task (its kind and entry id) and
// hands it to the content as soon as the content is loaded, so a request
// made before the content exists is applied when it arrives. MountData is
// the same request, for the UI manager's mounted show. Main thread only.
#include <optional>
#include <string>

#include "view/ui/framework/UI_Specific.h"
#include "view/ui/shell/IUI_FlowGradeScreen_Frame.h"
#include "view/ui/tasks/UI_FlowGradeScreen.h"

namespace CoreGame {

class UI_FlowGradeScreen_Frame : public UI_Screen_Specific<UI_FlowGradeScreen>,
                                 public IUI_FlowGradeScreen_Frame {
 public:
  ~UI_FlowGradeScreen_Frame() override { MarkDestroyed(); }

  void TryShowSubTask(pdata::SubTaskType kind, const std::string& entry) override;
  void MountData(pdata::SubTaskType kind, const std::string& entry) { TryShowSubTask(kind, entry); }
  std::optional<pdata::SubTaskType> SubTaskType() const { return subTaskType; }
  const std::string& EntryTypeId() const { return entryTypeId; }

 protected:
  void OnSpecificContentLoaded(UI_FlowGradeScreen* loaded) override;

 private:
  std::optional<pdata::SubTaskType> subTaskType;
  std::string entryTypeId;
};

}  // namespace CoreGame
