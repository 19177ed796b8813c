#include "view/world/WorldViewComponents.h"

#include "core/view/CameraManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "view/world/camera/CameraRig.h"
#include "view/world/camera/V_CameraController.h"
#include "view/world/services/V_AudioManager.h"

namespace CoreGame {

void RegisterWorldViewComponents() {
  // The core half of the rig has no registration of its own layer.
  Engine::ComponentRegistry::Register<CameraManager>("CameraManager");
  Engine::ComponentRegistry::Register<CameraRig>("CameraRig");
  Engine::ComponentRegistry::Register<V_CameraController>("V_CameraController");
  Engine::ComponentRegistry::Register<V_AudioManager>("V_AudioManager");
}

}  // namespace CoreGame
