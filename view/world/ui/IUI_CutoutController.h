#pragma once
// IUI_CutoutController: the screen's safe area (a rectangle in screen
// pixels, outside display cut-outs), as the UI layer's cut-out controller
// keeps it. Installed statically while the controller lives (SetInstance),
// not owned. SubscribeAreaChanged listens to the area's deferred change
// event through the listener's storage (clearing the storage ends it); the
// callback gets the new area. Main thread only.
#include "core/events/BoundFunction.h"
#include "core/events/WeakCallbacksStorage.h"
#include "engine/platform/Screen.h"

namespace CoreGame {

class IUI_CutoutController {
 public:
  virtual ~IUI_CutoutController() = default;

  static IUI_CutoutController* Instance() { return instance_; }
  static void SetInstance(IUI_CutoutController* controller) { instance_ = controller; }

  virtual Engine::ScreenArea Area() const = 0;
  virtual void SubscribeAreaChanged(WeakCallbacksStorage& storage,
                                    Callback<const Engine::ScreenArea&> onChanged) = 0;

 private:
  static inline IUI_CutoutController* instance_ = nullptr;
};

}  // namespace CoreGame
