/*
 * Gives tests in-memory doubles for the analytics interfaces, with their state public so that a
 * test can read what was recorded and set what is returned. Requests with an asynchronous answer
 * wait in a pending member until the test calls the matching answering method. The log sink keeps
 * the request objects themselves instead of text. No class here locks its state, so calls and
 * checks must share a thread or be ordered by the test.
 */
#pragma once
// Recording fakes of the three analytics SDKs and the back end's logs sink.
// Each journals every call as one line of text, in call order; tests script
// the answers (device id, attribution, dependency check) and assert the
// journal.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "net/analytics/IAdjustSdk.h"
#include "net/analytics/IAppMetricaSdk.h"
#include "net/analytics/IFinLogSink.h"
#include "net/analytics/IFirebaseSdk.h"

namespace NetTest {

// Yields the text that stands between the braces of a FakeAppMetricaSdk event line.
std::string ParamsText(const KelvraLib::AnalyticParams& params);

class FakeAppMetricaSdk : public KelvraLib::Sdk::IAppMetricaSdk {
 public:
  void ReportEvent(std::string_view name) override;
  void ReportEvent(std::string_view name, const KelvraLib::AnalyticParams& params) override;
  void ReportUserProfile(const KelvraLib::Sdk::AppMetricaUserProfile& profile) override;
  void RequestAppMetricaDeviceID(DeviceIdCallback callback) override;
  void SetUserProfileID(std::string_view id) override;

  // Answers the pending device-id request.
  void AnswerDeviceId(const std::string& id, const std::string& error = {});

  std::vector<std::string> journal;
  // Empty while no request waits, so a test can also use it to see whether one was made.
  DeviceIdCallback pendingDeviceId;
};

// appToken, attribution and started feed back into the code under test, while events and journal
// are plain records.
class FakeAdjustSdk : public KelvraLib::Sdk::IAdjustSdk {
 public:
  std::string AppToken() const override { return appToken; }
  void Start(const KelvraLib::Sdk::AdjustConfig& config) override;
  // Returns a copy, so a result fetched earlier does not follow a later ChangeAttribution.
  std::optional<KelvraLib::Sdk::AdjustAttribution> Attribution() const override {
    return attribution;
  }
  void TrackEvent(const KelvraLib::Sdk::AdjustEvent& event) override;
  void SetDeviceToken(std::string_view pushToken) override;

  // Reports a changed attribution through the started configuration.
  void ChangeAttribution(const KelvraLib::Sdk::AdjustAttribution& data);

  // Start does not compare its configuration with this value; the journal shows the token that was
  // passed in.
  std::string appToken = "apptok";
  std::optional<KelvraLib::Sdk::AdjustAttribution> attribution;
  // Empty until Start; afterwards the latest configuration, through which attribution changes are
  // delivered.
  std::optional<KelvraLib::Sdk::AdjustConfig> started;
  // Gets one entry per "track" line of the journal, in the same order, with the fields that the
  // text may leave out.
  std::vector<KelvraLib::Sdk::AdjustEvent> events;
  std::vector<std::string> journal;
};

class FakeFirebaseSdk : public KelvraLib::Sdk::IFirebaseSdk {
 public:
  void CheckAndFixDependenciesAsync(
      std::function<void(KelvraLib::Sdk::eDependencyStatus)> done) override;
  void SetAnalyticsCollectionEnabled(bool enabled) override;
  void SetMinimumSessionDuration(std::chrono::milliseconds duration) override;
  void SetSessionTimeoutDuration(std::chrono::milliseconds duration) override;
  void SetLogLevel(KelvraLib::Sdk::eFirebaseLogLevel level) override;
  void LogEvent(std::string_view name) override;
  void LogEvent(std::string_view name,
                const std::vector<KelvraLib::Sdk::FirebaseParameter>& params) override;
  void SetCurrentScreen(std::string_view screenName, std::string_view screenClass) override;
  void SetUserId(std::string_view id) override;
  void SetUserProperty(std::string_view name, std::string_view value) override;
  void SetCrashlyticsCollectionEnabled(bool enabled) override;
  void SetCrashlyticsUserId(std::string_view id) override;
  void SetCrashlyticsCustomKey(std::string_view key, std::string_view value) override;

  // Completes the pending dependency check.
  void CompleteCheck(KelvraLib::Sdk::eDependencyStatus status);

  // Holds the completion of the latest check until CompleteCheck; a newer check overwrites it.
  std::function<void(KelvraLib::Sdk::eDependencyStatus)> pendingCheck;
  std::vector<std::string> journal;
};

class FakeFinLogSink : public KelvraLib::IFinLogSink {
 public:
  // The view points into sessionId, so assigning a new id can invalidate views handed out before.
  std::string_view SessionID() const override { return sessionId; }
  // Stores a copy, so the caller may reuse or destroy its request afterwards.
  void SaveFinLog(const logs::SaveFinLogRequest& request) override { sent.push_back(request); }

  std::string sessionId = "0f8fad5b-d9cb-469f-a165-70867728950e";
  std::vector<logs::SaveFinLogRequest> sent;
};

}  // namespace NetTest
