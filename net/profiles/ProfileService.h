#pragma once
// ProfileService: the client of the profiles service (and of two ads
// calls). It holds the shared profile document as the back end last sent
// it, keeps it current from call answers and pushed diffs (type 1), and
// offers one stub per call. Each stub with a callback refuses a second call
// while its slot is taken (RUNNING at once, a warning); the answer's diff is
// applied before the slot is emptied and the callback runs.
//
// Diff rule as for the game-base document, on key 1 and PDataShared
// (ServiceRules::ReadSharedDiff); a gap, a diff that does not parse or a
// delta before the first load queues one GetProfiles. A load whose answer
// holds no shared document (or one that does not parse) is a failure:
// OnPDataLoaded(false). Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/ads.pb.h"
#include "pdata/pdata_shared.pb.h"
#include "profiles/profiles.pb.h"

#include "core/events/WeakEvent.h"
#include "core/logging/ILog.h"
#include "net/services/PDataWrapper.h"
#include "net/services/ServiceAbstract.h"

namespace KelvraLib {

class IProfileService {
 public:
  template <class T>
  using Handler = Impl::ServiceAbstract::Handler<T>;

  virtual ~IProfileService() = default;
  virtual CoreGame::IWeakEventArgs2<const pdata::PDataShared&, const pdata::PDataShared*>&
  OnPDataSharedChanged() = 0;
  virtual const pdata::PDataShared* PDataShared() const = 0;
  virtual const std::string& UserID() const = 0;
  virtual void ChangeName(const std::string& name,
                          Handler<profiles::ChangeNameResponse> callback) = 0;
  virtual void ChangeRegion(const std::string& region,
                            Handler<profiles::ChangeRegionResponse> callback) = 0;
  virtual void ChangeLanguage(const std::string& language,
                              Handler<profiles::ChangeLanguageResponse> callback) = 0;
  virtual void ChangeUTCOffset(int32_t utcOffsetMinutes,
                               Handler<profiles::ChangeUTCOffsetResponse> callback) = 0;
  virtual void SetRating(uint32_t rating, Handler<profiles::SetRatingResponse> callback) = 0;
  virtual void OnAdsWatchingStarted(const std::string& transactionID,
                                    uint32_t adsTypeID,
                                    Handler<ads::OnWatchingStartedResponse> callback) = 0;
  virtual void OnAdsWatchingEnded(const std::string& transactionID,
                                  uint32_t adsTypeID,
                                  uint32_t watchResult,
                                  Handler<ads::OnWatchingEndedResponse> callback) = 0;
  virtual void GetUsersDetails(const std::string& userId,
                               Handler<profiles::GetUsersSettingsResponse> callback) = 0;
  virtual void UpdateClientSettings(
      const std::vector<profiles::UpdateClientSettingsRequest::Entry>& entries,
      Handler<profiles::UpdateClientSettingsResponse> callback) = 0;
  virtual void DeleteClientSettings(const std::vector<std::string>& names,
                                    Handler<profiles::DeleteClientSettingsResponse> callback) = 0;
  virtual void AgreeWithGDPR(bool agreement, Handler<profiles::AgreeWithGDPRResponse> callback) = 0;
};

}  // namespace KelvraLib

namespace KelvraLib::Impl {

class ProfileService final : public ServiceAbstract, public IProfileService {
 public:
  template <class T>
  using Handler = ServiceAbstract::Handler<T>;

  static constexpr std::string_view GetProfileMethod = "/profiles/GetProfile";

  ProfileService(Core::Networks::IWebSocket* socket,
                 RequestsWorker* requests,
                 ISession* sessionService,
                 int32_t serviceGroupIndex);

  CoreGame::IWeakEventArgs2<const pdata::PDataShared&, const pdata::PDataShared*>&
  OnPDataSharedChanged() override {
    return onPDataSharedChanged_;
  }
  CoreGame::IWeakEventArgs1<bool>& OnPDataLoaded() { return onPDataLoaded_; }
  const pdata::PDataShared* PDataShared() const override {
    return held_.PData ? &*held_.PData : nullptr;
  }
  uint64_t HeldVersion() const { return held_.Version; }
  const std::string& UserID() const override;

  void ChangeName(const std::string& name, Handler<profiles::ChangeNameResponse> callback) override;
  void ChangeRegion(const std::string& region,
                    Handler<profiles::ChangeRegionResponse> callback) override;
  void ChangeLanguage(const std::string& language,
                      Handler<profiles::ChangeLanguageResponse> callback) override;
  void ChangeUTCOffset(int32_t utcOffsetMinutes,
                       Handler<profiles::ChangeUTCOffsetResponse> callback) override;
  void SetRating(uint32_t rating, Handler<profiles::SetRatingResponse> callback) override;
  void OnAdsWatchingStarted(const std::string& transactionID,
                            uint32_t adsTypeID,
                            Handler<ads::OnWatchingStartedResponse> callback) override;
  void OnAdsWatchingEnded(const std::string& transactionID,
                          uint32_t adsTypeID,
                          uint32_t watchResult,
                          Handler<ads::OnWatchingEndedResponse> callback) override;
  void GetUsersDetails(const std::string& userId,
                       Handler<profiles::GetUsersSettingsResponse> callback) override;
  void UpdateClientSettings(
      const std::vector<profiles::UpdateClientSettingsRequest::Entry>& entries,
      Handler<profiles::UpdateClientSettingsResponse> callback) override;
  void DeleteClientSettings(const std::vector<std::string>& names,
                            Handler<profiles::DeleteClientSettingsResponse> callback) override;
  void AgreeWithGDPR(bool agreement, Handler<profiles::AgreeWithGDPRResponse> callback) override;

  void GetProfiles();
  void ApplyPDataDiff(std::string_view diffBytes, bool fromEvent);

  void Notify(IRequest& request) override;
  void Notify(const events::Event& serverEvent) override;

 private:
  template <class Req, class Resp>
  void Call(std::string_view route,
            std::string_view warning,
            Handler<Resp>& slot,
            const Req& request,
            Handler<Resp> callback);
  template <class Resp>
  void Complete(IRequest& request, Handler<Resp>& slot);
  void OnGetProfile(IRequest& request);

  std::unique_ptr<CoreGame::ILog> _log;
  CoreGame::WeakEventArgs1<bool> onPDataLoaded_;
  CoreGame::WeakEventArgs2<const pdata::PDataShared&, const pdata::PDataShared*>
      onPDataSharedChanged_;
  PDataWrapper<pdata::PDataShared> held_;
  std::map<std::string, std::function<void(IRequest&)>, std::less<>> completions_;

  Handler<profiles::ChangeNameResponse> changeName_;
  Handler<profiles::ChangeLanguageResponse> changeLanguage_;
  Handler<profiles::ChangeUTCOffsetResponse> changeUtcOffset_;
  Handler<profiles::ChangeRegionResponse> changeRegion_;
  Handler<profiles::SetRatingResponse> setRating_;
  Handler<ads::OnWatchingEndedResponse> adsEnded_;
  Handler<ads::OnWatchingStartedResponse> adsStarted_;
  Handler<profiles::GetUsersSettingsResponse> usersSettings_;
  Handler<profiles::UpdateClientSettingsResponse> updateSettings_;
  Handler<profiles::DeleteClientSettingsResponse> deleteSettings_;
  Handler<profiles::AgreeWithGDPRResponse> agreeGdpr_;
};

}  // namespace KelvraLib::Impl
