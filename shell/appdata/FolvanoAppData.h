#pragma once
#include <string>
#include <string_view>

#include "shell/appdata/AbstractAppData.h"

namespace CoreGame {

// The game's app data: app name "Folvano-Brasqueline", the Android
// advertising id as device id. When the advertising id cannot be had the
// warning "Cannot get Advertising Id; a generated id is used." is logged
// and a generated id serves, so the game starts without Play services.
class FolvanoAppData final : public AbstractAppData {
 public:
  static constexpr std::string_view cAppName = "Folvano-Brasqueline";

  explicit FolvanoAppData(const IPlatformDeviceInfo& platformDevice = PlatformDevice::Current(),
                          LocalizationInit initLocalization = {});

 protected:
  std::string GetAppName() const override { return std::string(cAppName); }
  std::string GetDeviceId() const override;
};

}  // namespace CoreGame
