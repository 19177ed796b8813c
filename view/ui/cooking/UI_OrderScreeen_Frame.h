#pragma once
// UI_OrderScreeen_Frame: the screen frame of the order screen, a UI_TaskScreenFrame over
// UI_OrderScreeen. Main thread only.
#include "view/ui/cooking/UI_OrderScreeen.h"
#include "view/ui/cooking/UI_TaskScreenFrame.h"
#include "view/ui/hud/IUI_OrderScreeen_Frame.h"

namespace CoreGame {

class UI_OrderScreeen_Frame : public UI_TaskScreenFrame<UI_OrderScreeen, IUI_OrderScreeen_Frame> {
 public:
  ~UI_OrderScreeen_Frame() override { MarkDestroyed(); }

 protected:
  ILog& FrameLog() const override;
};

}  // namespace CoreGame
