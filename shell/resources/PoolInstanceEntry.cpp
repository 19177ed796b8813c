/*
 * Moves one pooled object between use and storage. Init collects the object's behaviours and
 * particle systems once, and later calls go through those lists without searching again.
 * PrepareToWork takes the object out, ReturnToStore ends a use and finishes through
 * PrepareToStore, and PrepareToDestroy must come before a deliberate destruction. References are
 * weak, so parts destroyed in the meantime are skipped.
 */
#include "shell/resources/PoolInstanceEntry.h"

#include <span>

#include "core/components/BaseUtils.h"
#include "engine/scene/CachedCast.h"

namespace CoreGameImpl {

PoolInstanceEntry::PoolInstanceEntry(Engine::SceneObject& go, Engine::SceneObject& parentOfStore)
    : storeParent(&parentOfStore) {
  Init(go);
}

PoolInstanceEntry::PoolInstanceEntry(Engine::SceneObject& go,
                                     Engine::Component* component,
                                     Engine::SceneObject& parentOfStore)
    : storeParent(&parentOfStore) {
  // Init does not touch the cached component; a null one makes TryGetInstanceComponent search the
  // object on first request.
  Init(go);
  cachedComponent = component;
}

namespace {

// The behaviours and particle systems of an object and its descendants,
// inactive ones included, each list in pre-order: one walk for both, a
// cast per component type, not per component.
void CollectPooled(const Engine::SceneObject& object,
                   std::vector<CoreGame::GameBehaviour*>& behaviours,
                   std::vector<Engine::ParticleSystem*>& particles) {
  if (!object.IsAlive())
    return;
  for (size_t i = 0; i < object.ComponentCount(); ++i) {
    Engine::Component& c = object.ComponentAt(i);
    if (!c.IsAlive())
      continue;
    if (auto* behaviour = Engine::CachedCast<CoreGame::GameBehaviour>(c))
      behaviours.push_back(behaviour);
    if (auto* particle = Engine::CachedCast<Engine::ParticleSystem>(c))
      particles.push_back(particle);
  }
  for (size_t i = 0; i < object.ChildCount(); ++i)
    CollectPooled(object.Child(i), behaviours, particles);
}

}  // namespace

void PoolInstanceEntry::Init(Engine::SceneObject& go) {
  entityInstance = &go;
  instanceId = go.InstanceId();
  // Read before any store call deactivates the object, since PrepareToWork restores this value: a
  // template saved inactive comes out inactive.
  wasActiveSelf = go.ActiveSelf();
  poolableComponent = &go.AddComponent<PoolInstanceBehaviour>();
  // Every pooled instance is walked once as it joins; the walk's lists are
  // kept between entries (the walk calls no hook).
  thread_local std::vector<CoreGame::GameBehaviour*> behaviours;
  thread_local std::vector<Engine::ParticleSystem*> particles;
  // The lists still hold the previous entry's pointers, so they are emptied while their capacity
  // stays.
  behaviours.clear();
  particles.clear();
  CollectPooled(go, behaviours, particles);
  childComponents.assign(behaviours.begin(), behaviours.end());
  // Room for every behaviour now means the push_back calls in PrepareToWork never reallocate.
  initializeScratch.reserve(behaviours.size());
  childParticles.assign(particles.begin(), particles.end());
}

void PoolInstanceEntry::PrepareToWork(Engine::SceneObject* parent) {
  Engine::SceneObject* go = entityInstance.Target();
  if (go == nullptr)
    return;
  if (PoolInstanceBehaviour* marker = poolableComponent.Target())
    marker->PrepareToSpawn();
  // Behaviours learn that they left the pool before activation and initialisation run on them.
  for (const auto& ref : childComponents)
    if (CoreGame::GameBehaviour* behaviour = ref.Target())
      behaviour->External_UpdateInPoolFlag(false);
  if (parent != nullptr)
    go->SetParent(parent, /*worldPositionStays=*/false);
  go->SetActive(wasActiveSelf);
  initializeScratch.clear();
  // Rebuilt on every use, because a behaviour collected at Init may have been destroyed since;
  // with three collected and one gone, two are initialised.
  for (const auto& ref : childComponents)
    if (CoreGame::GameBehaviour* behaviour = ref.Target())
      initializeScratch.push_back(behaviour);
  CoreGame::BaseUtils::TryInitialize(std::span<CoreGame::GameBehaviour* const>(initializeScratch));
  // Drops the raw pointers so none outlive this call; the capacity remains.
  initializeScratch.clear();
  for (const auto& ref : childParticles) {
    if (Engine::ParticleSystem* particles = ref.Target()) {
      particles->SetPlaybackTime(0.0f);
      particles->Play();
    }
  }
}

void PoolInstanceEntry::ReturnToStore() {
  Engine::SceneObject* go = entityInstance.Target();
  if (go == nullptr)
    return;
  // The despawn event fires first, while the object still has its working parent and its active
  // state.
  if (PoolInstanceBehaviour* marker = poolableComponent.Target())
    marker->PrepareToDespawn();
  if (Engine::SceneObject* store = storeParent.Target())
    go->SetParent(store, /*worldPositionStays=*/false);
  for (const auto& ref : childComponents)
    if (CoreGame::GameBehaviour* behaviour = ref.Target())
      behaviour->External_Despawn();
  // False because the object was already moved under the store above.
  PrepareToStore(false);
}

void PoolInstanceEntry::PrepareToStore(bool isChangeParent) {
  Engine::SceneObject* go = entityInstance.Target();
  if (go == nullptr)
    return;
  for (const auto& ref : childComponents)
    if (CoreGame::GameBehaviour* behaviour = ref.Target())
      behaviour->External_UpdateInPoolFlag(true);
  for (const auto& ref : childParticles) {
    if (Engine::ParticleSystem* particles = ref.Target()) {
      particles->SetPlaybackTime(0.0f);
      particles->Pause();
    }
  }
  // The store may be gone, in which case the object keeps its parent but is still deactivated
  // below.
  if (isChangeParent)
    if (Engine::SceneObject* store = storeParent.Target())
      go->SetParent(store, /*worldPositionStays=*/false);
  go->SetActive(false);
}

void PoolInstanceEntry::PrepareToDestroy() {
  // Without this flag the marker's OnDestroy throws when the object is destroyed.
  if (PoolInstanceBehaviour* marker = poolableComponent.Target())
    marker->MarkCorrectDestroyFlag();
}

}  // namespace CoreGameImpl
