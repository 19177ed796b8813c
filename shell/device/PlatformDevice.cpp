/*
 * Keeps one process-wide pointer to the installed device; Current reads it on each call and falls
 * back to a shared set of default values while it is null.
 */
#include "shell/device/PlatformDevice.h"

#include "shell/device/PlatformDeviceValues.h"

namespace CoreGame {
namespace {

const IPlatformDeviceInfo*& Installed() {
  static const IPlatformDeviceInfo* device = nullptr;
  return device;
}

}  // namespace

const IPlatformDeviceInfo& PlatformDevice::Current() {
  static const PlatformDeviceValues defaults;
  const IPlatformDeviceInfo* device = Installed();
  return device ? *device : defaults;
}

void PlatformDevice::SetCurrent(const IPlatformDeviceInfo* device) {
  Installed() = device;
}

}  // namespace CoreGame
