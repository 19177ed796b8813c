#pragma once
// BM_CharacterSpawnGroup_Generating: a group of generated visitors whose
// spawn data follow its maximum count: raising it by n makes n new spawn
// data through the factory (parent node, user group = the spawner type id);
// lowering it by n removes n (blocked first, then available, then spawned,
// which are sent away and stay owned until they have left). Main thread
// only.
#include <cstdint>
#include <functional>
#include <string>

#include "simulation/level/BM_CharacterSpawnGroupBase.h"

class BM_CharacterSpawnGroup_Generating : public BM_CharacterSpawnGroupBase {
 public:
  using FactoryFunc =
      std::function<SpawnDataPtr(Engine::SceneObject* parentNode, const std::string& userGroup)>;

  BM_CharacterSpawnGroup_Generating(std::string spawnerTypeId,
                                    float spawnCooldown,
                                    Engine::SceneObject* parentNode,
                                    Engine::SceneObject* spawnPointNode,
                                    FactoryFunc factoryFunc);
  ~BM_CharacterSpawnGroup_Generating() override;

  void UpdateMaxCount(int32_t maxCount) override;
  void Dispose() override;

 private:
  FactoryFunc factoryFunc;
};
