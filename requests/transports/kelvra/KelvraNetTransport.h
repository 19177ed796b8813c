#pragma once
// KelvraNetTransport: the game transport of online play, over the network
// library's facade (which owns the socket, the session and the service
// clients) and the extras made with it for what the facade does not offer
// yet (configs, translations, the store link; see IKelvraExtras). It adapts
// them to the loading sub-states and the request pipeline:
// - StartUp makes a new facade, follows its session events and the
//   document, store and registration events of its services, gives it the
//   sign-in provider (or none) and starts it. Success fires StartedUpEvent;
//   a failure code is reported by the next Update: 643 (no network) as
//   ConnectionLostEvent, any other as ConnectionFailedEvent. Either leaves
//   the transport idle until Reset.
// - Update pumps the facade while the connection is healthy, counts down
//   the dynamic-lot request and judges the connection: closed longer than
//   the bad-connection duration sets IsBadConnection, longer than the
//   lost-connection duration fires ConnectionLostEvent once and stops the
//   pumping. After Reset the next Update disposes the facade and the
//   sign-in provider and forgets both documents and the store's outcome
//   (its products went with the facade).
// - Game requests go through the online server-role table
//   (RequestsHandler_RealServer), whose service calls answer the
//   dispatcher directly.
// - Configs and language tables come from the content network with the
//   CRCs the back end lists; download errors are logged as fatal and the
//   answer is used as it is.
// - Dynamic lots are asked for 3 s after GetDynamicLots (again on every
//   call and whenever the back end pushes new ones); an answer replaces
//   DynamicLots with the merged shop, every set end time moved 3 s on.
// Late-listener replays: StartedUpEvent (true once started), the two
// document events (the held documents), StoreInitializedEvent (once the
// store's outcome is known), ConnectionLostEvent and ConnectionFailedEvent.
// Logger "Transport". Main thread only; the facade calls back from its
// Update, which this transport calls.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakEvent.h"
#include "core/properties/EventedProperty.h"
#include "requests/handlers/RequestsHandler_RealServer.h"
#include "requests/transports/INetTransport.h"

namespace auth {
class RegisterResponse;
}
namespace config {
class GetDynamicItemsResponse;
}
namespace KelvraLib {
class IKelvra;
class ISocialDataProvider;
struct PurchaseInitializationFailed;
}  // namespace KelvraLib

namespace CoreGame::NetTransports {
class INetTransportHost;
}

namespace CoreGame::NetTransports::Impl::Kelvra {

class IKelvraExtras;

class KelvraNetTransport final : public INetTransport {
 public:
  static constexpr float cRequestDynamicItemsDelay = 3.0f;
  static constexpr uint32_t cDynamicLotsFinishShift = 3;
  static constexpr int32_t cNoNetworkCode = 643;

  // What the transport makes at every start-up: the network facade
  // (required), its extras (the facade's own clients when the function is
  // empty) and the sign-in provider (none when the function is empty or
  // gives null).
  struct Factories {
    std::function<std::unique_ptr<KelvraLib::IKelvra>()> createKelvra;
    std::function<std::unique_ptr<IKelvraExtras>(KelvraLib::IKelvra&)> createExtras;
    std::function<std::unique_ptr<KelvraLib::ISocialDataProvider>()> createSocialDataProvider;
  };

  // `serverUrl` is kept for the settings' sake: the network library finds
  // its endpoints itself. `host` (may be null) outlives the transport.
  KelvraNetTransport(std::string serverUrl, Factories factories, INetTransportHost* host = nullptr);
  ~KelvraNetTransport() override;

  bool IsStarted() const override;
  const pdata::PDataGameBase* PdataGameBase() const override { return pdataGameBase_.get(); }
  const pdata::PDataShared* PdataShared() const override { return pdataShared_.get(); }
  IWeakEventArgs1<bool>& StartedUpEvent() override { return startedUpEvent_; }
  IWeakEventArgs1<const pdata::PDataGameBase&>& TavrelReceivedEvent() override {
    return tavrelReceivedEvent_;
  }
  IWeakEventArgs1<const pdata::PDataShared&>& ProfilesReceivedEvent() override {
    return profilesReceivedEvent_;
  }
  IWeakEventArgs3<bool, const IStoreProductCollection*, const PurchaseInitializationFailed*>&
  StoreInitializedEvent() override {
    return storeInitializedEvent_;
  }
  const std::string& LastCompletedPurchaseTransactionId() const override;
  bool IsPendingPurchase() const override;
  IEventedProperty<INetTransport, std::shared_ptr<const DynamicLotsValue>>& DynamicLots() override {
    return dynamicLots_;
  }
  IEventedProperty<INetTransport, bool>& IsRequestingDynamicLots() override {
    return isRequestingDynamicLots_;
  }
  IEventedProperty<INetTransport, bool>& IsBadConnection() override { return isBadConnection_; }
  IWeakEventArgs0& ConnectionLostEvent() override { return connectionLostEvent_; }
  IWeakEventArgs1<int32_t>& ConnectionFailedEvent() override { return connectionFailedEvent_; }

  void MainPartOfGameWasLoaded(const pdata::PDataGameBase& localPdata,
                               const pdata::PDataShared& localPdataShred) override;
  void StartUp() override;
  void GetConfigs(const std::map<uint32_t, uint32_t>& configsInfo,
                  ConfigsCallback resultCallback) override;
  void GetProfile() override {}
  void GetLocalizations(const std::map<std::string, uint32_t>& localeCrc32,
                        LocalizationsCallback resultCallback) override;
  void GetDynamicLots() override;
  void PushGameRequest(const google::protobuf::Message& requestData,
                       GameRequestCallback resultCallBack) override;
  void Update() override;
  bool IsSupportedRequest(const google::protobuf::Message&) const override { return true; }
  void RequestWasProccessed(const pdata::PDataGameBase&, const pdata::PDataShared&) override {}
  void MountPrediction(App::Prediction::IRequestsPrediction& prediction) override;
  void InitializeStore() override;
  void Reset() override;

  const std::string& ServerUrl() const { return serverUrl_; }
  CoreGameImpl::Requests::Handlers::RequestsHandler_RealServer& RequestHandler() {
    return requestHandler_;
  }

 private:
  void DisposeKelvra();
  void UpdateConnectionHealth();
  void ReportConnectionError();

  void OnSessionRegisterEvent(const auth::RegisterResponse& response);
  void KelvraOnInitSessionSuccess();
  void KelvraOnInitSessionFailed(int32_t error);
  void OnPdataGameBaseChanged(const pdata::PDataGameBase& basePdata);
  void OnPdataSharedUpdated(const pdata::PDataShared& pdata);
  void StoreServiceOnStoreInitialized(bool initialized);
  void StoreServiceOnStoreInitializationFailed(
      const KelvraLib::PurchaseInitializationFailed& failure);
  void OnNewDynamicLotsLoaded(int32_t resCode, const config::GetDynamicItemsResponse* response);

  std::unique_ptr<KelvraLib::IKelvra> kelvra_;
  std::unique_ptr<IKelvraExtras> extras_;
  WeakEventArgs1<bool> startedUpEvent_;
  WeakEventArgs1<const pdata::PDataGameBase&> tavrelReceivedEvent_;
  WeakEventArgs3<bool, const IStoreProductCollection*, const PurchaseInitializationFailed*>
      storeInitializedEvent_;
  EventedProperty<INetTransport, std::shared_ptr<const DynamicLotsValue>> dynamicLots_{this};
  EventedProperty<INetTransport, bool> isRequestingDynamicLots_{this};
  std::shared_ptr<pdata::PDataGameBase> pdataGameBase_;
  WeakEventArgs1<const pdata::PDataShared&> profilesReceivedEvent_;
  EventedProperty<INetTransport, bool> isBadConnection_{this};
  WeakEventArgs0 connectionLostEvent_;
  WeakEventArgs1<int32_t> connectionFailedEvent_;
  std::shared_ptr<pdata::PDataShared> pdataShared_;
  CoreGameImpl::Requests::Handlers::RequestsHandler_RealServer requestHandler_;
  const IStoreProductCollection* storeProductsCollection_ = nullptr;
  std::optional<PurchaseInitializationFailed> storeInitializationError_;
  bool storeOutcomeKnown_ = false;
  bool storeInitialized_ = false;
  uint32_t badConnectionDuration_;
  uint32_t lostConnectionDuration_;
  float timeWithoutConnection_ = 0.0f;
  bool connectionFailed_ = false;
  int32_t connectionError_ = 0;
  bool connectionLost_ = false;
  bool enabled_ = false;
  std::unique_ptr<KelvraLib::ISocialDataProvider> socialDataProvider_;
  float requestDynamicItemsDelay_ = 0.0f;
  bool firstGameBaseReceived_ = false;

  std::string serverUrl_;
  Factories factories_;
  INetTransportHost* host_;
  // Subscriptions to the current facade and its services; cleared with it,
  // so a disposed facade's events never reach the transport.
  WeakCallbacksStorage kelvraCallbacks_;
  WeakCallbacksStorage configCallbacks_;
  const std::string noTransaction_;
};

}  // namespace CoreGame::NetTransports::Impl::Kelvra
