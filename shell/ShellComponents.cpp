#include "shell/ShellComponents.h"

#include "engine/ComponentRegistry.h"
#include "shell/resources/SceneLoader.h"

namespace CoreGame {

void RegisterShellComponents() {
  Engine::ComponentRegistry::Register<CoreGameImpl::SceneLoader>("SceneLoader");
}

}  // namespace CoreGame
