#include "net/groups/GroupsService.h"

#include "core/logging/LogManager.h"
#include "net/requests/ResponseCode.h"
#include "schemas/service_rules/GroupsListReading.h"
#include "schemas/service_rules/PDataDiffReader.h"
#include "schemas/service_rules/PushedEventRouting.h"

namespace KelvraLib::Impl {

GroupsService::GroupsService(Core::Networks::IWebSocket* socket_,
                             RequestsWorker* requests_,
                             ISession* sessionService,
                             int32_t serviceGroupIndex)
    : ServiceAbstract(socket_, requests_, sessionService, serviceGroupIndex),
      _log(CoreGame::LogManager::GetLogger("Kelvra.GroupsService")) {}

const GroupWrapper* GroupsService::Group() const {
  return held_ && held_->Members ? &*held_ : nullptr;
}

void GroupsService::GroupsSelfList() {
  groups::GroupsSelfListRequest request;
  Queue(RequestMetadata::Default(std::string(SelfListMethod)), &request, false);
}

void GroupsService::GroupUsersList(const std::string& groupID,
                                   Handler<groups::GroupUsersListResponse> callback) {
  if (usersList_) {
    _log->Warn("group user list is already running");
    if (callback)
      callback(ResponseCode::RUNNING, nullptr);
    return;
  }
  usersList_ = std::move(callback);
  groups::GroupUsersListRequest request;
  request.set_groupid(groupID);
  Queue(RequestMetadata::Default(std::string(UsersListMethod)), &request, false);
}

void GroupsService::Notify(IRequest& request) {
  ServiceAbstract::Notify(request);
  int32_t code = 0;
  if (request.Method() == SelfListMethod) {
    auto answer = ParseAnswer<groups::GroupsSelfListResponse>(request, code);
    OnSelfList(code, answer ? &*answer : nullptr);
  } else if (request.Method() == UsersListMethod) {
    auto answer = ParseAnswer<groups::GroupUsersListResponse>(request, code);
    // Emptied only after the callback: a list asked from inside it is refused.
    Handler<groups::GroupUsersListResponse> callback = usersList_;
    if (callback)
      callback(code, answer ? &*answer : nullptr);
    usersList_ = nullptr;
  } else {
    _log->WarnFormat("unknown groups method {0}", {request.Method()});
  }
}

void GroupsService::OnSelfList(int32_t code, const groups::GroupsSelfListResponse* answer) {
  if (answer == nullptr) {
    _log->ErrorFormat("failed to get self groups {0}", {code});
    onGroupsLoaded_.Invoke(false);
    return;
  }
  ServiceRules::SelfListReading reading = ServiceRules::ReadGroupsSelfList(*answer);
  switch (reading.outcome) {
    case ServiceRules::SelfListOutcome::NoGroup:
      onGroupsLoaded_.Invoke(true);
      held_.reset();
      return;
    case ServiceRules::SelfListOutcome::BadDocument:
      _log->ErrorFormat("failed to get self groups {0}", {"group document does not parse"});
      onGroupsLoaded_.Invoke(false);
      return;
    case ServiceRules::SelfListOutcome::Held:
      break;
  }
  GroupWrapper wrapper;
  wrapper.Group = reading.held->group;
  wrapper.PData = reading.held->document;
  wrapper.Version = reading.held->version;
  wrapper.MemberType = reading.held->memberType;
  held_ = std::move(wrapper);
  GroupUsersList(held_->Group.groupid(),
                 [this](int32_t c, const groups::GroupUsersListResponse* a) { OnMembers(c, a); });
}

void GroupsService::OnMembers(int32_t code, const groups::GroupUsersListResponse* answer) {
  if (answer == nullptr) {
    _log->ErrorFormat("failed to list users in group {0}", {code});
    onGroupsLoaded_.Invoke(false);
    return;
  }
  if (!held_) {
    onGroupsLoaded_.Invoke(true);
    return;
  }
  auto members = ServiceRules::MembersOf(*answer);
  if (!members) {
    held_.reset();
    onGroupsLoaded_.Invoke(true);
    return;
  }
  std::vector<GroupMember> list;
  for (const auto& m : *members)
    list.push_back({m.userId, m.memberType});
  held_->Members = std::move(list);
  onGroupsLoaded_.Invoke(true);
}

void GroupsService::ApplyGroupDiff(std::string_view diffBytes) {
  if (!held_) {
    // Nothing to follow: the next self list brings the group, if any.
    GroupsSelfList();
    return;
  }
  auto result = ServiceRules::ReadGroupDiff(diffBytes, held_->PData, held_->Version);
  for (uint32_t key : result.unsupportedKeys)
    _log->Warn(ServiceRules::UnsupportedPDataTypeWarning(key));
  if (result.parseFailed)
    _log->Warn("group diff does not parse");
  if (result.refused || result.parseFailed)
    GroupsSelfList();
}

void GroupsService::Notify(const events::Event& serverEvent) {
  if (serverEvent.type() == events::ETGroupPDataDiff) {
    ApplyGroupDiff(serverEvent.payload());
    return;
  }
  if (serverEvent.type() != events::ETGroupChanged) {
    _log->WarnFormat("unsupported event type {0}", {static_cast<int64_t>(serverEvent.type())});
    return;
  }
  events::GroupChanged change;
  if (!change.ParseFromString(serverEvent.payload())) {
    _log->Warn("group change does not parse");
    return;
  }
  switch (ServiceRules::ReactionTo(change.changetype())) {
    case ServiceRules::GroupChangeReaction::RefreshMembers:
      if (held_)
        GroupUsersList(
            held_->Group.groupid(),
            [this](int32_t c, const groups::GroupUsersListResponse* a) { OnMembers(c, a); });
      return;
    case ServiceRules::GroupChangeReaction::DropGroup:
      held_.reset();
      return;
    case ServiceRules::GroupChangeReaction::RefreshGroups:
      if (held_)
        GroupsSelfList();
      return;
    case ServiceRules::GroupChangeReaction::Unsupported:
      _log->Warn(ServiceRules::UnsupportedGroupChangeWarning(change.changetype()));
      return;
  }
}

}  // namespace KelvraLib::Impl
