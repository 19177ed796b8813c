#pragma once
// FirebaseAnalyticTracker: the app-analytics tracker with its crash reporter.
// Initialize starts the SDK's dependency check and returns uninitialised;
// when the check reports the dependencies available the SDK is configured
// (collection on, 10 s minimum session, 30 min session timeout, warnings,
// crash reports on with the app data's device id as user id), the tracker
// becomes initialised and replays its queues. Unavailable dependencies are
// logged once ("Could not resolve all Firebase dependencies", field
// "dependencyStatus") and the tracker keeps queueing for good.
// Events: one parameter per entry in order (integers as 64-bit, float and
// double as double, texts as text; another value logs "UNSUPPORTED_TYPE" with
// field "type" and is sent as integer 0). Screens are sent only once
// initialised (dropped before). Property "user_id" is the analytics and the
// crash reporter's user id; any other property goes cut to 36 characters to
// analytics and whole to the crash reporter as a custom key.
// Logs to "FirebaseAnalyticTracker". Main thread only (see IFirebaseSdk).
#include <functional>
#include <memory>
#include <string>

#include "core/logging/ILog.h"
#include "net/analytics/AnalyticTrackerAbstract.h"
#include "net/analytics/IFirebaseSdk.h"

namespace KelvraLib::Impl {

class FirebaseAnalyticTracker : public AnalyticTrackerAbstract {
 public:
  static constexpr size_t cMaxUserPropertyLength = 36;

  // `deviceId` gives the app data's device id when the SDK is configured.
  FirebaseAnalyticTracker(Sdk::IFirebaseSdk* firebase, std::function<std::string()> deviceId);

  // The argument is not used: the tracker has its SDK from construction.
  FirebaseAnalyticTracker& Initialize(IAnalyticInstance* analyticInstance) override;
  void LogEvent(std::string_view eventType, const AnalyticParams* dict) override;
  void SetCurrentScreen(std::string_view screenName, std::string_view screenClass) override;
  void SetProperty(std::string_view key, std::string_view value) override;

 private:
  void OnDependencies(Sdk::eDependencyStatus status);

  std::unique_ptr<CoreGame::ILog> log;
  Sdk::IFirebaseSdk* firebase = nullptr;
  std::function<std::string()> deviceId;
  std::shared_ptr<int> alive = std::make_shared<int>(0);
};

}  // namespace KelvraLib::Impl
