#pragma once
// GUIController: forwards the engine's GUI pass to a callback. It takes part
// in the pass while it is active and enabled (registered with the current
// runtime's GUI on enable, removed on disable); with no callback set the
// pass finds nothing to call.
#include <functional>

#include "engine/gui/Gui.h"
#include "engine/scene/Component.h"

namespace Sources::Debugs::Helpers {

class GUIController final : public Engine::Component, public Engine::IGuiHandler {
 public:
  ~GUIController() override;

  void ApplyGUICallback(std::function<void()> action) { callback = std::move(action); }
  void ClearCallback() { callback = nullptr; }
  void OnGUI() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::function<void()> callback;
  Engine::Gui* registeredWith = nullptr;
};

}  // namespace Sources::Debugs::Helpers
