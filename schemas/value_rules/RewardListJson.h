#pragma once
// The JSON text of a RewardList kept in a chest entry of the player data:
// {"Rewards":[...]} where every message is an object whose keys are its
// field names, every field written (zeros, empty texts and empty lists
// included) in field-number order; integers as JSON numbers, texts as JSON
// strings, flags as true/false, lists as arrays. Compact, no whitespace.
// Reading matches a key to the field of that name, or failing that to the
// first field whose name differs only in case: an absent key (or null) leaves the
// field at its default, an unknown key is ignored; a value of the wrong kind
// (a text for a number, a negative or fractional count, a number out of
// range) fails the read with a reason. A failed read leaves `out` unchanged.
#include <string>
#include <string_view>

#include "config_game/config_reward.pb.h"

namespace ValueRules {

std::string RewardListToJson(const config_game::RewardList& list);

bool RewardListFromJson(std::string_view json,
                        config_game::RewardList& out,
                        std::string* error = nullptr);

}  // namespace ValueRules
