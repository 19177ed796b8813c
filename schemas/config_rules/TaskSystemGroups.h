#pragma once
// Lookups and counts over task-system groups, generators and pools.
//
// - FindGroup / FindGroupEntry: a missing id raises NullReferenceException
//   "Not found tasks group! Group: '<g>'" or "Not found tasks group entry!
//   Group: '<g>', Entry: '<e>'".
// - FindPoolList: the first pool entry whose GroupTypeIDs hold the group and
//   whose EntryTypeIDs hold the entry; nullptr when none serves the pair.
//   GetPoolList raises "Not found tasks pool. GroupTypeId: '<g>',
//   EntryTypeId: '<e>'." instead.
// - An entry, a sub-task share or an ownership tier is available when all its
//   simple tokens are set (an empty list always is).
// - SubTaskCountTarget: sum of CountToCreate over the available shares.
// - EnergyQueueCandidates: the pool list's task indices a queue position
//   names, in order; out-of-range indices are dropped, repeats kept.
// - NextGenerationIndex: (index + 1) mod queue length; an empty queue raises
//   ArgumentOutOfRangeException.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config_game/config_task_system.pb.h"

#include "schemas/value_rules/PriceRules.h"

namespace ConfigRules {

const config_game::TaskSystem_Group& FindGroup(const config_game::ConfigTaskSystemTypes& config,
                                               const std::string& groupTypeId);

const config_game::TaskSystem_Entry& FindGroupEntry(
    const config_game::ConfigTaskSystemTypes& config,
    const std::string& groupTypeId,
    const std::string& entryTypeId);

const config_game::TaskSystemPool_EntryData* FindPoolList(const config_game::TaskSystemPool& pool,
                                                          std::string_view groupTypeId,
                                                          std::string_view entryTypeId);

const config_game::TaskSystemPool_EntryData& GetPoolList(const config_game::TaskSystemPool& pool,
                                                         std::string_view groupTypeId,
                                                         std::string_view entryTypeId);

bool AreSimpleTokensSet(const google::protobuf::RepeatedPtrField<std::string>& simpleTokens,
                        const ValueRules::IPriceHolder& player);

bool IsGroupEntryAvailable(const config_game::TaskSystem_Entry& entry,
                           const ValueRules::IPriceHolder& player);

uint64_t SubTaskCountTarget(const config_game::TaskSystem_Group& group,
                            const ValueRules::IPriceHolder& player);

std::vector<std::size_t> EnergyQueueCandidates(
    const config_game::TaskSystemPool_EntryData& poolList,
    const config_game::TaskSystemGenerator_QueueEntryData& position);

// How many visitor tasks the energy queue makes now.
uint64_t EnergyQueueTaskCount(uint64_t energy, uint64_t unacceptedVisitorTasks);

uint32_t NextGenerationIndex(uint32_t generationIndex, std::size_t queueLength);

}  // namespace ConfigRules
