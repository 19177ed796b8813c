#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/app/IAppData.h"

namespace CoreGame {

// CoreInitializer: makes the network factory and the single point in one
// call. Init(serverAddress) uses a DefaultAppData and no host and addresses.
class CoreInitializer {
 public:
  CoreInitializer() = delete;
  static void Init(std::unique_ptr<IAppData> appData,
                   std::string serverAddress,
                   std::string host,
                   const std::vector<std::string>* ips);
  static void Init(std::string serverAddress);
};

}  // namespace CoreGame
