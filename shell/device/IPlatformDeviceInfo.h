#pragma once
// IPlatformDeviceInfo: what the app data reads of the platform: the system
// language, the device's identifiers and hardware values, the local UTC
// offset, the real time since the application started, and the Android
// advertising id. The engine's device information serves it through an
// adapter made where the app is wired; PlatformDeviceValues is a plain
// implementation whose values tests (and hosts without a device layer) set;
// PlatformDevice::Current() is the installed one.
#include <cstdint>
#include <string>

#include "shell/device/eSystemLanguage.h"

namespace CoreGame {

struct ScreenResolution {
  int32_t width = 0;
  int32_t height = 0;
  int32_t refreshRate = 0;
};

class IPlatformDeviceInfo {
 public:
  virtual ~IPlatformDeviceInfo() = default;
  virtual eSystemLanguage SystemLanguage() const = 0;
  // "n/a" when the platform has none.
  virtual std::string DeviceUniqueIdentifier() const = 0;
  virtual std::string DeviceName() const = 0;
  virtual std::string DeviceModel() const = 0;
  // The device kind's name ("Handheld", "Desktop", ...).
  virtual std::string DeviceType() const = 0;
  virtual std::string GraphicsDeviceName() const = 0;
  virtual std::string GraphicsDeviceVersion() const = 0;
  virtual int32_t GraphicsMemorySize() const = 0;
  virtual int32_t GraphicsShaderLevel() const = 0;
  virtual int32_t MaxTextureSize() const = 0;
  virtual std::string OperatingSystem() const = 0;
  virtual int32_t ProcessorCount() const = 0;
  virtual int32_t ProcessorFrequency() const = 0;
  virtual std::string ProcessorType() const = 0;
  virtual bool Supports3DTextures() const = 0;
  virtual bool SupportsAccelerometer() const = 0;
  virtual bool SupportsComputeShaders() const = 0;
  virtual bool SupportsGyroscope() const = 0;
  virtual bool SupportsShadows() const = 0;
  virtual int32_t SystemMemorySize() const = 0;
  virtual ScreenResolution CurrentResolution() const = 0;
  virtual float Dpi() const = 0;
  // Minutes east of UTC at the local time now.
  virtual int32_t UtcOffsetMinutes() const = 0;
  virtual float RealtimeSinceStartup() const = 0;
  // Throws when the advertising id cannot be had (no Play services, no
  // activity, an error of the Android call).
  virtual std::string AndroidAdvertisingId() const = 0;
};

}  // namespace CoreGame
