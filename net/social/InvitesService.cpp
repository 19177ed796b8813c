/*
 * Ties each method path and response type to a member slot in the constructor, then sends calls
 * through that same path and slot, so an answer finds its caller's callback. The paths are written
 * out twice, here and in the calls, and a change to one must be made to the other. Answers come
 * back through Notify.
 */
#include "net/social/InvitesService.h"

namespace KelvraLib::Impl {

InvitesService::InvitesService(Core::Networks::IWebSocket* socket_,
                               RequestsWorker* requests_,
                               ISession* sessionService,
                               int32_t serviceGroupIndex)
    : SlottedService(socket_,
                     requests_,
                     sessionService,
                     serviceGroupIndex,
                     "Kelvra.InvitesService") {
  Answer<invites::ActivateInviteCodeResponse>("/invites/ActivateInviteCode", activate_);
  Answer<invites::GetReferralRewardResponse>("/invites/GetReferralReward", reward_);
  Answer<invites::GetProfileResponse>("/invites/GetProfile", profile_);
}

void InvitesService::ActivateInviteCode(const std::string& inviteCode,
                                        Handler<invites::ActivateInviteCodeResponse> callback) {
  invites::ActivateInviteCodeRequest request;
  request.set_invitecode(inviteCode);
  Call("/invites/ActivateInviteCode", "activate invite code is already running", activate_, request,
       std::move(callback));
}

void InvitesService::GetReferralReward(Handler<invites::GetReferralRewardResponse> callback) {
  // No field is set, so the request itself does not say which player is asking.
  invites::GetReferralRewardRequest request;
  Call("/invites/GetReferralReward", "get referral reward is already running", reward_, request,
       std::move(callback));
}

void InvitesService::GetProfile(Handler<invites::GetProfileResponse> callback) {
  invites::GetProfileRequest request;
  Call("/invites/GetProfile", "get profile is already running", profile_, request,
       std::move(callback));
}

// The base class handles the request first, then Complete looks for its slot. When Complete
// returns false, the method name is logged and nothing else happens here.
void InvitesService::Notify(IRequest& request) {
  ServiceAbstract::Notify(request);
  if (!Complete(request))
    _log->WarnFormat("unknown invites method {0}", {request.Method()});
}

}  // namespace KelvraLib::Impl
