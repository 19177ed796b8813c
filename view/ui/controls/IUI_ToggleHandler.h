#pragma once
// IUI_ToggleHandler: an on/off control's toggle event, raised with the
// control and its new toggled value.
#include "core/events/IWeakEvent.h"

namespace CoreGame {

class IUI_ToggleHandler {
 public:
  virtual ~IUI_ToggleHandler() = default;
  virtual IWeakEventArgs2<IUI_ToggleHandler*, bool>& ToggleEvent() = 0;
};

}  // namespace CoreGame
