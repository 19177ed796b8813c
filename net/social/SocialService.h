#pragma once
// SocialService: links the signed-in account to a social account, or
// removes a link. One link or unlink at a time: another while one is under
// way is answered false at once with a warning, the running one undisturbed.
//
// Link: "/auth/GetSocialInfo" first. 601 (no account owns the social
// account) links with ForceLink false. 200 with this account's id: linked
// already (true). 200 with another account: its settings are fetched and
// the caller's decision settles it: log in to that account (authenticate
// with the social credentials), link here with ForceLink true, link or load
// (ForceLink false), or cancel (false). Any other code, or a call without
// an answer, finishes with false, logged. The result callback runs once;
// the pending state is dropped after it returns.
// The social token is a credential: never logged. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "auth/auth.pb.h"
#include "profiles/profiles.pb.h"

#include "core/events/WeakCallbacksStorage.h"
#include "core/logging/ILog.h"
#include "net/contracts/SocialData.h"
#include "net/services/ServiceAbstract.h"

namespace KelvraLib {

class IProfileService;

// The caller's decision when the social account belongs to another account.
enum class ForceLinkResult : int32_t {
  LoginToOtherAccount = 0,
  LinkToThisAccount = 1,
  Cancel = 2,
  LinkOrLoadAccount = 3,
};

class ISocialService {
 public:
  using Decision = std::function<ForceLinkResult(const profiles::GetUsersSettingsResponse&)>;
  using ResultCallback = std::function<void(bool success)>;

  virtual ~ISocialService() = default;
  virtual void Link(const std::string& socialType,
                    const std::string& socialToken,
                    const std::string& socialUserId,
                    Decision forceLinkToThisAccount,
                    ResultCallback callback) = 0;
  virtual void Unlink(const std::string& socialType, ResultCallback callback) = 0;
};

}  // namespace KelvraLib

namespace KelvraLib::Impl {

class AuthService;

class SocialService final : public ServiceAbstract, public ISocialService {
 public:
  SocialService(Core::Networks::IWebSocket* socket,
                RequestsWorker* requests,
                ISession* sessionService,
                int32_t serviceGroupIndex);

  void SetAuth(AuthService* authService) { auth_ = authService; }
  void SetProfiles(IProfileService* profileService) { profiles_ = profileService; }

  void Link(const std::string& socialType,
            const std::string& socialToken,
            const std::string& socialUserId,
            Decision forceLinkToThisAccount,
            ResultCallback callback) override;
  void Unlink(const std::string& socialType, ResultCallback callback) override;

  void Notify(IRequest& request) override { ServiceAbstract::Notify(request); }
  void Notify(const events::Event&) override {}
  void Dispose() override;

  bool IsBusy() const { return static_cast<bool>(callback_); }

 private:
  void OnSocialInfo(int32_t code, const auth::GetSocialInfoResponse* answer);
  void OnUsersSettings(const std::string& otherUserId,
                       const profiles::GetUsersSettingsResponse* answer);
  void LinkSocial(bool forceLink);
  void FinalizeLinking(bool success);

  std::unique_ptr<CoreGame::ILog> _log;
  AuthService* auth_ = nullptr;
  IProfileService* profiles_ = nullptr;
  Decision decision_;
  std::optional<SocialData> socialData_;
  ResultCallback callback_;
  // One storage per answer awaited: clearing it ends that subscription.
  CoreGame::WeakCallbacksStorage lookup_;
  CoreGame::WeakCallbacksStorage link_;
  CoreGame::WeakCallbacksStorage otherAccount_;
  CoreGame::WeakCallbacksStorage unlink_;
};

}  // namespace KelvraLib::Impl
