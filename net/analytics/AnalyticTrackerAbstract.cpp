#include "net/analytics/AnalyticTrackerAbstract.h"

namespace KelvraLib {

void AnalyticTrackerAbstract::LogEventToCache(std::string_view eventType,
                                              const AnalyticParams* dict) {
  eventsQueue.emplace_back(std::string(eventType),
                           dict ? std::optional<AnalyticParams>(*dict) : std::nullopt);
}

void AnalyticTrackerAbstract::SetPropertyToCache(std::string_view key, std::string_view value) {
  propertiesQueue.emplace_back(std::string(key), std::string(value));
}

void AnalyticTrackerAbstract::ClearCache() {
  // Take the queues first: a replayed call that queues again (still not
  // initialised) must not loop over its own entries.
  auto events = std::move(eventsQueue);
  eventsQueue.clear();
  for (const auto& [name, params] : events)
    LogEvent(name, params ? &*params : nullptr);
  auto properties = std::move(propertiesQueue);
  propertiesQueue.clear();
  for (const auto& [key, value] : properties)
    SetProperty(key, value);
}

}  // namespace KelvraLib
