#pragma once
// IUI_RateRequestWidget_Frame: the rate-the-app request (widget type
// RateRequest), a screen widget that also implements this face. MountData
// takes the callback run with the player's choice when the request closes;
// a dead delegate means nobody waits. The caller shows the frame. Main
// thread only.
#include "core/events/WeakDelegate.h"

namespace CoreGame {

class IUI_RateRequestWidget_Frame {
 public:
  virtual ~IUI_RateRequestWidget_Frame() = default;
  virtual void MountData(WeakDelegateArgs1<bool> closeButtonCallback) = 0;
};

}  // namespace CoreGame
