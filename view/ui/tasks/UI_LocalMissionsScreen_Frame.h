#pragma once
// UI_LocalMissionsScreen_Frame: the missions table's frame; the content
// reads the "Table" group itself. Main thread only.
#include "view/ui/framework/UI_Specific.h"
#include "view/ui/tasks/UI_LocalMissionsScreen.h"

namespace CoreGame {

class UI_LocalMissionsScreen_Frame : public UI_Screen_Specific<UI_LocalMissionsScreen> {
 public:
  ~UI_LocalMissionsScreen_Frame() override { MarkDestroyed(); }
};

}  // namespace CoreGame
