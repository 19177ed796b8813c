#pragma once
// V_EnvBaseEntity: the common base of placed-object views and of floor and
// wall structures. AnyGrid: whether any of the entity's own grids satisfies
// the predicate.
#include <functional>

#include "core/components/GameBehaviour.h"

class V_EnvGrid;

class V_EnvBaseEntity : public CoreGame::GameBehaviour {
 public:
  virtual bool AnyGrid(const std::function<bool(V_EnvGrid&)>& predicate) = 0;
};
