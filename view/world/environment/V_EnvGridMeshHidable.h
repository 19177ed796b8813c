#pragma once
// V_EnvGridMeshHidable: shows a grid's mesh only while the environment
// editor screen is ready and edits an object of the grid's group. It
// follows the screen's ready flag (called at once as it subscribes); with
// no editor screen installed the mesh stays hidden. Dispose ends the
// subscription. Main thread only.
#include "config_game/config_env_objects.pb.h"

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakRef.h"

namespace Engine {
class MeshRenderer;
}

class V_EnvGridMeshHidable {
 public:
  V_EnvGridMeshHidable(config_game::EnvGridGroupType envGridGroupType,
                       Engine::MeshRenderer& meshRenderer);
  ~V_EnvGridMeshHidable();
  V_EnvGridMeshHidable(const V_EnvGridMeshHidable&) = delete;
  V_EnvGridMeshHidable& operator=(const V_EnvGridMeshHidable&) = delete;

  config_game::EnvGridGroupType EnvGridGroupType() const { return envGridGroupType; }
  Engine::MeshRenderer* MeshRenderer() const { return meshRenderer.Target(); }
  void Dispose();

 private:
  void OnReadyChanged(bool ready);

  config_game::EnvGridGroupType envGridGroupType;
  CoreGame::WeakRef<Engine::MeshRenderer> meshRenderer;
  CoreGame::WeakCallbacksStorage callbacks;
};
