#pragma once
// The dynamic shop lots: the offers that arrive as one serialised ConfigShop
// in each item of the "/config/GetDynamicItems" answer.
//
// - MergeDynamicItems: every item's Payload merged into one ConfigShop in
//   item order, so each list is the items' lists joined. An item whose
//   Payload is no valid ConfigShop raises CoreGame::Exception naming the
//   item's ID, and no partial result is returned.
// - ShopDynamicLots: the merged lots keyed by LotTypeID. Here the list
//   decides the kind: InternalLotTypes entries are in-game offers,
//   ExternalLotTypes entries real-money offers, whatever their Price. An id
//   met twice raises DuplicateKeyException, as in the game config table.
//   Points into the ConfigShop it was built from.
#include <string>
#include <vector>

#include "config/config.pb.h"
#include "config_game/config_shop.pb.h"

#include "schemas/config_rules/TaskSystemKeyedIndex.h"

namespace ConfigRules {

config_game::ConfigShop MergeDynamicItems(const config::GetDynamicItemsResponse& response);

enum class ShopLotKind { InGame, RealMoney };

struct ShopDynamicLot {
  const config_game::LotType* Lot = nullptr;
  ShopLotKind Kind = ShopLotKind::InGame;
};

class ShopDynamicLots {
 public:
  ShopDynamicLots() = default;
  explicit ShopDynamicLots(const config_game::ConfigShop& merged);
  // The index points into entries_: moving keeps the buffer, a copy would not.
  ShopDynamicLots(const ShopDynamicLots&) = delete;
  ShopDynamicLots& operator=(const ShopDynamicLots&) = delete;
  ShopDynamicLots(ShopDynamicLots&&) noexcept = default;
  ShopDynamicLots& operator=(ShopDynamicLots&&) noexcept = default;

  // Lot nullptr when the id is not among the dynamic lots.
  ShopDynamicLot TryFind(const std::string& lotTypeId) const;
  // Every dynamic lot in merged order, internal list first.
  const TaskSystemKeyedIndex<std::string, ShopDynamicLot>& Lots() const { return lots_; }

 private:
  std::vector<ShopDynamicLot> entries_;
  TaskSystemKeyedIndex<std::string, ShopDynamicLot> lots_;
};

}  // namespace ConfigRules
