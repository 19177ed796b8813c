/*
 * Keeps the number of spawn data in step with the maximum by adding or removing the difference.
 */
#include "simulation/level/BM_CharacterSpawnGroup_Generating.h"

#include <utility>

BM_CharacterSpawnGroup_Generating::BM_CharacterSpawnGroup_Generating(
    std::string typeId,
    float cooldown,
    Engine::SceneObject* parent,
    Engine::SceneObject* spawnPoint,
    FactoryFunc factory)
    : BM_CharacterSpawnGroupBase(std::move(typeId), cooldown, parent, spawnPoint),
      factoryFunc(std::move(factory)) {}

BM_CharacterSpawnGroup_Generating::~BM_CharacterSpawnGroup_Generating() {
  // Called here too, as the base destructor no longer reaches this override.
  Dispose();
}

void BM_CharacterSpawnGroup_Generating::UpdateMaxCount(int32_t maxCount) {
  if (IsRetired())
    return;  // an ended group gets no new places
  // From 3 to 5 the first loop adds two; from 5 to 3 the second removes two. Without a factory, as
  // after Dispose, nothing is added.
  const int32_t diff = maxCount - MaxCount;
  MaxCount = maxCount;
  for (int32_t i = 0; i < diff && factoryFunc; ++i)
    AddSpawnData(factoryFunc(ParentNode(), SpawnerTypeId()));
  for (int32_t i = 0; i < -diff; ++i)
    RemoveExtraSpawnData();
}

void BM_CharacterSpawnGroup_Generating::Dispose() {
  BM_CharacterSpawnGroupBase::Dispose();
  factoryFunc = nullptr;
}
