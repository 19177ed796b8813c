#pragma once
// UI_LotScreens: the world's lot screens (IUI_LotScreens) over the UI
// manager: the bank at a package, the shop at an element (scrolled to it, not fixed, no glow), the
// single-lot screen mounted with its lot. Each screen gets its subject
// before it shows; a screen that cannot open is logged with the lot id. The
// UI manager creates it (UI_Manager::SetLotScreensFactory, set by the shop's
// registration) and installs it while it lives. Main thread only.
#include <string>

#include "view/world/ui/IUI_LotScreens.h"

namespace CoreGame {

class UI_LotScreens final : public IUI_LotScreens {
 public:
  void OpenBankPackage(const std::string& lotTypeId) override;
  void OpenShopElement(const std::string& lotTypeId) override;
  void OpenSingleLot(GameModels::BM_TradeLot& lot) override;
};

}  // namespace CoreGame
