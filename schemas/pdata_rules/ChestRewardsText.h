#pragma once
// The text form of a chest's pre-rolled contents (ChestEntry.Rewards): a
// RewardList as JSON whose properties are the schema's field names, every
// property written in field-number order, default values included (0,
// "", false, []).
// Reading matches properties by name (protobuf's lowerCamel names are
// accepted too), leaves missing ones at their defaults and skips properties
// this schema does not know, so a back-end text of the same shape with
// extra properties still reads. A failed read leaves `out` untouched.
#include "config_game/config_reward.pb.h"

#include <string>
#include <string_view>

namespace PDataRules {

std::string ChestRewardsText(const config_game::RewardList& rewards);

bool ParseChestRewardsText(std::string_view text, config_game::RewardList& out, std::string* error = nullptr);

}  // namespace PDataRules
