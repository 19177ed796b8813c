#pragma once
// IUI_Element: the label (and icon) of a UI element, as the visual system
// writes the count, and the reward's icon, on a spawned effect. The UI
// layer's element component implements it; the effect's template carries it
// or not. Main thread only.
#include <string>

#include "engine/assets/AssetRef.h"

namespace CoreGame {

class IUI_Element {
 public:
  virtual ~IUI_Element() = default;
  virtual void MountData(const std::string& text) = 0;
  // The label and, as the element's image, the sprite.
  virtual void MountData(const std::string& text, const Engine::AssetRef& sprite) = 0;
};

}  // namespace CoreGame
