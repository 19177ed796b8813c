/*
 * Stands between callers and the installed notification service, checking requests before
 * forwarding them. Queries, scheduling and cancelling fetch the service through Service(), which
 * restarts it on first use if the stored flag says it was asked for before. Initialize sets that
 * flag and bypasses Service(), which itself calls Initialize. Delivery times are milliseconds of
 * local time throughout, so "now" is computed by LocalNowMs to be comparable.
 */
#include "view/world/services/LocalNotificationsManager.h"

#include <cstdio>
#include <string>

#include "core/logging/LogManager.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "shell/storages/AppStorage.h"
#include "view/world/services/ILocalNotifications.h"

namespace KelvraLib::Impl {

namespace {

CoreGame::ILog& LocalNotificationsManagerLog() {
  static const auto log = CoreGame::LogManager::GetLogger("Kelvra.LocalNotificationsManager");
  return *log;
}

// The first use in a run starts the service again when an earlier run did.
CoreGame::ILocalNotifications* Service() {
  CoreGame::ILocalNotifications* service = CoreGame::ILocalNotifications::Instance();
  // Remembers which instance was handled, not merely that one was, so a service installed later in
  // place of another gets its own restart.
  static CoreGame::ILocalNotifications* started = nullptr;
  if (service != nullptr && service != started) {
    // Recorded before Initialize, so a listener of the initialised event that calls back into this
    // facade does not enter this branch again.
    started = service;
    if (LocalNotificationsManager::CanInitializeLocalNotification() && !service->IsInitialized())
      LocalNotificationsManager::Initialize();
  }
  return service;
}

// The value already includes the UTC offset, so sys_time serves only as a calendar carrier and no
// zone is applied: 90061000 gives "1970-01-02 01:01:01". Flooring keeps the time of day
// non-negative before 1970 too: -1 gives "1969-12-31 23:59:59".
std::string FormatLocal(int64_t localMs) {
  const auto tp = std::chrono::sys_time<std::chrono::seconds>(
      std::chrono::floor<std::chrono::seconds>(std::chrono::milliseconds(localMs)));
  const auto day = std::chrono::floor<std::chrono::days>(tp);
  const std::chrono::year_month_day ymd(day);
  const std::chrono::hh_mm_ss hms(tp - day);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                static_cast<int>(hms.seconds().count()));
  return text;
}

}  // namespace

int64_t LocalNotificationsManager::LocalNowMs() {
  // The offset is in minutes: 120 adds 7200000 ms.
  return Engine::Time::UtcNowMs() + int64_t{Engine::Device::UtcOffsetMinutes()} * 60000;
}

bool LocalNotificationsManager::IsInitialized() {
  // Even this query can start the service, since Service() does so on first use.
  CoreGame::ILocalNotifications* service = Service();
  return service != nullptr && service->IsInitialized();
}

CoreGame::IWeakEventArgs0* LocalNotificationsManager::OnInitialized() {
  CoreGame::ILocalNotifications* service = Service();
  return service != nullptr ? &service->InitializedEvent() : nullptr;
}

bool LocalNotificationsManager::CanInitializeLocalNotification() {
  return CoreGame::AppStorage::Get(cCanInitKey, false);
}

void LocalNotificationsManager::SetCanInitializeLocalNotification(bool can) {
  // Writes the stored flag alone; a service already running is not stopped by passing false.
  CoreGame::AppStorage::Add(cCanInitKey, can);
}

bool LocalNotificationsManager::Initialize() {
  CoreGame::ILocalNotifications* service = CoreGame::ILocalNotifications::Instance();
  // Leaves before the flag is stored, so asking without a service is not remembered.
  if (service == nullptr)
    return false;
  // Stored before the outcome is known, so a later run tries again even if the service is not
  // initialised by the time this call returns.
  SetCanInitializeLocalNotification(true);
  service->Initialize();
  return service->IsInitialized();
}

void LocalNotificationsManager::ScheduleNotification(std::chrono::milliseconds timeSpan,
                                                     int32_t notificationId,
                                                     std::string_view title,
                                                     std::string_view body,
                                                     std::string_view notificationProfile) {
  // The target method reads the clock again, so a zero or negative delay ends up refused as past.
  ScheduleNotificationAt(LocalNowMs() + timeSpan.count(), notificationId, title, body,
                         notificationProfile);
}

void LocalNotificationsManager::ScheduleNotificationAt(int64_t deliveryLocalMs,
                                                       int32_t notificationId,
                                                       std::string_view title,
                                                       std::string_view body,
                                                       std::string_view notificationProfile) {
  CoreGame::ILocalNotifications* service = Service();
  if (service == nullptr || !service->IsInitialized()) {
    LocalNotificationsManagerLog().Warn(
        "ScheduleNotification: the notification service is not initialised; nothing "
        "was scheduled.");
    return;
  }
  // A time equal to now counts as past.
  if (deliveryLocalMs <= LocalNowMs()) {
    LocalNotificationsManagerLog().ErrorFormat(
        "{0}: Notification-\"{1}\" deliveryTime \"{2}\" in the past. Not scheduled.",
        {"ScheduleNotification", std::string(title), FormatLocal(deliveryLocalMs)});
    return;
  }
  service->Schedule({notificationId, deliveryLocalMs, std::string(title), std::string(body),
                     std::string(notificationProfile)});
}

void LocalNotificationsManager::CancelNotification(int32_t notificationId) {
  // Unlike scheduling, cancelling does not require an initialised service, only an installed one.
  if (CoreGame::ILocalNotifications* service = Service())
    service->Cancel(notificationId);
}

void LocalNotificationsManager::CancelAllNotifications() {
  if (CoreGame::ILocalNotifications* service = Service())
    service->CancelAll();
}

}  // namespace KelvraLib::Impl
