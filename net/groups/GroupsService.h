#pragma once
// GroupsService: the player's own group, as the start-up and the pushed
// group events need it. GroupsSelfList loads the group record, its document
// and the player's membership; GroupUsersList then loads the members.
// OnGroupsLoaded(true) once the group state is known (also "no group"),
// false when a load failed. Pushed events: type 11 group diffs (every entry
// a delta at the held version plus one; a gap or a diff that does not parse
// lists the groups again), type 12 group changes (refresh the members, drop
// the group, or list again). Group() gives the held group once its members
// are known. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "groups/groups.pb.h"
#include "pdata/pdata_group.pb.h"

#include "core/events/WeakEvent.h"
#include "core/logging/ILog.h"
#include "net/services/ServiceAbstract.h"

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

}  // namespace KelvraLib

namespace KelvraLib::Impl {

class GroupsService final : public ServiceAbstract {
 public:
  static constexpr std::string_view SelfListMethod = "/groups/GroupsSelfList";
  static constexpr std::string_view UsersListMethod = "/groups/GroupUsersList";

  GroupsService(Core::Networks::IWebSocket* socket,
                RequestsWorker* requests,
                ISession* sessionService,
                int32_t serviceGroupIndex);

  CoreGame::IWeakEventArgs1<bool>& OnGroupsLoaded() { return onGroupsLoaded_; }
  // The held group once its members are known; null otherwise.
  const GroupWrapper* Group() const;

  void GroupsSelfList();
  void GroupUsersList(const std::string& groupID, Handler<groups::GroupUsersListResponse> callback);

  void Notify(IRequest& request) override;
  void Notify(const events::Event& serverEvent) override;

 private:
  void OnSelfList(int32_t code, const groups::GroupsSelfListResponse* answer);
  void OnMembers(int32_t code, const groups::GroupUsersListResponse* answer);
  void ApplyGroupDiff(std::string_view diffBytes);

  std::unique_ptr<CoreGame::ILog> _log;
  CoreGame::WeakEventArgs1<bool> onGroupsLoaded_;
  std::optional<GroupWrapper> held_;
  Handler<groups::GroupUsersListResponse> usersList_;
};

}  // namespace KelvraLib::Impl
