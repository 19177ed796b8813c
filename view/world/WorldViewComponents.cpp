#include "view/world/WorldViewComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "view/world/environment/V_CustomGroupController.h"
#include "view/world/environment/V_EnvGrid.h"
#include "view/world/environment/V_EnvGridModifier.h"
#include "view/world/environment/V_EnvManager.h"
#include "view/world/environment/V_EnvObject.h"
#include "view/world/environment/V_EnvObjectState.h"

namespace CoreGame {

void RegisterWorldViewComponents() {
  Engine::ComponentRegistry::Register<V_EnvManager>("V_EnvManager");
  Engine::ComponentRegistry::Register<V_EnvGrid>("V_EnvGrid");
  Engine::ComponentRegistry::Register<V_EnvGridModifier>("V_EnvGridModifier");
  Engine::ComponentRegistry::Register<V_EnvObject>("V_EnvObject");
  Engine::ComponentRegistry::Register<V_EnvObjectState>("V_EnvObjectState");
  Engine::ComponentRegistry::Register<V_CustomGroupController>("V_CustomGroupController");
}

}  // namespace CoreGame
