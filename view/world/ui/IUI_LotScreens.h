#pragma once
// IUI_LotScreens: the screens that sell one trade lot, as the level's
// purchase interactions open them. The UI layer installs its
// implementation (SetInstance, non-owning; null uninstalls); with none
// installed nothing opens.
//
// - OpenBankPackage(lotTypeId): the bank screen (Bank 10), scrolled to the
//   lot's package once the screen is ready.
// - OpenShopElement(lotTypeId): the shop screen (Shop 3) showing the lot's
//   element.
// - OpenSingleLot(lot): the single-lot purchase screen (BuySingleLotScreen
//   30) mounted with the lot.
// Main thread only.
#include <string>

namespace GameModels {
class BM_TradeLot;
}

namespace CoreGame {

class IUI_LotScreens {
 public:
  virtual ~IUI_LotScreens() = default;
  virtual void OpenBankPackage(const std::string& lotTypeId) = 0;
  virtual void OpenShopElement(const std::string& lotTypeId) = 0;
  virtual void OpenSingleLot(GameModels::BM_TradeLot& lot) = 0;

  static IUI_LotScreens* Instance() { return instance_; }
  static void SetInstance(IUI_LotScreens* screens) { instance_ = screens; }

 private:
  static inline IUI_LotScreens* instance_ = nullptr;
};

}  // namespace CoreGame
