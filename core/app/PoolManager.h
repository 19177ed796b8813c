#pragma once
// PoolManager: the object pools of the resource manager, as the core sees
// them.
//
// TryFreeEntity(obj): false when the object is not under pool control (the
// caller then destroys it itself); true for every pool-controlled object: an
// instance in use is taken out of the in-use set and handed back to its pool,
// ready for the next request of its resource; an object already free in its
// pool is left untouched. Never throws. The shell's pools derive from this
// class; this base controls no object. Main thread only.
namespace Engine {
class SceneObject;
}

namespace CoreGame {

class PoolManager {
 public:
  virtual ~PoolManager() = default;
  virtual bool TryFreeEntity(Engine::SceneObject& obj) {
    (void)obj;
    return false;
  }
};

}  // namespace CoreGame
