#pragma once
// ReferralsService: registers the installation's attribution identifier
// with the referrals service, once per identifier the back end accepted.
// At construction it takes the attribution tracker of the analytics
// manager: its attribution at hand is handled at once, later ones as they
// come. An identifier that is empty, or equal to the one stored under
// "MSAdjustAdId", sends nothing; a 200 stores it there, any other code logs
// "failed to register adid" (with "code") and stores nothing, so the next
// update tries again. Without the tracker it warns once and never
// registers. Dispose ends the tracker subscription. Main thread only.
#include <optional>
#include <string>
#include <string_view>

#include "referrals/referrals.pb.h"

#include "core/events/WeakCallbacksStorage.h"
#include "net/analytics/IAdjustSdk.h"
#include "net/services/SlottedService.h"

namespace KelvraLib {

class IReferralsService {
 public:
  template <class T>
  using Handler = Impl::ServiceAbstract::Handler<T>;

  virtual ~IReferralsService() = default;
  virtual void RegisterADID(const std::string& adid,
                            Handler<referrals::RegisterADIDResponse> callback) = 0;
};

}  // namespace KelvraLib

namespace KelvraLib::Impl {

class ReferralsService final : public SlottedService, public IReferralsService {
 public:
  template <class T>
  using Handler = ServiceAbstract::Handler<T>;

  static constexpr std::string_view AdIdKey = "MSAdjustAdId";

  ReferralsService(Core::Networks::IWebSocket* socket,
                   RequestsWorker* requests,
                   ISession* sessionService,
                   int32_t serviceGroupIndex);

  void RegisterADID(const std::string& adid,
                    Handler<referrals::RegisterADIDResponse> callback) override;

  void OnAdjustTrackerOnGetAttributes(const Sdk::AdjustAttribution& attribution);

  void Notify(IRequest& request) override;
  void Notify(const events::Event&) override {}
  void Dispose() override;

 private:
  void Handle(const std::optional<Sdk::AdjustAttribution>& attribution);

  Handler<referrals::RegisterADIDResponse> register_;
  // Holds the tracker subscription; clearing it never touches the tracker.
  CoreGame::WeakCallbacksStorage trackerSubscription_;
};

}  // namespace KelvraLib::Impl
