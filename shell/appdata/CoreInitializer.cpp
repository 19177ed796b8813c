/*
 * Builds the network factory from the address settings and passes it on with the app data, giving
 * up ownership of both.
 */
#include "shell/appdata/CoreInitializer.h"

#include "core/app/AppSinglePoint.h"
#include "shell/appdata/AppNetworkFactory.h"
#include "shell/appdata/DefaultAppData.h"

namespace CoreGame {

void CoreInitializer::Init(std::unique_ptr<IAppData> appData,
                           std::string serverAddress,
                           std::string host,
                           const std::vector<std::string>* ips) {
  auto factory =
      std::make_unique<AppNetworkFactory>(std::move(serverAddress), std::move(host), ips);
  AppSinglePoint::Create(std::move(appData), std::move(factory));
}

// DefaultAppData reads PlatformDevice::Current() while it is made, so install a device before this
// call.
void CoreInitializer::Init(std::string serverAddress) {
  Init(std::make_unique<DefaultAppData>(), std::move(serverAddress), {}, nullptr);
}

}  // namespace CoreGame
