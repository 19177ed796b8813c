#include "rules/tasks/TaskSystemWeightedDraw.h"

#include "core/Exceptions.h"
#include "engine/Random.h"
#include "rules/values/RewardRules.h"

namespace ConfigRules {

namespace {

template <typename WeightAt>
std::optional<std::size_t> DrawBy(std::size_t count, WeightAt weightAt, Engine::IRandom& random) {
  uint64_t sum = 0;
  for (std::size_t i = 0; i < count; ++i)
    sum += weightAt(i);
  if (sum == 0)
    return std::nullopt;
  const auto r = static_cast<uint64_t>(random.Range64(0, static_cast<int64_t>(sum)));
  uint64_t running = 0;
  for (std::size_t i = 0; i < count; ++i) {
    running += weightAt(i);
    if (running > r)
      return i;
  }
  return std::nullopt;  // unreachable for a source that honours its range
}

}  // namespace

std::optional<std::size_t> WeightedDraw(std::span<const uint32_t> weights,
                                        Engine::IRandom& random) {
  return DrawBy(
      weights.size(), [&](std::size_t i) { return weights[i]; }, random);
}

std::optional<std::size_t> DrawTaskEntry(
    const google::protobuf::RepeatedPtrField<config_game::TasksEntry>& entries,
    Engine::IRandom& random) {
  return DrawBy(
      static_cast<std::size_t>(entries.size()),
      [&](std::size_t i) { return entries[static_cast<int>(i)].balancevalue(); }, random);
}

TaskEntryPlan PlanTaskEntries(std::span<const config_game::TasksEntry* const> entries,
                              uint64_t targetSubTasks,
                              Engine::IRandom& random) {
  const std::size_t count = entries.size();
  auto weightAt = [&](std::size_t i) { return entries[i]->balancevalue(); };
  auto draw = [&] { return DrawBy(count, weightAt, random); };

  TaskEntryPlan plan;
  const auto first = draw();
  if (!first)
    return plan;

  std::vector<bool> drawn(count, false);
  std::size_t undrawn = count;
  auto take = [&](std::size_t i) {
    const auto& entry = *entries[i];
    if (!drawn[i]) {
      drawn[i] = true;
      --undrawn;
    }
    plan.Entries.push_back(i);
    plan.SubTaskCount += static_cast<uint64_t>(entry.subtasks_size());
    if (!plan.RewardEntry && entry.has_reward())
      plan.RewardEntry = i;
  };
  take(*first);

  while (plan.SubTaskCount < targetSubTasks) {
    if (undrawn > 0) {
      // Drawing again until an undrawn entry comes up is a draw by weight
      // among the undrawn entries; doing that directly takes one draw and
      // cannot spin when the drawn entries outweigh the rest.
      const auto next = DrawBy(
          count, [&](std::size_t i) { return drawn[i] ? 0u : weightAt(i); }, random);
      if (!next) {
        throw CoreGame::InvalidOperationException(
            "Task entries left undrawn all weigh 0: the sub-task count cannot be reached.");
      }
      take(*next);
      continue;
    }
    bool grows = false;
    for (std::size_t i = 0; i < count && !grows; ++i) {
      grows = weightAt(i) > 0 && entries[i]->subtasks_size() > 0;
    }
    if (!grows) {
      throw CoreGame::InvalidOperationException(
          "No task entry of weight above 0 has sub-tasks: the sub-task count cannot be reached.");
    }
    take(*draw());
  }
  return plan;
}

TaskEntryPlan PlanTaskEntries(
    const google::protobuf::RepeatedPtrField<config_game::TasksEntry>& entries,
    uint64_t targetSubTasks,
    Engine::IRandom& random) {
  std::vector<const config_game::TasksEntry*> all;
  all.reserve(static_cast<std::size_t>(entries.size()));
  for (const auto& entry : entries)
    all.push_back(&entry);
  return PlanTaskEntries(std::span<const config_game::TasksEntry* const>(all), targetSubTasks,
                         random);
}

std::optional<config_game::Reward> PlannedTaskReward(
    std::span<const config_game::TasksEntry* const> entries,
    const TaskEntryPlan& plan,
    Engine::IRandom& random) {
  if (!plan.RewardEntry)
    return std::nullopt;
  config_game::Reward reward = entries[*plan.RewardEntry]->reward();
  ValueRules::ApplyOneOfChoice(reward, random);
  return reward;
}

std::optional<config_game::Reward> PlannedTaskReward(
    const google::protobuf::RepeatedPtrField<config_game::TasksEntry>& entries,
    const TaskEntryPlan& plan,
    Engine::IRandom& random) {
  if (!plan.RewardEntry)
    return std::nullopt;
  config_game::Reward reward = entries[static_cast<int>(*plan.RewardEntry)].reward();
  ValueRules::ApplyOneOfChoice(reward, random);
  return reward;
}

}  // namespace ConfigRules
