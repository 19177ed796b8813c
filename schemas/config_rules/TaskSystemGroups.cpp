/*
 * Resolves task-system ids to entries of the parsed config and turns token gates, energy and queue
 * positions into numbers. The lookups return references or pointers into the config message they
 * were given, so that message must stay alive and unchanged while a result is in use. Availability
 * and sub-task counts both go through one all-tokens-set test that asks the player on each call,
 * so an answer holds only for the player's state at that moment.
 */
#include "schemas/config_rules/TaskSystemGroups.h"

#include <algorithm>

#include "core/Exceptions.h"

namespace ConfigRules {

namespace {

bool Holds(const google::protobuf::RepeatedPtrField<std::string>& ids, std::string_view id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

const config_game::TaskSystem_Group& FindGroup(const config_game::ConfigTaskSystemTypes& config,
                                               const std::string& groupTypeId) {
  auto it = config.groups().find(groupTypeId);
  if (it == config.groups().end()) {
    throw CoreGame::NullReferenceException("Not found tasks group! Group: '" + groupTypeId + "'");
  }
  return it->second;
}

const config_game::TaskSystem_Entry& FindGroupEntry(
    const config_game::ConfigTaskSystemTypes& config,
    const std::string& groupTypeId,
    const std::string& entryTypeId) {
  const auto& entries = FindGroup(config, groupTypeId).entries();
  auto it = entries.find(entryTypeId);
  if (it == entries.end()) {
    throw CoreGame::NullReferenceException("Not found tasks group entry! Group: '" + groupTypeId +
                                           "', Entry: '" + entryTypeId + "'");
  }
  return it->second;
}

const config_game::TaskSystemPool_EntryData* FindPoolList(const config_game::TaskSystemPool& pool,
                                                          std::string_view groupTypeId,
                                                          std::string_view entryTypeId) {
  for (const auto& list : pool.entries()) {
    // Both ids must match inside the same list. With one list serving group A with entry x and
    // another serving B with y, the pair A and y finds nothing. An empty id list matches no id; it
    // is not a wildcard.
    if (Holds(list.grouptypeids(), groupTypeId) && Holds(list.entrytypeids(), entryTypeId))
      return &list;
  }
  return nullptr;
}

const config_game::TaskSystemPool_EntryData& GetPoolList(const config_game::TaskSystemPool& pool,
                                                         std::string_view groupTypeId,
                                                         std::string_view entryTypeId) {
  if (const auto* list = FindPoolList(pool, groupTypeId, entryTypeId))
    return *list;
  throw CoreGame::NullReferenceException("Not found tasks pool. GroupTypeId: '" +
                                         std::string(groupTypeId) + "', EntryTypeId: '" +
                                         std::string(entryTypeId) + "'.");
}

bool AreSimpleTokensSet(const google::protobuf::RepeatedPtrField<std::string>& simpleTokens,
                        const ValueRules::IPriceHolder& player) {
  for (const auto& token : simpleTokens) {
    if (!player.IsSimpleTokenSet(token))
      return false;
  }
  return true;
}

bool IsGroupEntryAvailable(const config_game::TaskSystem_Entry& entry,
                           const ValueRules::IPriceHolder& player) {
  return AreSimpleTokensSet(entry.requiredsimpletokens(), player);
}

uint64_t SubTaskCountTarget(const config_game::TaskSystem_Group& group,
                            const ValueRules::IPriceHolder& player) {
  // Shares add up rather than replace each other: open shares of 2 and 3 beside a closed share of
  // 4 give 5. With no open share the target is 0.
  uint64_t target = 0;
  for (const auto& share : group.subtaskcounttocreate()) {
    if (AreSimpleTokensSet(share.requiredsimpletokens(), player))
      target += share.counttocreate();
  }
  return target;
}

std::vector<std::size_t> EnergyQueueCandidates(
    const config_game::TaskSystemPool_EntryData& poolList,
    const config_game::TaskSystemGenerator_QueueEntryData& position) {
  std::vector<std::size_t> candidates;
  // Indices are zero-based, so an index equal to the size is already out of range. With 3 tasks,
  // the indices 2, 5, 0, 2 give 2, 0, 2. The result can be empty, so check it before picking from
  // it.
  const auto size = static_cast<uint32_t>(poolList.tasks_size());
  for (uint32_t index : position.tasksindices()) {
    if (index < size)
      candidates.push_back(index);
  }
  return candidates;
}

uint64_t EnergyQueueTaskCount(uint64_t energy, uint64_t unacceptedVisitorTasks) {
  // The comparison comes first because the operands are unsigned: energy 3 with 5 unaccepted tasks
  // would wrap to a huge count instead of giving 0.
  return energy > unacceptedVisitorTasks ? energy - unacceptedVisitorTasks : 0;
}

uint32_t NextGenerationIndex(uint32_t generationIndex, std::size_t queueLength) {
  // A remainder by zero is undefined behaviour, so the empty queue has to be refused before the
  // step below.
  if (queueLength == 0) {
    throw CoreGame::ArgumentOutOfRangeException("queueLength",
                                                "An energy generation queue is empty.");
  }
  // The index is widened before adding 1, so 4294967295 does not wrap to 0 first. The remainder
  // also brings an index back into range when the queue is shorter than it: index 7 with length 3
  // gives 2.
  return static_cast<uint32_t>((static_cast<uint64_t>(generationIndex) + 1) % queueLength);
}

}  // namespace ConfigRules
