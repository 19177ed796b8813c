#include "net/social/ReferralsService.h"

#include "core/logging/ILogContext.h"
#include "net/analytics/AdjustAnalyticTracker.h"
#include "net/analytics/AnalyticManager.h"
#include "net/appservices/IAppStorage.h"
#include "net/appservices/NetApp.h"

namespace KelvraLib::Impl {

namespace {
constexpr std::string_view kRegisterMethod = "/referrals/RegisterADID";
}

ReferralsService::ReferralsService(Core::Networks::IWebSocket* socket_,
                                   RequestsWorker* requests_,
                                   ISession* sessionService,
                                   int32_t serviceGroupIndex)
    : SlottedService(socket_,
                     requests_,
                     sessionService,
                     serviceGroupIndex,
                     "Kelvra.ReferralsService") {
  Answer<referrals::RegisterADIDResponse>(kRegisterMethod, register_);
  AdjustAnalyticTracker* tracker = AnalyticManager::GetTracker<AdjustAnalyticTracker>();
  if (tracker == nullptr) {
    _log->Warn("referrals failed to get adjust tracker");
    return;
  }
  Handle(tracker->Attributes());
  tracker->OnGetAttributes.AddListener(trackerSubscription_,
                                       CoreGame::Callback<Sdk::AdjustAttribution>(
                                           this, [this](const Sdk::AdjustAttribution& attribution) {
                                             OnAdjustTrackerOnGetAttributes(attribution);
                                           }));
}

void ReferralsService::RegisterADID(const std::string& adid,
                                    Handler<referrals::RegisterADIDResponse> callback) {
  referrals::RegisterADIDRequest request;
  request.set_adid(adid);
  Call(kRegisterMethod, "register adid is already running", register_, request,
       std::move(callback));
}

void ReferralsService::OnAdjustTrackerOnGetAttributes(const Sdk::AdjustAttribution& attribution) {
  Handle(attribution);
}

void ReferralsService::Handle(const std::optional<Sdk::AdjustAttribution>& attribution) {
  if (!attribution || !attribution->Adid || attribution->Adid->empty())
    return;
  const std::string adid = *attribution->Adid;
  if (NetApp::Storage().Get(AdIdKey, "") == adid)
    return;
  RegisterADID(adid, [this, adid](int32_t code, const referrals::RegisterADIDResponse*) {
    if (code == 200) {
      NetApp::Storage().Add(AdIdKey, adid);
      return;
    }
    _log->GetContext()
        ->WithField("code", static_cast<int64_t>(code))
        .Error("failed to register adid");
  });
}

void ReferralsService::Notify(IRequest& request) {
  ServiceAbstract::Notify(request);
  if (!Complete(request))
    _log->WarnFormat("unknown referrals method {0}", {request.Method()});
}

void ReferralsService::Dispose() {
  ServiceAbstract::Dispose();
  trackerSubscription_.Clear();
}

}  // namespace KelvraLib::Impl
