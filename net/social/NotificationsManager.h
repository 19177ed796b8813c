#pragma once
// NotificationsManager: keeps the player's and the global notifications of
// the last successful fetch, hands every pushed notification of the
// player's own list to OnNewNotification and then to the listeners
// registered for its code (in registration order), and confirms
// notifications. Pushes never change the stored lists; global ones in a
// push are not looked at. A failed fetch or confirmation raises
// OnNotificationManagerError(code, message) and logs the message. A
// listener that throws ends the handling of that push (logged), never the
// frame. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "notifications/notifications.pb.h"

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakEvent.h"
#include "core/logging/ILog.h"

namespace KelvraLib {

class INotificationsService;

class INotificationsManager {
 public:
  using Listener = CoreGame::Callback<const notifications::Notification&>;

  virtual ~INotificationsManager() = default;
  virtual CoreGame::IWeakEventArgs0& OnNotificationListUpdated() = 0;
  virtual CoreGame::IWeakEventArgs2<int32_t, const std::string&>& OnNotificationManagerError() = 0;
  virtual CoreGame::IWeakEventArgs0& OnGlobalNotificationListUpdated() = 0;
  virtual CoreGame::IWeakEventArgs1<const notifications::Notification&>& OnNewNotification() = 0;
  virtual CoreGame::IWeakEventArgs0& OnNotificationsConfirmed() = 0;
  virtual CoreGame::IWeakEventArgs0& OnNotificationsSended() = 0;
  virtual const std::vector<notifications::Notification>& GlobalNotifications() const = 0;
  virtual const std::vector<notifications::Notification>& Notifications() const = 0;
  virtual void ConfirmNotification(const std::string& notificationID) = 0;
  virtual void RegisterNotificationListener(int32_t code, Listener notifyAction) = 0;
  virtual void UnregisterNotificationListener(int32_t code, const Listener& notifyAction) = 0;
  virtual void Init() = 0;
  virtual void Dispose() = 0;
};

}  // namespace KelvraLib

namespace KelvraLib::Impl {

class NotificationsManager final : public INotificationsManager {
 public:
  explicit NotificationsManager(INotificationsService* notificationsService);

  CoreGame::IWeakEventArgs0& OnNotificationListUpdated() override { return onListUpdated_; }
  CoreGame::IWeakEventArgs2<int32_t, const std::string&>& OnNotificationManagerError() override {
    return onError_;
  }
  CoreGame::IWeakEventArgs0& OnGlobalNotificationListUpdated() override {
    return onGlobalListUpdated_;
  }
  CoreGame::IWeakEventArgs1<const notifications::Notification&>& OnNewNotification() override {
    return onNewNotification_;
  }
  CoreGame::IWeakEventArgs0& OnNotificationsConfirmed() override { return onConfirmed_; }
  CoreGame::IWeakEventArgs0& OnNotificationsSended() override { return onSended_; }
  const std::vector<notifications::Notification>& GlobalNotifications() const override {
    return globalNotifications_;
  }
  const std::vector<notifications::Notification>& Notifications() const override {
    return notification_;
  }
  void ConfirmNotification(const std::string& notificationID) override;
  void RegisterNotificationListener(int32_t code, Listener notifyAction) override;
  void UnregisterNotificationListener(int32_t code, const Listener& notifyAction) override;
  void Init() override;
  void Dispose() override {}

  void GetNotifications();

 private:
  void OnPushed(const notifications::NotificationsResponse& pushed);
  void Fail(std::string_view text, int32_t code);

  std::unique_ptr<CoreGame::ILog> _log;
  INotificationsService* notificationsService_;
  std::map<int32_t, std::vector<std::shared_ptr<Listener>>> notificationListeners_;
  CoreGame::WeakEventArgs0 onListUpdated_;
  CoreGame::WeakEventArgs0 onGlobalListUpdated_;
  CoreGame::WeakEventArgs1<const notifications::Notification&> onNewNotification_;
  CoreGame::WeakEventArgs2<int32_t, const std::string&> onError_;
  CoreGame::WeakEventArgs0 onConfirmed_;
  CoreGame::WeakEventArgs0 onSended_;
  std::vector<notifications::Notification> globalNotifications_;
  std::vector<notifications::Notification> notification_;
  CoreGame::WeakCallbacksStorage subscriptions_;
  // Answers that arrive after the manager is gone find it expired.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace KelvraLib::Impl
