#pragma once
// PoolInstanceBehaviour: the marker a pool puts on each of its objects.
// IsActive: the object is in use. OnDespawnEvent fires when it goes back to
// its pool (components of the instance tidy up there). Destroying a pooled
// object other than through the pool's correct-destroy path (the flag is
// set by the pool manager before shutdown, and on application quit) raises
// "Poolable object '{0}' was destroyed incorrect." from the destroy hook;
// the destruction itself goes on. Main thread only.
#include "core/events/WeakEvent.h"
#include "engine/scene/Component.h"

namespace CoreGameImpl {

class PoolInstanceBehaviour : public Engine::Component {
 public:
  bool IsActive() const { return isActive; }
  CoreGame::IWeakEventArgs0& OnDespawnEvent() { return onDespawnEvent; }
  bool IsCorrectDestroying() const { return isCorrectDestroying; }

  void PrepareToSpawn() { isActive = true; }
  void PrepareToDespawn();
  void MarkCorrectDestroyFlag() { isCorrectDestroying = true; }

 protected:
  void OnApplicationQuit() override { isCorrectDestroying = true; }
  void OnDestroy() override;

 private:
  bool isCorrectDestroying = false;
  bool isActive = false;
  CoreGame::WeakEventArgs0 onDespawnEvent;
};

}  // namespace CoreGameImpl
