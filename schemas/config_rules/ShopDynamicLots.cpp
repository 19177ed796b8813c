/*
 * Turns the dynamic items answer into one merged shop config and then into a lookup of lots tagged
 * with their kind. The merged config must outlive the lookup, which stores pointers to its lots.
 */
#include "schemas/config_rules/ShopDynamicLots.h"

#include <string>

#include "core/Exceptions.h"

namespace ConfigRules {

config_game::ConfigShop MergeDynamicItems(const config::GetDynamicItemsResponse& response) {
  config_game::ConfigShop merged;
  for (const auto& item : response.items()) {
    // Merging the bytes appends repeated fields, so lists join in item order.
    if (!merged.MergeFromString(item.payload())) {
      throw CoreGame::Exception("Error in parsing dynamic item " + std::to_string(item.id()) + ".");
    }
  }
  return merged;
}

ShopDynamicLots::ShopDynamicLots(const config_game::ConfigShop& merged) {
  entries_.reserve(
      static_cast<size_t>(merged.internallottypes_size() + merged.externallottypes_size()));
  for (const auto& lot : merged.internallottypes())
    entries_.push_back({&lot, ShopLotKind::InGame});
  for (const auto& lot : merged.externallottypes())
    entries_.push_back({&lot, ShopLotKind::RealMoney});
  // The index is built only after the last push_back, since it points at the elements of entries_
  // and a reallocation would leave it dangling.
  lots_ = TaskSystemKeyedIndex<std::string, ShopDynamicLot>(
      entries_, [](const ShopDynamicLot& entry) { return entry.Lot->lottypeid(); });
}

ShopDynamicLot ShopDynamicLots::TryFind(const std::string& lotTypeId) const {
  const ShopDynamicLot* found = lots_.TryFind(lotTypeId);
  // A miss returns the default value, whose Kind reads InGame, so Lot has to be tested before Kind
  // means anything.
  return found != nullptr ? *found : ShopDynamicLot{};
}

}  // namespace ConfigRules
