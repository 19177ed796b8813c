#pragma once
// IMissclickExclusiveContainer: the touch layer's list of exclusive objects,
// as the attention mask uses it. While any object is exclusive, a touch that
// misses all of them is a miss-click (OnMissclickEvent). Adding a bounds
// marks the object of every bounds entry; isIncludeChildren marks the
// object's descendants too. Installed by the touch layer while it lives
// (SetInstance, held weakly); none installed reads as destroyed.
// Main thread only.
#include "core/events/IWeakEvent.h"
#include "core/events/SeamSlot.h"

namespace Engine {
class SceneObject;
}

namespace CoreGame {

class V_Bounds;

class IMissclickExclusiveContainer {
 public:
  virtual ~IMissclickExclusiveContainer() = default;

  static IMissclickExclusiveContainer* Instance() { return Slot().Get(); }
  // A component is held weakly (gone once destroyed); nullptr uninstalls.
  template <class U>
  static void SetInstance(U* implementer) {
    Slot().Set(implementer);
  }
  static void SetInstance(std::nullptr_t) { Slot().Reset(); }

  virtual void AddExclusive(const V_Bounds& bounds, bool isIncludeChildren) = 0;
  virtual void AddExclusive(Engine::SceneObject& object, bool isIncludeChildren) = 0;
  virtual void RemoveExclusive(const V_Bounds& bounds, bool isIncludeChildren) = 0;
  virtual void RemoveExclusive(Engine::SceneObject& object, bool isIncludeChildren) = 0;
  virtual IWeakEventArgs0& OnMissclickEvent() = 0;

 private:
  static CoreGame::SeamSlot<IMissclickExclusiveContainer>& Slot() {
    static CoreGame::SeamSlot<IMissclickExclusiveContainer> slot;
    return slot;
  }
};

}  // namespace CoreGame
