#pragma once
// SceneUtils: the components of a class in one scene or in every loaded
// scene, as new lists.
//
// GetAllComponentsInScene walks the scene's roots in order: the T of the
// root object itself, then those of its descendants in pre-order
// (descendants inactive in the hierarchy only with includeInactive). Each
// component appears once; destroyed ones are skipped.
// GetAllComponentsInAllLoadedScenes joins that over the loaded scenes of the
// current scene manager in index order (the scene of objects kept across
// loads is not a loaded scene); empty when no engine runs. Main thread only.
#include <cstddef>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace CoreGame {

class SceneUtils {
 public:
  template <class T>
  static std::vector<T*> GetAllComponentsInScene(const Engine::Scene& scene, bool includeInactive) {
    std::vector<T*> result;
    AppendScene(scene, includeInactive, result);
    return result;
  }

  template <class T>
  static std::vector<T*> GetAllComponentsInAllLoadedScenes(bool includeInactive) {
    std::vector<T*> result;
    const Engine::SceneManager* scenes = Engine::SceneManager::Current();
    if (scenes == nullptr)
      return result;
    for (std::size_t i = 0; i < scenes->SceneCount(); ++i)
      AppendScene(scenes->GetSceneAt(i), includeInactive, result);
    return result;
  }

 private:
  template <class T>
  static void AppendScene(const Engine::Scene& scene, bool includeInactive, std::vector<T*>& out) {
    for (std::size_t r = 0; r < scene.RootCount(); ++r) {
      const Engine::SceneObject& root = scene.Root(r);
      if (!root.IsAlive())
        continue;
      root.GetComponents(out);
      for (std::size_t c = 0; c < root.ChildCount(); ++c)
        root.Child(c).GetComponentsInChildren(out, includeInactive);
    }
  }
};

}  // namespace CoreGame
