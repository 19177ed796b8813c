#pragma once
// AppmetricaAnalyticTracker: the product-analytics tracker. Initialised when
// given its SDK; until then it queues events and properties. Every event is
// reported with its parameters unchanged; every property is applied to one
// user profile as a string attribute and the whole profile reported; screens
// are not sent. RequestAppmetricaDeviceID raises OnGetAppmetricaDeviceID with
// the SDK's device id unless the answer carries an error. Main thread only.
#include <map>
#include <memory>
#include <string>

#include "core/events/WeakEvent.h"
#include "net/analytics/AnalyticTrackerAbstract.h"
#include "net/analytics/IAppMetricaSdk.h"

namespace KelvraLib::Impl {

class AppmetricaAnalyticTracker : public AnalyticTrackerAbstract {
 public:
  CoreGame::WeakEvent<std::string> OnGetAppmetricaDeviceID;

  AppmetricaAnalyticTracker& Initialize(IAnalyticInstance* analyticInstance) override;
  void LogEvent(std::string_view eventType, const AnalyticParams* dict) override;
  void SetCurrentScreen(std::string_view, std::string_view) override {}
  void SetProperty(std::string_view key, std::string_view value) override;

  void RequestAppmetricaDeviceID();

 private:
  Sdk::IAppMetricaSdk* appmetrica = nullptr;
  Sdk::AppMetricaUserProfile userProfile;
  std::map<std::string, Sdk::AppMetricaStringAttribute, std::less<>> attributes;
  // An SDK answer that comes after the tracker is gone finds this expired.
  std::shared_ptr<int> alive = std::make_shared<int>(0);
};

}  // namespace KelvraLib::Impl
