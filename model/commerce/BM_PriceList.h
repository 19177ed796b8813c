#pragma once
// BM_PriceList: one or more prices paid together (a lot, a skip, a refill,
// a task's accept price ...).
//
// - IsReady: the amounts are known (in-game lists at once, a real-money list
//   when the store reports its product). IsFree: the price is not charged
//   for now (its required simple tokens are not all set).
// - OnPriceChanged fires after a change of the amounts, of the set of
//   prices or of the free state (in-game and dynamic lists only).
// - GetUiPricesText: each price's text (the formatted form when a format is
//   given), joined by one space into a single text with all-in-one, else one
//   text per price. GetUiFreePriceText: empty for no price, else the first
//   price's free text.
// The list owns its prices. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/events/BoundFunction.h"
#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakEvent.h"
#include "core/properties/EventedProperty.h"
#include "engine/scene/LifeToken.h"
#include "model/commerce/BM_Price.h"

namespace GameModels {

class BM_PriceList : public Engine::WeakReferenceable {
 public:
  using PriceCollection = std::vector<std::shared_ptr<BM_Price>>;
  using FlagProperty = CoreGame::EventedProperty<BM_PriceList, bool>;

  ~BM_PriceList() override;
  BM_PriceList(const BM_PriceList&) = delete;
  BM_PriceList& operator=(const BM_PriceList&) = delete;

  virtual const PriceCollection& Prices() const { return prices; }
  virtual bool IsNotSet() const { return false; }
  virtual std::vector<std::string> GetUiPricesText(std::string_view priceFormat,
                                                   bool includeAllInOne,
                                                   bool roundToInt) const;
  virtual std::string GetUiFreePriceText(std::string_view priceFormat) const;

  bool IsEmpty() const { return Prices().empty(); }
  // The whole amount of the first price in `currency`, or none.
  std::optional<int64_t> AmountOf(std::string_view currency) const;
  CoreGame::IEventedProperty<BM_PriceList, bool>& IsReady() { return isReady; }
  CoreGame::IEventedProperty<BM_PriceList, bool>& IsFree() { return isFree; }
  bool IsReadyNow() const { return isReady.Value(); }
  bool IsFreeNow() const { return isFree.Value(); }
  CoreGame::IWeakEventArgs0& OnPriceChanged() { return onPriceChanged; }

 protected:
  BM_PriceList();

  void FirePriceChanged() { onPriceChanged.Invoke(); }
  void DisposePrices();
  // `callback` now when the lobby's main loading part is complete, else when
  // it completes; the subscription belongs to `storage`.
  static void WhenMainPartLoaded(CoreGame::WeakCallbacksStorage& storage,
                                 CoreGame::Callback<> callback);

  PriceCollection prices;
  FlagProperty isReady;
  FlagProperty isFree;
  CoreGame::WeakEventArgs0 onPriceChanged;
};

}  // namespace GameModels
