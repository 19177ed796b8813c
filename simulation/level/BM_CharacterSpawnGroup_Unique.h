#pragma once
// BM_CharacterSpawnGroup_Unique: a group of named characters (staff, story
// characters); its spawn data are added by whoever builds it. Main thread
// only.
#include "simulation/level/BM_CharacterSpawnGroupBase.h"

class BM_CharacterSpawnGroup_Unique final : public BM_CharacterSpawnGroupBase {
 public:
  using BM_CharacterSpawnGroupBase::BM_CharacterSpawnGroupBase;
};
