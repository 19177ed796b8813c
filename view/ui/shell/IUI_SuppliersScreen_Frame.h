#pragma once
// IUI_SuppliersScreen_Frame: what the Go buttons ask of the suppliers screen
// (screen type Suppliers) once it is open: bring the extra lot of a lot type
// into view (highlighted with addGlowEffect; showedCallback gets the lot's
// object once shown). The suppliers screen's frame implements it; until it
// does, callers open the bare screen and log. Main thread only.
#include <string>

#include "core/events/WeakDelegate.h"

namespace Engine {
class SceneObject;
}

namespace CoreGame {

class IUI_SuppliersScreen_Frame {
 public:
  using ShowedCallback = WeakDelegateArgs1<Engine::SceneObject*>;

  virtual ~IUI_SuppliersScreen_Frame() = default;
  virtual void ShowExtraLot(const std::string& lotTypeId,
                            ShowedCallback showedCallback,
                            bool addGlowEffect) = 0;
};

}  // namespace CoreGame
