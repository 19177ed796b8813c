/*
 * Stands in for the network facade with fakes that a test steers through public members. A
 * journalled service method ends in CallJournal::Record, which stores the call with its callback
 * wrapped as ServiceCall::answer; nothing is answered until the test calls that function with a
 * code and a response. Events and state are separate: setting a field raises no event, so a test
 * that needs both does both. FakeKelvra and FakeKelvraExtras hold their services by value and hand
 * out pointers to them, so each must outlive the code that uses these pointers.
 */
#pragma once
// FakeKelvra: the network facade and its extras for tests of the online
// transport and the online server-role table, without sockets. Every
// service call is journalled (operation, client time, the message or the
// single value passed) and kept until the test answers it; the facade's
// own operations (StartUp, Update, Dispose, the social provider) are
// journalled in order. Session, store and document events are raised by
// the test. Calls no road test has any business making fail the test.
// `lifeJournal` (may be null) hears "Dispose" and "destroyed", so a test
// can follow a facade the transport owns.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "auth/auth.pb.h"
#include "config/config.pb.h"
#include "internationalization/internationalization.pb.h"
#include "pdata/pdata_game_base.pb.h"
#include "pdata/pdata_shared.pb.h"
#include "profiles/profiles.pb.h"
#include "tavrel/tavrel.pb.h"

#include "core/events/WeakEvent.h"
#include "net/appservices/IStoreService.h"
#include "net/contracts/ISession.h"
#include "net/contracts/ISocialDataProvider.h"
#include "net/facade/IKelvra.h"
#include "net/profiles/ProfileService.h"
#include "net/store/IStoreProductCollection.h"
#include "net/tavrel/TavrelService.h"
#include "requests/facade/IConfigService.h"
#include "requests/facade/II18nService.h"
#include "requests/facade/IKelvraExtras.h"
#include "requests/facade/ITavrelStoreLink.h"

namespace RequestsTest {

// One call of a service client, with the means to answer it.
struct ServiceCall {
  // The name under which the fake recorded the call, for example "SetRating".
  std::string operation;
  int64_t clientTime = -1;  // -1: the operation takes no time
  // Points at the caller's own request, not at a copy, so it is valid only while the caller keeps
  // that request. Null where the operation takes a single value or nothing.
  const google::protobuf::Message* message = nullptr;
  // For example "5" for a rating, "true" for an agreement, or product id and checksum joined by a
  // slash for a purchase. Calls recorded with a message leave it empty.
  std::string value;  // the single value passed, as text
  // Takes the result code and the response, which may be null. Calling it does not remove the
  // entry from the journal.
  std::function<void(int32_t, const google::protobuf::Message*)> answer;
};

// Gives each service fake its own journal. Tests read the calls, while recording is left to the
// derived fakes.
class CallJournal {
 public:
  // In call order. Recording another call can move the elements, so do not hold a reference to one
  // across further service calls.
  std::vector<ServiceCall> calls;

  // Lists answered and unanswered calls alike, so a whole sequence can be compared in one check.
  std::vector<std::string> Operations() const {
    std::vector<std::string> out;
    for (const ServiceCall& c : calls)
      out.push_back(c.operation);
    return out;
  }

 protected:
  // Callers name the response type, so the callback parameter is not deduced and a service's own
  // callback type can convert to it. The type is then hidden behind the protobuf base class, which
  // lets calls with different responses share one vector.
  template <class TResponse>
  void Record(std::string operation,
              const google::protobuf::Message* message,
              int64_t clientTime,
              std::string value,
              std::function<void(int32_t, const TResponse*)> callback) {
    calls.push_back(ServiceCall{
        std::move(operation), clientTime, message, std::move(value),
        [callback = std::move(callback)](int32_t code, const google::protobuf::Message* r) {
          // A null response stays null, and a response of another type becomes null too: answering
          // "SetRating" with a ChangeLanguageResponse hands the callback no message instead of a
          // wrongly typed one.
          callback(code, dynamic_cast<const TResponse*>(r));
        }});
  }
};

// Marks the test as failed but does not stop it. The methods that end here drop their callback, so
// the caller gets no answer.
inline void NotForRoadTests(const char* operation) {
  ADD_FAILURE() << "the road never calls " << operation;
}

// Keeps the game document in one optional and the actions in the journal. Filling the document
// does not raise the change event; the test raises it itself.
class FakeTavrelService final : public KelvraLib::ITavrelService, public CallJournal {
 public:
  CoreGame::WeakEventArgs2<const pdata::PDataGameBase&, const pdata::PDataGameBase*> changed;
  std::optional<pdata::PDataGameBase> held;
  std::string userId = "user-1";

  CoreGame::IWeakEventArgs2<const pdata::PDataGameBase&, const pdata::PDataGameBase*>&
  OnPDataGameBaseChanged() override {
    return changed;
  }
  // Null until the test fills the optional. The pointer leads into that optional, so resetting it
  // ends the pointer's validity.
  const pdata::PDataGameBase* PDataGameBase() const override { return held ? &*held : nullptr; }
  const std::string& UserID() const override { return userId; }
  // The store link of these tests is FakeStoreLink (the extras).
  bool IsPendingPurchase() const override { return false; }
  // Returned by reference, which is why the string is a member and not a local.
  const std::string& LastCompletedPurchaseTransactionId() const override { return noTransaction; }
  void InitializeStore(ProductIdToLotTypeId) override { NotForRoadTests("InitializeStore"); }
  // The road goes through the store link; a test that calls the service
  // itself switches this on and gets the call journalled.
  bool externalPurchases = false;
  void MakeExternalPurchase(const std::string& productID,
                            uint32_t crc32,
                            Handler<tavrel::MakeExternalPurchaseResponse> callback) override {
    // While the switch is off the call fails the test and is not journalled, so its callback is
    // never run.
    if (!externalPurchases) {
      NotForRoadTests("MakeExternalPurchase");
      return;
    }
    // Product "gems" with checksum 42 is recorded as "gems/42"; there is no message and no client
    // time.
    Record<tavrel::MakeExternalPurchaseResponse>("MakeExternalPurchase", nullptr, -1,
                                                 productID + "/" + std::to_string(crc32),
                                                 std::move(callback));
  }
  const std::string noTransaction;

// Defines one override per entry of the action list, so a new action there gets its fake without
// an edit here. An entry named Foo gives Foo(const tavrel::FooRequest&, ...), journalled as "Foo";
// the other columns are not used. A caller that leaves out the client time is recorded with 0, not
// with the -1 of operations that take none.
#define FAKE_TAVREL_ACTION(Name, Route, Warning, Attempts, TimeoutMs, ClientTime)                \
  void Name(const tavrel::Name##Request& request, Handler<tavrel::Name##Response> callback,      \
            int64_t requestClientTime = 0) override {                                            \
    Record<tavrel::Name##Response>(#Name, &request, requestClientTime, "", std::move(callback)); \
  }
  KELVRA_TAVREL_ACTIONS(FAKE_TAVREL_ACTION)
#undef FAKE_TAVREL_ACTION
};

// Has a journal apart from that of FakeTavrelService, so a test can see by which of the two a
// purchase went.
class FakeStoreLink final : public CoreGame::NetTransports::Impl::Kelvra::ITavrelStoreLink,
                            public CallJournal {
 public:
  std::string lastTransactionId;
  bool pendingPurchase = false;
  ProductIdToLotTypeId productIdToLotTypeId;
  // Counts the calls, as a second initialization would otherwise show only as a replaced function.
  int storeInitializations = 0;

  const std::string& LastCompletedPurchaseTransactionId() const override {
    return lastTransactionId;
  }
  bool IsPendingPurchase() const override { return pendingPurchase; }
  void InitializeStore(ProductIdToLotTypeId function) override {
    ++storeInitializations;
    // Kept so that the test can call the mapping itself; a later initialization replaces it.
    productIdToLotTypeId = std::move(function);
  }
  void MakeExternalPurchase(
      const std::string& productID,
      uint32_t crc32,
      CoreGame::NetTransports::Impl::Kelvra::ServiceCallback<tavrel::MakeExternalPurchaseResponse>
          callback) override {
    Record<tavrel::MakeExternalPurchaseResponse>("MakeExternalPurchase", nullptr, -1,
                                                 productID + "/" + std::to_string(crc32),
                                                 std::move(callback));
  }
};

// Three operations are journalled, each with its one argument as text: language, agreement and
// rating. The remaining changes fail the test.
class FakeProfileService final : public KelvraLib::IProfileService, public CallJournal {
 public:
  CoreGame::WeakEventArgs2<const pdata::PDataShared&, const pdata::PDataShared*> changed;
  std::string userId = "user-1";

  CoreGame::IWeakEventArgs2<const pdata::PDataShared&, const pdata::PDataShared*>&
  OnPDataSharedChanged() override {
    return changed;
  }
  // There is never a held shared document here; one reaches the code under test through the change
  // event.
  const pdata::PDataShared* PDataShared() const override { return nullptr; }
  const std::string& UserID() const override { return userId; }
  void ChangeLanguage(const std::string& language,
                      Handler<profiles::ChangeLanguageResponse> callback) override {
    Record<profiles::ChangeLanguageResponse>("ChangeLanguage", nullptr, -1, language,
                                             std::move(callback));
  }
  void AgreeWithGDPR(bool agreement, Handler<profiles::AgreeWithGDPRResponse> callback) override {
    // Written as a word, so the journal value reads "true" or "false" and not 1 or 0.
    Record<profiles::AgreeWithGDPRResponse>("AgreeWithGDPR", nullptr, -1,
                                            agreement ? "true" : "false", std::move(callback));
  }
  void SetRating(uint32_t rating, Handler<profiles::SetRatingResponse> callback) override {
    Record<profiles::SetRatingResponse>("SetRating", nullptr, -1, std::to_string(rating),
                                        std::move(callback));
  }
  void ChangeName(const std::string&, Handler<profiles::ChangeNameResponse>) override {
    NotForRoadTests("ChangeName");
  }
  void ChangeRegion(const std::string&, Handler<profiles::ChangeRegionResponse>) override {
    NotForRoadTests("ChangeRegion");
  }
  void ChangeUTCOffset(int32_t, Handler<profiles::ChangeUTCOffsetResponse>) override {
    NotForRoadTests("ChangeUTCOffset");
  }
  void OnAdsWatchingStarted(const std::string&,
                            uint32_t,
                            Handler<ads::OnWatchingStartedResponse>) override {
    NotForRoadTests("OnAdsWatchingStarted");
  }
  void OnAdsWatchingEnded(const std::string&,
                          uint32_t,
                          uint32_t,
                          Handler<ads::OnWatchingEndedResponse>) override {
    NotForRoadTests("OnAdsWatchingEnded");
  }
  void GetUsersDetails(const std::string&, Handler<profiles::GetUsersSettingsResponse>) override {
    NotForRoadTests("GetUsersDetails");
  }
  void UpdateClientSettings(const std::vector<profiles::UpdateClientSettingsRequest::Entry>&,
                            Handler<profiles::UpdateClientSettingsResponse>) override {
    NotForRoadTests("UpdateClientSettings");
  }
  void DeleteClientSettings(const std::vector<std::string>&,
                            Handler<profiles::DeleteClientSettingsResponse>) override {
    NotForRoadTests("DeleteClientSettings");
  }
};

// Answers config requests through the journal, while the checksum data travels in plain fields
// beside it.
class FakeConfigService final : public CoreGame::NetTransports::Impl::Kelvra::IConfigService,
                                public CallJournal {
 public:
  template <class T>
  using Callback = CoreGame::NetTransports::Impl::Kelvra::ServiceCallback<T>;

  // Unset and empty differ: unset makes LastCrcFromMetadata return null, while a set but empty map
  // gives a pointer to an empty map.
  std::optional<std::map<uint32_t, uint32_t>> lastCrc;
  std::map<uint32_t, uint32_t> askedCrcs;
  CoreGame::WeakEventArgs0 newDynamicItems;

  void GetLatestConfigViaCDN(const std::map<uint32_t, uint32_t>& configsInfo,
                             Callback<config::GetConfigResponse> callback) override {
    // A copy of the checksums from the latest request, since the journal entry does not hold them.
    // A second request overwrites it but adds its own entry to the journal.
    askedCrcs = configsInfo;
    Record<config::GetConfigResponse>("GetLatestConfigViaCDN", nullptr, -1, "",
                                      std::move(callback));
  }
  const std::map<uint32_t, uint32_t>* LastCrcFromMetadata() const override {
    return lastCrc ? &*lastCrc : nullptr;
  }
  void GetDynamicItems(Callback<config::GetDynamicItemsResponse> callback) override {
    Record<config::GetDynamicItemsResponse>("GetDynamicItems", nullptr, -1, "",
                                            std::move(callback));
  }
  CoreGame::IWeakEventArgs0& OnNewDynamicItemsEvent() override { return newDynamicItems; }
};

class FakeI18nService final : public CoreGame::NetTransports::Impl::Kelvra::II18nService,
                              public CallJournal {
 public:
  // Follows the same rule as the config checksums: null for the caller until the test sets it.
  std::optional<std::map<std::string, uint32_t>> lastCrc;

  // The checksums passed in are not kept; the journal shows only that translations were asked for.
  void GetLatestTranslationsViaCDN(
      const std::map<std::string, uint32_t>&,
      CoreGame::NetTransports::Impl::Kelvra::ServiceCallback<
          internationalization::GetTranslationsResponse> callback) override {
    Record<internationalization::GetTranslationsResponse>("GetLatestTranslationsViaCDN", nullptr,
                                                          -1, "", std::move(callback));
  }
  const std::map<std::string, uint32_t>* LastCrcFromMetadata() const override {
    return lastCrc ? &*lastCrc : nullptr;
  }
};

// Starting the store has no result of its own. The test decides the outcome by raising either the
// initialized or the failed event.
class FakeStoreService final : public KelvraLib::IStoreService {
 public:
  CoreGame::WeakEventArgs1<bool> initialized;
  CoreGame::WeakEventArgs1<const KelvraLib::PurchaseInitializationFailed&> failed;
  int initializations = 0;

  CoreGame::IWeakEventArgs1<bool>& StoreInitialized() override { return initialized; }
  CoreGame::IWeakEventArgs1<const KelvraLib::PurchaseInitializationFailed&>&
  StoreInitializationFailed() override {
    return failed;
  }
  void InitializeAsync() override { ++initializations; }
  // No products here; in these tests the collection comes from FakeKelvraExtras.
  const Purchasing::IStoreProductCollection* Products() const override { return nullptr; }
};

// Carries the registration event and little else. Disposing of the session is allowed and does
// nothing, while starting or refreshing it fails the test.
class FakeSessionService final : public KelvraLib::ISession {
 public:
  CoreGame::WeakEventArgs1<const auth::RegisterResponse&> registered;

  CoreGame::IWeakEventArgs1<const auth::RegisterResponse&>& OnSessionRegisterEvent() override {
    return registered;
  }
  // The getters return references, so they share one member string that lives as long as the
  // session.
  const std::string& SessionToken() const override { return empty_; }
  const std::string& DeviceToken() const override { return empty_; }
  const std::string& UserID() const override { return empty_; }
  const std::string& SocialType() const override { return empty_; }
  const std::string& ConfigVersion() const override { return empty_; }
  void InitSession(KelvraLib::ISocialDataProvider*, bool) override {
    NotForRoadTests("InitSession");
  }
  void RefreshSession() override { NotForRoadTests("RefreshSession"); }
  void Dispose() override {}

 private:
  const std::string empty_;
};

// Owns the service fakes, so the pointers from its accessors end with it. The flags are plain
// state: StartUp and Dispose change some of them, the rest are set by the test.
class FakeKelvra final : public KelvraLib::IKelvra {
 public:
  explicit FakeKelvra(std::vector<std::string>* lifeJournal = nullptr)
      : lifeJournal_(lifeJournal) {}
  // Writes through the caller's pointer, so the life journal, when given, must outlive the facade.
  ~FakeKelvra() override {
    if (lifeJournal_)
      lifeJournal_->push_back("destroyed");
  }

  FakeTavrelService tavrel;
  FakeProfileService profiles;
  FakeStoreService store;
  FakeSessionService session;
  CoreGame::WeakEventArgs0 sessionSuccess;
  CoreGame::WeakEventArgs1<int32_t> sessionFailed;
  CoreGame::WeakEventArgs0 ready;
  CoreGame::WeakEventArgs0 disconnect;
  bool started = false;
  // No method of the facade changes this flag or the socket flag below; a test sets them.
  bool initialized = false;
  bool socketOpen = false;
  bool disposed = false;
  int updates = 0;
  std::vector<std::string> journal;
  KelvraLib::ISocialDataProvider* socialProvider = nullptr;

  // Built anew on each call from the socket flag, so a change by the test shows at the next query.
  KelvraLib::Impl::NetworkInfo NetworkInfo() override {
    KelvraLib::Impl::NetworkInfo info;
    info.webSocket.isOpen = socketOpen;
    return info;
  }
  bool IsStarted() const override { return started; }
  bool IsInitialized() const override { return initialized; }
  // Stays false even after the test has raised the ready event.
  bool IsReady() const override { return false; }
  CoreGame::IWeakEventArgs0& OnInitSessionSuccess() override { return sessionSuccess; }
  CoreGame::IWeakEventArgs1<int32_t>& OnInitSessionFailed() override { return sessionFailed; }
  CoreGame::IWeakEventArgs0& OnIsReady() override { return ready; }
  CoreGame::IWeakEventArgs0& OnDisconnectRequest() override { return disconnect; }
  // Null marks a service these fakes do not provide; the same goes for the other accessors that
  // return null.
  KelvraLib::IAuthService* AuthService() override { return nullptr; }
  KelvraLib::IProfileService* ProfileService() override { return &profiles; }
  KelvraLib::ISession* SessionService() override { return &session; }
  KelvraLib::Impl::GroupsService* GroupsService() override { return nullptr; }
  KelvraLib::ITavrelService* TavrelService() override { return &tavrel; }
  KelvraLib::IStoreService* StoreService() override { return &store; }
  // Configs and translations come from the extras in these tests.
  KelvraLib::IConfigService* ConfigService() override { return nullptr; }
  KelvraLib::II18nService* I18nService() override { return nullptr; }
  KelvraLib::ISocialService* SocialService() override { return nullptr; }
  // Neither opens the socket nor raises a session event; the test does that when the session
  // should succeed or fail.
  void StartUp() override {
    journal.push_back("StartUp");
    started = true;
  }
  void InitSocialDataProvider(KelvraLib::ISocialDataProvider* provider) override {
    // Passing no provider gets its own entry, so clearing one can be told from setting one. The
    // pointer is stored without taking ownership.
    journal.push_back(provider ? "InitSocialDataProvider" : "InitSocialDataProvider(none)");
    socialProvider = provider;
  }
  // Counted and not written to the journal, so frame updates do not crowd the order of the other
  // operations.
  void Update() override { ++updates; }
  void ReloadServerData() override { NotForRoadTests("ReloadServerData"); }
  // Written to both journals: the facade's own is destroyed with it, while the life journal can
  // still be read afterwards.
  void Dispose() override {
    journal.push_back("Dispose");
    if (lifeJournal_)
      lifeJournal_->push_back("Dispose");
    disposed = true;
    // Only the started flag is taken back; the initialized and socket flags keep what the test
    // gave them.
    started = false;
  }

 private:
  std::vector<std::string>* lifeJournal_;
};

// The extras of one facade: config and translation clients, the store link.
class FakeKelvraExtras final : public CoreGame::NetTransports::Impl::Kelvra::IKelvraExtras {
 public:
  // The accessors below return the addresses of these members, so the pointers are never null and
  // last as long as the extras.
  FakeConfigService configs;
  FakeI18nService i18n;
  FakeStoreLink storeLink;

  CoreGame::NetTransports::Impl::Kelvra::IConfigService* ConfigService() override {
    return &configs;
  }
  CoreGame::NetTransports::Impl::Kelvra::II18nService* I18nService() override { return &i18n; }
  CoreGame::NetTransports::Impl::Kelvra::ITavrelStoreLink* TavrelStoreLink() override {
    return &storeLink;
  }
  const CoreGame::NetTransports::IStoreProductCollection* StoreProducts() const override {
    return &products;
  }

  // The store's products, owned here as a facade's store owns them.
  struct NoProducts final : CoreGame::NetTransports::IStoreProductCollection {
    // Returns a reference and so has no way to report a missing product but to throw. With the two
    // lookups below it acts as a consistently empty collection: ContainsKey is false and
    // TryGetValue is null for any id.
    const Purchasing::IStoreProduct& Find(std::string_view productId) const override {
      throw std::out_of_range("no product " + std::string(productId));
    }
    bool ContainsKey(std::string_view) const override { return false; }
    const Purchasing::IStoreProduct* TryGetValue(std::string_view) const override {
      return nullptr;
    }
  } products;
};

}  // namespace RequestsTest
