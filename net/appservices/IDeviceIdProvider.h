#pragma once
// IDeviceIdProvider: the platform's advertising id. Any failure is raised
// as an error "Cannot get Advertising Id." with the cause in its text.
#include <string>

namespace KelvraLib {

class IDeviceIdProvider {
 public:
  virtual ~IDeviceIdProvider() = default;
  virtual std::string GetAndroidAdvertisingId() = 0;
};

}  // namespace KelvraLib
