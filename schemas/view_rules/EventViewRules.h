#pragma once
// Event presentation.
// - FindEventView: missing: "Element with {0} not found.".
// - CheckEventViews: every event type of the events config has an entry.
// - AreaDecoration: the decoration template of an event, or nullptr when
//   its AreaDecorationPrefabName is empty.
// - EventStagesFill: how far the stage bar of an event is filled for a
//   score S. Stage 0 is the start; each later stage i (N stages, step
//   1 / (N - 1)) needs the count T of the first token of its
//   RequiredCondition. A passed stage (T < S) adds step; the first stage not
//   passed adds step * (S - prev) / T (divided by T itself, prev being the
//   last passed threshold) and ends the walk. A threshold at or below prev
//   counts as passed (so no division by 0 or by less), a score below prev
//   adds nothing, and a stage without a token ends the walk there
//   (stageWithoutToken names it). Fewer than 2 stages fill nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "client_view_data/view_data_events.pb.h"
#include "config_game/config_events_types.pb.h"

namespace ViewRules {

const client_view_data::ViewData_Event& FindEventView(
    const client_view_data::ViewDataEventsCollection& events,
    std::string_view eventTypeId);

void CheckEventViews(const client_view_data::ViewDataEventsCollection& events,
                     const config_game::ConfigEventTypes& config);

struct EventFill {
  float fill = 0.0f;
  std::optional<int> stageWithoutToken;
};

EventFill EventStagesFill(const config_game::EventType& event, int64_t score);

inline const std::string* AreaDecoration(const client_view_data::ViewData_Event& event) {
  return event.areadecorationprefabname().empty() ? nullptr : &event.areadecorationprefabname();
}

}  // namespace ViewRules
