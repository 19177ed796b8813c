#pragma once
// UI_CommonIcons: the world view's IUI_CommonIcons answered from the UI's
// common icons storage (same lookup, same missing-name rules). The UI
// manager owns one and installs it while it lives. Main thread only.
#include <string_view>

#include "view/ui/controls/UI_CommonIconsStorage.h"
#include "view/world/ui/IUI_CommonIcons.h"

namespace CoreGame {

class UI_CommonIcons final : public IUI_CommonIcons {
 public:
  const Engine::AssetRef& GetSprite(std::string_view name) override {
    return UI_CommonIconsStorage::GetSprite(name);
  }

  void Install() { SetInstance(this); }
  void Uninstall() {
    if (Instance() == this)
      SetInstance(nullptr);
  }
};

}  // namespace CoreGame
