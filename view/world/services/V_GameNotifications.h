#pragma once
// V_GameNotifications: the live "new" state of one badge storage: the item
// ids shown as new (in the order they became new; an id may be listed more
// than once, e.g. a chapter that became active and then completed), whether
// there is any, and the ids seen since the last apply. Marks are batched:
// ApplyChanges writes them to the storage (one save when a bit was new),
// then drops from the list every id that is no longer available.
// Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "core/properties/EventedList.h"
#include "core/properties/EventedProperty.h"
#include "core/properties/UpdatableObject.h"
#include "shell/storages/V_NotificationsStorage.h"

namespace Client::View::Notifications {

class V_GameNotifications {
 public:
  explicit V_GameNotifications(Storages::V_NotificationsStorage storage);
  V_GameNotifications(const V_GameNotifications&) = delete;
  V_GameNotifications& operator=(const V_GameNotifications&) = delete;

  CoreGame::IEventedList<CoreGame::UpdatableObject, std::string>& Notifications() {
    return notifications;
  }
  CoreGame::IEventedProperty<CoreGame::UpdatableObject, bool>& HasNotifications() {
    return hasNotifications;
  }
  CoreGame::IEventedProperty<CoreGame::UpdatableObject, bool>& NeedApplyChanges() {
    return needApplyChanges;
  }
  const Storages::V_NotificationsStorage& Storage() const { return storage; }

  void CheckAndSetNewNotification(std::string_view notificationTypeId);
  void SetNotificationAsMarked(std::string_view notificationTypeId);
  void ApplyChanges();

 private:
  CoreGame::EventedList<CoreGame::UpdatableObject, std::string> notifications{false};
  CoreGame::EventedProperty<CoreGame::UpdatableObject, bool> hasNotifications{false};
  CoreGame::EventedProperty<CoreGame::UpdatableObject, bool> needApplyChanges{false};
  Storages::V_NotificationsStorage storage;
  std::vector<std::string> notificationsForMark;
};

}  // namespace Client::View::Notifications
