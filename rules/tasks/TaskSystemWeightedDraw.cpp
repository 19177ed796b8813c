/*
 * Picks positions out of weighted lists with an injected random source, and picks the next entry
 * to merge into a task. Both plain draws and the merge draw go through DrawBy, which sees a list
 * only as a count and a weight function. The merge draw can therefore hide used entries by giving
 * them weight 0, without building a second list. No state is kept between calls.
 */
#include "rules/tasks/TaskSystemWeightedDraw.h"

#include "core/Exceptions.h"
#include "engine/platform/Random.h"

namespace ConfigRules {

namespace {

// For weights 2, 0, 3 the sum is 5: r of 0 or 1 gives position 0, and r of 2 to 4 gives position
// 2. The strict comparison with r is what passes over the 0 in the middle.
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

std::size_t DrawMergedTaskEntry(std::span<const config_game::TasksEntry* const> entries,
                                std::span<const int> used,
                                Engine::IRandom& random) {
  const std::size_t count = entries.size();
  std::vector<bool> isUsed(count, false);
  std::size_t usedCount = 0;
  for (int position : used) {
    // Repeated or out-of-range positions must not raise usedCount, or the switch to drawing among
    // all entries would come too early.
    if (position >= 0 && static_cast<std::size_t>(position) < count &&
        !isUsed[static_cast<std::size_t>(position)]) {
      isUsed[static_cast<std::size_t>(position)] = true;
      ++usedCount;
    }
  }
  auto weightAt = [&](std::size_t i) { return entries[i]->balancevalue(); };
  if (usedCount < count) {
    // Used entries stay in place with weight 0, so the position returned still indexes `entries`.
    const auto next = DrawBy(
        count, [&](std::size_t i) { return isUsed[i] ? 0u : weightAt(i); }, random);
    if (!next) {
      throw CoreGame::InvalidOperationException(
          "Task entries left unused all weigh 0: the sub-task count cannot be reached.");
    }
    return *next;
  }
  // An empty `entries` also ends up here and raises. Passing this test proves one weight above 0,
  // so the sum of the last draw is not 0.
  bool grows = false;
  for (std::size_t i = 0; i < count && !grows; ++i)
    grows = weightAt(i) > 0 && entries[i]->subtasks_size() > 0;
  if (!grows) {
    throw CoreGame::InvalidOperationException(
        "No task entry of weight above 0 has sub-tasks: the sub-task count cannot be reached.");
  }
  return *DrawBy(count, weightAt, random);
}

}  // namespace ConfigRules
