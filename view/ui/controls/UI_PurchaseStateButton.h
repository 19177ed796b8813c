#pragma once
// UI_PurchaseStateButton: a buy button mounted with a shop lot. For a lot
// with a real-money price the price format is "{0}" (the store's localised
// price) and the wallet is never short; every mount starts again from the
// editor's format, so a pooled button that showed a real-money lot shows an
// in-game price with its currency again. Real-money prices are joined with
// single spaces into the text's {0}; when the labels' font lacks one of
// their characters, the ISO forms are used. A successful purchase sends the lot's
// rewards flying from the button when it is on screen. Main thread only.
#include <optional>
#include <string>

#include "model/commerce/BM_TradeLot.h"
#include "view/ui/controls/UI_BuyStateButton.h"

namespace CoreGame {

class UI_PurchaseStateButton : public UI_BuyStateButton {
 public:
  ~UI_PurchaseStateButton() override { MarkDestroyed(); }

  void MountModel(GameModels::BM_TradeLot& lot,
                  std::optional<BuyCallback> buyCallback,
                  std::optional<ExchangeCallback> exchangeCallback);
  GameModels::BM_TradeLot* TradeLot() const { return tradeLot.Target(); }
  bool IsRealLot() const { return isRealLot; }
  bool IsNotEnoughMoney() const override;

 protected:
  void OnConstructed() override;
  void OnRequestComplete(IRequest& request) override;
  void ChangeLabelTextImpl(const std::string& textKeyOrLocalizedText,
                           bool useLocalization) override;

 private:
  WeakRef<GameModels::BM_TradeLot> tradeLot;
  bool isRealLot = false;
  std::optional<std::string> editorPriceFormat;
};

}  // namespace CoreGame
