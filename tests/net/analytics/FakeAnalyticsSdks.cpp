/*
 * Turns calls into one-line journal texts whose exact spelling tests can compare. A call that
 * expects a later answer also parks its callback in a member; AnswerDeviceId or CompleteCheck then
 * takes it out and runs it on the caller's stack. Nothing is answered by itself, so a test has to
 * let the request happen before it scripts the answer. Attribution changes take another path,
 * through the configuration that Start stored.
 */
#include "tests/net/analytics/FakeAnalyticsSdks.h"

namespace NetTest {

using namespace KelvraLib;

// Keeps the order in which Entries() yields the pairs. Keys a and b with values printed as 1 and 2
// give "a=1,b=2"; no entries give an empty string.
std::string ParamsText(const AnalyticParams& params) {
  std::string text;
  for (const auto& [key, value] : params.Entries()) {
    // An entry adds at least "=", so a non-empty text means that an earlier entry has been
    // written.
    if (!text.empty())
      text += ",";
    text += key + "=" + AnalyticValueText(value);
  }
  return text;
}

void FakeAppMetricaSdk::ReportEvent(std::string_view name) {
  journal.push_back("event " + std::string(name));
}

// The braces appear even for empty params: "event x {}" here, "event x" from the overload without
// params.
void FakeAppMetricaSdk::ReportEvent(std::string_view name, const AnalyticParams& params) {
  journal.push_back("event " + std::string(name) + " {" + ParamsText(params) + "}");
}

void FakeAppMetricaSdk::ReportUserProfile(const Sdk::AppMetricaUserProfile& profile) {
  std::string text = "profile";
  for (const auto& [key, value] : profile.Attributes())
    text += " " + key + "=" + value;
  journal.push_back(text);
}

void FakeAppMetricaSdk::RequestAppMetricaDeviceID(DeviceIdCallback callback) {
  journal.push_back("request device id");
  // There is one slot, so a second request before the answer replaces the first callback, which
  // this fake then never calls.
  pendingDeviceId = std::move(callback);
}

void FakeAppMetricaSdk::SetUserProfileID(std::string_view id) {
  journal.push_back("user profile id " + std::string(id));
}

void FakeAppMetricaSdk::AnswerDeviceId(const std::string& id, const std::string& error) {
  // The slot is emptied before the call, so the callback may request again from inside; clearing
  // it afterwards would wipe that new request. The explicit nullptr is needed because a moved-from
  // std::function has an unspecified value.
  auto callback = std::move(pendingDeviceId);
  pendingDeviceId = nullptr;
  if (callback)
    callback(id, error);
}

void FakeAdjustSdk::Start(const Sdk::AdjustConfig& config) {
  journal.push_back("start " + config.AppToken);
  // Keeps the whole configuration, delegate included, for ChangeAttribution; a later Start
  // replaces it.
  started = config;
}

void FakeAdjustSdk::TrackEvent(const Sdk::AdjustEvent& event) {
  std::string text = "track " + event.Token;
  // Currency is written only together with a revenue. An event with token "t" and transaction "7"
  // but no revenue gives "track t transaction 7".
  if (event.Revenue)
    text += " revenue " + AnalyticValueText(*event.Revenue) + " " + event.Currency;
  if (!event.TransactionId.empty())
    text += " transaction " + event.TransactionId;
  journal.push_back(text);
  events.push_back(event);
}

void FakeAdjustSdk::SetDeviceToken(std::string_view pushToken) {
  journal.push_back("push token " + std::string(pushToken));
}

void FakeAdjustSdk::ChangeAttribution(const Sdk::AdjustAttribution& data) {
  // Stored before the delegate runs, so a delegate that calls Attribution() already sees the new
  // data. Before Start, or without a delegate, just the stored value changes.
  attribution = data;
  if (started && started->AttributionChangedDelegate)
    started->AttributionChangedDelegate(data);
}

void FakeFirebaseSdk::CheckAndFixDependenciesAsync(
    std::function<void(Sdk::eDependencyStatus)> done) {
  journal.push_back("check dependencies");
  pendingCheck = std::move(done);
}

void FakeFirebaseSdk::SetAnalyticsCollectionEnabled(bool enabled) {
  journal.push_back(std::string("collection ") + (enabled ? "on" : "off"));
}

void FakeFirebaseSdk::SetMinimumSessionDuration(std::chrono::milliseconds duration) {
  // The count is in milliseconds whatever unit the caller used: 10 seconds convert to "minimum
  // session 10000 ms".
  journal.push_back("minimum session " + std::to_string(duration.count()) + " ms");
}

void FakeFirebaseSdk::SetSessionTimeoutDuration(std::chrono::milliseconds duration) {
  journal.push_back("session timeout " + std::to_string(duration.count()) + " ms");
}

void FakeFirebaseSdk::SetLogLevel(Sdk::eFirebaseLogLevel level) {
  // Prints the enumerator's number, so expected texts depend on the enum's numbering.
  journal.push_back("log level " + std::to_string(static_cast<int>(level)));
}

void FakeFirebaseSdk::LogEvent(std::string_view name) {
  journal.push_back("event " + std::string(name));
}

// Tags each value with its type, so an integer and a double of equal value stay distinguishable.
// An int64_t n of 5 and a string s of "x" give "event e {n=long:5,s=string:x}".
void FakeFirebaseSdk::LogEvent(std::string_view name,
                               const std::vector<Sdk::FirebaseParameter>& params) {
  std::string text = "event " + std::string(name) + " {";
  for (size_t i = 0; i < params.size(); ++i) {
    if (i > 0)
      text += ",";
    text += params[i].Name + "=";
    if (const auto* l = std::get_if<int64_t>(&params[i].Value))
      text += "long:" + std::to_string(*l);
    else if (const auto* d = std::get_if<double>(&params[i].Value))
      text += "double:" + AnalyticValueText(*d);
    else
      text += "string:" + std::get<std::string>(params[i].Value);
  }
  journal.push_back(text + "}");
}

void FakeFirebaseSdk::SetCurrentScreen(std::string_view screenName, std::string_view screenClass) {
  journal.push_back("screen " + std::string(screenName) + " " + std::string(screenClass));
}

void FakeFirebaseSdk::SetUserId(std::string_view id) {
  journal.push_back("user id " + std::string(id));
}

void FakeFirebaseSdk::SetUserProperty(std::string_view name, std::string_view value) {
  journal.push_back("user property " + std::string(name) + "=" + std::string(value));
}

void FakeFirebaseSdk::SetCrashlyticsCollectionEnabled(bool enabled) {
  journal.push_back(std::string("crash collection ") + (enabled ? "on" : "off"));
}

void FakeFirebaseSdk::SetCrashlyticsUserId(std::string_view id) {
  journal.push_back("crash user id " + std::string(id));
}

void FakeFirebaseSdk::SetCrashlyticsCustomKey(std::string_view key, std::string_view value) {
  journal.push_back("crash key " + std::string(key) + "=" + std::string(value));
}

void FakeFirebaseSdk::CompleteCheck(Sdk::eDependencyStatus status) {
  // Emptied before the call, as in AnswerDeviceId: done may start another check, and a second
  // CompleteCheck does not repeat the first answer.
  auto done = std::move(pendingCheck);
  pendingCheck = nullptr;
  if (done)
    done(status);
}

}  // namespace NetTest
