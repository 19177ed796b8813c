#pragma once
// IUI_Element: the label of a UI element, as the visual system writes the
// count on a spawned effect. The UI layer's element component implements
// it; the effect's template carries it or not. Main thread only.
#include <string>

namespace CoreGame {

class IUI_Element {
 public:
  virtual ~IUI_Element() = default;
  virtual void MountData(const std::string& text) = 0;
};

}  // namespace CoreGame
