/*
 * Sends each group operation to the back end as a protobuf request and keeps the player's own
 * group in held_. Operations with a callback go out through Call and its slot; the self list goes
 * out through Queue with none, and its answer is recognised by method name. Answers return through
 * Notify(IRequest&), which treats the self list itself and leaves the rest to Complete. held_ is
 * filled in two stages, OnSelfList and then OnMembers, and afterwards follows the pushed events
 * given to the other Notify.
 */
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
    : SlottedService(socket_,
                     requests_,
                     sessionService,
                     serviceGroupIndex,
                     "Kelvra.GroupsService",
                     SlotRelease::EmptyAfterCallback) {
  // Each path is tied here to its response type and to the slot that holds its callback. The path
  // must be the same text as in the matching Call below, since answers are told apart by method.
  // SelfListMethod is left out on purpose: it has no slot, and Notify handles it before Complete
  // is asked.
  Answer<groups::GroupsCreateResponse>(CreateMethod, create_);
  Answer<groups::GroupsUpdateResponse>("/groups/GroupsUpdate", update_);
  Answer<groups::GroupsRemoveResponse>("/groups/GroupsRemove", remove_);
  Answer<groups::GroupsFetchResponse>("/groups/GroupsFetch", fetch_);
  Answer<groups::GroupsJoinResponse>("/groups/GroupsJoin", join_);
  Answer<groups::GroupsLeaveResponse>("/groups/GroupsLeave", leave_);
  Answer<groups::GroupUsersListResponse>(UsersListMethod, usersList_);
  Answer<groups::GroupUsersAddResponse>("/groups/GroupUsersAdd", usersAdd_);
  Answer<groups::GroupUsersKickResponse>("/groups/GroupUsersKick", usersKick_);
  Answer<groups::GroupUsersPromoteResponse>("/groups/GroupUsersPromote", usersPromote_);
  Answer<groups::GetCompetitionRoomInfoResponse>("/groups/GetCompetitionRoomInfo",
                                                 competitionRoom_);
}

const GroupWrapper* GroupsService::Group() const {
  // Members is an optional, so a group whose member list arrived empty is still returned, while
  // one whose list has not arrived is hidden. The pointer leads into held_ and must not be kept: a
  // later self list, a drop or a reset replaces or destroys what it points to.
  return held_ && held_->Members ? &*held_ : nullptr;
}

void GroupsService::GroupsCreate(const std::string& name,
                                 const std::string& description,
                                 const std::string& avatarURL,
                                 const std::string& lang,
                                 bool isPrivate,
                                 Handler<groups::GroupsCreateResponse> callback) {
  groups::GroupsCreateRequest request;
  auto* entry = request.mutable_group();
  entry->set_name(name);
  entry->set_description(description);
  entry->set_avatarurl(avatarURL);
  entry->set_lang(lang);
  entry->set_private_(isPrivate);
  // One attempt only: a repeated create could make a second group.
  RequestMetadata metadata(std::string(CreateMethod), true, 1, 1.0f, 5.0f, "POST",
                           RequestType::SendViaWebSocket, 0);
  Call(std::move(metadata), "groups create is already running", create_, request,
       std::move(callback));
}

void GroupsService::GroupsUpdate(const std::string& name,
                                 const std::string& description,
                                 const std::string& avatarURL,
                                 const std::string& lang,
                                 bool isPrivate,
                                 Handler<groups::GroupsUpdateResponse> callback) {
  // The request carries no group id, only the five values, and all five are set on every call.
  groups::GroupsUpdateRequest request;
  auto* entry = request.mutable_group();
  entry->set_private_(isPrivate);
  entry->set_name(name);
  entry->set_description(description);
  entry->set_avatarurl(avatarURL);
  entry->set_lang(lang);
  Call("/groups/GroupsUpdate", "groups update is already running", update_, request,
       std::move(callback));
}

void GroupsService::GroupsRemove(const std::string& groupID,
                                 Handler<groups::GroupsRemoveResponse> callback) {
  // The answer goes to the callback only; held_ is not changed by a remove, join, leave, add, kick
  // or promote answer. It changes through the pushed events or the next self list.
  groups::GroupsRemoveRequest request;
  request.mutable_group()->set_groupid(groupID);
  Call("/groups/GroupsRemove", "groups remove is already running", remove_, request,
       std::move(callback));
}

void GroupsService::GroupsFetch(const std::string& name,
                                const std::string& groupID,
                                Handler<groups::GroupsFetchResponse> callback) {
  groups::GroupsFetchRequest request;
  // The request takes a list of groups, and this client always sends exactly one entry. Both the
  // id and the name are set, even when the caller leaves one of them empty.
  auto* entry = request.add_groups();
  entry->set_groupid(groupID);
  entry->set_name(name);
  Call("/groups/GroupsFetch", "groups fetch is already running", fetch_, request,
       std::move(callback));
}

void GroupsService::GroupsJoin(const std::string& groupID,
                               Handler<groups::GroupsJoinResponse> callback) {
  groups::GroupsJoinRequest request;
  request.add_groups()->set_groupid(groupID);
  Call("/groups/GroupsJoin", "groups join is already running", join_, request, std::move(callback));
}

void GroupsService::GroupsLeave(const std::string& groupID,
                                Handler<groups::GroupsLeaveResponse> callback) {
  groups::GroupsLeaveRequest request;
  request.add_groups()->set_groupid(groupID);
  Call("/groups/GroupsLeave", "groups leave is already running", leave_, request,
       std::move(callback));
}

void GroupsService::GroupUsersAdd(const std::string& groupID,
                                  const std::string& userID,
                                  Handler<groups::GroupUsersAddResponse> callback) {
  groups::GroupUsersAddRequest request;
  auto* entry = request.add_users();
  entry->set_groupid(groupID);
  entry->set_userid(userID);
  Call("/groups/GroupUsersAdd", "group users add is already running", usersAdd_, request,
       std::move(callback));
}

void GroupsService::GroupUsersKick(const std::string& groupID,
                                   const std::string& userID,
                                   Handler<groups::GroupUsersKickResponse> callback) {
  groups::GroupUsersKickRequest request;
  auto* entry = request.add_users();
  entry->set_groupid(groupID);
  entry->set_userid(userID);
  Call("/groups/GroupUsersKick", "group users kick is already running", usersKick_, request,
       std::move(callback));
}

void GroupsService::GroupUsersPromote(const std::string& groupID,
                                      const std::string& userID,
                                      Handler<groups::GroupUsersPromoteResponse> callback) {
  groups::GroupUsersPromoteRequest request;
  auto* entry = request.add_users();
  entry->set_groupid(groupID);
  entry->set_userid(userID);
  Call("/groups/GroupUsersPromote", "group users promote is already running", usersPromote_,
       request, std::move(callback));
}

void GroupsService::GetCompetitionRoomInfo(
    Handler<groups::GetCompetitionRoomInfoResponse> callback) {
  groups::GetCompetitionRoomInfoRequest request;
  Call("/groups/GetCompetitionRoomInfo", "GetCompetitionRoomInfo is already running",
       competitionRoom_, request, std::move(callback));
}

void GroupsService::GroupsSelfList() {
  groups::GroupsSelfListRequest request;
  // No slot guards this call, so it can be made from inside any callback, and from the recovery
  // paths below, without being refused as already running.
  Queue(RequestMetadata::Default(std::string(SelfListMethod)), &request, false);
}

void GroupsService::GroupUsersList(const std::string& groupID,
                                   Handler<groups::GroupUsersListResponse> callback) {
  groups::GroupUsersListRequest request;
  request.set_groupid(groupID);
  // Member loads started by this class and calls from outside share the usersList_ slot, so the
  // two cannot be in progress at the same time.
  Call(UsersListMethod, "group user list is already running", usersList_, request,
       std::move(callback));
}

void GroupsService::Notify(IRequest& request) {
  ServiceAbstract::Notify(request);
  if (request.Method() == SelfListMethod) {
    int32_t code = 0;
    // When no answer can be read, the optional is empty and code tells why; OnSelfList then
    // receives null, which is its sign of failure.
    auto answer = ParseAnswer<groups::GroupsSelfListResponse>(request, code);
    OnSelfList(code, answer ? &*answer : nullptr);
    return;
  }
  if (!Complete(request)) {
    _log->WarnFormat("unknown groups method {0}", {request.Method()});
    return;
  }
  // Complete has already run the caller's callback at this point. The create answer is not used to
  // fill held_, because the document, version and membership are read from the self list; a failed
  // create has nothing new to load.
  if (request.Method() == CreateMethod && !request.IsError())
    GroupsSelfList();
}

void GroupsService::OnSelfList(int32_t code, const groups::GroupsSelfListResponse* answer) {
  // A failed load leaves held_ as it was, so a group loaded earlier stays readable although the
  // listeners are told false.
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
  // The wrapper starts without Members, so replacing held_ makes Group() return null again until
  // OnMembers fills the list. No event is raised here for the same reason: the load is only half
  // done, and OnMembers reports its end.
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
  // On the first load Members is still unset, so Group() stays null after this failure. On a
  // refresh the previous member list is kept.
  if (answer == nullptr) {
    _log->ErrorFormat("failed to list users in group {0}", {code});
    onGroupsLoaded_.Invoke(false);
    return;
  }
  // A pushed change can drop the group while its member list is still under way. The state is then
  // known, there is no group, so this counts as a successful load.
  if (!held_) {
    onGroupsLoaded_.Invoke(true);
    return;
  }
  auto members = ServiceRules::MembersOf(*answer);
  // Without a usable member list the group is given up, and the load still counts as successful.
  // The reset comes before the event so that a listener calling Group() sees null.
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
  // The held document and version are the base the diff is applied to. With version 7 held, an
  // entry for 8 follows on; an entry for 9 leaves a gap, is refused, and leads to a new self list
  // below. A diff that applies raises no event.
  auto result = ServiceRules::ReadGroupDiff(diffBytes, held_->PData, held_->Version);
  // Keys of an unsupported type are only logged; by themselves they do not cause a reload.
  for (uint32_t key : result.unsupportedKeys)
    _log->Warn(ServiceRules::UnsupportedPDataTypeWarning(key));
  if (result.parseFailed)
    _log->Warn("group diff does not parse");
  // Later deltas build on this state, so it cannot be followed once one is lost. The self list
  // replaces document and version together, which gives the next diff a matching base.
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
      // Only the members are asked for; the document and version stay, and the old member list
      // remains visible until the new one arrives.
      if (held_)
        GroupUsersList(
            held_->Group.groupid(),
            [this](int32_t c, const groups::GroupUsersListResponse* a) { OnMembers(c, a); });
      return;
    case ServiceRules::GroupChangeReaction::DropGroup:
      // A member list still under way for this group finds held_ empty when it arrives and ends in
      // the early return of OnMembers.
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
