/*
 * Looks up event views, checks that the configured event types have one, and works out the fill of
 * an event's stage bar. EventStagesFill reads just the event's config and the score, so it does
 * not depend on the view lookups.
 */
#include "schemas/view_rules/EventViewRules.h"

#include "core/Exceptions.h"

namespace ViewRules {

const client_view_data::ViewData_Event& FindEventView(
    const client_view_data::ViewDataEventsCollection& events,
    std::string_view eventTypeId) {
  auto it = events.eventsdata().find(std::string(eventTypeId));
  if (it == events.eventsdata().end()) {
    throw CoreGame::NullReferenceException("Element with " + std::string(eventTypeId) +
                                           " not found.");
  }
  return it->second;
}

void CheckEventViews(const client_view_data::ViewDataEventsCollection& events,
                     const config_game::ConfigEventTypes& config) {
  // Protobuf maps iterate in no fixed order, so with several gaps the id named in the exception
  // can vary.
  for (const auto& [id, type] : config.eventtypes())
    FindEventView(events, id);
}

EventFill EventStagesFill(const config_game::EventType& event, int64_t score) {
  EventFill result;
  const int stages = event.stagetypes_size();
  if (stages < 2)
    return result;
  const float step = 1.0f / static_cast<float>(stages - 1);
  int64_t prev = 0;
  // With thresholds 10 and 30 for stages 1 and 2, step is 0.5: a score of 20 passes stage 1 for
  // 0.5, then adds 0.5 * (20 - 10) / 30, about 0.17, and the walk ends at about 0.67.
  for (int i = 1; i < stages; ++i) {
    const config_game::Price& required = event.stagetypes(i).requiredcondition();
    if (required.tokens_size() == 0) {
      result.stageWithoutToken = i;
      break;
    }
    const int64_t threshold = required.tokens(0).count();
    if (threshold > prev && threshold >= score) {
      const int64_t gained = score > prev ? score - prev : 0;
      result.fill += step * static_cast<float>(gained) / static_cast<float>(threshold);
      break;
    }
    result.fill += step;
    if (threshold > prev)
      prev = threshold;
  }
  return result;
}

}  // namespace ViewRules
