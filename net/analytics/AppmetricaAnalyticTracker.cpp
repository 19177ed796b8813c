/*
 * Holds events and properties in the base class queues until Initialize is given a usable SDK,
 * then passes them straight to it.
 */
#include "net/analytics/AppmetricaAnalyticTracker.h"

namespace KelvraLib::Impl {

AppmetricaAnalyticTracker& AppmetricaAnalyticTracker::Initialize(
    IAnalyticInstance* analyticInstance) {
  appmetrica = dynamic_cast<Sdk::IAppMetricaSdk*>(analyticInstance);
  isInitialized = appmetrica != nullptr;
  // Runs after the flag is set, since the replay goes through LogEvent and SetProperty, which
  // queue again while it is false. With a null SDK everything therefore returns to the queues in
  // the same order.
  ClearCache();
  return *this;
}

void AppmetricaAnalyticTracker::LogEvent(std::string_view eventType, const AnalyticParams* dict) {
  if (!isInitialized) {
    LogEventToCache(eventType, dict);
    return;
  }
  if (dict != nullptr)
    appmetrica->ReportEvent(eventType, *dict);
  else
    appmetrica->ReportEvent(eventType);
}

void AppmetricaAnalyticTracker::SetProperty(std::string_view key, std::string_view value) {
  if (!isInitialized) {
    SetPropertyToCache(key, value);
    return;
  }
  auto it = attributes.find(key);
  if (it == attributes.end())
    it = attributes.emplace(std::string(key), Sdk::AppMetricaStringAttribute{std::string(key)})
             .first;
  userProfile.Apply(it->second.Key, value);
  appmetrica->ReportUserProfile(userProfile);
}

void AppmetricaAnalyticTracker::RequestAppmetricaDeviceID() {
  if (appmetrica == nullptr)
    return;
  // The weak_ptr does not prolong the life of `alive`, so it expires with the tracker and a late
  // answer returns before touching `this`.
  appmetrica->RequestAppMetricaDeviceID(
      [this, life = std::weak_ptr<int>(alive)](const std::string& id, const std::string& error) {
        if (!life.expired() && error.empty())
          OnGetAppmetricaDeviceID.Invoke(id);
      });
}

}  // namespace KelvraLib::Impl
