#pragma once
// IUI_CutoutController: the screen's safe area (a rectangle in screen
// pixels, outside display cut-outs), as the UI layer's cut-out controller
// keeps it. Installed while the controller lives (SetInstance, held
// weakly). SubscribeAreaChanged listens to the area's deferred change
// event through the listener's storage (clearing the storage ends it); the
// callback gets the new area. Main thread only.
#include "core/events/BoundFunction.h"
#include "core/events/SeamSlot.h"
#include "core/events/WeakCallbacksStorage.h"
#include "engine/platform/Screen.h"

namespace CoreGame {

class IUI_CutoutController {
 public:
  virtual ~IUI_CutoutController() = default;

  static IUI_CutoutController* Instance() { return Slot().Get(); }
  // A component is held weakly (gone once destroyed); nullptr uninstalls.
  template <class U>
  static void SetInstance(U* implementer) {
    Slot().Set(implementer);
  }
  static void SetInstance(std::nullptr_t) { Slot().Reset(); }

  virtual Engine::ScreenArea Area() const = 0;
  virtual void SubscribeAreaChanged(WeakCallbacksStorage& storage,
                                    Callback<const Engine::ScreenArea&> onChanged) = 0;

 private:
  static CoreGame::SeamSlot<IUI_CutoutController>& Slot() {
    static CoreGame::SeamSlot<IUI_CutoutController> slot;
    return slot;
  }
};

}  // namespace CoreGame
