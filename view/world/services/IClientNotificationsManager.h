#pragma once
// IClientNotificationsManager: the local-notifications switch as the
// settings screen uses it. IsEnabled follows the service (true once the
// notifications package reports it is initialised); SetEnable does nothing
// when the state already matches and stores the switch otherwise. The
// service installs itself statically while it lives (SetInstance, not
// owned); none installed reads as absent. Main thread only.
#include "core/properties/EventedProperty.h"
#include "engine/scene/Object.h"

namespace CoreGame {

class IClientNotificationsManager {
 public:
  virtual ~IClientNotificationsManager() = default;

  static IClientNotificationsManager* Instance() { return instance_; }
  static void SetInstance(IClientNotificationsManager* manager) { instance_ = manager; }

  virtual IEventedProperty<Engine::Object, bool>& IsEnabled() = 0;
  virtual void SetEnable(bool enable) = 0;

 private:
  static inline IClientNotificationsManager* instance_ = nullptr;
};

}  // namespace CoreGame
