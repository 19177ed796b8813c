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
  for (const auto& [id, type] : config.eventtypes())
    FindEventView(events, id);
}

}  // namespace ViewRules
