#pragma once
// NotificationsService: the client of the notifications service: the
// device's push token, the player's notifications and their confirmation,
// one callback slot per call. Pushed events of type 2 carry a
// NotificationsResponse and become OnNewNotifications; a payload that does
// not parse is logged and dropped. The push token is a credential and is
// never logged. Main thread only.
#include <string>

#include "notifications/notifications.pb.h"

#include "core/events/WeakEvent.h"
#include "net/services/SlottedService.h"

namespace KelvraLib {

class INotificationsService {
 public:
  template <class T>
  using Handler = Impl::ServiceAbstract::Handler<T>;

  virtual ~INotificationsService() = default;
  virtual CoreGame::IWeakEventArgs1<const notifications::NotificationsResponse&>&
  OnNewNotifications() = 0;
  // `pushType` is not sent: the back end tells the kinds apart itself.
  virtual void SetPushToken(const std::string& deviceToken,
                            notifications::NotificationsType pushType,
                            Handler<notifications::SetPushTokenResponse> callback) = 0;
  virtual void GetNotifications(Handler<notifications::NotificationsResponse> callback) = 0;
  virtual void ConfirmNotification(
      const std::string& notificationID,
      Handler<notifications::ConfirmNotificationResponse> callback) = 0;
};

}  // namespace KelvraLib

namespace KelvraLib::Impl {

class NotificationsService final : public SlottedService, public INotificationsService {
 public:
  template <class T>
  using Handler = ServiceAbstract::Handler<T>;

  static constexpr std::string_view SetPushTokenMethod = "/notifications/SetPushToken";
  static constexpr std::string_view GetNotificationsMethod = "/notifications/GetNotifications";
  static constexpr std::string_view NotificationsConfirmMethod =
      "/notifications/ConfirmNotifications";

  NotificationsService(Core::Networks::IWebSocket* socket,
                       RequestsWorker* requests,
                       ISession* sessionService,
                       int32_t serviceGroupIndex);

  CoreGame::IWeakEventArgs1<const notifications::NotificationsResponse&>& OnNewNotifications()
      override {
    return onNewNotifications_;
  }
  void SetPushToken(const std::string& deviceToken,
                    notifications::NotificationsType pushType,
                    Handler<notifications::SetPushTokenResponse> callback) override;
  void GetNotifications(Handler<notifications::NotificationsResponse> callback) override;
  void ConfirmNotification(const std::string& notificationID,
                           Handler<notifications::ConfirmNotificationResponse> callback) override;

  void Notify(IRequest& request) override;
  void Notify(const events::Event& serverEvent) override;

 private:
  CoreGame::WeakEventArgs1<const notifications::NotificationsResponse&> onNewNotifications_;
  Handler<notifications::SetPushTokenResponse> setPushToken_;
  Handler<notifications::NotificationsResponse> getNotifications_;
  Handler<notifications::ConfirmNotificationResponse> confirm_;
};

}  // namespace KelvraLib::Impl
