#pragma once
// UI_MultiOrdersScreen_Frame: the screen frame of the multi-orders screen, a UI_TaskScreenFrame
// over UI_MultiOrdersScreen. Main thread only.
#include "view/ui/cooking/UI_MultiOrdersScreen.h"
#include "view/ui/cooking/UI_TaskScreenFrame.h"
#include "view/ui/hud/IUI_MultiOrdersScreen_Frame.h"

namespace CoreGame {

class UI_MultiOrdersScreen_Frame
    : public UI_TaskScreenFrame<UI_MultiOrdersScreen, IUI_MultiOrdersScreen_Frame> {
 public:
  ~UI_MultiOrdersScreen_Frame() override { MarkDestroyed(); }

 protected:
  ILog& FrameLog() const override;
};

}  // namespace CoreGame
