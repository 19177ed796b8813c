#pragma once
// AnalyticTrackerAbstract: the base of every analytics tracker. While its
// SDK is not ready a tracker queues events and properties (oldest first,
// unbounded); ClearCache replays the queued events through the tracker's own
// LogEvent, then the queued properties through SetProperty, emptying both.
// A tracker calls it right after it becomes initialised. Event parameters
// are queued as copies. Main thread only.
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "net/analytics/AnalyticParams.h"
#include "net/analytics/IAnalyticInstance.h"

namespace KelvraLib {

class AnalyticTrackerAbstract {
 public:
  virtual ~AnalyticTrackerAbstract() = default;

  bool IsInitialized() const { return isInitialized; }

  virtual AnalyticTrackerAbstract& Initialize(IAnalyticInstance* analyticInstance) = 0;
  // `dict` may be absent.
  virtual void LogEvent(std::string_view eventType, const AnalyticParams* dict) = 0;
  virtual void SetCurrentScreen(std::string_view screenName, std::string_view screenClass) = 0;
  virtual void SetProperty(std::string_view key, std::string_view value) = 0;

  size_t QueuedEvents() const { return eventsQueue.size(); }
  size_t QueuedProperties() const { return propertiesQueue.size(); }

 protected:
  void LogEventToCache(std::string_view eventType, const AnalyticParams* dict);
  void SetPropertyToCache(std::string_view key, std::string_view value);
  void ClearCache();

  bool isInitialized = false;

 private:
  std::deque<std::pair<std::string, std::optional<AnalyticParams>>> eventsQueue;
  std::deque<std::pair<std::string, std::string>> propertiesQueue;
};

}  // namespace KelvraLib
