/*
 * Supplies the getter that needs a check: an empty advertising id means none.
 */
#include "shell/device/PlatformDeviceValues.h"

#include "core/Exceptions.h"

namespace CoreGame {

std::string PlatformDeviceValues::AndroidAdvertisingId() const {
  if (advertisingId.empty())
    throw NotSupportedException("No advertising id service.");
  return advertisingId;
}

}  // namespace CoreGame
