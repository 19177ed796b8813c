#pragma once
// BM_DynamicPriceList: the skip price of a running countdown, from a config
// DynamicPrice: consecutive time bands, each with the price of skipping that
// whole band. At a remaining time t the price is the full price of every
// band wholly below t plus the share of the band t falls into:
// ceiling(f / V x count) in single precision (f the time into the band, V its
// length), charged at least 1 once a price exists.
//
// - ApplyModel(config, t) applies a config once; later calls do nothing
//   until ClearPrice (or a negative time, which clears).
// - UpdatePrices(t) only steps back through the bands as t falls; a time
//   beyond the current band extends its share, beyond the last band keeps
//   the full prices.
// - A band of length 0 (outside the data model) charges its full price
//   instead of dividing by zero.
// The time unit is the owners' (the cooking item passes milliseconds).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/commerce/BM_PriceList.h"
#include "model/commerce/BM_Price_InGame.h"

namespace config_game {
class DynamicPrice;
class DynamicPrice_Interval;
}  // namespace config_game

namespace GameModels {

class BM_DynamicPriceList final : public BM_PriceList {
 public:
  BM_DynamicPriceList();
  BM_DynamicPriceList(const config_game::DynamicPrice& config, int64_t time);
  ~BM_DynamicPriceList() override;

  bool Initialized() const { return initialized; }
  void ApplyModel(const config_game::DynamicPrice* config, int64_t time);
  void ApplyModel(const config_game::DynamicPrice& config, int64_t time) {
    ApplyModel(&config, time);
  }
  void UpdatePrices(int64_t time);
  void ClearPrice();

 private:
  using Interval = config_game::DynamicPrice_Interval;

  void CalcPrices(int64_t time);
  void TrackFreeState(const config_game::DynamicPrice& config);
  BM_Price_InGame* FindPrice(const std::string& currency) const;

  std::vector<const Interval*> lessPrices;
  const Interval* currentInterval = nullptr;
  bool initialized = false;
  // Insertion order kept for the full-price step.
  std::vector<std::pair<std::string, uint32_t>> previousTokens;
  int64_t previousTime = 0;
  std::unique_ptr<const config_game::DynamicPrice> model;
  CoreGame::WeakCallbacksStorage weakCallbacks;
};

}  // namespace GameModels
