/*
 * Default answers built on the manager's own virtual frame lookups, so a UI layer that supplies
 * those gets both.
 */
#include "view/world/ui/IUI_Manager.h"

#include "view/world/ui/IUI_HandWidget.h"

namespace CoreGame {

bool IUI_Manager::IsHandOpen() {
  const auto* hand = dynamic_cast<const IUI_HandWidget*>(GetWidgetFrame(eWidgetType::Hand));
  return hand != nullptr && hand->IsWidgetActive();
}

bool IUI_Manager::ShowScreenMountedImpl(eScreenType screenType,
                                        const std::function<bool(IUI_Screen&)>& mount) {
  IUI_Screen* frame = GetScreenFrame(screenType);
  // Mounting precedes showing; a refusal returns before ShowScreen runs.
  if (frame == nullptr || !mount(*frame))
    return false;
  ShowScreen(screenType);
  return true;
}

}  // namespace CoreGame
