#pragma once
// OfflineNetTransport: the game transport of offline play. Nothing leaves
// the device: the offline fake server plays the server role, and the
// player's documents live as files under "<persistent data>/Offline", so
// offline progress survives restarts.
//
// - StartUp starts at once (clearing the fake server of an earlier load);
//   configs and localisations answer at once with nothing to replace (and
//   GetConfigs applies the graphics tier of this device model, else the
//   stored "quality_settings", through the host).
// - GetProfile chooses the documents: the testing settings' completed game,
//   stage or preset; else the saved pair (given the initial items' simple
//   tokens it lacks: a start token added after it was saved); else the offline settings'
//   default stage or preset; else a brand-new profile. A saved pair that
//   cannot be used is kept aside first, never overwritten (see
//   OfflinePdataFiles). The documents go to the fake server, both document
//   events fire, and dynamic lots are requested.
// - PushGameRequest hands the request to the fake server, which answers
//   after its lag from Update. After every 200 answer, and once when the
//   main part of loading has finished, the fake server's confirmed
//   documents are saved: the shared profile always, the game document and
//   the stage snapshots unless profile saving is off. The prediction's
//   documents handed to RequestWasProccessed are never saved. File errors
//   are logged and the request completes all the same.
// - Dynamic lots arrive 5 s of real time after they were requested: the
//   fake server's test offers (an offer set that cannot be made is logged
//   and none arrives).
// - IsSupportedRequest: what the fake server or the local handler can run.
// - Real money: the store comes from the network library's installed store
//   factory; a MakeExternalPurchaseRequest starts its purchase (through the
//   store link), and the store's validation of each delivered receipt is a
//   MakeExternalPurchaseRequest with that receipt pushed to the fake server,
//   so purchase, delivery, validation and confirmation run as online. The
//   request is answered from the store's events. The fake server's granted
//   transaction ids are kept beside the saves ("external_purchases.json").
//   StoreInitializedEvent replays the store's outcome; without a store it
//   replays (false, no products, PurchasingUnavailable).
// Late-listener replays: StartedUpEvent (true once started), the two
// document events (the fake server's documents while it holds them).
// Main thread only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakEvent.h"
#include "core/logging/ILog.h"
#include "core/properties/EventedProperty.h"
#include "requests/transports/INetTransport.h"
#include "requests/transports/offline/OfflinePdataFiles.h"

namespace config_game {
class GameProgressState;
}

namespace CoreGameImpl::Requests::Handlers {
class RequestsHandler_Local;
class RequestsHandler_FakeServer;
}  // namespace CoreGameImpl::Requests::Handlers

namespace CoreGame::NetTransports {
class INetTransportHost;
}

namespace Purchasing {
class IStoreService;
class StoreLink;
}  // namespace Purchasing

namespace CoreGame::NetTransports::Impl::Offline {

class OfflineNetTransport final : public INetTransport {
 public:
  static constexpr float cDynamicLotsDelay = 5.0f;

  struct Documents {
    std::shared_ptr<pdata::PDataGameBase> basePdata;
    std::shared_ptr<pdata::PDataShared> basePdataShared;
  };

  // `localRequestsHandler` and `host` (may be null) outlive the transport.
  explicit OfflineNetTransport(
      CoreGameImpl::Requests::Handlers::RequestsHandler_Local& localRequestsHandler,
      INetTransportHost* host = nullptr);
  ~OfflineNetTransport() override;

  bool IsStarted() const override { return isStarted_; }
  const pdata::PDataGameBase* PdataGameBase() const override;
  const pdata::PDataShared* PdataShared() const override;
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
  void GetProfile() override;
  void GetLocalizations(const std::map<std::string, uint32_t>& localeCrc32,
                        LocalizationsCallback resultCallback) override;
  void GetDynamicLots() override;
  void PushGameRequest(const google::protobuf::Message& requestData,
                       GameRequestCallback resultCallBack) override;
  void Update() override;
  bool IsSupportedRequest(const google::protobuf::Message& requestData) const override;
  void RequestWasProccessed(const pdata::PDataGameBase& localPdata,
                            const pdata::PDataShared& locaPdataShared) override;
  void MountPrediction(App::Prediction::IRequestsPrediction& prediction) override;
  void InitializeStore() override;
  void Reset() override;

  // Deletes every offline save and starts the folder afresh.
  void ResetLocalData();

  // Documents for a game-progress preset: the preset by id (the lookup
  // raises for an unknown one), or the given state.
  static Documents CreateSpecificGameProgressState(std::string_view gameStateProgressTypeId);
  static Documents CreateSpecificGameProgressState(
      const config_game::GameProgressState& specificGameProgressData);
  // Documents for a narrative stage: the linear progress state tied to the
  // stage, else the testing settings' custom preset; NullReferenceException
  // "Specific game progress not found!" without either.
  static Documents SpecificStageProfileCreate(std::string_view stageToTest);

  CoreGameImpl::Requests::Handlers::RequestsHandler_FakeServer& FakeServer() {
    return *requestHandler_;
  }
  OfflinePdataFiles& Files() { return files_; }

 private:
  // The saved documents, a preset's or fresh ones, into the fake server.
  void LoadOrCreateDocuments();
  // The fake server holds the documents; the level rewards are paid, the
  // chests emptied and the GDPR agreement given.
  void InitFreshDocuments(Documents documents);
  void SaveConfirmed();
  void MakeStore();
  void LoadGrantedTransactions();
  void SaveGrantedTransactions();
  class StoreValidator;

  bool isStarted_ = false;
  WeakEventArgs1<bool> startedUpEvent_;
  WeakEventArgs1<const pdata::PDataGameBase&> tavrelReceivedEvent_;
  WeakEventArgs1<const pdata::PDataShared&> profilesReceivedEvent_;
  WeakEventArgs3<bool, const IStoreProductCollection*, const PurchaseInitializationFailed*>
      storeInitializedEvent_;
  EventedProperty<INetTransport, std::shared_ptr<const DynamicLotsValue>> dynamicLots_{this};
  EventedProperty<INetTransport, bool> isRequestingDynamicLots_{this};
  EventedProperty<INetTransport, bool> isBadConnection_{this};
  WeakEventArgs0 connectionLostEvent_;
  WeakEventArgs1<int32_t> connectionFailedEvent_;
  std::unique_ptr<CoreGameImpl::Requests::Handlers::RequestsHandler_FakeServer> requestHandler_;
  WeakCallbacksStorage weakCallbacks_;
  double dynamicLotsArriveTime_ = 0.0;
  bool isDynamicLotsArrived_ = false;

  INetTransportHost* host_;
  OfflinePdataFiles files_;
  const std::string noTransaction_;

  // Destroyed store first, then the link and the validator it uses.
  std::unique_ptr<ILog> storeLog_;
  std::unique_ptr<StoreValidator> storeValidator_;
  std::unique_ptr<Purchasing::StoreLink> storeLink_;
  std::unique_ptr<Purchasing::IStoreService> store_;
  WeakCallbacksStorage storeCallbacks_;
  bool storeOutcomeKnown_ = false;
  bool storeInitialized_ = false;
  std::optional<PurchaseInitializationFailed> storeError_;
};

}  // namespace CoreGame::NetTransports::Impl::Offline
