#pragma once
// DeviceIdProvider: device ids made without the platform's identifier.
//
// GenerateId(region): region code "-" platform name "-" the whole seconds
// since 1970 UTC "-" the seconds since the application started times
// 1,000,000 (single precision, truncated) "-" a random number in
// [0, 999,999,999], the three numbers in upper-case hexadecimal
// ("RU-Android-65A1B2C3-1E8480-3B9AC9FF"). Time comes from the game clock,
// the random number from Engine::Identity (the system's entropy), so two
// installs never share an id, whatever the game's seed.
//
// GetAndroidAdvertisingId: the platform's advertising id; any failure is an
// AndroidAdvertisingIdException "Cannot get Advertising Id." carrying the
// underlying error.
#include <exception>
#include <string>

#include "core/Exceptions.h"
#include "core/app/eRegionEnum.h"
#include "shell/device/IPlatformDeviceInfo.h"

namespace CoreGame {

class AndroidAdvertisingIdException : public Exception {
 public:
  explicit AndroidAdvertisingIdException(std::exception_ptr inner)
      : Exception("Cannot get Advertising Id."), innerException(std::move(inner)) {}
  const std::exception_ptr& InnerException() const { return innerException; }

 private:
  std::exception_ptr innerException;
};

class DeviceIdProvider {
 public:
  DeviceIdProvider() = delete;
  static std::string GenerateId(eRegionEnum region, const IPlatformDeviceInfo& platform);
  static std::string GetAndroidAdvertisingId(const IPlatformDeviceInfo& platform);
  // The platform enumeration's name ("Android", "LinuxPlayer", ...).
  static std::string PlatformName();
};

}  // namespace CoreGame
