#pragma once
// V_LogicUtils: the glow operations callers use on scene objects.
// AddGlowToObject returns the object's glow: an existing one only has a
// timed lifetime refreshed (V_GlowEffect::UpdateLifetime); otherwise a new
// glow is added, initialised and started. RemoveGlowFromObject is false when
// the object has no glow, else it asks the glow to go. Main thread only.
namespace Engine {
class SceneObject;
}
class V_GlowEffect;

class V_LogicUtils {
 public:
  static V_GlowEffect& AddGlowToObject(Engine::SceneObject& object, float lifetime);
  static bool RemoveGlowFromObject(Engine::SceneObject& object, bool isInstant, float delay);
};
