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
#include "tests/requests/support/NullNetTransport.h"

namespace ModelTest {

// Placed objects are only ever added, in the order of the Place calls; the same token placed twice
// gives two entries.
class FakeEnvManager final : public GameModels::IV_EnvManager {
 public:
  FakeEnvManager() { SetInstance(this); }
  ~FakeEnvManager() override { SetInstance(nullptr); }

  std::vector<const config_game::EnvObjType*> GetAllProdConfigs() const override { return prods; }
  bool HasSpiceStorage() const override { return spiceStorage; }
  CoreGame::IWeakEventArgs0& EnvObjectsBatchChangedEvent() override { return changed; }

  // The message lives behind a unique_ptr, so its address holds when `owned` grows and the raw
  // pointer in `prods` stays valid. The event comes last, so a listener that reads
  // GetAllProdConfigs() already finds the new object.
  void Place(const std::string& storedToken) {
    auto& type = owned.emplace_back(std::make_unique<config_game::EnvObjType>());
    type->mutable_prod()->set_storedtokentypeid(storedToken);
    prods.push_back(type.get());
    changed.Invoke();
  }

  // A plain flag: setting it raises no event, unlike Place.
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
    // `definition_` is built from `id_`, not from the moved-from parameter, so `id_` must stay
    // declared before it.
    Product(std::string id, Purchasing::ProductMetadata metadata)
        : id_(std::move(id)),
          definition_{id_, "GooglePlay", Purchasing::ProductType::Consumable, true},
          metadata_(std::move(metadata)) {}
    const std::string& Id() const override { return id_; }
    const Purchasing::ProductDefinition& Definition() const override { return definition_; }
    const Purchasing::ProductMetadata* Metadata() const override { return &metadata_; }

   private:
    std::string id_;
    Purchasing::ProductDefinition definition_;
    Purchasing::ProductMetadata metadata_;
  };

  // emplace keeps the first product of an id; a second Add with the same id changes nothing.
  void Add(const std::string& id, int64_t micros, std::string text, std::string iso) {
    products.emplace(id,
                     std::make_unique<Product>(
                         id, Purchasing::ProductMetadata{micros, std::move(text), std::move(iso)}));
  }
  // An unknown id throws std::out_of_range here, while TryGetValue answers null.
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
class FakeStoreTransport final : public RequestsTest::NullNetTransport {
 public:
  FakeStoreTransport() {
    // A listener that subscribes after the report gets the last result at once; before any report
    // it hears nothing.
    storeInitializedEvent.InitAddedEvent([this](const StoreEvent::Delegate& listener) {
      if (reported)
        listener.Invoke(initialized, initialized ? &products : nullptr, nullptr);
    });
    GameModels::ModelTransport::Set(this);
  }
  ~FakeStoreTransport() override { GameModels::ModelTransport::Set(nullptr); }

  // The result is stored before the event goes out, so late subscribers are told the same.
  // Listeners get a pointer to the live `products`, or null when `ok` is false; add products
  // before reporting, since Add announces nothing.
  void ReportStore(bool ok) {
    reported = true;
    initialized = ok;
    storeInitializedEvent.Invoke(ok, ok ? &products : nullptr, nullptr);
  }

  FakeProducts products;

 private:
  bool reported = false;
  bool initialized = false;
};

// The lobby as the core sees it, with its main loading part complete.
class FakeLobby final : public CoreGame::AppState_Lobby, public Engine::WeakReferenceable {
 public:
  FakeLobby() { RegisterInstance(*this, GetLifeToken()); }
  ~FakeLobby() override {
    // The life token dies first, before the instance is unregistered and the base parts are
    // destroyed.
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
