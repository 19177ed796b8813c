#pragma once
// LocalNotificationsManager: the static facade over the device's
// notification service (ILocalNotifications::Instance()).
//
// - Initialize asks the service to start and remembers in "LNotifCanInit"
//   that it was asked, so the facade's first use in a later run starts it
//   again; it answers whether the service is initialised.
// - ScheduleNotification by delay (from the current local time) or by
//   delivery time (local): without an initialised service it logs a warning
//   and schedules nothing; a time not after now is logged as an error
//   ("ScheduleNotification: Notification-\"<title>\" deliveryTime
//   \"<time>\" in the past. Not scheduled.") and not scheduled.
// - Cancel one or all is forwarded.
// Without an installed service every operation does nothing (and answers
// false). Logger "Kelvra.LocalNotificationsManager". Main thread only.
#include <chrono>
#include <cstdint>
#include <string_view>

#include "core/events/IWeakEvent.h"

namespace KelvraLib::Impl {

class LocalNotificationsManager {
 public:
  static constexpr std::string_view cCanInitKey = "LNotifCanInit";

  static bool IsInitialized();
  // The service's initialised event; null without a service.
  static CoreGame::IWeakEventArgs0* OnInitialized();
  static bool CanInitializeLocalNotification();
  static void SetCanInitializeLocalNotification(bool can);
  static bool Initialize();
  static void ScheduleNotification(std::chrono::milliseconds timeSpan,
                                   int32_t notificationId,
                                   std::string_view title,
                                   std::string_view body,
                                   std::string_view notificationProfile);
  static void ScheduleNotificationAt(int64_t deliveryLocalMs,
                                     int32_t notificationId,
                                     std::string_view title,
                                     std::string_view body,
                                     std::string_view notificationProfile);
  static void CancelNotification(int32_t notificationId);
  static void CancelAllNotifications();

  // The device's local time now, in ms since 1970-01-01 00:00 local.
  static int64_t LocalNowMs();
};

}  // namespace KelvraLib::Impl
