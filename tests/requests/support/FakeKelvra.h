#pragma once
// FakeKelvra: a network facade for tests of the online transport and the
// online server-role table, without sockets. Every service call is
// journalled (operation, client time, the message or the single value
// passed) and kept until the test answers it; the facade's own operations
// (StartUp, Update, Dispose, the social provider) are journalled in order.
// Session, store and document events are raised by the test. The facade
// outliving its transport's use is the test's business: Disposed() tells
// whether the transport let it go.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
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
#include "net/contracts/ISession.h"
#include "net/contracts/ISocialDataProvider.h"
#include "requests/facade/IConfigService.h"
#include "requests/facade/II18nService.h"
#include "requests/facade/IKelvra.h"
#include "requests/facade/IProfileService.h"
#include "requests/facade/IStoreService.h"
#include "requests/facade/ITavrelService.h"

namespace RequestsTest {

using CoreGame::NetTransports::Impl::Kelvra::ServiceCallback;

// One call of a service client, with the means to answer it.
struct ServiceCall {
  std::string operation;
  int64_t clientTime = -1;  // -1: the operation takes no time
  const google::protobuf::Message* message = nullptr;
  std::string value;  // the single value passed, as text
  std::function<void(int32_t, std::shared_ptr<const google::protobuf::Message>)> answer;
};

class CallJournal {
 public:
  std::vector<ServiceCall> calls;

  std::vector<std::string> Operations() const {
    std::vector<std::string> out;
    for (const ServiceCall& c : calls)
      out.push_back(c.operation);
    return out;
  }

 protected:
  template <class TResponse>
  void Record(std::string operation,
              const google::protobuf::Message* message,
              int64_t clientTime,
              std::string value,
              ServiceCallback<TResponse> callback) {
    calls.push_back(
        ServiceCall{std::move(operation), clientTime, message, std::move(value),
                    [callback = std::move(callback)](
                        int32_t code, std::shared_ptr<const google::protobuf::Message> r) {
                      callback(code, std::dynamic_pointer_cast<const TResponse>(r));
                    }});
  }
};

class FakeTavrelService final : public CoreGame::NetTransports::Impl::Kelvra::ITavrelService,
                                public CallJournal {
 public:
  CoreGame::WeakEventArgs2<const pdata::PDataGameBase&, const pdata::PDataGameBase*> changed;
  std::string lastTransactionId;
  bool pendingPurchase = false;
  ProductIdToLotTypeId productIdToLotTypeId;
  int storeInitializations = 0;

  CoreGame::IWeakEventArgs2<const pdata::PDataGameBase&, const pdata::PDataGameBase*>&
  OnPDataGameBaseChanged() override {
    return changed;
  }
  const std::string& LastCompletedPurchaseTransactionId() const override {
    return lastTransactionId;
  }
  bool IsPendingPurchase() const override { return pendingPurchase; }
  void InitializeStore(ProductIdToLotTypeId function) override {
    ++storeInitializations;
    productIdToLotTypeId = std::move(function);
  }
  void MakeExternalPurchase(
      const std::string& productID,
      uint32_t crc32,
      ServiceCallback<tavrel::MakeExternalPurchaseResponse> callback) override {
    Record("MakeExternalPurchase", nullptr, -1, productID + "/" + std::to_string(crc32),
           std::move(callback));
  }
  void ResetTaskGeneration(const tavrel::ResetTaskGenerationRequest& request,
                           ServiceCallback<tavrel::ResetTaskGenerationResponse> callback,
                           int64_t requestClientTime) override {
    Record("ResetTaskGeneration", &request, requestClientTime, "", std::move(callback));
  }
  void UpdateTasks(const tavrel::UpdateTasksRequest& request,
                   ServiceCallback<tavrel::UpdateTasksResponse> callback,
                   int64_t requestClientTime) override {
    Record("UpdateTasks", &request, requestClientTime, "", std::move(callback));
  }
  void RegenerateTasks(const tavrel::RegenerateTasksRequest& request,
                       ServiceCallback<tavrel::RegenerateTasksResponse> callback,
                       int64_t requestClientTime) override {
    Record("RegenerateTasks", &request, requestClientTime, "", std::move(callback));
  }
  void OpenChest(const tavrel::OpenChestRequest& request,
                 ServiceCallback<tavrel::OpenChestResponse> callback,
                 int64_t requestClientTime) override {
    Record("OpenChest", &request, requestClientTime, "", std::move(callback));
  }
  void SkipSubTask(const tavrel::SkipSubTaskRequest& request,
                   ServiceCallback<tavrel::SkipSubTaskResponse> callback,
                   int64_t requestClientTime) override {
    Record("SkipSubTask", &request, requestClientTime, "", std::move(callback));
  }
  void CompleteTask(const tavrel::CompleteTaskRequest& request,
                    ServiceCallback<tavrel::CompleteTaskResponse> callback,
                    int64_t requestClientTime) override {
    Record("CompleteTask", &request, requestClientTime, "", std::move(callback));
  }
  void RemoveTask(const tavrel::RemoveTaskRequest& request,
                  ServiceCallback<tavrel::RemoveTaskResponse> callback,
                  int64_t requestClientTime) override {
    Record("RemoveTask", &request, requestClientTime, "", std::move(callback));
  }
  void SkipTask(const tavrel::SkipTaskRequest& request,
                ServiceCallback<tavrel::SkipTaskResponse> callback,
                int64_t requestClientTime) override {
    Record("SkipTask", &request, requestClientTime, "", std::move(callback));
  }
  void TryOpenRecipe(const tavrel::TryOpenRecipeRequest& request,
                     ServiceCallback<tavrel::TryOpenRecipeResponse> callback,
                     int64_t requestClientTime) override {
    Record("TryOpenRecipe", &request, requestClientTime, "", std::move(callback));
  }
  void OpenEvent(const tavrel::OpenEventRequest& request,
                 ServiceCallback<tavrel::OpenEventResponse> callback,
                 int64_t requestClientTime) override {
    Record("OpenEvent", &request, requestClientTime, "", std::move(callback));
  }
  void MakeInGamePurchase(const tavrel::MakeInGamePurchaseRequest& request,
                          ServiceCallback<tavrel::MakeInGamePurchaseResponse> callback,
                          int64_t requestClientTime) override {
    Record("MakeInGamePurchase", &request, requestClientTime, "", std::move(callback));
  }
  void PlaceEnvObj(const tavrel::PlaceEnvObjRequest& request,
                   ServiceCallback<tavrel::PlaceEnvObjResponse> callback,
                   int64_t requestClientTime) override {
    Record("PlaceEnvObj", &request, requestClientTime, "", std::move(callback));
  }
  void MoveEnvObj(const tavrel::MoveEnvObjRequest& request,
                  ServiceCallback<tavrel::MoveEnvObjResponse> callback,
                  int64_t requestClientTime) override {
    Record("MoveEnvObj", &request, requestClientTime, "", std::move(callback));
  }
  void RemoveEnvObj(const tavrel::RemoveEnvObjRequest& request,
                    ServiceCallback<tavrel::RemoveEnvObjResponse> callback,
                    int64_t requestClientTime) override {
    Record("RemoveEnvObj", &request, requestClientTime, "", std::move(callback));
  }
  void UseEnvObj(const tavrel::UseEnvObjRequest& request,
                 ServiceCallback<tavrel::UseEnvObjResponse> callback,
                 int64_t requestClientTime) override {
    Record("UseEnvObj", &request, requestClientTime, "", std::move(callback));
  }
  void RemoveItemFromHand(const tavrel::RemoveItemFromHandRequest& request,
                          ServiceCallback<tavrel::RemoveItemFromHandResponse> callback,
                          int64_t requestClientTime) override {
    Record("RemoveItemFromHand", &request, requestClientTime, "", std::move(callback));
  }
  void TakeSpicesWithHand(const tavrel::TakeSpicesWithHandRequest& request,
                          ServiceCallback<tavrel::TakeSpicesWithHandResponse> callback,
                          int64_t requestClientTime) override {
    Record("TakeSpicesWithHand", &request, requestClientTime, "", std::move(callback));
  }
  void AcceptTask(const tavrel::AcceptTaskRequest& request,
                  ServiceCallback<tavrel::AcceptTaskResponse> callback,
                  int64_t requestClientTime) override {
    Record("AcceptTask", &request, requestClientTime, "", std::move(callback));
  }
  void CompleteSubTask(const tavrel::CompleteSubTaskRequest& request,
                       ServiceCallback<tavrel::CompleteSubTaskResponse> callback,
                       int64_t requestClientTime) override {
    Record("CompleteSubTask", &request, requestClientTime, "", std::move(callback));
  }
  void MoveUnallocatedSpices(const tavrel::MoveUnallocatedSpicesRequest& request,
                             ServiceCallback<tavrel::MoveUnallocatedSpicesResponse> callback,
                             int64_t requestClientTime) override {
    Record("MoveUnallocatedSpices", &request, requestClientTime, "", std::move(callback));
  }
  void DispersionUnallocatedSpices(
      const tavrel::DispersionUnallocatedSpicesRequest& request,
      ServiceCallback<tavrel::DispersionUnallocatedSpicesResponse> callback,
      int64_t requestClientTime) override {
    Record("DispersionUnallocatedSpices", &request, requestClientTime, "", std::move(callback));
  }
  void MoveSpices(const tavrel::MoveSpicesRequest& request,
                  ServiceCallback<tavrel::MoveSpicesResponse> callback,
                  int64_t requestClientTime) override {
    Record("MoveSpices", &request, requestClientTime, "", std::move(callback));
  }
  void MoveSpicesToUnallocated(const tavrel::MoveSpicesToUnallocatedRequest& request,
                               ServiceCallback<tavrel::MoveSpicesToUnallocatedResponse> callback,
                               int64_t requestClientTime) override {
    Record("MoveSpicesToUnallocated", &request, requestClientTime, "", std::move(callback));
  }
  void OpenSpicesBox(const tavrel::OpenSpicesBoxRequest& request,
                     ServiceCallback<tavrel::OpenSpicesBoxResponse> callback,
                     int64_t requestClientTime) override {
    Record("OpenSpicesBox", &request, requestClientTime, "", std::move(callback));
  }
  void SkipEnvObjCooldown(const tavrel::SkipEnvObjCooldownRequest& request,
                          ServiceCallback<tavrel::SkipEnvObjCooldownResponse> callback,
                          int64_t requestClientTime) override {
    Record("SkipEnvObjCooldown", &request, requestClientTime, "", std::move(callback));
  }
  void LevelUp(const tavrel::LevelUpRequest& request,
               ServiceCallback<tavrel::LevelUpResponse> callback,
               int64_t requestClientTime) override {
    Record("LevelUp", &request, requestClientTime, "", std::move(callback));
  }
  void ChangeStyleEnvObjs(const tavrel::ChangeStyleEnvObjsRequest& request,
                          ServiceCallback<tavrel::ChangeStyleEnvObjsResponse> callback,
                          int64_t requestClientTime) override {
    Record("ChangeStyleEnvObjs", &request, requestClientTime, "", std::move(callback));
  }
  void ChangeStyleEnvLevel(const tavrel::ChangeStyleEnvLevelRequest& request,
                           ServiceCallback<tavrel::ChangeStyleEnvLevelResponse> callback,
                           int64_t requestClientTime) override {
    Record("ChangeStyleEnvLevel", &request, requestClientTime, "", std::move(callback));
  }
  void ExchangeTokens(const tavrel::ExchangeTokensRequest& request,
                      ServiceCallback<tavrel::ExchangeTokensResponse> callback,
                      int64_t requestClientTime) override {
    Record("ExchangeTokens", &request, requestClientTime, "", std::move(callback));
  }
  void StartCooking(const tavrel::StartCookingRequest& request,
                    ServiceCallback<tavrel::StartCookingResponse> callback,
                    int64_t requestClientTime) override {
    Record("StartCooking", &request, requestClientTime, "", std::move(callback));
  }
  void SkipCooking(const tavrel::SkipCookingRequest& request,
                   ServiceCallback<tavrel::SkipCookingResponse> callback,
                   int64_t requestClientTime) override {
    Record("SkipCooking", &request, requestClientTime, "", std::move(callback));
  }
  void OpenCookingSlot(const tavrel::OpenCookingSlotRequest& request,
                       ServiceCallback<tavrel::OpenCookingSlotResponse> callback) override {
    Record("OpenCookingSlot", &request, -1, "", std::move(callback));
  }
};

class FakeProfileService final : public CoreGame::NetTransports::Impl::Kelvra::IProfileService,
                                 public CallJournal {
 public:
  CoreGame::WeakEventArgs2<const pdata::PDataShared&, const pdata::PDataShared*> changed;
  std::string userId = "user-1";

  CoreGame::IWeakEventArgs2<const pdata::PDataShared&, const pdata::PDataShared*>&
  OnPDataSharedChanged() override {
    return changed;
  }
  const std::string& UserID() const override { return userId; }
  void ChangeLanguage(const std::string& language,
                      ServiceCallback<profiles::ChangeLanguageResponse> callback) override {
    Record("ChangeLanguage", nullptr, -1, language, std::move(callback));
  }
  void AgreeWithGDPR(bool agreement,
                     ServiceCallback<profiles::AgreeWithGDPRResponse> callback) override {
    Record("AgreeWithGDPR", nullptr, -1, agreement ? "true" : "false", std::move(callback));
  }
  void SetRating(uint32_t rating, ServiceCallback<profiles::SetRatingResponse> callback) override {
    Record("SetRating", nullptr, -1, std::to_string(rating), std::move(callback));
  }
};

class FakeConfigService final : public CoreGame::NetTransports::Impl::Kelvra::IConfigService,
                                public CallJournal {
 public:
  std::optional<std::map<uint32_t, uint32_t>> lastCrc;
  std::map<uint32_t, uint32_t> askedCrcs;
  CoreGame::WeakEventArgs0 newDynamicItems;

  void GetLatestConfigViaCDN(const std::map<uint32_t, uint32_t>& configsInfo,
                             ServiceCallback<config::GetConfigResponse> callback) override {
    askedCrcs = configsInfo;
    Record("GetLatestConfigViaCDN", nullptr, -1, "", std::move(callback));
  }
  const std::map<uint32_t, uint32_t>* LastCrcFromMetadata() const override {
    return lastCrc ? &*lastCrc : nullptr;
  }
  void GetDynamicItems(ServiceCallback<config::GetDynamicItemsResponse> callback) override {
    Record("GetDynamicItems", nullptr, -1, "", std::move(callback));
  }
  CoreGame::IWeakEventArgs0& OnNewDynamicItemsEvent() override { return newDynamicItems; }
};

class FakeI18nService final : public CoreGame::NetTransports::Impl::Kelvra::II18nService,
                              public CallJournal {
 public:
  std::optional<std::map<std::string, uint32_t>> lastCrc;

  void GetLatestTranslationsViaCDN(
      const std::map<std::string, uint32_t>&,
      ServiceCallback<internationalization::GetTranslationsResponse> callback) override {
    Record("GetLatestTranslationsViaCDN", nullptr, -1, "", std::move(callback));
  }
  const std::map<std::string, uint32_t>* LastCrcFromMetadata() const override {
    return lastCrc ? &*lastCrc : nullptr;
  }
};

class FakeStoreService final : public CoreGame::NetTransports::Impl::Kelvra::IStoreService {
 public:
  CoreGame::WeakEventArgs1<bool> initialized;
  CoreGame::WeakEventArgs1<const CoreGame::NetTransports::PurchaseInitializationFailed&> failed;
  const CoreGame::NetTransports::IStoreProductCollection* products = nullptr;
  bool isInitialized = false;

  CoreGame::IWeakEventArgs1<bool>& StoreInitialized() override { return initialized; }
  CoreGame::IWeakEventArgs1<const CoreGame::NetTransports::PurchaseInitializationFailed&>&
  StoreInitializationFailed() override {
    return failed;
  }
  const CoreGame::NetTransports::IStoreProductCollection* Products() const override {
    return products;
  }
  bool IsInitialized() const override { return isInitialized; }
};

class FakeSessionService final : public KelvraLib::ISession {
 public:
  CoreGame::WeakEventArgs1<const auth::RegisterResponse&> registered;

  CoreGame::IWeakEventArgs1<const auth::RegisterResponse&>& OnSessionRegisterEvent() override {
    return registered;
  }
  const std::string& SessionToken() const override { return empty_; }
  const std::string& DeviceToken() const override { return empty_; }
  const std::string& UserID() const override { return empty_; }
  const std::string& SocialType() const override { return empty_; }
  const std::string& ConfigVersion() const override { return empty_; }
  void InitSession(KelvraLib::ISocialDataProvider*, bool) override {
    ADD_FAILURE() << "the transport never signs in itself";
  }
  void RefreshSession() override { ADD_FAILURE() << "the transport never refreshes the session"; }
  void Dispose() override {}

 private:
  const std::string empty_;
};

class FakeKelvra final : public CoreGame::NetTransports::Impl::Kelvra::IKelvra {
 public:
  FakeTavrelService tavrel;
  FakeProfileService profiles;
  FakeConfigService configs;
  FakeI18nService i18n;
  FakeStoreService store;
  FakeSessionService session;
  CoreGame::WeakEventArgs0 sessionSuccess;
  CoreGame::WeakEventArgs1<int32_t> sessionFailed;
  bool started = false;
  bool initialized = false;
  bool socketOpen = false;
  bool disposed = false;
  int updates = 0;
  // Runs inside Update, as the facade delivers answers there.
  std::function<void()> onUpdate;
  std::vector<std::string> journal;
  KelvraLib::ISocialDataProvider* socialProvider = nullptr;

  CoreGame::NetTransports::Impl::Kelvra::NetworkInfo NetworkInfo() override {
    CoreGame::NetTransports::Impl::Kelvra::NetworkInfo info;
    info.webSocket.isOpen = socketOpen;
    return info;
  }
  bool IsStarted() const override { return started; }
  bool IsInitialized() const override { return initialized; }
  CoreGame::IWeakEventArgs0& OnInitSessionSuccess() override { return sessionSuccess; }
  CoreGame::IWeakEventArgs1<int32_t>& OnInitSessionFailed() override { return sessionFailed; }
  CoreGame::NetTransports::Impl::Kelvra::IProfileService& ProfileService() override {
    return profiles;
  }
  KelvraLib::ISession& SessionService() override { return session; }
  CoreGame::NetTransports::Impl::Kelvra::IConfigService& ConfigService() override {
    return configs;
  }
  CoreGame::NetTransports::Impl::Kelvra::II18nService& I18nService() override { return i18n; }
  CoreGame::NetTransports::Impl::Kelvra::ITavrelService& TavrelService() override { return tavrel; }
  CoreGame::NetTransports::Impl::Kelvra::IStoreService& StoreService() override { return store; }
  void StartUp() override {
    journal.push_back("StartUp");
    started = true;
  }
  void InitSocialDataProvider(KelvraLib::ISocialDataProvider* provider) override {
    journal.push_back(provider ? "InitSocialDataProvider" : "InitSocialDataProvider(none)");
    socialProvider = provider;
  }
  void Update() override {
    ++updates;
    if (onUpdate)
      onUpdate();
  }
  void Dispose() override {
    journal.push_back("Dispose");
    disposed = true;
    started = false;
  }
};

}  // namespace RequestsTest
