/*
 * Forwards events, screens and properties to an app-analytics SDK and its crash reporter once that
 * SDK's dependencies are confirmed. Initialize only starts the check; OnDependencies receives the
 * answer, configures the SDK, sets the initialised flag and replays the queues. Until then
 * LogEvent and SetProperty store their calls in the base class, and the replay brings them back
 * through the same two methods.
 */
#include "net/analytics/FirebaseAnalyticTracker.h"

#include "core/logging/ILogContext.h"
#include "core/logging/LogManager.h"

namespace KelvraLib::Impl {

using namespace std::chrono_literals;

namespace {

// The first `count` characters (code points) of UTF-8 text; never splits one.
std::string_view FirstCharacters(std::string_view text, size_t count) {
  // Each round takes one byte and then the continuation bytes (10xxxxxx) after it. For "aé" (61 C3
  // A9) a count of 1 stops at i = 1 and a count of 2 at i = 3. Text shorter than count is returned
  // whole, and the result is a view into the caller's text.
  size_t i = 0;
  for (size_t n = 0; i < text.size() && n < count; ++n) {
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
      ++i;
  }
  return text.substr(0, i);
}

}  // namespace

FirebaseAnalyticTracker::FirebaseAnalyticTracker(Sdk::IFirebaseSdk* sdk,
                                                 std::function<std::string()> deviceIdProvider)
    : log(CoreGame::LogManager::GetLogger("FirebaseAnalyticTracker")),
      firebase(sdk),
      deviceId(std::move(deviceIdProvider)) {}

FirebaseAnalyticTracker& FirebaseAnalyticTracker::Initialize(IAnalyticInstance*) {
  if (firebase != nullptr) {
    firebase->CheckAndFixDependenciesAsync(
        [this, life = std::weak_ptr<int>(alive)](Sdk::eDependencyStatus status) {
          if (!life.expired())
            OnDependencies(status);
        });
  }
  return *this;
}

void FirebaseAnalyticTracker::OnDependencies(Sdk::eDependencyStatus status) {
  if (status != Sdk::eDependencyStatus::Available) {
    log->GetContext()
        ->WithField("dependencyStatus", Sdk::DependencyStatusName(status))
        .Error("Could not resolve all Firebase dependencies");
    return;
  }
  firebase->SetAnalyticsCollectionEnabled(true);
  firebase->SetMinimumSessionDuration(10s);
  firebase->SetSessionTimeoutDuration(30min);
  firebase->SetLogLevel(Sdk::eFirebaseLogLevel::Warning);
  firebase->SetCrashlyticsCollectionEnabled(true);
  // Calling an empty std::function throws, so a missing provider gives an empty id instead. A
  // queued "user_id" is replayed below and so is set after this one.
  firebase->SetCrashlyticsUserId(deviceId ? deviceId() : std::string());
  // Must come before ClearCache, or the replayed calls would be queued again instead of sent.
  isInitialized = true;
  ClearCache();
}

void FirebaseAnalyticTracker::LogEvent(std::string_view eventType, const AnalyticParams* dict) {
  if (!isInitialized) {
    LogEventToCache(eventType, dict);
    return;
  }
  if (dict == nullptr) {
    firebase->LogEvent(eventType);
    return;
  }
  std::vector<Sdk::FirebaseParameter> params;
  params.reserve(dict->Size());
  for (const auto& [key, value] : dict->Entries()) {
    // Starts as integer 0, which a bool or an empty value keeps: both reach the last branch, are
    // logged and are still pushed, so there is one parameter per entry.
    Sdk::FirebaseParameter p{key, int64_t{0}};
    if (const auto* i = std::get_if<int32_t>(&value)) {
      p.Value = int64_t{*i};
    } else if (const auto* u = std::get_if<uint32_t>(&value)) {
      p.Value = int64_t{*u};
    } else if (const auto* l = std::get_if<int64_t>(&value)) {
      p.Value = *l;
    } else if (const auto* f = std::get_if<float>(&value)) {
      p.Value = double{*f};
    } else if (const auto* d = std::get_if<double>(&value)) {
      p.Value = *d;
    } else if (const auto* s = std::get_if<std::string>(&value)) {
      p.Value = *s;
    } else {
      log->GetContext()->WithField("type", AnalyticValueTypeName(value)).Error("UNSUPPORTED_TYPE");
    }
    params.push_back(std::move(p));
  }
  firebase->LogEvent(eventType, params);
}

void FirebaseAnalyticTracker::SetCurrentScreen(std::string_view screenName,
                                               std::string_view screenClass) {
  if (isInitialized)
    firebase->SetCurrentScreen(screenName, screenClass);
}

void FirebaseAnalyticTracker::SetProperty(std::string_view key, std::string_view value) {
  if (!isInitialized) {
    SetPropertyToCache(key, value);
    return;
  }
  if (key == "user_id") {
    firebase->SetUserId(value);
    firebase->SetCrashlyticsUserId(value);
    return;
  }
  firebase->SetUserProperty(key, FirstCharacters(value, cMaxUserPropertyLength));
  firebase->SetCrashlyticsCustomKey(key, value);
}

}  // namespace KelvraLib::Impl
