#pragma once
// An owner of changeable items: the flush fires its own deferred change event
// once per pass, before the events of its changed items.
#include "core/cycle/IGameCycleUniqueObject.h"

namespace CoreGame {

class IGameCycleChangedObject : public virtual IGameCycleUniqueObject {
 public:
  virtual void EmitChangeEvent() = 0;
};

}  // namespace CoreGame
