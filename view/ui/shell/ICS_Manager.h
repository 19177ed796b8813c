#pragma once
// ICS_Manager: what the UI and the loading chain ask of the cutscene
// manager.
// - IsInputLimited_Ui: some active narrative stage limits the UI's input.
// - Prepare(): starts following the model's narrative stages, one load item
//   per stage; IsPrepareCompleted turns true once every item has prepared
//   its state machine (at once when there is none), and false again while a
//   stage added later prepares.
// The cutscene layer's manager sits in this slot (held weakly) from the
// moment it is added to the scene until it goes; the seam does not own it.
// With none installed there is no cutscene manager, which the main screen
// reads as "not free for a pop-up". Main thread only.
#include <cstddef>

#include "core/events/SeamSlot.h"
#include "core/properties/EventedProperty.h"
#include "engine/scene/LifeToken.h"

namespace CoreGame {

class ICS_Manager : public Engine::WeakReferenceable {
 public:
  static ICS_Manager* Instance() { return Slot().Get(); }
  // An implementer with a life token is held weakly; nullptr uninstalls.
  template <class U>
  static void SetInstance(U* implementer) {
    Slot().Set(implementer);
  }
  static void SetInstance(std::nullptr_t) { Slot().Reset(); }

  virtual IEventedProperty<ICS_Manager, bool>& IsInputLimited_Ui() = 0;
  virtual IEventedProperty<ICS_Manager, bool>& IsPrepareCompleted() = 0;
  virtual void Prepare() = 0;

 private:
  static SeamSlot<ICS_Manager>& Slot() {
    static SeamSlot<ICS_Manager> slot;
    return slot;
  }
};

}  // namespace CoreGame
