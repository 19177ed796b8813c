#pragma once
// Event presentation.
// - FindEventView: missing: "Element with {0} not found.".
// - CheckEventViews: every event type of the events config has an entry.
// - AreaDecoration: the decoration template of an event, or nullptr when
//   its AreaDecorationPrefabName is empty.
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

inline const std::string* AreaDecoration(const client_view_data::ViewData_Event& event) {
  return event.areadecorationprefabname().empty() ? nullptr : &event.areadecorationprefabname();
}

}  // namespace ViewRules
