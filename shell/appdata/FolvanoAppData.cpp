/*
 * Supplies the Android device id, preferring the advertising id over a generated one.
 */
#include "shell/appdata/FolvanoAppData.h"

#include "shell/device/DeviceIdProvider.h"

namespace CoreGame {

FolvanoAppData::FolvanoAppData(const IPlatformDeviceInfo& platformDevice,
                               LocalizationInit initLocalization)
    : AbstractAppData(platformDevice, std::move(initLocalization)) {
  Construct();
}

std::string FolvanoAppData::GetDeviceId() const {
  try {
    return DeviceIdProvider::GetAndroidAdvertisingId(Platform());
  } catch (const AndroidAdvertisingIdException& e) {
    Log().Warn("Cannot get Advertising Id; a generated id is used.", e);
    // Region() is already valid here, because Construct() sets the region before it asks for a
    // device id.
    return DeviceIdProvider::GenerateId(Region(), Platform());
  }
}

}  // namespace CoreGame
