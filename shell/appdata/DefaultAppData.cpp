/*
 * Completes the app data for a plain build and runs the gathering pass once the base part exists.
 */
#include "shell/appdata/DefaultAppData.h"

#include <algorithm>

#include "engine/platform/Application.h"

namespace CoreGame {

DefaultAppData::DefaultAppData(const IPlatformDeviceInfo& platformDevice,
                               LocalizationInit initLocalization)
    : AbstractAppData(platformDevice, std::move(initLocalization)) {
  Construct();
}

// "My Game" becomes "MyGame", so the name adds no space to the user agent.
std::string DefaultAppData::GetAppName() const {
  std::string name = Engine::Application::ProductName();
  std::erase(name, ' ');
  return name;
}

std::string DefaultAppData::GetDeviceId() const {
  return Platform().DeviceUniqueIdentifier();
}

}  // namespace CoreGame
