#pragma once
// Reading the live events config ("events", config id 32).
//
// - EventTable: the EventTypes map by event type id, walked in the order the
//   payload first names each id (when built from the payload's bytes) or in
//   ascending id order (when built from a message alone).
// - Times are whole seconds: opening at start gives finish = start +
//   Duration and rotate = finish + CooldownTime, computed in 64 bits and held
//   at UINT32_MAX when the sum passes the player record's 32-bit range, so a
//   rotate time never wraps to before the start. The event runs while now <
//   finish; from start until rotate it cannot be opened again and counts as
//   unavailable.
// - Stage walk: from the current stage forward, while each stage's
//   RequiredCondition is met (tested like a price, never charged; an absent
//   condition is never met), the level moves to that stage. The level never
//   falls, and stage 0's condition gates all progress.
// - Stage claims go one stage at a time: the next claim after rewarded stage
//   r is stage r + 1 while it is not above the reached level. A stage
//   without Reward is claimed and pays nothing; stage 0 never pays.
// - Score threshold: Count of the first token entry of RequiredCondition.
// - Affected areas: for one area type the first entry counts; the first
//   entry of the list is the event's home area.
// Nothing here changes the config or a player document.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "config_game/config_events_types.pb.h"

#include "schemas/config_rules/CommercePayload.h"

namespace Engine {
class IClock;
}
namespace ValueRules {
class IPriceHolder;
}

namespace ConfigRules {

class EventTable {
 public:
  static constexpr std::string_view kConfigName = "events";

  EventTable() = default;
  // `payload`: the bytes `config` was parsed from, for the key order; empty
  // means ascending id order. Points into `config`, which outlives the table.
  explicit EventTable(const config_game::ConfigEventTypes& config, std::string_view payload = {});

  const config_game::EventType& Find(const std::string& eventTypeId) const;
  const config_game::EventType* TryFind(const std::string& eventTypeId) const;
  // Event type ids in walk order.
  const std::vector<std::string>& Ids() const { return ids_; }
  std::size_t Size() const { return ids_.size(); }

 private:
  const config_game::ConfigEventTypes* config_ = nullptr;
  std::vector<std::string> ids_;
};

using LoadedEvents = CommerceLoaded<config_game::ConfigEventTypes, EventTable>;

LoadedEvents LoadEventsPayload(std::string_view bytes);

struct EventTimes {
  uint32_t StartTime = 0;
  uint32_t FinishTime = 0;
  uint32_t RotateTime = 0;
};

EventTimes OpenedEventTimes(const config_game::EventType& eventType, uint32_t startUtcSeconds);

inline bool IsEventRunning(const EventTimes& times, int64_t nowUtcSeconds) {
  return nowUtcSeconds < static_cast<int64_t>(times.FinishTime);
}
bool IsEventRunning(const EventTimes& times, const Engine::IClock& clock);

// From start until rotate time: the event cannot be opened again.
inline bool IsEventInRotation(const EventTimes& times, int64_t nowUtcSeconds) {
  return nowUtcSeconds >= static_cast<int64_t>(times.StartTime) &&
         nowUtcSeconds < static_cast<int64_t>(times.RotateTime);
}
bool IsEventInRotation(const EventTimes& times, const Engine::IClock& clock);

bool HasEventRequiredSimpleTokens(const config_game::EventType& eventType,
                                  const ValueRules::IPriceHolder& player);

// The stage level after the walk from `currentStageLevel`; a level past the
// last stage comes back unchanged.
uint32_t RaisedStageLevel(const config_game::EventType& eventType,
                          uint32_t currentStageLevel,
                          const ValueRules::IPriceHolder& player);

std::optional<uint32_t> StageScoreThreshold(const config_game::StageType& stage);

struct StageClaim {
  uint32_t Stage = 0;
  // nullptr: the claim advances the rewarded stage and pays nothing.
  const config_game::Reward* Reward = nullptr;
};

std::optional<StageClaim> NextStageClaim(const config_game::EventType& eventType,
                                         uint32_t rewardedStageLevel,
                                         uint32_t stageLevel);

const config_game::EventAffectedAreaEntry* FindAffectedArea(const config_game::EventType& eventType,
                                                            std::string_view areaTypeId);

const config_game::EventAffectedAreaEntry* HomeArea(const config_game::EventType& eventType);

}  // namespace ConfigRules
