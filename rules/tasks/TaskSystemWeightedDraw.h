#pragma once
// Weighted draws over config lists, and the choice of the task entries whose
// sub-tasks a generated task takes in.
//
// - WeightedDraw: sums the weights in 64 bits, draws r uniformly from
//   [0, sum) and takes the first entry whose running total exceeds r. An
//   entry of weight 0 is never drawn; an empty list or a sum of 0 yields no
//   entry and draws nothing from the random source.
// - DrawMergedTaskEntry: the next entry merged into a task, given the
//   positions already used for it. While some entry has not been used, an
//   entry drawn again whenever it was used before: done as one draw by weight
//   among the unused entries, which is what redrawing amounts to and cannot
//   spin when the used entries outweigh the rest. Once every entry was used,
//   any entry by weight. A merge that could never add a sub-task (the unused
//   entries all weigh 0, or, once all were used, no entry of weight above 0
//   has sub-tasks) raises CoreGame::InvalidOperationException instead of
//   drawing without end.
// Nothing here changes the config or a player document.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "config_game/config_tasks.pb.h"

namespace Engine {
class IRandom;
}

namespace ConfigRules {

std::optional<std::size_t> WeightedDraw(std::span<const uint32_t> weights, Engine::IRandom& random);

// By BalanceValue.
std::optional<std::size_t> DrawTaskEntry(
    const google::protobuf::RepeatedPtrField<config_game::TasksEntry>& entries,
    Engine::IRandom& random);

// Positions index `entries`; `used` may repeat positions.
std::size_t DrawMergedTaskEntry(std::span<const config_game::TasksEntry* const> entries,
                                std::span<const int> used,
                                Engine::IRandom& random);

}  // namespace ConfigRules
