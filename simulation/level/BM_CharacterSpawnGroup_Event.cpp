/*
 * Turns eating-place counts into the group's maximum. The constructor subscribes to changes and
 * applies the current count through the same method, so the first spawn data are made during
 * construction.
 */
#include "simulation/level/BM_CharacterSpawnGroup_Event.h"

#include <utility>

#include "engine/platform/Random.h"
#include "simulation/level/IBM_CharacterSpawnLevel.h"

BM_CharacterSpawnGroup_Event::BM_CharacterSpawnGroup_Event(std::string typeId,
                                                           float cooldown,
                                                           Engine::SceneObject* parent,
                                                           Engine::SceneObject* spawnPoint,
                                                           FactoryFunc factory,
                                                           IBM_CharacterSpawnLevel& level)
    : BM_CharacterSpawnGroup_Generating(std::move(typeId),
                                        cooldown,
                                        parent,
                                        spawnPoint,
                                        std::move(factory)) {
  // SpawnerTypeId() is read because typeId has been moved from by now.
  const int32_t eatingPlaces = level.WatchEatingPlaces(
      SpawnerTypeId(), WeakCallbacks(), [this](int32_t count) { UpdateMaxSpawnCount(count); });
  UpdateMaxSpawnCount(eatingPlaces);
}

void BM_CharacterSpawnGroup_Event::UpdateMaxSpawnCount(int32_t eatingPlacesCount) {
  // Checked before the draw, so a retired group takes no number from the shared random source.
  if (IsRetired())
    return;
  // Six places give a maximum of 7, 8 or 9.
  UpdateMaxCount(eatingPlacesCount + Engine::Random::Source().Range(1, 4));
}
