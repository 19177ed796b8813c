#pragma once
// IUI_LoadingLevelWidget: the loading screen the UI manager puts up while the
// game loads (at start and after each desync). The component that
// implements it sits on the object the manager's resyncWidget loader loads.
// Show words the reason and may count down before loading again; Hide takes
// it down. Main thread only.
#include "core/app/AppState.h"

namespace CoreGame {

class IUI_LoadingLevelWidget {
 public:
  virtual ~IUI_LoadingLevelWidget() = default;
  virtual void Show(eDesyncStateReason desyncReason) = 0;
  virtual void Hide() = 0;
};

}  // namespace CoreGame
