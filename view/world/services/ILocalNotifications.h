#pragma once
// ILocalNotifications: the device's local-notification service (what the
// phone shows while the game is closed). Times are the device's local time
// in milliseconds since 1970-01-01 00:00 local.
//
// Initialize asks the service to start (received notifications left to the
// system, ids always given by the caller) and raises InitializedEvent when
// it has, also when it was started before. Schedule under an id already
// scheduled replaces it; Cancel of an id not scheduled does nothing.
// Scheduled() lists what is waiting (null when the service keeps no list).
// The running client installs its service (SetInstance, non-owning) and
// removes it when it goes; the lobby initialises it through this seam too.
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "core/events/IWeakEvent.h"

namespace CoreGame {

struct LocalNotification {
  int32_t id = 0;
  int64_t deliveryLocalMs = 0;
  std::string title;
  std::string body;
  std::string profile;
};

class ILocalNotifications {
 public:
  virtual ~ILocalNotifications() = default;

  static ILocalNotifications* Instance() { return instance_; }
  static void SetInstance(ILocalNotifications* service) { instance_ = service; }

  virtual bool IsInitialized() const = 0;
  virtual void Initialize() = 0;
  virtual IWeakEventArgs0& InitializedEvent() = 0;
  virtual void Schedule(const LocalNotification& notification) = 0;
  virtual void Cancel(int32_t id) = 0;
  virtual void CancelAll() = 0;
  virtual const std::vector<LocalNotification>* Scheduled() const = 0;

 private:
  static inline ILocalNotifications* instance_ = nullptr;
};

}  // namespace CoreGame
