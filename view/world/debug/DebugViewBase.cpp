/*
 * Switches a view between shown and hidden and reports each change.
 */
#include "view/world/debug/DebugViewBase.h"

namespace Sources::Debugs::Debugging {

void DebugViewBase::Show(bool value) {
  // Repeating the current state triggers neither the hooks nor the handler.
  if (show == value)
    return;
  show = value;
  if (value)
    OnShow();
  else
    OnClose();
  // Runs after the view's own hook, with show already updated.
  if (OnShowStateChange)
    OnShowStateChange(*this, value);
}

Engine::GuiStyle DebugViewBase::WhiteTexture() {
  Engine::GuiStyle s;
  s.name = "white";
  s.hasBackground = true;
  s.background = glm::vec4(1.0f);
  return s;
}

}  // namespace Sources::Debugs::Debugging
