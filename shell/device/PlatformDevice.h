#pragma once
// PlatformDevice: the installed platform device (non-owning, SetCurrent;
// null restores the built-in defaults, a PlatformDeviceValues).
#include "shell/device/IPlatformDeviceInfo.h"

namespace CoreGame {

class PlatformDevice {
 public:
  static const IPlatformDeviceInfo& Current();
  static void SetCurrent(const IPlatformDeviceInfo* device);
};

}  // namespace CoreGame
