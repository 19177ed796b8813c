/*
 * Declares the data and calls exchanged with an attribution SDK: a configuration handed over at
 * start, events to track, and attributions coming back either by query or through a delegate.
 */
#pragma once
// IAdjustSdk: what the attribution tracker asks of its SDK. Callbacks of the
// configuration are delivered on the main thread.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "net/analytics/IAnalyticInstance.h"

namespace KelvraLib::Sdk {

// Campaign and Adid may be absent, and AnalyticManager then sends an empty property value. The
// default comparison still tells absent from empty.
struct AdjustAttribution {
  std::string TrackerToken;
  std::string TrackerName;
  std::string Network;
  std::optional<std::string> Campaign;
  std::string Adgroup;
  std::string Creative;
  std::string ClickLabel;
  // The attribution service's device id.
  std::optional<std::string> Adid;

  friend bool operator==(const AdjustAttribution&, const AdjustAttribution&) = default;
};

enum class eAdjustEnvironment { Sandbox, Production };
enum class eAdjustLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

// The environment defaults to Production, so a sandbox run has to set it. A delegate left unset is
// an empty std::function, which throws std::bad_function_call if called without a test.
struct AdjustConfig {
  std::string AppToken;
  eAdjustEnvironment Environment = eAdjustEnvironment::Production;
  eAdjustLogLevel LogLevel = eAdjustLogLevel::Info;
  std::function<void(const std::string&)> LogDelegate;
  bool SendInBackground = false;
  bool LaunchDeferredDeeplink = false;
  std::function<void()> EventSuccessDelegate;
  std::function<void()> EventFailureDelegate;
  std::function<void()> SessionSuccessDelegate;
  std::function<void()> SessionFailureDelegate;
  std::function<void(const std::string&)> DeferredDeeplinkDelegate;
  std::function<void(const AdjustAttribution&)> AttributionChangedDelegate;
};

struct AdjustEvent {
  std::string Token;
  // Absent means that no revenue was given, which compares as different from a revenue of 0.0.
  std::optional<double> Revenue;
  std::string Currency;
  std::string TransactionId;

  friend bool operator==(const AdjustEvent&, const AdjustEvent&) = default;
};

class IAdjustSdk : public IAnalyticInstance {
 public:
  // The app token configured on the SDK's component.
  virtual std::string AppToken() const = 0;
  virtual void Start(const AdjustConfig& config) = 0;
  virtual std::optional<AdjustAttribution> Attribution() const = 0;
  virtual void TrackEvent(const AdjustEvent& event) = 0;
  virtual void SetDeviceToken(std::string_view pushToken) = 0;
};

}  // namespace KelvraLib::Sdk
