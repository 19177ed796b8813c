/*
 * Answers questions about live events from the parsed config: an event's times once it opens,
 * whether it runs, how far its stages rise and which stage reward is claimed next. An EventTable
 * holds a pointer into the config plus its own id list, so lookups go to the message's map while
 * walks follow the list. The free functions keep no state and work on the event type, levels and
 * times passed in. The level from RaisedStageLevel serves NextStageClaim as its upper limit.
 */
#include "rules/commerce/EventRules.h"

#include <algorithm>
#include <limits>

#include "core/helpers/StandardContainersExtension.h"
#include "rules/commerce/CommerceClock.h"
#include "schemas/support/MapKeyOrder.h"
#include "schemas/value_rules/PriceRules.h"

namespace ConfigRules {

EventTable::EventTable(const config_game::ConfigEventTypes& config, std::string_view payload)
    : config_(&config) {
  // A protobuf map iterates in no fixed order, so the order must come from the raw bytes or from
  // the sort below; ids taken straight from the map could change places between runs.
  if (!payload.empty()) {
    const auto* field = config_game::ConfigEventTypes::descriptor()->FindFieldByNumber(
        config_game::ConfigEventTypes::kEventTypesFieldNumber);
    ids_ = SchemaSupport::MapKeysInWireOrder<std::string>(payload, *field);
  } else {
    ids_.reserve(config.eventtypes().size());
    for (const auto& [id, eventType] : config.eventtypes())
      ids_.push_back(id);
    std::sort(ids_.begin(), ids_.end());
  }
}

const config_game::EventType& EventTable::Find(const std::string& eventTypeId) const {
  // A default-constructed table has no config, so this test must precede the map access. Find
  // throws here, while TryFind answers nullptr.
  if (config_ == nullptr)
    throw CoreGame::NullReferenceException("Element with " + eventTypeId + " not found.");
  return CoreGame::StandardContainersExtension::Find(config_->eventtypes(), eventTypeId);
}

const config_game::EventType* EventTable::TryFind(const std::string& eventTypeId) const {
  if (config_ == nullptr)
    return nullptr;
  auto it = config_->eventtypes().find(eventTypeId);
  return it == config_->eventtypes().end() ? nullptr : &it->second;
}

LoadedEvents LoadEventsPayload(std::string_view bytes) {
  return LoadCommercePayload<config_game::ConfigEventTypes>(
      EventTable::kConfigName, bytes,
      [bytes](const config_game::ConfigEventTypes& c) { return EventTable(c, bytes); });
}

namespace {

// The 64-bit parameters keep the sum from wrapping before it is compared: 4294967000 + 1000 is
// 4294968000, above the 32-bit limit, and comes back as 4294967295.
uint32_t SaturatingSum(uint64_t a, uint64_t b) {
  const uint64_t sum = a + b;
  return sum > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max()
                                                    : static_cast<uint32_t>(sum);
}

}  // namespace

EventTimes OpenedEventTimes(const config_game::EventType& eventType, uint32_t startUtcSeconds) {
  EventTimes times;
  times.StartTime = startUtcSeconds;
  times.FinishTime = SaturatingSum(startUtcSeconds, eventType.duration());
  // Start is widened before the addition so that this inner sum cannot wrap at 32 bits. Start
  // 1000, duration 600 and cooldown 300 give finish 1600 and rotate 1900.
  times.RotateTime = SaturatingSum(static_cast<uint64_t>(startUtcSeconds) + eventType.duration(),
                                   eventType.cooldowntime());
  return times;
}

bool IsEventRunning(const EventTimes& times, const Engine::IClock& clock) {
  return IsEventRunning(times, UtcSecondsOf(clock));
}

bool IsEventInRotation(const EventTimes& times, const Engine::IClock& clock) {
  return IsEventInRotation(times, UtcSecondsOf(clock));
}

bool HasEventRequiredSimpleTokens(const config_game::EventType& eventType,
                                  const ValueRules::IPriceHolder& player) {
  // An event that lists no tokens passes, since all_of is true for an empty range.
  return std::all_of(eventType.requiredsimpletokens().begin(),
                     eventType.requiredsimpletokens().end(),
                     [&](const std::string& token) { return player.IsSimpleTokenSet(token); });
}

uint32_t RaisedStageLevel(const config_game::EventType& eventType,
                          uint32_t currentStageLevel,
                          const ValueRules::IPriceHolder& player) {
  const auto& stages = eventType.stagetypes();
  uint32_t level = currentStageLevel;
  // The walk tests the current stage again before going on, so an unmet condition there blocks
  // later stages too. From level 1, with stages 1 and 2 met and stage 3 not, the level becomes 1,
  // then 2, and the loop ends with 2.
  for (uint64_t i = currentStageLevel; i < static_cast<uint64_t>(stages.size()); ++i) {
    const auto& stage = stages.Get(static_cast<int>(i));
    // Presence is asked first because the accessor of an absent condition returns a default
    // message, which would hide the absence from CanPay.
    if (!ValueRules::CanPay(stage.has_requiredcondition() ? &stage.requiredcondition() : nullptr,
                            player))
      break;
    level = static_cast<uint32_t>(i);
  }
  return level;
}

std::optional<uint32_t> StageScoreThreshold(const config_game::StageType& stage) {
  // The emptiness test guards tokens(0), which needs at least one element. A count of 0 is still
  // returned as a threshold of 0, distinct from nullopt.
  if (!stage.has_requiredcondition() || stage.requiredcondition().tokens().empty())
    return std::nullopt;
  return stage.requiredcondition().tokens(0).count();
}

std::optional<StageClaim> NextStageClaim(const config_game::EventType& eventType,
                                         uint32_t rewardedStageLevel,
                                         uint32_t stageLevel) {
  // Widened before adding 1, so a rewarded level of 4294967295 does not wrap round to stage 0.
  const uint64_t next = static_cast<uint64_t>(rewardedStageLevel) + 1;
  // With 3 stages, reached level 2 and rewarded level 1, stage 2 is claimed; the following call
  // gets next = 3 and returns nullopt.
  if (next > stageLevel || next >= static_cast<uint64_t>(eventType.stagetypes_size()))
    return std::nullopt;
  const auto& stage = eventType.stagetypes(static_cast<int>(next));
  // The reward is not copied: the pointer leads into eventType, which must outlive the claim.
  return StageClaim{static_cast<uint32_t>(next), stage.has_reward() ? &stage.reward() : nullptr};
}

const config_game::EventAffectedAreaEntry* FindAffectedArea(const config_game::EventType& eventType,
                                                            std::string_view areaTypeId) {
  for (const auto& entry : eventType.affectedareas()) {
    if (entry.areatypeid() == areaTypeId)
      return &entry;
  }
  return nullptr;
}

const config_game::EventAffectedAreaEntry* HomeArea(const config_game::EventType& eventType) {
  return eventType.affectedareas().empty() ? nullptr : &eventType.affectedareas(0);
}

}  // namespace ConfigRules
