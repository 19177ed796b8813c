#include "view/world/ui/IUI_Manager.h"

#include "view/world/ui/IUI_HandWidget.h"

namespace CoreGame {

bool IUI_Manager::IsHandOpen() {
  const auto* hand = dynamic_cast<const IUI_HandWidget*>(GetWidgetFrame(eWidgetType::Hand));
  return hand != nullptr && hand->IsWidgetActive();
}

}  // namespace CoreGame
