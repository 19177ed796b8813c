#pragma once
// BM_CharacterSpawnGroup_Event: the visitors of one running event. Its
// spawner type id is the event type id, which is also its visitors' user
// group. Its maximum follows the eating places of the first area serving
// that user group: their count plus a uniform random 1..3, drawn anew at
// each change. No area serving the event is an error (at construction).
// Main thread only.
#include <cstdint>
#include <string>

#include "simulation/level/BM_CharacterSpawnGroup_Generating.h"

class IBM_CharacterSpawnLevel;

class BM_CharacterSpawnGroup_Event final : public BM_CharacterSpawnGroup_Generating {
 public:
  BM_CharacterSpawnGroup_Event(std::string spawnerTypeId,
                               float spawnCooldown,
                               Engine::SceneObject* parentNode,
                               Engine::SceneObject* spawnPointNode,
                               FactoryFunc factoryFunc,
                               IBM_CharacterSpawnLevel& level);

  void UpdateMaxSpawnCount(int32_t eatingPlacesCount);
};
