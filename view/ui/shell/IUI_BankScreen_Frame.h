#pragma once
// IUI_BankScreen_Frame: what the popups ask of the bank screen (screen type
// Bank) once it is open: its lots (of the gems, gold, packages and special
// offers groups, in the bank's order) that a predicate accepts, scrolling
// to a lot's group with the lot highlighted, and the commands that scroll
// to the special offers, the gems or the gold group (applied when its
// content is ready). The bank screen's frame implements it; until it does,
// callers open the bare screen and log. MountData(group) lets a caller open
// it through the UI manager's mounted show. Main thread only.
#include <functional>
#include <string>
#include <vector>

namespace GameModels {
class BM_TradeLot;
}

namespace CoreGame {

class IUI_BankScreen_Frame {
 public:
  using LotPredicate = std::function<bool(GameModels::BM_TradeLot&)>;

  virtual ~IUI_BankScreen_Frame() = default;
  virtual std::vector<GameModels::BM_TradeLot*> FindLots(const LotPredicate& predicate) = 0;
  virtual void ShowAndGlowLot(GameModels::BM_TradeLot& lot) = 0;
  virtual void ScrollToSpecialoffers() = 0;
  virtual void ScrollToGems() = 0;
  virtual void ScrollToGold() = 0;
  virtual void ScrollToSpecialLotTypeId(const std::string& lotTypeId) = 0;
  virtual void ScrollToPackageLotTypeId(const std::string& lotTypeId) = 0;

  // The mount of a bank opened at a currency's group (the wallets'): the
  // scroll command, given before the screen shows.
  enum class eCurrencyGroup { Gems, Gold };
  void MountData(eCurrencyGroup group) {
    if (group == eCurrencyGroup::Gems)
      ScrollToGems();
    else
      ScrollToGold();
  }
};

}  // namespace CoreGame
