#pragma once
// Reading object types: footprints, grid group classes, ownership limits,
// production cooldowns and cooking-slot prices.
//
// - Footprint: SizeX columns by SizeY rows at rotation 0 and 2, swapped at 1
//   and 3; rotations are taken modulo 4 (negative ones too).
// - GridGroupClassOf: floor, wall or slot; an enum value outside the eight
//   known ones raises ArgumentOutOfRangeException. Only floor objects turn;
//   a slot grid holds one object.
// - OwnershipLimit: the highest MaxEnvObjCount among the tiers whose simple
//   tokens are all set, 0 when none applies, held to the signed 32-bit range.
//   OwnershipLimitReason: the first unset token of the first tier whose
//   count is not below the limit and which still has an unset token.
// - CooldownMs: CooldownTime x 1000 in 64 bits. ChargesOf: 0 acts as 1.
// - CookingSlotPrice: the price of the next slot for an object with
//   `slots` slots, or nullptr when the purchase is refused (at the maximum,
//   no price listed, or fewer slots than the default).
// - PlacedBeauty / PlacedSeats: sums of the decor details over placed objects
//   (by type id); PlacedWithTag counts placed objects whose type lists a tag.
//   A type id the index lacks adds nothing.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "config_game/config_env_objects.pb.h"

#include "schemas/config_rules/TaskSystemKeyedIndex.h"
#include "schemas/value_rules/PriceRules.h"

namespace ConfigRules {

using EnvObjTypeIndex = TaskSystemKeyedIndex<std::string, config_game::EnvObjType>;

EnvObjTypeIndex MakeEnvObjTypeIndex(const config_game::ConfigEnvObjectTypes& config);

struct Footprint {
  uint32_t Columns = 0;
  uint32_t Rows = 0;
  friend bool operator==(const Footprint&, const Footprint&) = default;
};

Footprint FootprintOf(const config_game::EnvObjType& type, int32_t rotation);

// The rotation the object editor turns a floor object to.
int32_t NextRotation(int32_t rotation);

enum class GridGroupClass { Floor, Wall, Slot };

GridGroupClass GridGroupClassOf(config_game::EnvGridGroupType group);
bool CanTurn(config_game::EnvGridGroupType group);
bool IsSlotGrid(config_game::EnvGridGroupType group);

int32_t OwnershipLimit(const config_game::EnvObjType& type, const ValueRules::IPriceHolder& player);

std::optional<std::string> OwnershipLimitReason(const config_game::EnvObjType& type,
                                                const ValueRules::IPriceHolder& player);

// True when a lot of the type can be bought with `owned` objects owned.
bool IsBelowOwnershipLimit(const config_game::EnvObjType& type,
                           const ValueRules::IPriceHolder& player,
                           int64_t owned);

int64_t CooldownMs(const config_game::EnvObjDetails_Prod& prod);
uint32_t ChargesOf(const config_game::EnvObjDetails_Prod& prod);

uint64_t PlacedBeauty(const EnvObjTypeIndex& types, std::span<const std::string> placedTypeIds);
uint64_t PlacedSeats(const EnvObjTypeIndex& types, std::span<const std::string> placedTypeIds);
uint64_t PlacedWithTag(const EnvObjTypeIndex& types,
                       std::span<const std::string> placedTypeIds,
                       const std::string& tag);

const config_game::Price* CookingSlotPrice(const config_game::EnvObjDetails_Prod& prod,
                                           uint32_t slots);

}  // namespace ConfigRules
