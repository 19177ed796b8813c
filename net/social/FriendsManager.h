#pragma once
// FriendsManager: the player's friends list and their presence, on top of
// the friends, invites, notifications and topics clients. Init loads the
// invites document and follows pushed notifications: a friend request,
// accept or removal (codes 2, 3, 8) reloads the list. GetFriends reloads
// the list (one reload at a time), then the friends' presence; an empty
// list makes no presence call and keeps the last presence. Every failed
// call, a refused one (RUNNING) included, raises OnFriendsManagerError
// with the service, the code and the message, and logs the message.
//
// FriendsOnline: the friends (any state) whose first presence entry is
// online. GetFriendsOnlineCount: presence entries online that match a
// friend in state FriendStateFriend, each entry counted. An invites answer
// without a readable document is a failure (MALFORMED_RESPONSE). Main
// thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "friends/friends.pb.h"
#include "pdata/pdata_invites.pb.h"
#include "topics/topics.pb.h"

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakEvent.h"
#include "core/logging/ILog.h"
#include "net/services/PDataWrapper.h"
#include "net/services/ServiceGroup.h"

namespace notifications {
class NotificationsResponse;
}

namespace KelvraLib {

class IFriendsService;
class IInvitesService;
class INotificationsService;
class ITopicsService;

class IFriendsManager {
 public:
  virtual ~IFriendsManager() = default;
  virtual CoreGame::IWeakEventArgs0& OnFriendListUpdated() = 0;
  virtual CoreGame::IWeakEventArgs0& OnFriendsPresence() = 0;
  virtual CoreGame::IWeakEventArgs0& OnGetInviteCode() = 0;
  virtual CoreGame::IWeakEventArgs3<ServiceType, int32_t, const std::string&>&
  OnFriendsManagerError() = 0;
  virtual CoreGame::IWeakEventArgs0& OnFriendsAddByInviteCodeDone() = 0;
  // The invites document; null before the first successful invites answer.
  virtual const pdata::Invites* Invites() const = 0;
  virtual const std::vector<friends::Friend>& Friends() const = 0;
  virtual std::vector<friends::Friend> FriendsOnline() const = 0;
  virtual const std::vector<topics::GetPresencesResponse::Entry>& Presence() const = 0;
  virtual void Init() = 0;
  virtual void GetFriends() = 0;
  virtual int GetFriendsOnlineCount() const = 0;
  virtual void FriendsAdd(const std::vector<std::string>& users) = 0;
  virtual void FriendsRemove(const std::vector<std::string>& users) = 0;
  virtual void FriendsAddByInviteCode(const std::string& inviteCode) = 0;
  virtual void Dispose() = 0;
};

}  // namespace KelvraLib

namespace KelvraLib::Impl {

class FriendsManager final : public IFriendsManager {
 public:
  FriendsManager(IFriendsService* friendsService,
                 IInvitesService* invitesService,
                 INotificationsService* notificationsService,
                 ITopicsService* topics);

  CoreGame::IWeakEventArgs0& OnFriendListUpdated() override { return onFriendListUpdated_; }
  CoreGame::IWeakEventArgs0& OnFriendsPresence() override { return onFriendsPresence_; }
  CoreGame::IWeakEventArgs0& OnGetInviteCode() override { return onGetInviteCode_; }
  CoreGame::IWeakEventArgs3<ServiceType, int32_t, const std::string&>& OnFriendsManagerError()
      override {
    return onFriendsManagerError_;
  }
  CoreGame::IWeakEventArgs0& OnFriendsAddByInviteCodeDone() override {
    return onFriendsAddByInviteCodeDone_;
  }
  const pdata::Invites* Invites() const override {
    return _profile.PData ? &*_profile.PData : nullptr;
  }
  uint64_t InvitesVersion() const { return _profile.Version; }
  const std::vector<friends::Friend>& Friends() const override { return _friends; }
  std::vector<friends::Friend> FriendsOnline() const override;
  const std::vector<topics::GetPresencesResponse::Entry>& Presence() const override {
    return _presence;
  }
  void Init() override;
  void GetFriends() override;
  int GetFriendsOnlineCount() const override;
  void FriendsAdd(const std::vector<std::string>& users) override;
  void FriendsRemove(const std::vector<std::string>& users) override;
  void FriendsAddByInviteCode(const std::string& inviteCode) override;
  void Dispose() override {}

 private:
  void OnNotifications(const notifications::NotificationsResponse& pushed);
  void GetFriendsPresence();
  void Fail(ServiceType service, std::string_view text, int32_t code);

  std::unique_ptr<CoreGame::ILog> _log;
  IFriendsService* _friendsService;
  IInvitesService* _invitesService;
  INotificationsService* _notificationsService;
  ITopicsService* _topics;
  std::vector<friends::Friend> _friends;
  std::vector<topics::GetPresencesResponse::Entry> _presence;
  PDataWrapper<pdata::Invites> _profile;
  CoreGame::WeakEventArgs0 onFriendListUpdated_;
  CoreGame::WeakEventArgs0 onFriendsPresence_;
  CoreGame::WeakEventArgs0 onGetInviteCode_;
  CoreGame::WeakEventArgs3<ServiceType, int32_t, const std::string&> onFriendsManagerError_;
  CoreGame::WeakEventArgs0 onFriendsAddByInviteCodeDone_;
  bool _getFriendsRunning = false;
  CoreGame::WeakCallbacksStorage subscriptions_;
  // Answers that arrive after the manager is gone find it expired.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace KelvraLib::Impl
