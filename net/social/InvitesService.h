#pragma once
// InvitesService: the client of the invites service: activate another
// player's invite code, collect the referral reward, read the player's
// invites profile. One callback slot per call; the answers go only to the
// callbacks (nothing is held, no diff applied). No pushed event is routed
// here. Main thread only.
#include <string>

#include "invites/invites.pb.h"

#include "net/services/SlottedService.h"

namespace KelvraLib {

class IInvitesService {
 public:
  template <class T>
  using Handler = Impl::ServiceAbstract::Handler<T>;

  virtual ~IInvitesService() = default;
  virtual void ActivateInviteCode(const std::string& inviteCode,
                                  Handler<invites::ActivateInviteCodeResponse> callback) = 0;
  virtual void GetReferralReward(Handler<invites::GetReferralRewardResponse> callback) = 0;
  virtual void GetProfile(Handler<invites::GetProfileResponse> callback) = 0;
};

}  // namespace KelvraLib

namespace KelvraLib::Impl {

class InvitesService final : public SlottedService, public IInvitesService {
 public:
  template <class T>
  using Handler = ServiceAbstract::Handler<T>;

  InvitesService(Core::Networks::IWebSocket* socket,
                 RequestsWorker* requests,
                 ISession* sessionService,
                 int32_t serviceGroupIndex);

  void ActivateInviteCode(const std::string& inviteCode,
                          Handler<invites::ActivateInviteCodeResponse> callback) override;
  void GetReferralReward(Handler<invites::GetReferralRewardResponse> callback) override;
  void GetProfile(Handler<invites::GetProfileResponse> callback) override;

  void Notify(IRequest& request) override;
  void Notify(const events::Event&) override {}

 private:
  Handler<invites::ActivateInviteCodeResponse> activate_;
  Handler<invites::GetReferralRewardResponse> reward_;
  Handler<invites::GetProfileResponse> profile_;
};

}  // namespace KelvraLib::Impl
