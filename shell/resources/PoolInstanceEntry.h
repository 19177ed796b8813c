#pragma once
// PoolInstanceEntry: one pooled object with what its pool needs of it: the
// marker component, the requested component, its game behaviours and
// particle systems (children and inactive ones included, collected once),
// and its own active flag when it joined (the template's).
//
// PrepareToWork(parent): marker in use; behaviours told they left the pool;
// under `parent` keeping its local placement (no parent: stays put); active
// as the template is; behaviours initialised again (three passes);
// particles restarted (time 0, play).
// ReturnToStore(): despawn event on the marker; under the resource manager's
// object; behaviours despawned; PrepareToStore(false).
// PrepareToStore(isChangeParent): behaviours told they are in the pool;
// particles at time 0 and paused; under the resource manager's object when
// asked; deactivated.
// The pool owns its entries; none of these calls allocate once the entry
// exists. Main thread only.
#include <vector>

#include "core/components/GameBehaviour.h"
#include "core/events/WeakRef.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "shell/resources/PoolInstanceBehaviour.h"

namespace CoreGameImpl {

class PoolRangeEntry;

class PoolInstanceEntry {
 public:
  PoolInstanceEntry(Engine::SceneObject& go, Engine::SceneObject& storeParent);
  PoolInstanceEntry(Engine::SceneObject& go,
                    Engine::Component* component,
                    Engine::SceneObject& storeParent);

  // Null once the object was destroyed.
  Engine::SceneObject* EntityInstance() const { return entityInstance.Target(); }
  bool IsPresent() const { return entityInstance.IsAlive(); }
  int64_t InstanceId() const { return instanceId; }
  PoolInstanceBehaviour* Poolable() const { return poolableComponent.Target(); }
  const std::vector<CoreGame::WeakRef<CoreGame::GameBehaviour>>& ChildComponents() const {
    return childComponents;
  }
  const std::vector<CoreGame::WeakRef<Engine::ParticleSystem>>& ChildParticles() const {
    return childParticles;
  }

  void PrepareToWork(Engine::SceneObject* parent);
  void ReturnToStore();
  void PrepareToStore(bool isChangeParent);
  void PrepareToDestroy();

  template <class T>
  T* TryGetInstanceComponent() {
    if (Engine::Component* cached = cachedComponent.Target())
      if (auto* typed = dynamic_cast<T*>(cached))
        return typed;
    Engine::SceneObject* go = entityInstance.Target();
    T* found = go != nullptr ? go->GetComponent<T>() : nullptr;
    cachedComponent = found;
    return found;
  }

  // Bookkeeping of the pools: in use, and the pool it belongs to.
  bool inWork = false;
  PoolRangeEntry* pool = nullptr;

 private:
  void Init(Engine::SceneObject& go);

  CoreGame::WeakRef<Engine::SceneObject> entityInstance;
  CoreGame::WeakRef<PoolInstanceBehaviour> poolableComponent;
  CoreGame::WeakRef<Engine::Component> cachedComponent;
  std::vector<CoreGame::WeakRef<CoreGame::GameBehaviour>> childComponents;
  std::vector<CoreGame::WeakRef<Engine::ParticleSystem>> childParticles;
  // The live behaviours handed to the initialiser (kept to reuse its room).
  std::vector<CoreGame::GameBehaviour*> initializeScratch;
  bool wasActiveSelf = true;
  int64_t instanceId = 0;
  CoreGame::WeakRef<Engine::SceneObject> storeParent;
};

}  // namespace CoreGameImpl
