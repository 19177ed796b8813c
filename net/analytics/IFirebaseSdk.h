#pragma once
// IFirebaseSdk: what the app-analytics tracker asks of its SDK and of the
// crash reporter that comes with it. The dependency check completes on the
// main thread (the SDK layer posts its worker-thread completion there), so
// the tracker's flag and queues are only ever touched by one thread.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "net/analytics/IAnalyticInstance.h"

namespace KelvraLib::Sdk {

enum class eDependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdaterequired,
  UnavailableUpdating,
  UnavailableOther,
};

std::string_view DependencyStatusName(eDependencyStatus status);

enum class eFirebaseLogLevel { Verbose, Debug, Info, Warning, Error, Assert };

struct FirebaseParameter {
  std::string Name;
  std::variant<int64_t, double, std::string> Value;

  friend bool operator==(const FirebaseParameter&, const FirebaseParameter&) = default;
};

class IFirebaseSdk : public IAnalyticInstance {
 public:
  virtual void CheckAndFixDependenciesAsync(std::function<void(eDependencyStatus)> done) = 0;

  virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
  virtual void SetMinimumSessionDuration(std::chrono::milliseconds duration) = 0;
  virtual void SetSessionTimeoutDuration(std::chrono::milliseconds duration) = 0;
  virtual void SetLogLevel(eFirebaseLogLevel level) = 0;
  virtual void LogEvent(std::string_view name) = 0;
  virtual void LogEvent(std::string_view name, const std::vector<FirebaseParameter>& params) = 0;
  virtual void SetCurrentScreen(std::string_view screenName, std::string_view screenClass) = 0;
  virtual void SetUserId(std::string_view id) = 0;
  virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;

  virtual void SetCrashlyticsCollectionEnabled(bool enabled) = 0;
  virtual void SetCrashlyticsUserId(std::string_view id) = 0;
  virtual void SetCrashlyticsCustomKey(std::string_view key, std::string_view value) = 0;
};

}  // namespace KelvraLib::Sdk
