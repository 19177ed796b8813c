#pragma once
// IV_VisualSystem: the world view's visual system as the simulation calls
// it (the view's visual system, whose scene-singleton record this slot is,
// held weakly while it lives; none: nothing is spawned).
#include <string>

#include <glm/glm.hpp>

#include "core/events/SeamSlot.h"

class IV_VisualSystem {
 public:
  virtual ~IV_VisualSystem() = default;
  virtual void SpawnWorldEffect(const std::string& effectId, const glm::vec3& position) = 0;
  // The dust of a placed object set down (its drop clip's "DropObjectNow").
  virtual void SpawnEnvObjDropEffect(const glm::vec3& position) = 0;

  static IV_VisualSystem* Instance() { return Slot().Get(); }
  // A component is held weakly (gone once destroyed); nullptr uninstalls.
  template <class U>
  static void SetInstance(U* implementer) {
    Slot().Set(implementer);
  }
  static void SetInstance(std::nullptr_t) { Slot().Reset(); }

 private:
  static CoreGame::SeamSlot<IV_VisualSystem>& Slot() {
    static CoreGame::SeamSlot<IV_VisualSystem> slot;
    return slot;
  }
};
