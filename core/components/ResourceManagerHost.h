#pragma once
// ResourceManagerHost: the resource manager as the core sees it: a global
// component (ComponentSingleton) that owns the pool manager. Its object,
// named "ResourceManager", is where the shell's resource manager
// (CoreGameImpl::ResourceManager) lives.
//
// WasDestroyed() is true once its instance has been destroyed, which happens
// when the application shuts down; code that may run then tests it first.
// PoolManager() is the pool manager of the instance (found or created through
// the singleton), never absent while the resource manager lives. The shell
// installs its pools with SetPoolManager; until then no object is under pool
// control. Main thread only.
#include <memory>
#include <string>
#include <utility>

#include "core/app/PoolManager.h"
#include "core/components/ComponentSingleton.h"

namespace CoreGame {

class ResourceManagerHost : public ComponentSingleton<ResourceManagerHost> {
 public:
  // Fixed, so the object keeps its name whatever this class is called.
  static const std::string& ObjectName() {
    static const std::string name = "ResourceManager";
    return name;
  }

  static CoreGame::PoolManager& PoolManager() { return *Instance().poolManager; }

  void SetPoolManager(std::unique_ptr<CoreGame::PoolManager> pools) {
    if (pools)
      poolManager = std::move(pools);
  }

 private:
  std::unique_ptr<CoreGame::PoolManager> poolManager = std::make_unique<CoreGame::PoolManager>();
};

}  // namespace CoreGame
