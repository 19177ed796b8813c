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
  Init(go);
  cachedComponent = component;
}

void PoolInstanceEntry::Init(Engine::SceneObject& go) {
  entityInstance = &go;
  instanceId = go.InstanceId();
  wasActiveSelf = go.ActiveSelf();
  poolableComponent = &go.AddComponent<PoolInstanceBehaviour>();
  std::vector<CoreGame::GameBehaviour*> behaviours;
  // Every pooled instance is walked once as it joins: a cast per component
  // type, not per component.
  Engine::CachedComponentsInChildren(go, behaviours, /*includeInactive=*/true);
  childComponents.assign(behaviours.begin(), behaviours.end());
  initializeScratch.reserve(behaviours.size());
  std::vector<Engine::ParticleSystem*> particles;
  Engine::CachedComponentsInChildren(go, particles, /*includeInactive=*/true);
  childParticles.assign(particles.begin(), particles.end());
}

void PoolInstanceEntry::PrepareToWork(Engine::SceneObject* parent) {
  Engine::SceneObject* go = entityInstance.Target();
  if (go == nullptr)
    return;
  if (PoolInstanceBehaviour* marker = poolableComponent.Target())
    marker->PrepareToSpawn();
  for (const auto& ref : childComponents)
    if (CoreGame::GameBehaviour* behaviour = ref.Target())
      behaviour->External_UpdateInPoolFlag(false);
  if (parent != nullptr)
    go->SetParent(parent, /*worldPositionStays=*/false);
  go->SetActive(wasActiveSelf);
  initializeScratch.clear();
  for (const auto& ref : childComponents)
    if (CoreGame::GameBehaviour* behaviour = ref.Target())
      initializeScratch.push_back(behaviour);
  CoreGame::BaseUtils::TryInitialize(std::span<CoreGame::GameBehaviour* const>(initializeScratch));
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
  if (PoolInstanceBehaviour* marker = poolableComponent.Target())
    marker->PrepareToDespawn();
  if (Engine::SceneObject* store = storeParent.Target())
    go->SetParent(store, /*worldPositionStays=*/false);
  for (const auto& ref : childComponents)
    if (CoreGame::GameBehaviour* behaviour = ref.Target())
      behaviour->External_Despawn();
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
  if (isChangeParent)
    if (Engine::SceneObject* store = storeParent.Target())
      go->SetParent(store, /*worldPositionStays=*/false);
  go->SetActive(false);
}

void PoolInstanceEntry::PrepareToDestroy() {
  if (PoolInstanceBehaviour* marker = poolableComponent.Target())
    marker->MarkCorrectDestroyFlag();
}

}  // namespace CoreGameImpl
