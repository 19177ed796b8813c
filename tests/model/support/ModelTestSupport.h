#pragma once
// Seams the model tests install: the world view's placed appliances
// (FakeEnvManager), a transport that only reports the store
// (FakeStoreTransport), and request completion helpers.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config_game/config_env_objects.pb.h"

#include "core/app/AppState_Lobby.h"
#include "core/events/WeakEvent.h"
#include "engine/scene/LifeToken.h"
#include "model/commerce/ModelTransport.h"
#include "model/state/IV_EnvManager.h"
#include "net/store/IStoreProductCollection.h"
#include "requests/Request.h"
#include "requests/transports/INetTransport.h"

namespace ModelTest {

class FakeEnvManager final : public GameModels::IV_EnvManager {
 public:
  FakeEnvManager() { SetInstance(this); }
  ~FakeEnvManager() override { SetInstance(nullptr); }

  std::vector<const config_game::EnvObjType*> GetAllProdConfigs() const override { return prods; }
  bool HasSpiceStorage() const override { return spiceStorage; }
  CoreGame::IWeakEventArgs0& EnvObjectsBatchChangedEvent() override { return changed; }

  void Place(const std::string& storedToken) {
    auto& type = owned.emplace_back(std::make_unique<config_game::EnvObjType>());
    type->mutable_prod()->set_storedtokentypeid(storedToken);
    prods.push_back(type.get());
    changed.Invoke();
  }

  bool spiceStorage = false;
  CoreGame::WeakEventArgs0 changed;

 private:
  std::vector<std::unique_ptr<config_game::EnvObjType>> owned;
  std::vector<const config_game::EnvObjType*> prods;
};

class FakeProducts final : public Purchasing::IStoreProductCollection {
 public:
  class Product final : public Purchasing::IStoreProduct {
   public:
    Product(std::string id, Purchasing::ProductMetadata metadata)
        : id_(std::move(id)), metadata_(std::move(metadata)) {}
    const std::string& Id() const override { return id_; }
    const Purchasing::ProductMetadata* Metadata() const override { return &metadata_; }

   private:
    std::string id_;
    Purchasing::ProductMetadata metadata_;
  };

  void Add(const std::string& id, int64_t micros, std::string text, std::string iso) {
    products.emplace(id,
                     std::make_unique<Product>(
                         id, Purchasing::ProductMetadata{micros, std::move(text), std::move(iso)}));
  }
  const Purchasing::IStoreProduct& Find(std::string_view id) const override {
    return *products.at(std::string(id));
  }
  bool ContainsKey(std::string_view id) const override {
    return products.contains(std::string(id));
  }
  const Purchasing::IStoreProduct* TryGetValue(std::string_view id) const override {
    auto it = products.find(std::string(id));
    return it == products.end() ? nullptr : it->second.get();
  }

 private:
  std::map<std::string, std::unique_ptr<Product>> products;
};

// A transport that reports the store (and the last transaction id) only.
class FakeStoreTransport final : public CoreGame::NetTransports::INetTransport {
 public:
  using StoreEvent =
      CoreGame::WeakEventArgs3<bool,
                               const CoreGame::NetTransports::IStoreProductCollection*,
                               const CoreGame::NetTransports::PurchaseInitializationFailed*>;

  FakeStoreTransport() {
    store.InitAddedEvent([this](const StoreEvent::Delegate& listener) {
      if (reported)
        listener.Invoke(initialized, initialized ? &products : nullptr, nullptr);
    });
    GameModels::ModelTransport::Set(this);
  }
  ~FakeStoreTransport() override { GameModels::ModelTransport::Set(nullptr); }

  void ReportStore(bool ok) {
    reported = true;
    initialized = ok;
    store.Invoke(ok, ok ? &products : nullptr, nullptr);
  }

  FakeProducts products;
  std::string transactionId;

  bool IsStarted() const override { return true; }
  const pdata::PDataGameBase* PdataGameBase() const override { return nullptr; }
  const pdata::PDataShared* PdataShared() const override { return nullptr; }
  CoreGame::IWeakEventArgs1<bool>& StartedUpEvent() override { return started; }
  CoreGame::IWeakEventArgs1<const pdata::PDataGameBase&>& TavrelReceivedEvent() override {
    return tavrel;
  }
  CoreGame::IWeakEventArgs1<const pdata::PDataShared&>& ProfilesReceivedEvent() override {
    return profiles;
  }
  StoreEvent& StoreInitializedEvent() override { return store; }
  const std::string& LastCompletedPurchaseTransactionId() const override { return transactionId; }
  bool IsPendingPurchase() const override { return false; }
  CoreGame::IEventedProperty<INetTransport,
                             std::shared_ptr<const CoreGame::NetTransports::DynamicLotsValue>>&
  DynamicLots() override {
    return lots;
  }
  CoreGame::IEventedProperty<INetTransport, bool>& IsRequestingDynamicLots() override {
    return requesting;
  }
  CoreGame::IEventedProperty<INetTransport, bool>& IsBadConnection() override { return bad; }
  CoreGame::IWeakEventArgs0& ConnectionLostEvent() override { return lost; }
  CoreGame::IWeakEventArgs1<int32_t>& ConnectionFailedEvent() override { return failed; }
  void MainPartOfGameWasLoaded(const pdata::PDataGameBase&, const pdata::PDataShared&) override {}
  void StartUp() override {}
  void GetConfigs(const std::map<uint32_t, uint32_t>&, ConfigsCallback) override {}
  void GetProfile() override {}
  void GetLocalizations(const std::map<std::string, uint32_t>&, LocalizationsCallback) override {}
  void GetDynamicLots() override {}
  void PushGameRequest(const google::protobuf::Message&, GameRequestCallback) override {}
  void Update() override {}
  bool IsSupportedRequest(const google::protobuf::Message&) const override { return false; }
  void RequestWasProccessed(const pdata::PDataGameBase&, const pdata::PDataShared&) override {}
  void MountPrediction(CoreGame::App::Prediction::IRequestsPrediction&) override {}
  void InitializeStore() override {}
  void Reset() override {}

 private:
  bool reported = false;
  bool initialized = false;
  StoreEvent store;
  CoreGame::WeakEventArgs1<bool> started;
  CoreGame::WeakEventArgs1<const pdata::PDataGameBase&> tavrel;
  CoreGame::WeakEventArgs1<const pdata::PDataShared&> profiles;
  CoreGame::EventedProperty<INetTransport,
                            std::shared_ptr<const CoreGame::NetTransports::DynamicLotsValue>>
      lots{this};
  CoreGame::EventedProperty<INetTransport, bool> requesting{this};
  CoreGame::EventedProperty<INetTransport, bool> bad{this};
  CoreGame::WeakEventArgs0 lost;
  CoreGame::WeakEventArgs1<int32_t> failed;
};

// The lobby as the core sees it, with its main loading part complete.
class FakeLobby final : public CoreGame::AppState_Lobby, public Engine::WeakReferenceable {
 public:
  FakeLobby() { RegisterInstance(*this, GetLifeToken()); }
  ~FakeLobby() override {
    KillLifeToken();
    UnregisterInstance(*this);
  }
  bool IsMainPartLoadingComplete() const override { return true; }
  bool isMainPartPostCompleteFired() const override { return true; }
};

// Completes a queued request locally with `code` (and, for 200, as the back
// end would confirm it afterwards when `byServer` is set).
inline void Complete(CoreGame::Requests::Request& request, int32_t code) {
  request.Complete(code, nullptr);
}

}  // namespace ModelTest
