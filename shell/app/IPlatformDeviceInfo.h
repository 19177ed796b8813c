#pragma once
// IPlatformDeviceInfo: what the app data reads of the platform: the system
// language, the device's identifiers and hardware values, the local UTC
// offset, the real time since the application started, and the Android
// advertising id. The engine's device information serves it through an
// adapter made where the app is wired; PlatformDeviceValues is a plain
// implementation whose values tests (and hosts without a device layer) set.
//
// PlatformDevice::Current() is the installed implementation (non-owning,
// SetCurrent; null restores the built-in defaults).
#include <cstdint>
#include <string>

#include "shell/app/eSystemLanguage.h"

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

// Plain values; `advertisingId` empty means the call fails.
class PlatformDeviceValues : public IPlatformDeviceInfo {
 public:
  eSystemLanguage systemLanguage = eSystemLanguage::English;
  std::string deviceUniqueIdentifier = "n/a";
  std::string deviceName = "unknown";
  std::string deviceModel = "unknown";
  std::string deviceType = "Desktop";
  std::string graphicsDeviceName = "Null Device";
  std::string graphicsDeviceVersion = "NULL 1.0";
  int32_t graphicsMemorySize = 0;
  int32_t graphicsShaderLevel = 0;
  int32_t maxTextureSize = 0;
  std::string operatingSystem = "Linux";
  int32_t processorCount = 1;
  int32_t processorFrequency = 0;
  std::string processorType = "unknown";
  bool supports3DTextures = false;
  bool supportsAccelerometer = false;
  bool supportsComputeShaders = false;
  bool supportsGyroscope = false;
  bool supportsShadows = false;
  int32_t systemMemorySize = 0;
  ScreenResolution currentResolution;
  float dpi = 0.0f;
  int32_t utcOffsetMinutes = 0;
  float realtimeSinceStartup = 0.0f;
  std::string advertisingId;

  eSystemLanguage SystemLanguage() const override { return systemLanguage; }
  std::string DeviceUniqueIdentifier() const override { return deviceUniqueIdentifier; }
  std::string DeviceName() const override { return deviceName; }
  std::string DeviceModel() const override { return deviceModel; }
  std::string DeviceType() const override { return deviceType; }
  std::string GraphicsDeviceName() const override { return graphicsDeviceName; }
  std::string GraphicsDeviceVersion() const override { return graphicsDeviceVersion; }
  int32_t GraphicsMemorySize() const override { return graphicsMemorySize; }
  int32_t GraphicsShaderLevel() const override { return graphicsShaderLevel; }
  int32_t MaxTextureSize() const override { return maxTextureSize; }
  std::string OperatingSystem() const override { return operatingSystem; }
  int32_t ProcessorCount() const override { return processorCount; }
  int32_t ProcessorFrequency() const override { return processorFrequency; }
  std::string ProcessorType() const override { return processorType; }
  bool Supports3DTextures() const override { return supports3DTextures; }
  bool SupportsAccelerometer() const override { return supportsAccelerometer; }
  bool SupportsComputeShaders() const override { return supportsComputeShaders; }
  bool SupportsGyroscope() const override { return supportsGyroscope; }
  bool SupportsShadows() const override { return supportsShadows; }
  int32_t SystemMemorySize() const override { return systemMemorySize; }
  ScreenResolution CurrentResolution() const override { return currentResolution; }
  float Dpi() const override { return dpi; }
  int32_t UtcOffsetMinutes() const override { return utcOffsetMinutes; }
  float RealtimeSinceStartup() const override { return realtimeSinceStartup; }
  std::string AndroidAdvertisingId() const override;
};

class PlatformDevice {
 public:
  static const IPlatformDeviceInfo& Current();
  static void SetCurrent(const IPlatformDeviceInfo* device);
};

}  // namespace CoreGame
