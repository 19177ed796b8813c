#pragma once
// BM_TradeLots: every trade lot of the game: the static lots of the config
// (kept as long as the model root; in-game with a Price, real-money
// without) and the dynamic one-off offers of the latest payload the back end
// sent, kept in step with each payload inside the update pass (an offer the
// payload stops naming is removed and disposed by the pass). A payload with
// different content than the one applied last makes every offer available
// again (its wasted flag reset); the same payload keeps the flags.
// OfferBuyOperationCompleteEvent fires when the back end confirms an
// offer's purchase, OfferExpiredEvent when an offer's finish time comes.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/events/WeakEvent.h"
#include "core/properties/UpdatableDictionary.h"
#include "core/properties/UpdatableObject.h"
#include "model/commerce/BM_TradeLot.h"

namespace config_game {
class ConfigShop;
}

namespace GameModels {

class BM_TradeLots final : public CoreGame::UpdatableObject {
 public:
  using LotPtr = std::shared_ptr<BM_TradeLot>;
  using DynamicLotMap = CoreGame::UpdatableDictionary<BM_TradeLots, std::string, LotPtr>;

  BM_TradeLots();
  ~BM_TradeLots() override;

  const std::map<std::string, LotPtr, std::less<>>& Lots() const { return lots; }
  const std::vector<LotPtr>& LotsInConfigOrder() const { return inOrder; }
  DynamicLotMap& DynamicLots() { return dynamicLots; }
  CoreGame::IWeakEventArgs0& OfferBuyOperationCompleteEvent() {
    return offerBuyOperationCompleteEvent;
  }
  CoreGame::IWeakEventArgs0& OfferExpiredEvent() { return offerExpiredEvent; }

  void Init();
  // `bytes`: the payload's byte string, part of its content.
  void UpdateDynamicLots(const config_game::ConfigShop& lots,
                         std::optional<std::string_view> bytes = std::nullopt);

 protected:
  void OnDisposed() override;

 private:
  void WatchOffer(BM_TradeLot& lot);

  std::map<std::string, LotPtr, std::less<>> lots;
  std::vector<LotPtr> inOrder;
  DynamicLotMap dynamicLots;
  CoreGame::WeakEventArgs0 offerBuyOperationCompleteEvent;
  CoreGame::WeakEventArgs0 offerExpiredEvent;
  std::optional<uint64_t> prevDynamicLotsInstanceHashCode;
};

}  // namespace GameModels
