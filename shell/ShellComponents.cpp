/*
 * Registers three shell component classes with the engine's component registry, each under a text
 * name equal to its class name without the namespace.
 */
#include "shell/ShellComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "shell/resources/FirstPriorityResourcesRefs.h"
#include "shell/resources/PrefabLoader.h"
#include "shell/resources/SceneLoader.h"

namespace CoreGame {

void RegisterShellComponents() {
  Engine::ComponentRegistry::Register<CoreGameImpl::SceneLoader>("SceneLoader");
  Engine::ComponentRegistry::Register<CoreGameImpl::PrefabLoader>("PrefabLoader");
  Engine::ComponentRegistry::Register<CoreGameImpl::FirstPriorityResourcesRefs>(
      "FirstPriorityResourcesRefs");
}

}  // namespace CoreGame
