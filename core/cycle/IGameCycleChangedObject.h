#pragma once
// An owner of changeable items: the flush fires its own deferred change event
// once per pass, before the events of its changed items.
#include <cstdint>

#include "core/cycle/IGameCycleUniqueObject.h"

namespace CoreGame {

class IGameCycleChangedObject : public virtual IGameCycleUniqueObject {
 public:
  virtual void EmitChangeEvent() = 0;

  // Asked by an item of this owner whose change nobody hears before it
  // leaves that change out of the flush. True when nobody hears the owner
  // either; the owner then answers for listeners that join it before the
  // pass the change would have had (one that started after
  // `unheardUntilPass - 1`). Owners that do not take part say false, and
  // their items queue as always.
  virtual bool TakeUnheardChange(uint64_t unheardUntilPass) {
    (void)unheardUntilPass;
    return false;
  }
  // True while a listener that joined late holds the owner's unheard
  // changes open: they settle when the owner's event of that pass is over.
  virtual bool HoldsUnheardChanges() const { return false; }
};

}  // namespace CoreGame
