#pragma once
// IAppMetricaSdk: what the product-analytics tracker asks of its SDK. The
// device-id answer is delivered on the main thread, with the id or an error
// text (empty when there is none).
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "net/analytics/AnalyticParams.h"
#include "net/analytics/IAnalyticInstance.h"

namespace KelvraLib::Sdk {

// The SDK's user profile: string attributes applied by key, then reported whole.
class AppMetricaUserProfile {
 public:
  void Apply(std::string_view key, std::string_view value) {
    attributes.insert_or_assign(std::string(key), std::string(value));
  }
  const std::map<std::string, std::string, std::less<>>& Attributes() const { return attributes; }

 private:
  std::map<std::string, std::string, std::less<>> attributes;
};

// The SDK's string attribute of one key.
struct AppMetricaStringAttribute {
  std::string Key;
};

class IAppMetricaSdk : public IAnalyticInstance {
 public:
  using DeviceIdCallback = std::function<void(const std::string& id, const std::string& error)>;

  virtual void ReportEvent(std::string_view name) = 0;
  virtual void ReportEvent(std::string_view name, const AnalyticParams& params) = 0;
  virtual void ReportUserProfile(const AppMetricaUserProfile& profile) = 0;
  virtual void RequestAppMetricaDeviceID(DeviceIdCallback callback) = 0;
  virtual void SetUserProfileID(std::string_view id) = 0;
};

}  // namespace KelvraLib::Sdk
