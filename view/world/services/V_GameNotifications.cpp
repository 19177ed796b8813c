/*
 * Ids enter the live list only while the storage accepts them, and marks wait in a separate vector
 * until the apply step writes them and filters the list against the updated storage.
 */
#include "view/world/services/V_GameNotifications.h"

#include <utility>

namespace Client::View::Notifications {

V_GameNotifications::V_GameNotifications(Storages::V_NotificationsStorage storageValue)
    : storage(std::move(storageValue)) {}

void V_GameNotifications::CheckAndSetNewNotification(std::string_view notificationTypeId) {
  if (!storage.IsAvailableForNotification(notificationTypeId))
    return;
  notifications.Add(std::string(notificationTypeId));
  hasNotifications.SetValue(true);
}

void V_GameNotifications::SetNotificationAsMarked(std::string_view notificationTypeId) {
  notificationsForMark.emplace_back(notificationTypeId);
  needApplyChanges.SetValue(true);
}

void V_GameNotifications::ApplyChanges() {
  if (!needApplyChanges.Value())
    return;
  storage.AddMarked(notificationsForMark);
  notificationsForMark.clear();
  // Runs after AddMarked because the filter asks the storage again; filtering first would test the
  // ids against the old marks.
  notifications.RemoveAll(
      [this](const std::string& id) { return !storage.IsAvailableForNotification(id); });
  hasNotifications.SetValue(notifications.Count() != 0);
  needApplyChanges.SetValue(false);
}

}  // namespace Client::View::Notifications
