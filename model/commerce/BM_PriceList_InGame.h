#pragma once
// BM_PriceList_InGame: the in-game prices of a config Price, one per token
// entry in config order, all with the list's scale factor.
//
// - Built without a config it is empty and not set (IsNotSet), and never
//   free. Either way it is ready at once.
// - Free state: while the config's IsPriceNonZeroRequredSimpleTokens are not
//   all set (checked once the lobby's main loading part is complete, then
//   followed) the list is free.
// - UpdatePrice(config): prices of currencies still named take the new
//   count, new currencies are appended, the others removed; the free state
//   is tracked anew and OnPriceChanged fires. ClearPrice empties the list.
// - SetScaleFactor sets the factor of every price; OnPriceChanged fires once
//   when a charged amount changed.
#include <memory>

#include "model/commerce/BM_PriceList.h"
#include "model/commerce/BM_Price_InGame.h"

namespace config_game {
class Price;
}  // namespace config_game

namespace GameModels {

class BM_PriceList_InGame final : public BM_PriceList {
 public:
  explicit BM_PriceList_InGame(const config_game::Price* config = nullptr);
  ~BM_PriceList_InGame() override;

  bool IsNotSet() const override { return staticData == nullptr; }
  const config_game::Price* StaticData() const { return staticData.get(); }
  float ScaleFactor() const { return scaleFactor; }
  BM_Price_InGame& InGamePrice(std::size_t index) const {
    return static_cast<BM_Price_InGame&>(*prices.at(index));
  }

  void UpdatePrice(const config_game::Price* config);
  void UpdatePrice(const config_game::Price& config) { UpdatePrice(&config); }
  void ClearPrice();
  void SetScaleFactor(float factor);

 private:
  void TrackFreeState();
  void EvaluateFreeState();

  std::unique_ptr<const config_game::Price> staticData;
  float scaleFactor = 1.0f;
  CoreGame::WeakCallbacksStorage weakCallbacks;
};

}  // namespace GameModels
