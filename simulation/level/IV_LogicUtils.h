#pragma once
// IV_LogicUtils: the world view's glow on scene objects as the level calls
// it (the view installs it, non-owning; none installed: nothing glows).
namespace Engine {
class SceneObject;
}

class IV_LogicUtils {
 public:
  virtual ~IV_LogicUtils() = default;
  // Glows `target` for `lifetime` seconds; a timed glow already there has
  // its lifetime restarted.
  virtual void AddGlowToObject(Engine::SceneObject& target, float lifetime) = 0;

  static IV_LogicUtils* Instance() { return instance_; }
  // Non-owning; nullptr uninstalls.
  static void SetInstance(IV_LogicUtils* utils) { instance_ = utils; }

 private:
  static inline IV_LogicUtils* instance_ = nullptr;
};
