#pragma once
// ConfigUtils::InitAllConfigs: fills both config accessors from the caches,
// in this order:
//   1. with fresh game configs (the back end's answer, may be null): the
//      game cache stores them and checks itself;
//   2. the client cache checks itself;
//   3. the game accessor parses the game cache; 4. the client accessor the
//      client cache;
//   5. the client accessor joins its data with the game configs;
//   6. both drop their temporary data (game, then client).
// Errors are not caught: the loading step treats them as a failed load.
// The accessors must have been created (CreateInstance) before.
#include <vector>

#include "shell/config/AppConfigsCacher.h"

namespace CoreGameImpl {

class ConfigUtils {
 public:
  ConfigUtils() = delete;
  static void InitAllConfigs(const std::vector<CoreGame::FreshConfigData>* freshGameConfigs);
};

}  // namespace CoreGameImpl
