#pragma once
// IBM_LevelManager: what the world view asks of the level manager: show a
// target (the camera glides to look at it and the object is highlighted).
// Installed statically by its implementer; non-owning, null uninstalls.
// Main thread only.
namespace Engine {
class SceneObject;
}

class IBM_LevelManager {
 public:
  virtual ~IBM_LevelManager() = default;
  virtual void ShowTarget(Engine::SceneObject& target) = 0;

  static void SetInstance(IBM_LevelManager* manager) { instance = manager; }
  static IBM_LevelManager* Instance() { return instance; }

 private:
  static inline IBM_LevelManager* instance = nullptr;
};
