/*
 * Draws its page through DebugGui's shared full-screen layout, handing it the scroll position, a
 * content callback and a close callback that hides the view.
 */
#include "view/world/debug/DebugViewVars.h"

#include "view/world/debug/DebugGui.h"

namespace Sources::Debugs::Debugging {

void DebugViewVars::Draw() {
  DebugGui::DrawContentViewScreen(
      scrollPosition,
      [] {
        if (Engine::Gui* gui = Engine::Gui::Current()) {
          gui->LayoutLabel("", DebugGui::Label());
          gui->LayoutLabel("", DebugGui::Label());
        }
      },
      [this] { Show(false); }, 0.9f);
}

}  // namespace Sources::Debugs::Debugging
