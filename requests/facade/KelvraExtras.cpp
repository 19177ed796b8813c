/*
 * Adapts the network facade's own clients to the narrow interfaces the transport uses. Extras asks
 * the facade once for its config, translation and game-logic clients, wraps each one it gets in a
 * thin forwarding adapter, and owns those adapters. The clients themselves are only referenced,
 * and calls, callbacks and events pass straight through; the one conversion is in StoreLink's
 * product lookup.
 */
#include "requests/facade/KelvraExtras.h"

#include "net/appservices/IStoreService.h"
#include "net/downloads/ConfigService.h"
#include "net/downloads/I18nService.h"
#include "net/facade/IKelvra.h"
#include "net/tavrel/TavrelService.h"
#include "requests/facade/IConfigService.h"
#include "requests/facade/II18nService.h"
#include "requests/facade/ITavrelStoreLink.h"

namespace CoreGame::NetTransports::Impl::Kelvra {

namespace {

class ConfigClient final : public IConfigService {
 public:
  explicit ConfigClient(KelvraLib::IConfigService& client) : client_(client) {}
  void GetLatestConfigViaCDN(const std::map<uint32_t, uint32_t>& configsInfo,
                             ServiceCallback<config::GetConfigResponse> callback) override {
    client_.GetLatestConfigViaCDN(configsInfo, std::move(callback));
  }
  // The pointer is the client's own, passed on as it is, null included; the adapter keeps no copy
  // of the map.
  const std::map<uint32_t, uint32_t>* LastCrcFromMetadata() const override {
    return client_.LastCrcFromMetadata();
  }
  void GetDynamicItems(ServiceCallback<config::GetDynamicItemsResponse> callback) override {
    client_.GetDynamicItems(std::move(callback));
  }
  IWeakEventArgs0& OnNewDynamicItemsEvent() override { return client_.OnNewDynamicItemsEvent(); }

 private:
  KelvraLib::IConfigService& client_;
};

class TranslationsClient final : public II18nService {
 public:
  explicit TranslationsClient(KelvraLib::II18nService& client) : client_(client) {}
  void GetLatestTranslationsViaCDN(
      const std::map<std::string, uint32_t>& localeCrc32,
      ServiceCallback<internationalization::GetTranslationsResponse> callback) override {
    client_.GetLatestTranslationsViaCDN(localeCrc32, std::move(callback));
  }
  const std::map<std::string, uint32_t>* LastCrcFromMetadata() const override {
    return client_.LastCrcFromMetadata();
  }

 private:
  KelvraLib::II18nService& client_;
};

class StoreLink final : public ITavrelStoreLink {
 public:
  explicit StoreLink(KelvraLib::ITavrelService& client) : client_(client) {}
  const std::string& LastCompletedPurchaseTransactionId() const override {
    return client_.LastCompletedPurchaseTransactionId();
  }
  bool IsPendingPurchase() const override { return client_.IsPendingPurchase(); }
  void InitializeStore(ProductIdToLotTypeId productIdToLotTypeId) override {
    client_.InitializeStore(
        [lookup = std::move(productIdToLotTypeId)](std::string_view productId) -> std::string {
          // The library's lookup returns a plain string, so "no lot" has to become an empty one: a
          // product mapped to gold_lot_1 returns that id, an unmapped product returns "". Testing
          // lookup first gives an empty function the same result, where calling it would throw
          // std::bad_function_call.
          return lookup ? lookup(productId).value_or(std::string()) : std::string();
        });
  }
  void MakeExternalPurchase(
      const std::string& productID,
      uint32_t crc32,
      ServiceCallback<tavrel::MakeExternalPurchaseResponse> callback) override {
    client_.MakeExternalPurchase(productID, crc32, std::move(callback));
  }

 private:
  KelvraLib::ITavrelService& client_;
};

class Extras final : public IKelvraExtras {
 public:
  // The clients are looked up once, here. A client that is null now leaves its adapter null for
  // the whole life of this object, even if the facade gains one later.
  explicit Extras(KelvraLib::IKelvra& kelvra) : kelvra_(kelvra) {
    if (KelvraLib::IConfigService* client = kelvra.ConfigService())
      config_ = std::make_unique<ConfigClient>(*client);
    if (KelvraLib::II18nService* client = kelvra.I18nService())
      i18n_ = std::make_unique<TranslationsClient>(*client);
    if (KelvraLib::ITavrelService* client = kelvra.TavrelService())
      storeLink_ = std::make_unique<StoreLink>(*client);
  }
  IConfigService* ConfigService() override { return config_.get(); }
  II18nService* I18nService() override { return i18n_.get(); }
  ITavrelStoreLink* TavrelStoreLink() override { return storeLink_.get(); }
  // Asked of the facade on each call, unlike the clients above, so a catalogue that appears after
  // construction is seen. Null means either that there is no store service or that the store has
  // no catalogue yet.
  const IStoreProductCollection* StoreProducts() const override {
    const KelvraLib::IStoreService* store = kelvra_.StoreService();
    return store != nullptr ? store->Products() : nullptr;
  }

 private:
  // Kept as well as the adapters because StoreProducts goes back to the facade on each call.
  KelvraLib::IKelvra& kelvra_;
  std::unique_ptr<ConfigClient> config_;
  std::unique_ptr<TranslationsClient> i18n_;
  std::unique_ptr<StoreLink> storeLink_;
};

}  // namespace

std::unique_ptr<IKelvraExtras> MakeKelvraExtras(KelvraLib::IKelvra& kelvra) {
  return std::make_unique<Extras>(kelvra);
}

}  // namespace CoreGame::NetTransports::Impl::Kelvra
