#pragma once
// INetTransport: the one object through which the client reaches its server
// role: the back end online, the fake server on the device offline. The app
// state makes one at its start and keeps it for its whole life; a resync
// Resets it and starts it up again.
//
// Order of use over one load: StartUp (or IsStarted) -> GetConfigs ->
// GetProfile (documents arrive through TavrelReceivedEvent and
// ProfilesReceivedEvent) -> GetLocalizations -> InitializeStore and
// MainPartOfGameWasLoaded; then every frame Update, before the lobby's
// request dispatch, and the dispatcher's IsSupportedRequest /
// PushGameRequest; RequestWasProccessed after every locally finished
// request. MountPrediction comes once, before the first push.
//
// Late-listener replay: StartedUpEvent (true once started),
// TavrelReceivedEvent and ProfilesReceivedEvent (the held document),
// StoreInitializedEvent and ConnectionLostEvent and ConnectionFailedEvent
// (their last state) call a listener added after the fact at once.
//
// PushGameRequest answers through its callback, normally once, possibly
// before it returns. Main thread only: answers come from Update or from the
// network library's main-thread callbacks.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/events/IWeakEvent.h"
#include "core/properties/EventedProperty.h"
#include "engine/scene/LifeToken.h"
#include "requests/IRequest.h"
#include "requests/transports/TransportRecords.h"

namespace pdata {
class PDataGameBase;
class PDataShared;
}  // namespace pdata

namespace CoreGame::App::Prediction {
class IRequestsPrediction;
}

namespace CoreGame::NetTransports {

class INetTransport : public Engine::WeakReferenceable {
 public:
  using GameRequestCallback = std::function<void(int32_t resCode, Requests::ResponsePtr response)>;
  using ConfigsCallback = std::function<void(std::vector<ConfigRecord>)>;
  using LocalizationsCallback = std::function<void(std::vector<LocalizationRecord>)>;

  ~INetTransport() override = default;

  virtual bool IsStarted() const = 0;
  // The documents as the server role last holds them; null before the first.
  virtual const pdata::PDataGameBase* PdataGameBase() const = 0;
  virtual const pdata::PDataShared* PdataShared() const = 0;
  virtual IWeakEventArgs1<bool>& StartedUpEvent() = 0;
  virtual IWeakEventArgs1<const pdata::PDataGameBase&>& TavrelReceivedEvent() = 0;
  virtual IWeakEventArgs1<const pdata::PDataShared&>& ProfilesReceivedEvent() = 0;
  // (initialised, products or null, failure or null)
  virtual IWeakEventArgs3<bool,
                          const IStoreProductCollection*,
                          const PurchaseInitializationFailed*>&
  StoreInitializedEvent() = 0;
  // Empty when none.
  virtual const std::string& LastCompletedPurchaseTransactionId() const = 0;
  virtual bool IsPendingPurchase() const = 0;
  // Null until received.
  virtual IEventedProperty<INetTransport, std::shared_ptr<const DynamicLotsValue>>&
  DynamicLots() = 0;
  virtual IEventedProperty<INetTransport, bool>& IsRequestingDynamicLots() = 0;
  virtual IEventedProperty<INetTransport, bool>& IsBadConnection() = 0;
  virtual IWeakEventArgs0& ConnectionLostEvent() = 0;
  virtual IWeakEventArgs1<int32_t>& ConnectionFailedEvent() = 0;
  virtual void MainPartOfGameWasLoaded(const pdata::PDataGameBase& localPdata,
                                       const pdata::PDataShared& localPdataShred) = 0;
  virtual void StartUp() = 0;
  // configsInfo: config id -> CRC of the cached copy; answers once.
  virtual void GetConfigs(const std::map<uint32_t, uint32_t>& configsInfo,
                          ConfigsCallback resultCallback) = 0;
  virtual void GetProfile() = 0;
  // localeCrc32: locale -> CRC of the cached copy; answers once.
  virtual void GetLocalizations(const std::map<std::string, uint32_t>& localeCrc32,
                                LocalizationsCallback resultCallback) = 0;
  virtual void GetDynamicLots() = 0;
  virtual void PushGameRequest(const google::protobuf::Message& requestData,
                               GameRequestCallback resultCallBack) = 0;
  virtual void Update() = 0;
  virtual bool IsSupportedRequest(const google::protobuf::Message& requestData) const = 0;
  virtual void RequestWasProccessed(const pdata::PDataGameBase& localPdata,
                                    const pdata::PDataShared& locaPdataShared) = 0;
  // Non-owning; the prediction outlives the transport's use of it.
  virtual void MountPrediction(App::Prediction::IRequestsPrediction& prediction) = 0;
  virtual void InitializeStore() = 0;
  virtual void Reset() = 0;
};

}  // namespace CoreGame::NetTransports
