/*
 * Takes in two kinds of traffic through the two Notify overloads. Answers to its own calls go to
 * the callback slots bound in the constructor; pushed events are parsed and raised as
 * OnNewNotifications, which NotificationsManager listens to. The push path uses no slot, so it
 * does not depend on whether a fetch is pending.
 */
#include "net/social/NotificationsService.h"

#include "net/appservices/IAppData.h"
#include "net/appservices/IAppSinglePoint.h"
#include "net/appservices/NetApp.h"

namespace KelvraLib::Impl {

NotificationsService::NotificationsService(Core::Networks::IWebSocket* socket_,
                                           RequestsWorker* requests_,
                                           ISession* sessionService,
                                           int32_t serviceGroupIndex)
    : SlottedService(socket_,
                     requests_,
                     sessionService,
                     serviceGroupIndex,
                     "Kelvra.NotificationsService") {
  // Each constant must be paired here with the same slot that its Call below uses.
  Answer<notifications::SetPushTokenResponse>(SetPushTokenMethod, setPushToken_);
  Answer<notifications::NotificationsResponse>(GetNotificationsMethod, getNotifications_);
  Answer<notifications::ConfirmNotificationResponse>(NotificationsConfirmMethod, confirm_);
}

void NotificationsService::SetPushToken(const std::string& deviceToken,
                                        notifications::NotificationsType,
                                        Handler<notifications::SetPushTokenResponse> callback) {
  notifications::SetPushTokenRequest request;
  request.set_pushtoken(deviceToken);
  // The device id is read from the app data at each call, so the caller supplies just the token.
  request.set_deviceid(NetApp::SinglePoint().AppData().DeviceId());
  Call(SetPushTokenMethod, "set push token is already running", setPushToken_, request,
       std::move(callback));
}

void NotificationsService::GetNotifications(
    Handler<notifications::NotificationsResponse> callback) {
  notifications::GetNotificationsRequest request;
  Call(GetNotificationsMethod, "get notifications by user id is already running", getNotifications_,
       request, std::move(callback));
}

void NotificationsService::ConfirmNotification(
    const std::string& notificationID,
    Handler<notifications::ConfirmNotificationResponse> callback) {
  notifications::ConfirmNotificationRequest request;
  // Carries a single id, and the confirmation has one slot: to confirm several notifications, wait
  // for each answer before the next call.
  request.set_notificationid(notificationID);
  Call(NotificationsConfirmMethod, "notifications confirm is already running", confirm_, request,
       std::move(callback));
}

void NotificationsService::Notify(IRequest& request) {
  ServiceAbstract::Notify(request);
  if (!Complete(request))
    _log->WarnFormat("unknown notifications method {0}", {request.Method()});
}

void NotificationsService::Notify(const events::Event& serverEvent) {
  // The type is checked before parsing because protobuf often accepts the bytes of a different
  // message without an error, so a successful parse would not prove the kind of event.
  if (serverEvent.type() != events::ETNotifications) {
    _log->WarnFormat("unsupported event type {0}", {static_cast<int64_t>(serverEvent.type())});
    return;
  }
  notifications::NotificationsResponse pushed;
  if (!pushed.ParseFromString(serverEvent.payload())) {
    _log->Warn("pushed notifications do not parse");
    return;
  }
  // The parsed message lives on this stack frame; a listener must copy whatever it wants to keep.
  onNewNotifications_.Invoke(pushed);
}

}  // namespace KelvraLib::Impl
