#pragma once
// GroupsService: the client of the groups service. GroupsSelfList loads the
// player's own group (record, document, membership); GroupUsersList then
// loads its members. OnGroupsLoaded(true) once the group state is known
// (also "no group"), false when a load failed. Pushed events: type 11 group
// diffs (every entry a delta at the held version plus one; a gap or a diff
// that does not parse lists the groups again), type 12 group changes
// (refresh the members, drop the group, or list again). Group() gives the
// held group once its members are known.
//
// Every other call has one callback slot, emptied only after its callback
// returns (a call of the same operation from inside it is refused with
// RUNNING). A created group lists the groups again after the callback.
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "groups/groups.pb.h"
#include "pdata/pdata_group.pb.h"

#include "core/events/WeakEvent.h"
#include "net/services/SlottedService.h"

namespace KelvraLib {

struct GroupMember {
  std::string UserID;
  uint32_t MemberType = 0;
};

struct GroupWrapper {
  groups::Group Group;
  pdata::PDataGroup PData;
  uint64_t Version = 0;
  uint32_t MemberType = 0;
  std::optional<std::vector<GroupMember>> Members;
};

class IGroupsService {
 public:
  template <class T>
  using Handler = Impl::ServiceAbstract::Handler<T>;

  virtual ~IGroupsService() = default;
  // The held group once its members are known; null otherwise.
  virtual const GroupWrapper* Group() const = 0;
  virtual void GroupsCreate(const std::string& name,
                            const std::string& description,
                            const std::string& avatarURL,
                            const std::string& lang,
                            bool isPrivate,
                            Handler<groups::GroupsCreateResponse> callback) = 0;
  virtual void GroupsUpdate(const std::string& name,
                            const std::string& description,
                            const std::string& avatarURL,
                            const std::string& lang,
                            bool isPrivate,
                            Handler<groups::GroupsUpdateResponse> callback) = 0;
  virtual void GroupsRemove(const std::string& groupID,
                            Handler<groups::GroupsRemoveResponse> callback) = 0;
  virtual void GroupsFetch(const std::string& name,
                           const std::string& groupID,
                           Handler<groups::GroupsFetchResponse> callback) = 0;
  virtual void GroupsJoin(const std::string& groupID,
                          Handler<groups::GroupsJoinResponse> callback) = 0;
  virtual void GroupsLeave(const std::string& groupID,
                           Handler<groups::GroupsLeaveResponse> callback) = 0;
  virtual void GroupUsersAdd(const std::string& groupID,
                             const std::string& userID,
                             Handler<groups::GroupUsersAddResponse> callback) = 0;
  virtual void GroupUsersKick(const std::string& groupID,
                              const std::string& userID,
                              Handler<groups::GroupUsersKickResponse> callback) = 0;
  virtual void GroupUsersPromote(const std::string& groupID,
                                 const std::string& userID,
                                 Handler<groups::GroupUsersPromoteResponse> callback) = 0;
  virtual void GetCompetitionRoomInfo(Handler<groups::GetCompetitionRoomInfoResponse> callback) = 0;
};

}  // namespace KelvraLib

namespace KelvraLib::Impl {

class GroupsService final : public SlottedService, public IGroupsService {
 public:
  template <class T>
  using Handler = ServiceAbstract::Handler<T>;

  static constexpr std::string_view SelfListMethod = "/groups/GroupsSelfList";
  static constexpr std::string_view UsersListMethod = "/groups/GroupUsersList";
  static constexpr std::string_view CreateMethod = "/groups/GroupsCreate";

  GroupsService(Core::Networks::IWebSocket* socket,
                RequestsWorker* requests,
                ISession* sessionService,
                int32_t serviceGroupIndex);

  CoreGame::IWeakEventArgs1<bool>& OnGroupsLoaded() { return onGroupsLoaded_; }
  const GroupWrapper* Group() const override;

  void GroupsCreate(const std::string& name,
                    const std::string& description,
                    const std::string& avatarURL,
                    const std::string& lang,
                    bool isPrivate,
                    Handler<groups::GroupsCreateResponse> callback) override;
  void GroupsUpdate(const std::string& name,
                    const std::string& description,
                    const std::string& avatarURL,
                    const std::string& lang,
                    bool isPrivate,
                    Handler<groups::GroupsUpdateResponse> callback) override;
  void GroupsRemove(const std::string& groupID,
                    Handler<groups::GroupsRemoveResponse> callback) override;
  void GroupsFetch(const std::string& name,
                   const std::string& groupID,
                   Handler<groups::GroupsFetchResponse> callback) override;
  void GroupsJoin(const std::string& groupID,
                  Handler<groups::GroupsJoinResponse> callback) override;
  void GroupsLeave(const std::string& groupID,
                   Handler<groups::GroupsLeaveResponse> callback) override;
  void GroupUsersAdd(const std::string& groupID,
                     const std::string& userID,
                     Handler<groups::GroupUsersAddResponse> callback) override;
  void GroupUsersKick(const std::string& groupID,
                      const std::string& userID,
                      Handler<groups::GroupUsersKickResponse> callback) override;
  void GroupUsersPromote(const std::string& groupID,
                         const std::string& userID,
                         Handler<groups::GroupUsersPromoteResponse> callback) override;
  void GetCompetitionRoomInfo(Handler<groups::GetCompetitionRoomInfoResponse> callback) override;

  void GroupsSelfList();
  void GroupUsersList(const std::string& groupID, Handler<groups::GroupUsersListResponse> callback);

  void Notify(IRequest& request) override;
  void Notify(const events::Event& serverEvent) override;

 private:
  void OnSelfList(int32_t code, const groups::GroupsSelfListResponse* answer);
  void OnMembers(int32_t code, const groups::GroupUsersListResponse* answer);
  void ApplyGroupDiff(std::string_view diffBytes);

  CoreGame::WeakEventArgs1<bool> onGroupsLoaded_;
  std::optional<GroupWrapper> held_;
  Handler<groups::GroupsCreateResponse> create_;
  Handler<groups::GroupsUpdateResponse> update_;
  Handler<groups::GroupsRemoveResponse> remove_;
  Handler<groups::GroupsFetchResponse> fetch_;
  Handler<groups::GroupsJoinResponse> join_;
  Handler<groups::GroupsLeaveResponse> leave_;
  Handler<groups::GroupUsersListResponse> usersList_;
  Handler<groups::GroupUsersAddResponse> usersAdd_;
  Handler<groups::GroupUsersKickResponse> usersKick_;
  Handler<groups::GroupUsersPromoteResponse> usersPromote_;
  Handler<groups::GetCompetitionRoomInfoResponse> competitionRoom_;
};

}  // namespace KelvraLib::Impl
