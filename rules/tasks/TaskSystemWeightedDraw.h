#pragma once
// Weighted draws over config lists, and the choice of the task entries that
// one generated task is made of.
//
// - WeightedDraw: sums the weights in 64 bits, draws r uniformly from
//   [0, sum) and takes the first entry whose running total exceeds r. An
//   entry of weight 0 is never drawn; an empty list or a sum of 0 yields no
//   entry and draws nothing from the random source.
// - PlanTaskEntries: the first entry by weight, then further entries until
//   their sub-tasks reach `targetSubTasks`; while some entry is still undrawn
//   the next one is drawn by weight among the undrawn entries (what drawing
//   again on every repeat amounts to, in one draw), afterwards entries may
//   repeat. The reward comes from the first drawn entry that has one. Plans
//   that could never finish (only weight-0 entries left undrawn, or nothing
//   of weight above 0 that adds sub-tasks) raise
//   CoreGame::InvalidOperationException instead of drawing without end.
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

struct TaskEntryPlan {
  // Drawn entries in order; the first is the task's first entry.
  std::vector<std::size_t> Entries;
  // Entry whose Reward the task takes, if any drawn entry has one.
  std::optional<std::size_t> RewardEntry;
  // Sub-tasks of all drawn entries together.
  uint64_t SubTaskCount = 0;
};

// Empty plan (no entry) when nothing can be drawn at all. Plan positions
// index `entries`.
TaskEntryPlan PlanTaskEntries(
    const google::protobuf::RepeatedPtrField<config_game::TasksEntry>& entries,
    uint64_t targetSubTasks,
    Engine::IRandom& random);

// The reward a task made by `plan` takes: a copy of the reward entry's
// Reward with its "OneOf" token entries cut down to one; nothing when no
// drawn entry has a reward.
std::optional<config_game::Reward> PlannedTaskReward(
    std::span<const config_game::TasksEntry* const> entries,
    const TaskEntryPlan& plan,
    Engine::IRandom& random);
std::optional<config_game::Reward> PlannedTaskReward(
    const google::protobuf::RepeatedPtrField<config_game::TasksEntry>& entries,
    const TaskEntryPlan& plan,
    Engine::IRandom& random);

// The same over a candidate list (an energy-queue position's entries, where
// an entry listed twice is two candidates); positions index `candidates`.
TaskEntryPlan PlanTaskEntries(std::span<const config_game::TasksEntry* const> candidates,
                              uint64_t targetSubTasks,
                              Engine::IRandom& random);

}  // namespace ConfigRules
