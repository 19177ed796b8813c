#pragma once
// IUI_Manager: what the world view asks of the UI manager, which lives in a
// layer above. Installed statically by the UI manager while it lives (none:
// the world view's UI-space effects have no canvas to go under).
// - VisualEffectsCanvas: the node of the canvas that UI-space effects are
//   spawned under; null while there is none.
// - ScreenToUIPosition: a screen point (pixels, z as the distance from the
//   UI camera) as a position in UI space, with z replaced by 1.
// Main thread only.
#include <glm/glm.hpp>

namespace Engine {
class SceneObject;
}

class IUI_Manager {
 public:
  virtual ~IUI_Manager() = default;

  virtual Engine::SceneObject* VisualEffectsCanvas() = 0;
  virtual glm::vec3 ScreenToUIPosition(const glm::vec3& screenPosition) = 0;

  static IUI_Manager* Instance() { return instance_; }
  // Non-owning; nullptr uninstalls.
  static void SetInstance(IUI_Manager* manager) { instance_ = manager; }

 private:
  static inline IUI_Manager* instance_ = nullptr;
};
