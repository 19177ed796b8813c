#pragma once
// BM_CharacterSpawnData_Stuff: a member of staff (the cook, the waiter).
// Its first task: the first area serving "Common" lets it come in; the cook
// and the waiter then step to the active scene object tagged
// "Cook_SpawnPoint" / "Waiter_SpawnPoint" (their own height kept, facing the
// point's forward direction on the floor). Other type ids stay where they
// spawned. A cook or waiter point that no active object carries is logged as
// a content error naming the tag; the character stays where it spawned.
// Main thread only.
#include "simulation/level/BM_CharacterSpawnData_Personilized.h"

class BM_CharacterSpawnData_Stuff final : public BM_CharacterSpawnData_Personilized {
 public:
  using BM_CharacterSpawnData_Personilized::BM_CharacterSpawnData_Personilized;
  ~BM_CharacterSpawnData_Stuff() override { Dispose(); }

 protected:
  void StartDefaultTask(eSpawnType spawnType) override;
};
