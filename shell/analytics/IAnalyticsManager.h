#pragma once
// IAnalyticsManager: what the analytics facade needs of the network
// library's analytics manager, which fans events out to its trackers
// (analytics and attribution SDKs, the back end's own tracker).
//
// Parameters are an ordered list of (name, value); a value is a text, a
// signed or unsigned 32-bit number, or a double. The kinds matter: the back
// end's tracker files a signed value as its amount, an unsigned one as its
// remaining amount and a text as its item id.
//
// LogBackendEvent hands the event to the back end's tracker alone and
// returns false when none is registered (the event is then not sent).
// Main thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace CoreGame {

using AnalyticsValue = std::variant<std::string, int32_t, uint32_t, double>;
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

class IAnalyticsManager {
 public:
  virtual ~IAnalyticsManager() = default;
  // Every registered tracker; `parameters` may be null.
  virtual void LogEvent(std::string_view eventName, const AnalyticsParams* parameters) = 0;
  virtual void SetProperty(std::string_view key, std::string_view value) = 0;
  virtual void SetCurrentScreeen(std::string_view screenName, std::string_view screenClass) = 0;
  virtual bool LogBackendEvent(std::string_view eventName, const AnalyticsParams* parameters) = 0;
};

}  // namespace CoreGame
