/*
 * Composes a device id as text from a region, the platform's name, two clock readings and a random
 * number, and gives failures of the advertising-id call one exception type. It keeps no state of
 * its own: the caller passes the device object, while the platform, the wall clock and the random
 * number come from engine-wide calls.
 */
#include "shell/device/DeviceIdProvider.h"

#include <cstdio>

#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Identity.h"

namespace CoreGame {
namespace {

// Writes no padding or prefix, so 255 gives "FF" and 0 gives "0"; 64 bits need at most 16 digits
// and the terminator, which fit the buffer.
std::string Hex(uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(value));
  return text;
}

}  // namespace

std::string DeviceIdProvider::PlatformName() {
  switch (Engine::Application::Platform()) {
    case Engine::RuntimePlatform::OSXEditor:
      return "OSXEditor";
    case Engine::RuntimePlatform::OSXPlayer:
      return "OSXPlayer";
    case Engine::RuntimePlatform::WindowsPlayer:
      return "WindowsPlayer";
    case Engine::RuntimePlatform::WindowsEditor:
      return "WindowsEditor";
    case Engine::RuntimePlatform::IPhonePlayer:
      return "IPhonePlayer";
    case Engine::RuntimePlatform::Android:
      return "Android";
    case Engine::RuntimePlatform::LinuxPlayer:
      return "LinuxPlayer";
    case Engine::RuntimePlatform::LinuxEditor:
      return "LinuxEditor";
    case Engine::RuntimePlatform::WebGLPlayer:
      return "WebGLPlayer";
  }
  // A platform without a case above still gets a distinct, non-empty name: its enumeration number
  // in decimal.
  return std::to_string(static_cast<int>(Engine::Application::Platform()));
}

std::string DeviceIdProvider::GenerateId(eRegionEnum region, const IPlatformDeviceInfo& platform) {
  const int64_t utcMs = Engine::Time::UtcNowMs();
  // A clock before 1970 counts as 0, because a negative value cast to unsigned would print as a
  // huge number.
  const uint64_t seconds = utcMs > 0 ? static_cast<uint64_t>(utcMs / 1000) : 0;
  const float startedMicros = platform.RealtimeSinceStartup() * 1000000.0f;
  const int64_t sinceStart = static_cast<int64_t>(startedMicros);
  const uint64_t random = Engine::Identity::Below(1000000000);
  std::string id(ToString(region));
  id += "-" + PlatformName();
  id += "-" + Hex(seconds);
  id += "-" + Hex(static_cast<uint64_t>(sinceStart));
  id += "-" + Hex(random);
  return id;
}

std::string DeviceIdProvider::GetAndroidAdvertisingId(const IPlatformDeviceInfo& platform) {
  try {
    return platform.AndroidAdvertisingId();
  } catch (...) {
    // The exception must be captured inside the handler, where it is still the current one.
    throw AndroidAdvertisingIdException(std::current_exception());
  }
}

}  // namespace CoreGame
