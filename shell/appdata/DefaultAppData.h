#pragma once
#include "shell/appdata/AbstractAppData.h"

namespace CoreGame {

// The app data of a plain build: the product name without spaces as app
// name, the platform's identifier as device id.
class DefaultAppData final : public AbstractAppData {
 public:
  explicit DefaultAppData(const IPlatformDeviceInfo& platformDevice = PlatformDevice::Current(),
                          LocalizationInit initLocalization = {});

 protected:
  std::string GetAppName() const override;
  std::string GetDeviceId() const override;
};

}  // namespace CoreGame
