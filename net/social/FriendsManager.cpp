/*
 * Turns the answers of four service clients into a cached friends list, a cached presence list and
 * an invites document, and announces changes through events. A reload has two steps: the list is
 * replaced first, then presence is requested for the users in it. Successful adds, removals and
 * invite code activations do not edit the cache but start such a reload, as pushed friend
 * notifications do. The online queries join both caches by user ID, since either can be newer than
 * the other.
 */
#include "net/social/FriendsManager.h"

#include "core/logging/LogManager.h"
#include "net/services/ServiceAbstract.h"
#include "net/social/FriendsService.h"
#include "net/social/InvitesService.h"
#include "net/social/NotificationsService.h"
#include "net/social/TopicsService.h"
#include "schemas/service_rules/InvitesProfileReading.h"
#include "schemas/service_rules/TopicsJoinEntry.h"

namespace KelvraLib::Impl {

FriendsManager::FriendsManager(IFriendsService* friendsService,
                               IInvitesService* invitesService,
                               INotificationsService* notificationsService,
                               ITopicsService* topics)
    : _log(CoreGame::LogManager::GetLogger("Kelvra.FriendsManager")),
      _friendsService(friendsService),
      _invitesService(invitesService),
      _notificationsService(notificationsService),
      _topics(topics) {}

void FriendsManager::Init() {
  // The answer may come after the manager is destroyed, so the callback holds a weak token and
  // checks it before touching this. alive_ is declared last in the class and so destroyed first,
  // which makes the token expire before the other members go. The other calls here use the same
  // pattern.
  std::weak_ptr<int> alive = alive_;
  _invitesService->GetProfile(
      [this, alive](int32_t code, const invites::GetProfileResponse* answer) {
        if (alive.expired())
          return;
        if (answer == nullptr) {
          Fail(ServiceType::Invites, "erorr while getting invites. code ", code);
          return;
        }
        auto data = ServiceRules::ReadInvitesProfile(*answer);
        if (!data) {
          Fail(ServiceType::Invites, "erorr while getting invites. code ",
               ServiceAbstract::MALFORMED_RESPONSE);
          return;
        }
        // Document and version are both stored before the event, so a listener that calls
        // Invites() already gets the new one. After a failure above, the previous document stays.
        _profile.PData = std::move(data->invites);
        _profile.Version = data->version;
        onGetInviteCode_.Invoke();
      });
  _notificationsService->OnNewNotifications().AddListener(
      subscriptions_, CoreGame::Callback<const notifications::NotificationsResponse&>(
                          this, [this](const notifications::NotificationsResponse& pushed) {
                            OnNotifications(pushed);
                          }));
}

void FriendsManager::OnNotifications(const notifications::NotificationsResponse& pushed) {
  for (const auto& notification : pushed.notifications()) {
    switch (notification.code()) {
      case notifications::NotificationsTypeFriendRequest:
      case notifications::NotificationsTypeFriendAccept:
      case notifications::NotificationsTypeFriendRemove:
        GetFriends();
        break;
      default:
        break;
    }
  }
}

void FriendsManager::GetFriends() {
  if (_getFriendsRunning)
    return;
  // Set before the call, so that an answer delivered inside FriendsList still finds the flag to
  // clear.
  _getFriendsRunning = true;
  std::weak_ptr<int> alive = alive_;
  _friendsService->FriendsList(
      true, [this, alive](int32_t code, const friends::FriendsListResponse* answer) {
        if (alive.expired())
          return;
        // Cleared before the failure check and the events, so a failed reload does not block the
        // next one and a listener may call GetFriends again.
        _getFriendsRunning = false;
        if (answer == nullptr) {
          Fail(ServiceType::Friends, "erorr while getting friends. code ", code);
          return;
        }
        _friends.assign(answer->friends().begin(), answer->friends().end());
        // Requested ahead of the list event; with an empty list OnFriendsPresence is therefore
        // raised before OnFriendListUpdated.
        GetFriendsPresence();
        onFriendListUpdated_.Invoke();
      });
}

void FriendsManager::GetFriendsPresence() {
  if (_friends.empty()) {
    onFriendsPresence_.Invoke();
    return;
  }
  std::vector<topics::GetPresencesRequest::Entry> users;
  users.reserve(_friends.size());
  for (const auto& friendEntry : _friends)
    users.emplace_back().set_userid(friendEntry.userid());
  std::weak_ptr<int> alive = alive_;
  _topics->GetPresences(
      users, [this, alive](int32_t code, const topics::GetPresencesResponse* answer) {
        if (alive.expired())
          return;
        if (answer == nullptr) {
          Fail(ServiceType::Topics, "erorr while getting presence status. code ", code);
          return;
        }
        _presence.assign(answer->presences().begin(), answer->presences().end());
        onFriendsPresence_.Invoke();
      });
}

void FriendsManager::FriendsAdd(const std::vector<std::string>& users) {
  std::weak_ptr<int> alive = alive_;
  _friendsService->FriendsAdd(
      users, [this, alive](int32_t code, const friends::FriendsAddResponse* answer) {
        if (alive.expired())
          return;
        if (answer == nullptr) {
          Fail(ServiceType::Friends, "erorr while adding friends. code ", code);
          return;
        }
        GetFriends();
      });
}

void FriendsManager::FriendsRemove(const std::vector<std::string>& users) {
  std::weak_ptr<int> alive = alive_;
  _friendsService->FriendsRemove(
      users, [this, alive](int32_t code, const friends::FriendsRemoveResponse* answer) {
        if (alive.expired())
          return;
        if (answer == nullptr) {
          Fail(ServiceType::Friends, "erorr while removing friends. code ", code);
          return;
        }
        GetFriends();
      });
}

void FriendsManager::FriendsAddByInviteCode(const std::string& inviteCode) {
  std::weak_ptr<int> alive = alive_;
  _friendsService->FriendsAddByInviteCodes(
      {inviteCode},
      [this, alive](int32_t code, const friends::FriendsAddByInviteCodesResponse* answer) {
        if (alive.expired())
          return;
        if (answer == nullptr) {
          Fail(ServiceType::Friends, "erorr while activating invite code. code ", code);
          return;
        }
        // Raised before the reload, so listeners still see the old list here; the new one is in
        // place when OnFriendListUpdated follows.
        onFriendsAddByInviteCodeDone_.Invoke();
        GetFriends();
      });
}

std::vector<friends::Friend> FriendsManager::FriendsOnline() const {
  std::vector<friends::Friend> online;
  for (const auto& friendEntry : _friends) {
    for (const auto& presence : _presence) {
      if (presence.userid() != friendEntry.userid())
        continue;
      if (ServiceRules::IsOnline(presence))
        online.push_back(friendEntry);
      // The first entry with this user ID decides. For a confirmed friend whose entries are
      // offline, then online, the search stops at the offline one and the friend is left out,
      // while GetFriendsOnlineCount gives 1.
      break;
    }
  }
  return online;
}

int FriendsManager::GetFriendsOnlineCount() const {
  std::vector<const friends::Friend*> confirmed;
  for (const auto& friendEntry : _friends)
    if (friendEntry.state() == friends::FriendStateFriend)
      confirmed.push_back(&friendEntry);
  int count = 0;
  for (const auto& presence : _presence) {
    if (!ServiceRules::IsOnline(presence))
      continue;
    for (const auto* friendEntry : confirmed) {
      if (friendEntry->userid() == presence.userid()) {
        ++count;
        // Stops at the first match so that one presence entry adds at most 1, even if the list
        // holds the same user twice.
        break;
      }
    }
  }
  return count;
}

void FriendsManager::Fail(ServiceType service, std::string_view text, int32_t code) {
  // The callers' texts end with a space, so code 601 yields a message ending in "code 601". The
  // string is local: a listener that keeps it must copy it.
  const std::string message = std::string(text) + std::to_string(code);
  onFriendsManagerError_.Invoke(service, code, message);
  _log->Error(message);
}

}  // namespace KelvraLib::Impl
