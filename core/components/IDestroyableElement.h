#pragma once
// An element whose end can be watched: DestroyEvent fires with the element
// when it ends (a game component: when it is cleared before despawn or
// destruction).
#include "core/events/IWeakEvent.h"

namespace CoreGame {

class IDestroyableElement {
 public:
  virtual ~IDestroyableElement() = default;
  virtual IWeakEventArgs1<IDestroyableElement*>& DestroyEvent() = 0;
};

}  // namespace CoreGame
