#pragma once
// IMissclickExclusiveContainer: the touch layer's list of exclusive objects,
// as the attention mask uses it. While any object is exclusive, a touch that
// misses all of them is a miss-click (OnMissclickEvent). Adding a bounds
// marks the object of every bounds entry; isIncludeChildren marks the
// object's descendants too. Installed statically by the touch layer while it
// lives (SetInstance, not owned); none installed reads as destroyed.
// Main thread only.
#include "core/events/IWeakEvent.h"

namespace Engine {
class SceneObject;
}

namespace CoreGame {

class V_Bounds;

class IMissclickExclusiveContainer {
 public:
  virtual ~IMissclickExclusiveContainer() = default;

  static IMissclickExclusiveContainer* Instance() { return instance_; }
  static void SetInstance(IMissclickExclusiveContainer* container) { instance_ = container; }

  virtual void AddExclusive(const V_Bounds& bounds, bool isIncludeChildren) = 0;
  virtual void AddExclusive(Engine::SceneObject& object, bool isIncludeChildren) = 0;
  virtual void RemoveExclusive(const V_Bounds& bounds, bool isIncludeChildren) = 0;
  virtual void RemoveExclusive(Engine::SceneObject& object, bool isIncludeChildren) = 0;
  virtual IWeakEventArgs0& OnMissclickEvent() = 0;

 private:
  static inline IMissclickExclusiveContainer* instance_ = nullptr;
};

}  // namespace CoreGame
