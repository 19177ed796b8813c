/*
 * Maps the seven friends and recents calls onto requests and typed answers. The constructor ties
 * each method path to a response type and a callback slot; every call then builds its request and
 * hands Call the same path and the same slot, with the text for a call that is still running.
 * Answers come back through Notify, where Complete looks for the matching registration. A new call
 * therefore needs a path, a slot, an Answer line and a Call that agree with each other.
 */
#include "net/social/FriendsService.h"

#include "core/logging/ILogContext.h"

namespace KelvraLib::Impl {

namespace {

// Req must be a protobuf message whose repeated users field has entries with a userid. IDs {a, b}
// give two entries in that order; duplicates are kept, and an empty list gives a request without
// users.
template <class Req>
Req WithUsers(const std::vector<std::string>& ids) {
  Req request;
  for (const auto& id : ids)
    request.add_users()->set_userid(id);
  return request;
}

}  // namespace

FriendsService::FriendsService(Core::Networks::IWebSocket* socket_,
                               RequestsWorker* requests_,
                               ISession* sessionService,
                               int32_t serviceGroupIndex)
    : SlottedService(socket_,
                     requests_,
                     sessionService,
                     serviceGroupIndex,
                     "Kelvra.FriendsService") {
  // These calls stand in the constructor body because the slots are members of this class and do
  // not exist yet while the SlottedService base is being constructed.
  Answer<friends::FriendsAddResponse>(FriendsAddMethod, _onFriendsAddResult);
  Answer<friends::FriendsAddByInviteCodesResponse>(FriendsAddByInviteCodesMethod,
                                                   _onFriendsAddByInviteCodesResult);
  Answer<friends::FriendsRemoveResponse>(FriendsRemoveMethod, _onFriendsRemoveResult);
  Answer<friends::FriendsBlockResponse>(FriendsBlockMethod, _onFriendsBlockResult);
  Answer<friends::FriendsListResponse>(FriendsListMethod, _onFriendsListResult);
  Answer<friends::RecentsRemoveResponse>(RecentsRemoveMethod, _onRecentsRemoveResult);
  Answer<friends::RecentsListResponse>(RecentsListMethod, _onRecentsListResult);
}

void FriendsService::FriendsAdd(const std::vector<std::string>& friends,
                                Handler<friends::FriendsAddResponse> callback) {
  Call(FriendsAddMethod, "friends add is already running", _onFriendsAddResult,
       WithUsers<friends::FriendsAddRequest>(friends), std::move(callback));
}

void FriendsService::FriendsAddByInviteCodes(
    const std::vector<std::string>& inviteCodes,
    Handler<friends::FriendsAddByInviteCodesResponse> callback) {
  friends::FriendsAddByInviteCodesRequest request;
  // Codes go into a repeated field of plain strings, so WithUsers does not fit.
  for (const auto& code : inviteCodes)
    request.add_invitecodes(code);
  Call(FriendsAddByInviteCodesMethod, "friends add by invite codes is already running",
       _onFriendsAddByInviteCodesResult, request, std::move(callback));
}

void FriendsService::FriendsRemove(const std::vector<std::string>& friends,
                                   Handler<friends::FriendsRemoveResponse> callback) {
  Call(FriendsRemoveMethod, "friends remove is already running", _onFriendsRemoveResult,
       WithUsers<friends::FriendsRemoveRequest>(friends), std::move(callback));
}

void FriendsService::FriendsBlock(const std::vector<std::string>& friends,
                                  Handler<friends::FriendsBlockResponse> callback) {
  Call(FriendsBlockMethod, "friends block is already running", _onFriendsBlockResult,
       WithUsers<friends::FriendsBlockRequest>(friends), std::move(callback));
}

void FriendsService::FriendsList(bool inDetails, Handler<friends::FriendsListResponse> callback) {
  friends::FriendsListRequest request;
  request.set_indetails(inDetails);
  Call(FriendsListMethod, "friends list is already running", _onFriendsListResult, request,
       std::move(callback));
}

void FriendsService::RecentsRemove(const std::vector<std::string>& recentIDs,
                                   Handler<friends::RecentsRemoveResponse> callback) {
  friends::RecentsRemoveRequest request;
  for (const auto& id : recentIDs)
    request.add_recentids(id);
  Call(RecentsRemoveMethod, "recents remove is already running", _onRecentsRemoveResult, request,
       std::move(callback));
}

void FriendsService::RecentsList(Handler<friends::RecentsListResponse> callback) {
  friends::RecentsListRequest request;
  Call(RecentsListMethod, "recents list is already running", _onRecentsListResult, request,
       std::move(callback));
}

void FriendsService::Notify(IRequest& request) {
  // The qualified name runs the base version; a plain Notify(request) would call this override
  // again without end.
  ServiceAbstract::Notify(request);
  if (!Complete(request)) {
    // Only the method path is logged, and the request gets no further handling here.
    _log->GetContext()
        ->WithField("request.Method", request.Method())
        .Warn("unknown friends method");
  }
}

}  // namespace KelvraLib::Impl
