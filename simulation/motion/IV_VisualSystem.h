#pragma once
// IV_VisualSystem: the world view's visual system as the simulation calls
// it (installed by the view while a level runs; none: nothing is spawned).
#include <string>

#include <glm/glm.hpp>

class IV_VisualSystem {
 public:
  virtual ~IV_VisualSystem() = default;
  virtual void SpawnWorldEffect(const std::string& effectId, const glm::vec3& position) = 0;

  static IV_VisualSystem* Instance() { return instance_; }
  // Non-owning; nullptr uninstalls.
  static void SetInstance(IV_VisualSystem* system) { instance_ = system; }

 private:
  static inline IV_VisualSystem* instance_ = nullptr;
};
