/*
 * Implements the device interface with public fields that the getters hand back unchanged, so an
 * assignment shows at the next call. The advertising id is the exception, as its getter checks the
 * field first. Nothing here is locked, so fields should not be changed while another thread reads
 * them.
 */
#pragma once
// PlatformDeviceValues: the platform's values as plain fields, for tests and
// hosts without a device layer. An empty `advertisingId` makes the
// advertising-id call fail (NotSupportedException).
#include <string>

#include "shell/device/IPlatformDeviceInfo.h"

namespace CoreGame {

class PlatformDeviceValues : public IPlatformDeviceInfo {
 public:
  eSystemLanguage systemLanguage = eSystemLanguage::English;
  // The interface's own marker for a platform without an identifier.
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
  // Stays 0 by 0 at refresh rate 0 until set, from the struct's own defaults.
  ScreenResolution currentResolution;
  float dpi = 0.0f;
  // Positive east of UTC: 180 stands for UTC+3 and -300 for UTC-5.
  int32_t utcOffsetMinutes = 0;
  // In seconds, and it does not advance by itself: DeviceIdProvider::GenerateId multiplies it by
  // 1,000,000, so 2.0 appears in an id as "1E8480" and the default as "0".
  float realtimeSinceStartup = 0.0f;
  // While this is empty, DeviceIdProvider::GetAndroidAdvertisingId ends in an
  // AndroidAdvertisingIdException that carries the NotSupportedException.
  std::string advertisingId;

  eSystemLanguage SystemLanguage() const override { return systemLanguage; }
  // Text getters return copies, so a result stays valid after the field changes or the object is
  // gone.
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

}  // namespace CoreGame
