#include "view/world/WorldViewComponents.h"

#include "core/view/CameraManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "view/world/camera/CameraRig.h"
#include "view/world/camera/V_CameraController.h"
#include "view/world/environment/V_CustomGroupController.h"
#include "view/world/environment/V_EnvGrid.h"
#include "view/world/environment/V_EnvGridModifier.h"
#include "view/world/environment/V_EnvManager.h"
#include "view/world/environment/V_EnvObject.h"
#include "view/world/environment/V_EnvObjectState.h"
#include "view/world/services/V_AudioManager.h"

namespace CoreGame {

void RegisterWorldViewComponents() {
  // The core half of the rig has no registration of its own layer.
  Engine::ComponentRegistry::Register<CameraManager>("CameraManager");
  Engine::ComponentRegistry::Register<CameraRig>("CameraRig");
  Engine::ComponentRegistry::Register<V_CameraController>("V_CameraController");
  Engine::ComponentRegistry::Register<V_AudioManager>("V_AudioManager");
  Engine::ComponentRegistry::Register<V_EnvManager>("V_EnvManager");
  Engine::ComponentRegistry::Register<V_EnvGrid>("V_EnvGrid");
  Engine::ComponentRegistry::Register<V_EnvGridModifier>("V_EnvGridModifier");
  Engine::ComponentRegistry::Register<V_EnvObject>("V_EnvObject");
  Engine::ComponentRegistry::Register<V_EnvObjectState>("V_EnvObjectState");
  Engine::ComponentRegistry::Register<V_CustomGroupController>("V_CustomGroupController");
}

}  // namespace CoreGame
