/*
 * Keeps one process-wide pointer to the current device info and answers with a default-valued
 * object while none is installed.
 */
#include "core/Exceptions.h"
#include "shell/app/IPlatformDeviceInfo.h"

namespace CoreGame {
namespace {

const IPlatformDeviceInfo*& Installed() {
  static const IPlatformDeviceInfo* device = nullptr;
  return device;
}

}  // namespace

std::string PlatformDeviceValues::AndroidAdvertisingId() const {
  if (advertisingId.empty())
    throw NotSupportedException("No advertising id service.");
  return advertisingId;
}

const IPlatformDeviceInfo& PlatformDevice::Current() {
  static const PlatformDeviceValues defaults;
  const IPlatformDeviceInfo* device = Installed();
  return device ? *device : defaults;
}

// The pointer alone is kept, so the object must outlive its use here; null brings the defaults
// back.
void PlatformDevice::SetCurrent(const IPlatformDeviceInfo* device) {
  Installed() = device;
}

}  // namespace CoreGame
