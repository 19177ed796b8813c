/*
 * Answers questions about placeable object types from their config messages, and for ownership
 * also from the player's simple tokens. No state is kept here: the id index is built by one
 * function and passed to the placed-object totals, which look up each placed id in it. Grid
 * questions go through a single classification switch and ownership questions through a single
 * limit calculation, so a change to either also changes the functions built on it.
 */
#include "schemas/config_rules/WorldObjectTypes.h"

#include <algorithm>
#include <limits>

#include "core/Exceptions.h"
#include "schemas/config_rules/TaskSystemGroups.h"

namespace ConfigRules {

namespace {

// Config counts are unsigned while limits are returned signed; this is 2147483647, the largest
// count that survives the conversion.
constexpr uint32_t kMaxLimit = static_cast<uint32_t>(std::numeric_limits<int32_t>::max());

}  // namespace

EnvObjTypeIndex MakeEnvObjTypeIndex(const config_game::ConfigEnvObjectTypes& config) {
  return EnvObjTypeIndex(config.envobjecttypes(),
                         [](const config_game::EnvObjType& t) { return t.envobjtypeid(); });
}

Footprint FootprintOf(const config_game::EnvObjType& type, int32_t rotation) {
  // The remainder of a negative odd rotation is -1, so the test is against 0 and not for 1. A type
  // of 2 by 3 at rotation -1 gives 3 columns and 2 rows.
  const bool turned = (rotation % 2) != 0;
  return turned ? Footprint{type.sizey(), type.sizex()} : Footprint{type.sizex(), type.sizey()};
}

int32_t NextRotation(int32_t rotation) {
  // Reduces to 0..3 before stepping, so -1 becomes 3 and then 0, and adding 1 cannot overflow even
  // for the largest input.
  return ((rotation % 4 + 4) % 4 + 1) % 4;
}

GridGroupClass GridGroupClassOf(config_game::EnvGridGroupType group) {
  switch (group) {
    case config_game::EnvGridGroupType_Floor:
    case config_game::EnvGridGroupType_GastroFloor:
      return GridGroupClass::Floor;
    case config_game::EnvGridGroupType_Wall:
      return GridGroupClass::Wall;
    case config_game::EnvGridGroupType_ToppingSmall:
    case config_game::EnvGridGroupType_Tables:
    case config_game::EnvGridGroupType_GastroTopping:
    case config_game::EnvGridGroupType_BarTables:
    case config_game::EnvGridGroupType_ToppingMedium:
      return GridGroupClass::Slot;
    // Leads to the throw below, so CanTurn and IsSlotGrid also raise for an unknown group and do
    // not return false.
    default:
      break;
  }
  throw CoreGame::ArgumentOutOfRangeException(
      "group", "Unknown EnvGridGroupType " + std::to_string(group) + ".");
}

bool CanTurn(config_game::EnvGridGroupType group) {
  return GridGroupClassOf(group) == GridGroupClass::Floor;
}
bool IsSlotGrid(config_game::EnvGridGroupType group) {
  return GridGroupClassOf(group) == GridGroupClass::Slot;
}

int32_t OwnershipLimit(const config_game::EnvObjType& type,
                       const ValueRules::IPriceHolder& player) {
  uint32_t limit = 0;
  for (const auto& tier : type.maxcount()) {
    // Tiers may come in any order because the maximum is kept: with met tiers of 5 and 2 the limit
    // is 5.
    if (AreSimpleTokensSet(tier.requiredsimpletokens(), player))
      limit = std::max(limit, tier.maxenvobjcount());
  }
  // Clamped before the cast, so a count of 3000000000 gives 2147483647 and not a negative limit.
  return static_cast<int32_t>(std::min(limit, kMaxLimit));
}

std::optional<std::string> OwnershipLimitReason(const config_game::EnvObjType& type,
                                                const ValueRules::IPriceHolder& player) {
  const auto limit = static_cast<uint32_t>(OwnershipLimit(type, player));
  for (const auto& tier : type.maxcount()) {
    // A tier below the limit cannot raise it. With tiers 1, 2 and 5 and a limit of 2, tier 1 is
    // skipped, tier 2 has all its tokens set and falls through, and tier 5 supplies its first
    // unset token.
    if (std::min(tier.maxenvobjcount(), kMaxLimit) < limit)
      continue;
    for (const auto& token : tier.requiredsimpletokens()) {
      if (!player.IsSimpleTokenSet(token))
        return token;
    }
  }
  return std::nullopt;
}

bool IsBelowOwnershipLimit(const config_game::EnvObjType& type,
                           const ValueRules::IPriceHolder& player,
                           int64_t owned) {
  // Strict comparison: at a limit of 3, owning 2 passes and owning 3 does not.
  return owned < OwnershipLimit(type, player);
}

int64_t CooldownMs(const config_game::EnvObjDetails_Prod& prod) {
  // Widened before multiplying, so 5000000 gives 5000000000 without a 32-bit overflow.
  return static_cast<int64_t>(prod.cooldowntime()) * 1000;
}

uint32_t ChargesOf(const config_game::EnvObjDetails_Prod& prod) {
  return std::max(prod.chargescount(), 1u);
}

uint64_t PlacedBeauty(const EnvObjTypeIndex& types, std::span<const std::string> placedTypeIds) {
  uint64_t beauty = 0;
  for (const auto& id : placedTypeIds) {
    const auto* type = types.TryFind(id);
    // A type without decor details adds nothing. Repeated ids count each time, so three objects of
    // beauty 4 add 12.
    if (type != nullptr && type->has_decor())
      beauty += type->decor().beauty();
  }
  return beauty;
}

uint64_t PlacedSeats(const EnvObjTypeIndex& types, std::span<const std::string> placedTypeIds) {
  uint64_t seats = 0;
  for (const auto& id : placedTypeIds) {
    const auto* type = types.TryFind(id);
    if (type != nullptr && type->has_decor())
      seats += type->decor().seatplacescount();
  }
  return seats;
}

uint64_t PlacedWithTag(const EnvObjTypeIndex& types,
                       std::span<const std::string> placedTypeIds,
                       const std::string& tag) {
  uint64_t count = 0;
  for (const auto& id : placedTypeIds) {
    const auto* type = types.TryFind(id);
    // An object counts once even if its type lists the tag twice.
    if (type != nullptr &&
        std::find(type->tags().begin(), type->tags().end(), tag) != type->tags().end())
      ++count;
  }
  return count;
}

const config_game::Price* CookingSlotPrice(const config_game::EnvObjDetails_Prod& prod,
                                           uint32_t slots) {
  const uint32_t defaults = prod.defaultcookingslotcount();
  // The check against the default must come before the subtraction below, which would wrap for
  // unsigned values. With a default of 2 and a maximum of 5, 2 slots read price 0, 4 slots read
  // price 2, and 5 slots give nullptr.
  if (slots >= prod.maxcookingslotcount() || slots < defaults)
    return nullptr;
  const uint32_t step = slots - defaults;
  if (step >= static_cast<uint32_t>(prod.cookingslotprices_size()))
    return nullptr;
  // Points into `prod`, so the pointer is valid only while that message lives unchanged.
  return &prod.cookingslotprices(static_cast<int>(step));
}

}  // namespace ConfigRules
