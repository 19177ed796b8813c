#pragma once
// IUI_CommonIcons: the UI's common icons storage as the world view asks it
// for a sprite by name (the reward icon on a flying effect, the tap dummy's
// icon). GetSprite keeps the storage's rules: the first entry of that exact
// name; a missing name logs and answers the default sprite, or raises a
// null-reference error when there is none. The UI layer installs it
// (SetInstance, non-owning; null uninstalls); with none installed the
// callers show no icon. Main thread only.
#include <string_view>

#include "engine/assets/AssetRef.h"

namespace CoreGame {

class IUI_CommonIcons {
 public:
  virtual ~IUI_CommonIcons() = default;
  virtual const Engine::AssetRef& GetSprite(std::string_view name) = 0;

  static IUI_CommonIcons* Instance() { return instance_; }
  static void SetInstance(IUI_CommonIcons* icons) { instance_ = icons; }

 private:
  static inline IUI_CommonIcons* instance_ = nullptr;
};

}  // namespace CoreGame
