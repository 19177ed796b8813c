#pragma once
// IV_PlacedObject: what the simulation asks of a placed object's view (the
// furniture an interaction object or an obstacle belongs to): to hear of its
// real moves, and to know the interaction object it carries. The view raises
// PlacedObjectMovedEvent after the object was moved or turned on its grid,
// and again when an object it carries moved with it; it hides the
// interaction object's use points while the object is edited. Simulation
// components name the view in an editor field of type Engine::Component and
// reach the seam through From. Main thread only.
#include "core/events/IWeakEvent.h"

class BM_InteractionObject;

namespace Engine {
class Component;
}

class IV_PlacedObject {
 public:
  virtual ~IV_PlacedObject() = default;
  virtual CoreGame::IWeakEvent<>& PlacedObjectMovedEvent() = 0;
  // Told by the interaction object when it is prepared.
  virtual void SetInteractionObject(BM_InteractionObject& interactionObject) {
    (void)interactionObject;
  }

  // The seam of a component; null when there is none or it does not
  // implement it.
  static IV_PlacedObject* From(Engine::Component* component);
};
