#pragma once
// IClientNotificationsManager: the local-notifications switch as the
// settings screen uses it. IsEnabled follows the service (true once the
// notifications package reports it is initialised); SetEnable does nothing
// when the state already matches and stores the switch otherwise. The
// service installs itself while it lives (SetInstance, held weakly); none
// installed reads as absent. Main thread only.
#include "core/events/SeamSlot.h"
#include "core/properties/EventedProperty.h"
#include "engine/scene/Object.h"

namespace CoreGame {

class IClientNotificationsManager {
 public:
  virtual ~IClientNotificationsManager() = default;

  static IClientNotificationsManager* Instance() { return Slot().Get(); }
  // A component is held weakly (gone once destroyed); nullptr uninstalls.
  template <class U>
  static void SetInstance(U* implementer) {
    Slot().Set(implementer);
  }
  static void SetInstance(std::nullptr_t) { Slot().Reset(); }

  virtual IEventedProperty<Engine::Object, bool>& IsEnabled() = 0;
  virtual void SetEnable(bool enable) = 0;

 private:
  static CoreGame::SeamSlot<IClientNotificationsManager>& Slot() {
    static CoreGame::SeamSlot<IClientNotificationsManager> slot;
    return slot;
  }
};

}  // namespace CoreGame
