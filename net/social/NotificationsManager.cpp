/*
 * Works along two separate paths. A fetch or a confirmation goes out through the service and ends
 * in its callback, which raises an event or calls Fail. A push comes in through the subscription
 * made by Init, so none reaches OnPushed before that, and it is handed on without touching the
 * stored lists.
 */
#include "net/social/NotificationsManager.h"

#include <exception>

#include "core/logging/LogManager.h"
#include "net/social/NotificationsService.h"

namespace KelvraLib::Impl {

NotificationsManager::NotificationsManager(INotificationsService* notificationsService)
    : _log(CoreGame::LogManager::GetLogger("Kelvra.NotificationsManager")),
      notificationsService_(notificationsService) {}

void NotificationsManager::Init() {
  notificationsService_->OnNewNotifications().AddListener(
      subscriptions_,
      CoreGame::Callback<const notifications::NotificationsResponse&>(
          this, [this](const notifications::NotificationsResponse& pushed) { OnPushed(pushed); }));
}

void NotificationsManager::OnPushed(const notifications::NotificationsResponse& pushed) {
  // The try encloses the whole loop: if a listener throws on the first of three notifications, the
  // other two are not handed out.
  try {
    for (const auto& notification : pushed.notifications()) {
      onNewNotification_.Invoke(notification);
      // Looked up after the general event, so a handler of that event can still register a
      // listener for this very notification.
      auto it = notificationListeners_.find(notification.code());
      if (it == notificationListeners_.end())
        continue;
      // A listener may register or unregister while the others run.
      const std::vector<std::shared_ptr<Listener>> listeners = it->second;
      // The copy shares ownership: a listener removed by an earlier one still runs this once, and
      // one added now waits for the next notification with its code.
      for (const auto& listener : listeners)
        (*listener)(notification);
    }
  } catch (const std::exception& e) {
    _log->Error("notification listener failed", e);
  }
}

void NotificationsManager::GetNotifications() {
  std::weak_ptr<int> alive = alive_;
  notificationsService_->GetNotifications(
      [this, alive](int32_t code, const notifications::NotificationsResponse* answer) {
        if (alive.expired())
          return;
        // Any null answer is an error here, whatever its code, and both lists keep their contents.
        if (answer == nullptr) {
          Fail("erorr while getting notifications. code ", code);
          return;
        }
        // Both lists are replaced before either event, so a handler of one never sees the other
        // list out of date.
        globalNotifications_.assign(answer->globalnotifications().begin(),
                                    answer->globalnotifications().end());
        notification_.assign(answer->notifications().begin(), answer->notifications().end());
        onGlobalListUpdated_.Invoke();
        onListUpdated_.Invoke();
      });
}

void NotificationsManager::ConfirmNotification(const std::string& notificationID) {
  std::weak_ptr<int> alive = alive_;
  notificationsService_->ConfirmNotification(
      notificationID,
      [this, alive](int32_t code, const notifications::ConfirmNotificationResponse* answer) {
        if (alive.expired())
          return;
        if (answer == nullptr) {
          Fail("failed to confirm notification. code ", code);
          return;
        }
        // The lists are not edited: a confirmed notification stays in Notifications() until a
        // later fetch replaces them.
        onConfirmed_.Invoke();
      });
}

void NotificationsManager::RegisterNotificationListener(int32_t code, Listener notifyAction) {
  // There is no check for duplicates: a listener registered twice runs twice and has to be
  // unregistered twice.
  notificationListeners_[code].push_back(std::make_shared<Listener>(std::move(notifyAction)));
}

void NotificationsManager::UnregisterNotificationListener(int32_t code,
                                                          const Listener& notifyAction) {
  auto it = notificationListeners_.find(code);
  if (it == notificationListeners_.end())
    return;
  auto& listeners = it->second;
  for (auto at = listeners.rbegin(); at != listeners.rend(); ++at) {
    if ((*at)->IsSame(notifyAction)) {
      // Searching from the back removes the latest match. A reverse iterator's base() lies one
      // past its element: for a match at index 2, at.base() is index 3 and next(at).base() is
      // index 2. The erase invalidates the iterators, so the loop must stop here.
      listeners.erase(std::next(at).base());
      break;
    }
  }
  if (listeners.empty())
    notificationListeners_.erase(it);
}

// The code is appended directly, so the text must end with a space: code 7 gives "failed to
// confirm notification. code 7". The message is a local, and a handler that keeps it needs a copy.
void NotificationsManager::Fail(std::string_view text, int32_t code) {
  const std::string message = std::string(text) + std::to_string(code);
  onError_.Invoke(code, message);
  _log->Error(message);
}

}  // namespace KelvraLib::Impl
