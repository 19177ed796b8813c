/*
 * Runs online play without a back end: a fake server inside the process answers requests, and
 * files on disk take the place of its storage. StartUp reports success at once, GetProfile loads
 * or builds the two documents and fires their events, and Update then drives the fake server and
 * the delayed dynamic lots. The handler's documents are the confirmed state: successful answers
 * lead to SaveConfirmed, while the local documents passed in by the caller are ignored. Real
 * purchases take a longer path, from PushGameRequest through the store link to StoreValidator,
 * which hands the receipt to the same fake server. Startup, document and store events are replayed
 * to late listeners from the current state.
 */
#include "requests/transports/offline/OfflineNetTransport.h"

#include <exception>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "config_game/config_game.pb.h"
#include "config_game/config_game_progress.pb.h"
#include "config_game/config_graphic_tiers.pb.h"
#include "config_game/config_shop.pb.h"
#include "pdata/pdata_game_base.pb.h"
#include "pdata/pdata_shared.pb.h"
#include "tavrel/tavrel.pb.h"

#include "core/Exceptions.h"
#include "core/app/DevelopmentBuild.h"
#include "core/logging/LogManager.h"
#include "core/timing/TimeData.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "engine/platform/DurableFile.h"
#include "net/appservices/IStoreService.h"
#include "net/appservices/NetApp.h"
#include "net/store/IExternalPurchase.h"
#include "net/store/StoreLink.h"
#include "requests/LoadedGameConfigs.h"
#include "requests/RequestResultCodes.h"
#include "requests/fakeserver/RequestsHandler_FakeServer.h"
#include "requests/handlers/RequestsHandler_Local.h"
#include "requests/transports/INetTransportHost.h"
#include "rules/HandlersUtils.h"
#include "rules/RuleContext.h"
#include "schemas/value_rules/SavedPdata.h"
#include "shell/config/GameConfigsAccessor.h"
#include "shell/settings/AppSettings.h"
#include "shell/storages/AppStorage.h"
#include "shell/storages/V_PrefsStorage.h"

namespace CoreGame::NetTransports::Impl::Offline {
namespace {

using CoreGameImpl::GameConfigsAccessor;
using CoreGameImpl::LoadedGameConfigs;
using CoreGameImpl::Requests::Handlers::HandlersUtils;
using CoreGameImpl::Requests::Handlers::RequestsHandler_FakeServer;
using CoreGameImpl::Requests::Handlers::RuleContext;
using CoreGameImpl::Requests::Handlers::RuleScope;

// The logger is made on first use and kept for the life of the process, so the returned reference
// can be used at any time after that.
ILog& OfflineNetTransportLog() {
  static const std::unique_ptr<ILog> log = LogManager::GetLogger("Transport");
  return *log;
}

// Gives a reference into the loaded configs, not a copy; a caller that wants to alter the reward
// has to copy it first, as CreateSpecificGameProgressState does. Throws when the global settings
// are not loaded.
const config_game::Reward& InitialItems() {
  const config_game::ConfigGlobal* global = LoadedGameConfigs().GlobalSettings();
  if (global == nullptr)
    throw NullReferenceException("The global settings are not loaded.");
  return global->gamesettings().initialitems();
}

const AppOfflineConfig& OfflineSettings() {
  return AppSettings::Instance().OfflineConfig();
}

// Static because listeners are given its address: the pointer stays valid after the event call
// that delivered it.
const PurchaseInitializationFailed& StoreUnavailable() {
  static const PurchaseInitializationFailed failure{StoreInitializeError::PurchasingUnavailable,
                                                    nullptr};
  return failure;
}

}  // namespace

// The store's receipt check offline: the receipt goes to the fake server
// as the back end's MakeExternalPurchaseRequest would carry it.
class OfflineNetTransport::StoreValidator final : public KelvraLib::IExternalPurchase {
 public:
  explicit StoreValidator(OfflineNetTransport& transport) : transport_(transport) {}

  // Answers in one of three ways: cancelled when the product has no lot, same-call-running when
  // something else is in progress, otherwise whatever code the fake server gives. The first two
  // answer before this method returns, and nothing is queued for later.
  void MakeExternalPurchaseValidation(const std::string& productID,
                                      const std::string& receipt,
                                      const Purchasing::StoreTransaction& transactionInfo,
                                      uint32_t,
                                      ValidationCallback callback) override {
    // Dereferenced without a check because MakeStore creates the link before it hands this
    // validator to the store.
    Purchasing::StoreLink& link = *transport_.storeLink_;
    const std::string lot = link.LotTypeIdFor(productID);
    if (lot.empty()) {
      transport_.storeLog_->Error("make external purchase failed: can not find lotTypeID for: " +
                                  productID);
      callback(Requests::cResCodeCancelled, nullptr);
      return;
    }
    // Two separate guards: running_ covers a receipt check started here, HasCurrentRequest covers
    // an ordinary game request already with the fake server.
    if (running_ || transport_.requestHandler_->HasCurrentRequest()) {
      transport_.storeLog_->Warn("make external purchase is already running");
      callback(Requests::cResCodeSameCallRunning, nullptr);
      return;
    }
    tavrel::MakeExternalPurchaseRequest request;
    request.set_lottypeid(lot);
    request.set_productid(productID);
    request.set_receipt(receipt);
    request.set_isrestored(transactionInfo.IsRestored);
    if (const auto& metadata = transactionInfo.Product.metadata) {
      request.set_currency(metadata->IsoCurrencyCode);
      request.set_currencyvalue(metadata->LocalizedPriceMicros);
    }
    // Set before the push, since the handler might answer inside the call. Set afterwards, it
    // would overwrite the reset in the answer and every later receipt would be turned away as
    // already running.
    running_ = true;
    transport_.requestHandler_->PushGameRequest(
        request, [this, callback = std::move(callback)](int32_t code, Requests::ResponsePtr) {
          // Cleared before anything else, so a further validation started from the event or the
          // callback below is not refused on account of this finished one.
          running_ = false;
          if (code == Requests::cResCodeSuccess) {
            // Both writes are attempted before the store hears of the success at the end of this
            // lambda, so a process that stops in between leaves the purchase unanswered rather
            // than answered but not yet written.
            transport_.SaveConfirmed();
            transport_.SaveGrantedTransactions();
            // As the back end's answer carries its documents' change: a
            // delivery no request of the player's asked for (restored at the
            // start) reaches the model by this push, not by a desync.
            if (const pdata::PDataGameBase* base = transport_.requestHandler_->BasePdata())
              transport_.tavrelReceivedEvent_.Invoke(*base);
          }
          // Outside development builds the fake server refuses every
          // real-money purchase before looking at it, by design.
          std::string intended;
          if (code == Requests::cResCodeRefused && !CoreGame::cIsDevelopmentBuild)
            intended = "real money is not granted offline outside development builds";
          // The link learns the outcome before the callback runs, so it is already there when the
          // store reacts to the answer. The note stays empty except for a refusal outside
          // development builds.
          transport_.storeLink_->KeepCheckOutcome(code, nullptr, std::move(intended));
          tavrel::MakeExternalPurchaseResponse answer;
          // The answer is a local object: its pointer is good only during the callback. Any code
          // but success comes with null.
          callback(code, code == Requests::cResCodeSuccess ? &answer : nullptr);
        });
  }

 private:
  OfflineNetTransport& transport_;
  bool running_ = false;
};

// Hooks up the replays and makes the store right away, before any StartUp. Each replay lambda
// looks at the state when a listener is added, not at the state now, so a listener added before
// there is anything to tell simply waits for the next Invoke.
OfflineNetTransport::OfflineNetTransport(
    CoreGameImpl::Requests::Handlers::RequestsHandler_Local& localRequestsHandler,
    INetTransportHost* host)
    : requestHandler_(std::make_unique<RequestsHandler_FakeServer>(localRequestsHandler)),
      host_(host),
      files_(Engine::Application::PersistentDataPath() / ValueRules::kOfflineFolder) {
  files_.OnWriteFailed([this](const std::filesystem::path& file, const std::string& why) {
    if (host_ != nullptr)
      host_->SaveFailed(file, why);
  });
  startedUpEvent_.InitAddedEvent([this](const WeakDelegateArgs1<bool>& delegate) {
    if (isStarted_)
      delegate.Invoke(true);
  });
  tavrelReceivedEvent_.InitAddedEvent(
      [this](const WeakDelegateArgs1<const pdata::PDataGameBase&>& delegate) {
        // Null until GetProfile has given the handler its documents; a listener added before then
        // gets nothing yet.
        if (const pdata::PDataGameBase* base = requestHandler_->BasePdata())
          delegate.Invoke(*base);
      });
  profilesReceivedEvent_.InitAddedEvent(
      [this](const WeakDelegateArgs1<const pdata::PDataShared&>& delegate) {
        if (const pdata::PDataShared* shared = requestHandler_->BasePdataShared())
          delegate.Invoke(*shared);
      });
  MakeStore();
  storeInitializedEvent_.InitAddedEvent(
      [this](const WeakDelegate<bool, const IStoreProductCollection*,
                                const PurchaseInitializationFailed*>& delegate) {
        // Three cases: with no store the listener is told of the failure at once, since no later
        // event would come; with a known outcome it gets that outcome; with a store still
        // initializing it waits.
        if (!store_) {
          delegate.Invoke(false, nullptr, &StoreUnavailable());
          return;
        }
        if (storeOutcomeKnown_)
          delegate.Invoke(storeInitialized_, store_->Products(),
                          storeError_ ? &*storeError_ : nullptr);
      });
}

// The order matters: the validator needs transport members that must exist when it is called, and
// CreateStore needs the validator. When the factory gives no store, the link remains without one,
// which is why InitializeStore and PushGameRequest test both storeLink_ and store_.
void OfflineNetTransport::MakeStore() {
  KelvraLib::IStoreFactory* factory = KelvraLib::NetApp::Installed().storeFactory;
  if (factory == nullptr)
    return;
  storeLog_ = LogManager::GetLogger("Transport.Store");
  storeValidator_ = std::make_unique<StoreValidator>(*this);
  storeLink_ = std::make_unique<Purchasing::StoreLink>(*storeLog_);
  store_ = factory->CreateStore(*storeValidator_);
  if (!store_)
    return;
  storeLink_->SetStore(*store_);
  // A false here is ignored; failure is recorded by the other listener, which also receives the
  // reason.
  store_->StoreInitialized().AddListener(storeCallbacks_, [this](bool initialized) {
    if (!initialized)
      return;
    storeInitialized_ = true;
    storeError_.reset();
    storeOutcomeKnown_ = true;
    storeInitializedEvent_.Invoke(true, store_->Products(), nullptr);
  });
  store_->StoreInitializationFailed().AddListener(
      storeCallbacks_, [this](const KelvraLib::PurchaseInitializationFailed& failure) {
        storeInitialized_ = false;
        // The reason is carried over by its number, so the library's enum and StoreInitializeError
        // must keep the same values. An empty exception text becomes a null exception pointer, any
        // other text a runtime_error.
        storeError_ = PurchaseInitializationFailed{
            static_cast<StoreInitializeError>(static_cast<int32_t>(failure.Reason)),
            failure.Exception.empty()
                ? nullptr
                : std::make_exception_ptr(std::runtime_error(failure.Exception))};
        storeOutcomeKnown_ = true;
        // The pointer leads into storeError_ itself, so it holds only until a later success resets
        // it or another failure replaces it.
        storeInitializedEvent_.Invoke(false, store_->Products(), &*storeError_);
      });
}

// Returns a reference, so the case without a link needs a member string to refer to; a temporary
// would be gone on return.
const std::string& OfflineNetTransport::LastCompletedPurchaseTransactionId() const {
  return storeLink_ ? storeLink_->LastCompletedPurchaseTransactionId() : noTransaction_;
}

bool OfflineNetTransport::IsPendingPurchase() const {
  return storeLink_ && storeLink_->IsPendingPurchase();
}

void OfflineNetTransport::InitializeStore() {
  if (!storeLink_ || !store_)
    return;
  INetTransportHost* host = host_;
  // The lambda captures the host pointer rather than the transport. With no host, or no lot for
  // the product, it gives an empty string, the same mark for "no lot" that the validator checks.
  storeLink_->InitializeStore([host](std::string_view productId) {
    std::optional<std::string> lot = host ? host->FindRealLotTypeId(productId) : std::nullopt;
    return lot.value_or(std::string());
  });
}

// Reads the ids of purchases already granted and hands them to the fake server. A file that can't
// be opened leaves the handler's set as it was. A damaged file is renamed aside, yet the string
// ids found in it are still used.
void OfflineNetTransport::LoadGrantedTransactions() {
  const std::filesystem::path path = files_.Folder() / "external_purchases.json";
  std::ifstream file(path);
  if (!file)
    return;
  std::stringstream text;
  text << file.rdbuf();
  // With exceptions turned off, text that isn't JSON gives a discarded value, which fails is_array
  // below instead of throwing.
  const nlohmann::json granted = nlohmann::json::parse(text.str(), nullptr, false);
  std::set<std::string> ids;
  if (granted.is_array()) {
    for (const nlohmann::json& id : granted)
      if (id.is_string())
        ids.insert(id.get<std::string>());
  }
  // The size comparison catches both entries that aren't strings and repeated ids. For ["a", "b",
  // 7, "b"] the set holds 2 ids against 4 entries, so the file is kept aside while "a" and "b" are
  // still passed on.
  if (!granted.is_array() || ids.size() != granted.size()) {
    std::filesystem::path aside = path;
    aside += std::string(OfflinePdataFiles::cAsideSuffix) +
             std::to_string(CoreGame::TimeData::UnixTimeNowMs());
    std::error_code error;
    // The error_code form reports a failed rename without throwing, so loading the profile goes on
    // either way.
    std::filesystem::rename(path, aside, error);
    if (error)
      OfflineNetTransportLog().ErrorFormat(
          "The granted purchases {0} are unreadable and could not be kept aside ({1}); the next "
          "grant writes over them.",
          {path.string(), error.message()});
    else
      OfflineNetTransportLog().WarnFormat("The granted purchases {0} are unreadable; kept as {1}.",
                                          {path.string(), aside.string()});
  }
  requestHandler_->SetGrantedTransactions(std::move(ids));
}

// Writes the whole set each time, not just the newest id. A failure is logged and goes no further,
// so the purchase's answer is still delivered.
void OfflineNetTransport::SaveGrantedTransactions() {
  nlohmann::json granted = nlohmann::json::array();
  for (const std::string& id : requestHandler_->GrantedTransactions())
    granted.push_back(id);
  std::error_code error;
  std::filesystem::create_directories(files_.Folder(), error);
  Engine::DurableWriteOptions options;
  // Octal 0600: only the file's owner may read or write it.
  options.exactMode = 0600;
  if (auto failed = Engine::WriteFileDurably(files_.Folder() / "external_purchases.json",
                                             granted.dump() + "\n", options))
    OfflineNetTransportLog().Error("The granted purchases could not be written (" + failed->step +
                                   ": " + failed->reason + ")");
}

// Defined here because StoreValidator is a complete type only in this file, and destroying one
// needs its full definition.
OfflineNetTransport::~OfflineNetTransport() = default;

const pdata::PDataGameBase* OfflineNetTransport::PdataGameBase() const {
  return requestHandler_->BasePdata();
}

const pdata::PDataShared* OfflineNetTransport::PdataShared() const {
  return requestHandler_->BasePdataShared();
}

// With nothing to connect to, success is immediate. Documents from an earlier run are cleared
// before the event fires: a listener may call GetProfile from its callback, and clearing
// afterwards would drop what it had just loaded.
void OfflineNetTransport::StartUp() {
  isStarted_ = true;
  if (requestHandler_->IsInited())
    requestHandler_->Clear();
  startedUpEvent_.Invoke(true);
}

// Stops Update from doing any work; the documents stay with the handler until the next StartUp
// clears them.
void OfflineNetTransport::Reset() {
  isStarted_ = false;
  isRequestingDynamicLots_.SetValue(false);
}

// Ignores the CRCs and answers with an empty result, then uses the occasion to choose the graphics
// tier. The first tier that lists exactly this device model wins.
void OfflineNetTransport::GetConfigs(const std::map<uint32_t, uint32_t>&,
                                     ConfigsCallback resultCallback) {
  resultCallback({});
  if (host_ == nullptr)
    return;
  const std::string& model = Engine::Device::Info().deviceModel;
  if (const config_game::ConfigGraphicTiers* tiers = LoadedGameConfigs().GraphicsTier()) {
    for (const config_game::GraphicTier& tier : tiers->graphictiers()) {
      for (const std::string& deviceModel : tier.devicemodels()) {
        if (deviceModel == model) {
          host_->SetupQualityTier(static_cast<int32_t>(tier.tierid()));
          return;
        }
      }
    }
  }
  // Reached when the tier config is absent or no tier lists the device: the stored quality setting
  // is used, or 0 if none was stored.
  host_->SetupQualityTier(
      AppStorage::Get(Client::View::Storages::V_PrefsStorage::QualitySettingsKey, int32_t{0}));
}

void OfflineNetTransport::GetLocalizations(const std::map<std::string, uint32_t>&,
                                           LocalizationsCallback resultCallback) {
  resultCallback({});
}

void OfflineNetTransport::GetProfile() {
  {
    // Building the documents runs rules outside any request: a set-up run
    // of its own at the server's clock (InitGameState makes the server
    // role's context inside it).
    RuleContext setup = HandlersUtils::Prepare(CoreGame::TimeData::ServerUnixTimeNowMs(), false);
    // Lives only to the end of this block, so the event listeners below run outside the set-up
    // context.
    const RuleScope scope(setup);
    LoadOrCreateDocuments();
  }
  LoadGrantedTransactions();
  const AppOfflineConfig& offline = OfflineSettings();
  // Dereferenced unchecked: each branch of LoadOrCreateDocuments either gives the handler both
  // documents or throws.
  pdata::PDataShared& shared = *requestHandler_->BasePdataShared();
  // Done before the events, so listeners receive the shared document with the attribute already
  // applied.
  HandlersUtils::SetProfileAttrs(
      true, shared,
      {offline.IsTesterAttrSet() ? pdata::ProfileAttr_Tester : pdata::ProfileAttr_None});
  tavrelReceivedEvent_.Invoke(*requestHandler_->BasePdata());
  profilesReceivedEvent_.Invoke(shared);
  GetDynamicLots();
}

// The first matching source wins: completed state, stage to test, custom preset, saved profile,
// default stage, default preset, and last a plain new profile. The three test settings come before
// the save, so while one of them is set the saved files are not even read.
void OfflineNetTransport::LoadOrCreateDocuments() {
  const AppOfflineConfig& offline = OfflineSettings();
  const AppOfflineTestingConfig& testing = offline.TestingConfig();
  if (testing.IsCompletedGameState()) {
    Documents documents =
        CreateSpecificGameProgressState(AppOfflineTestingConfig::cCompleteGameStatePresetName);
    RequestsHandler_FakeServer::TryPatchPdataToCompleteGameState(*documents.basePdata);
    InitFreshDocuments(std::move(documents));
  } else if (const std::string stage = testing.StageToTest(); !stage.empty()) {
    InitFreshDocuments(SpecificStageProfileCreate(stage));
  } else if (const std::string preset = testing.CustomGameStatePreset(); !preset.empty()) {
    InitFreshDocuments(CreateSpecificGameProgressState(preset));
  } else if (OfflinePdataFiles::SavedPair saved = files_.ReadSavedOrKeepAside();
             saved.IsComplete()) {
    // A profile saved before a start token existed gets it as it loads.
    HandlersUtils::GrantMissingInitialSimpleTokens(*saved.basePdata, InitialItems());
    requestHandler_->Init(std::move(saved.basePdata), std::move(saved.basePdataShared));
    requestHandler_->InitGameState();
  } else if (!offline.DefaultPdataStage().empty()) {
    InitFreshDocuments(SpecificStageProfileCreate(offline.DefaultPdataStage()));
  } else if (!offline.DefaultGameStatePreset().empty()) {
    InitFreshDocuments(CreateSpecificGameProgressState(offline.DefaultGameStatePreset()));
  } else {
    // A plain new profile skips InitFreshDocuments, so it gets no reward-level update, no clearing
    // of chests and no consent set in advance.
    auto base = std::make_shared<pdata::PDataGameBase>();
    RequestsHandler_FakeServer::PatchNewPdata(*base, &InitialItems());
    auto shared = std::make_shared<pdata::PDataShared>();
    RequestsHandler_FakeServer::PatchNewPdataShared(*shared);
    requestHandler_->Init(std::move(base), std::move(shared));
    requestHandler_->InitGameState();
  }
  // Files that the read above had to put aside are reported only once the replacement documents
  // are in place. Without a host the list is taken and dropped.
  if (std::vector<UnusableSave> unusable = files_.TakeSetAside(); !unusable.empty() && host_)
    host_->SavedGameUnusable(unusable);
}

// Init and InitGameState must come first, because the rule scope below uses the handler's context.
// The changes are then made on the documents the handler holds.
void OfflineNetTransport::InitFreshDocuments(Documents documents) {
  requestHandler_->Init(documents.basePdata, documents.basePdataShared);
  requestHandler_->InitGameState();
  pdata::PDataGameBase& base = *requestHandler_->BasePdata();
  // The rewards belong to the game-state set-up: they go on in its context.
  const RuleScope scope(requestHandler_->Context());
  HandlersUtils::UpdateAllRewardLevels(base);
  // The check matters because mutable_chests would create an empty chests message in a profile
  // that has none.
  if (base.has_chests())
    base.mutable_chests()->clear_chests();
  requestHandler_->BasePdataShared()->mutable_settings()->mutable_gdprdata()->set_agreement(true);
}

OfflineNetTransport::Documents OfflineNetTransport::CreateSpecificGameProgressState(
    std::string_view gameStateProgressTypeId) {
  return CreateSpecificGameProgressState(
      LoadedGameConfigs().SpecificGameProgress().Find(gameStateProgressTypeId));
}

OfflineNetTransport::Documents OfflineNetTransport::CreateSpecificGameProgressState(
    const config_game::GameProgressState& specificGameProgressData) {
  // A copy, since InitialItems refers to the shared configs and clearing fields there would change
  // them for everyone. Without tokens and areas, the starting grant brings neither before the
  // progress is applied.
  config_game::Reward initialReward = InitialItems();
  initialReward.clear_tokens();
  initialReward.clear_envareas();
  Documents documents{std::make_shared<pdata::PDataGameBase>(),
                      std::make_shared<pdata::PDataShared>()};
  RequestsHandler_FakeServer::PatchNewPdata(*documents.basePdata, &initialReward);
  RequestsHandler_FakeServer::PatchNewPdataShared(*documents.basePdataShared);
  HandlersUtils::ApplyGameProgress(*documents.basePdata, specificGameProgressData);
  return documents;
}

// Looks for the stage's own progress, then for the custom preset, and throws if neither exists.
// When the preset steps in, the profile is still patched to the requested stage. The fallback only
// helps a stage to test: LoadOrCreateDocuments reaches the default stage only when the custom
// preset is empty.
OfflineNetTransport::Documents OfflineNetTransport::SpecificStageProfileCreate(
    std::string_view stageToTest) {
  const config_game::GameProgressState* progress =
      AppOfflineTestingConfig::TryGetSpecificGameProgressDataForTestedStage(stageToTest);
  if (progress == nullptr) {
    const std::string preset = OfflineSettings().TestingConfig().CustomGameStatePreset();
    if (!preset.empty())
      progress = LoadedGameConfigs().SpecificGameProgress().TryFind(preset);
  }
  if (progress == nullptr)
    throw NullReferenceException("Specific game progress not found!");
  Documents documents = CreateSpecificGameProgressState(*progress);
  RequestsHandler_FakeServer::TryPatchPdataToSpecificState(*documents.basePdata, stageToTest,
                                                           progress->dependentleafstages());
  return documents;
}

// Only sets a deadline; Update makes the delivery. A repeated call restarts the wait: asked at 10
// s and again at 11 s, the lots arrive once, cDynamicLotsDelay after 11 s.
void OfflineNetTransport::GetDynamicLots() {
  isRequestingDynamicLots_.SetValue(true);
  isDynamicLotsArrived_ = false;
  dynamicLotsArriveTime_ = Engine::Time::RealtimeSinceStartupAsDouble() + cDynamicLotsDelay;
}

void OfflineNetTransport::PushGameRequest(const google::protobuf::Message& requestData,
                                          GameRequestCallback resultCallBack) {
  // With a store present, a purchase request is diverted: only its product id is used, and the
  // store comes back through StoreValidator with the receipt. Without a store it goes to the fake
  // server like any other request. Matching descriptors are what make the static_cast below valid.
  if (storeLink_ && store_ &&
      requestData.GetDescriptor() == tavrel::MakeExternalPurchaseRequest::descriptor()) {
    const auto& purchase = static_cast<const tavrel::MakeExternalPurchaseRequest&>(requestData);
    storeLink_->MakeExternalPurchase(
        purchase.productid(), [callback = std::move(resultCallBack)](
                                  int32_t code, const tavrel::MakeExternalPurchaseResponse*) {
          // The response is dropped and only the code passed on; saving has already been handled
          // in StoreValidator's answer.
          callback(code, nullptr);
        });
    return;
  }
  requestHandler_->PushGameRequest(requestData, [this, callback = std::move(resultCallBack)](
                                                    int32_t code, Requests::ResponsePtr response) {
    // What the server role confirmed is what survives a restart.
    if (code == Requests::cResCodeSuccess)
      SaveConfirmed();
    // Comes after the save but doesn't depend on it: SaveConfirmed logs a failed write, and the
    // caller still gets its answer.
    callback(code, std::move(response));
  });
}

// Does nothing until StartUp, so pushed requests get no Update and no lots arrive. An arrival time
// of 0 or less means lots were never asked for; otherwise the first call at or after the deadline
// delivers them, once per GetDynamicLots.
void OfflineNetTransport::Update() {
  if (!isStarted_)
    return;
  requestHandler_->Update();
  if (isDynamicLotsArrived_ || dynamicLotsArriveTime_ <= 0.0 ||
      Engine::Time::RealtimeSinceStartupAsDouble() < dynamicLotsArriveTime_) {
    return;
  }
  isRequestingDynamicLots_.SetValue(false);
  // Set before the offers are made, so a failure counts as an arrival: it is logged once rather
  // than tried again on every Update, and DynamicLots keeps its former value.
  isDynamicLotsArrived_ = true;
  try {
    dynamicLots_.SetValue(
        std::make_shared<const DynamicLotsValue>(RequestsHandler_FakeServer::GenerateTestOffers()));
  } catch (const std::exception& e) {
    OfflineNetTransportLog().ErrorFormat(
        "Test offers could not be made; no dynamic lots arrive: {0}", {e.what()});
  }
}

bool OfflineNetTransport::IsSupportedRequest(const google::protobuf::Message& requestData) const {
  return requestHandler_->CanRun(requestData);
}

void OfflineNetTransport::RequestWasProccessed(const pdata::PDataGameBase&,
                                               const pdata::PDataShared&) {
  // The local documents are a prediction: the save follows the fake
  // server's answer instead.
}

void OfflineNetTransport::MainPartOfGameWasLoaded(const pdata::PDataGameBase&,
                                                  const pdata::PDataShared&) {
  // Saves the handler's documents, not the ones passed in, so a new profile need not wait for its
  // first successful request to be saved.
  SaveConfirmed();
}

void OfflineNetTransport::MountPrediction(App::Prediction::IRequestsPrediction& prediction) {
  requestHandler_->MountPrediction(prediction);
}

// Touches the files only; documents held in memory stay until the next StartUp.
void OfflineNetTransport::ResetLocalData() {
  files_.ResetLocalData();
}

// Writes the fake server's documents, and does nothing before they exist. Exceptions from the host
// and from the file writing are caught separately, so trouble with the stage names still leaves
// the profile to be saved.
void OfflineNetTransport::SaveConfirmed() {
  const pdata::PDataGameBase* base = requestHandler_->BasePdata();
  const pdata::PDataShared* shared = requestHandler_->BasePdataShared();
  if (base == nullptr || shared == nullptr)
    return;
  const AppOfflineConfig& offline = OfflineSettings();
  // Snapshots need a host to name the stages and are left out for the completed-state test. They
  // don't depend on IsSaveProfile, which is passed to Save separately.
  const bool snapshots = !offline.TestingConfig().IsCompletedGameState() && host_ != nullptr;
  std::vector<std::string> stageIds;
  if (snapshots) {
    // The snapshots are a convenience: a host that can't name its stages
    // must not cost the profile its save.
    try {
      stageIds = host_->NarrativeStageIds();
    } catch (const std::exception& e) {
      OfflineNetTransportLog().Error(
          std::string("No stage snapshots are saved this time: ") + e.what(), e);
    }
  }
  try {
    files_.Save(*base, *shared, offline.IsSaveProfile(), snapshots, stageIds);
  } catch (const std::exception& e) {
    // A save that fails must not keep the request from completing.
    OfflineNetTransportLog().Error(std::string("Offline saves could not be written: ") + e.what(),
                                   e);
  }
}

}  // namespace CoreGame::NetTransports::Impl::Offline
