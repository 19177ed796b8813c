#pragma once
// BM_PriceList: one or more prices paid together. OnPriceChanged fires after
// every change of the amounts or of the set of prices.
//
// BM_PriceList_InGame: the in-game prices of a config Price, one per token
// entry in config order. UpdatePrice replaces the config: prices of currencies
// still named take the new count, new ones are appended, the others removed;
// ClearPrice empties the list.
//
// BM_DynamicPriceList: a price over time (DynamicPrice) read at a remaining
// time in milliseconds, with the amounts the game rules charge for that time.
// Not Initialized until ApplyModel; UpdatePrices re-reads the held model.
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config_game/config_reward.pb.h"

#include "core/events/WeakEvent.h"
#include "model/commerce/BM_Price.h"

namespace GameModels {

class BM_PriceList {
 public:
  using PriceCollection = std::vector<std::shared_ptr<BM_Price_InGame>>;

  virtual ~BM_PriceList();
  BM_PriceList(const BM_PriceList&) = delete;
  BM_PriceList& operator=(const BM_PriceList&) = delete;

  const PriceCollection& Prices() const { return prices; }
  bool IsEmpty() const { return prices.empty(); }
  CoreGame::IWeakEventArgs0& OnPriceChanged() { return onPriceChanged; }
  // The amount of the currency's price, or none.
  std::optional<int64_t> AmountOf(const std::string& currency) const;

 protected:
  BM_PriceList() = default;
  // Brings the prices in step with `price`'s token entries; true on a change.
  bool ApplyTokens(const config_game::Price& price);
  bool RemoveAll();
  void FirePriceChanged() { onPriceChanged.Invoke(); }

 private:
  PriceCollection prices;
  CoreGame::WeakEventArgs0 onPriceChanged;
};

class BM_PriceList_InGame final : public BM_PriceList {
 public:
  // No price: an empty list that is not set.
  explicit BM_PriceList_InGame(const config_game::Price* price = nullptr);

  bool IsNotSet() const { return !staticData.has_value(); }
  const config_game::Price* StaticData() const { return staticData ? &*staticData : nullptr; }

  void UpdatePrice(const config_game::Price& price);
  void ClearPrice();

 private:
  std::optional<config_game::Price> staticData;
};

class BM_DynamicPriceList final : public BM_PriceList {
 public:
  BM_DynamicPriceList() = default;
  BM_DynamicPriceList(const config_game::DynamicPrice& price, int64_t timeMs);

  bool Initialized() const { return model.has_value(); }
  void ApplyModel(const config_game::DynamicPrice& price, int64_t timeMs);
  void UpdatePrices(int64_t timeMs);

 private:
  std::optional<config_game::DynamicPrice> model;
};

}  // namespace GameModels
