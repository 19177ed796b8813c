#pragma once
// Something the game cycle ticks once per frame. The cycle passes no frame
// time: whoever needs it reads the engine clock.
#include "core/cycle/IGameCycleUniqueObject.h"

namespace CoreGame {

class IGameCycleUpdatable : public virtual IGameCycleUniqueObject {
 public:
  virtual void ExternalUpdate() = 0;
};

}  // namespace CoreGame
