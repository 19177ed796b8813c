#pragma once
// BM_CharacterSpawnData_Story: a story character. It has no first goal of
// its own: cutscenes drive it once they have locked it. Main thread only.
#include "simulation/level/BM_CharacterSpawnData_Personilized.h"

class BM_CharacterSpawnData_Story final : public BM_CharacterSpawnData_Personilized {
 public:
  using BM_CharacterSpawnData_Personilized::BM_CharacterSpawnData_Personilized;
  ~BM_CharacterSpawnData_Story() override { Dispose(); }

 protected:
  void StartDefaultTask(eSpawnType) override {}
};
