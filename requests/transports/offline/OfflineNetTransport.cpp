#include "requests/transports/offline/OfflineNetTransport.h"

#include <exception>
#include <vector>

#include "config_game/config_game.pb.h"
#include "config_game/config_game_progress.pb.h"
#include "config_game/config_graphic_tiers.pb.h"
#include "config_game/config_shop.pb.h"
#include "pdata/pdata_game_base.pb.h"
#include "pdata/pdata_shared.pb.h"

#include "core/Exceptions.h"
#include "core/logging/LogManager.h"
#include "core/timing/TimeData.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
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

namespace CoreGame::NetTransports::Impl::Offline {
namespace {

using CoreGameImpl::GameConfigsAccessor;
using CoreGameImpl::Requests::Handlers::HandlersUtils;
using CoreGameImpl::Requests::Handlers::RequestsHandler_FakeServer;
using CoreGameImpl::Requests::Handlers::RuleContext;
using CoreGameImpl::Requests::Handlers::RuleScope;

constexpr std::string_view cQualitySettingsKey = "quality_settings";

ILog& Log() {
  static const std::unique_ptr<ILog> log = LogManager::GetLogger("Transport");
  return *log;
}

const GameConfigsAccessor& Configs() {
  const GameConfigsAccessor* configs = GameConfigsAccessor::Instance();
  if (configs == nullptr)
    throw NullReferenceException("No game configs are loaded.");
  return *configs;
}

const config_game::Reward& InitialItems() {
  const config_game::ConfigGlobal* global = Configs().GlobalSettings();
  if (global == nullptr)
    throw NullReferenceException("The global settings are not loaded.");
  return global->gamesettings().initialitems();
}

const AppOfflineConfig& OfflineSettings() {
  return AppSettings::Instance().OfflineConfig();
}

const PurchaseInitializationFailed& StoreUnavailable() {
  static const PurchaseInitializationFailed failure{StoreInitializeError::PurchasingUnavailable,
                                                    nullptr};
  return failure;
}

}  // namespace

OfflineNetTransport::OfflineNetTransport(
    CoreGameImpl::Requests::Handlers::RequestsHandler_Local& localRequestsHandler,
    INetTransportHost* host)
    : requestHandler_(std::make_unique<RequestsHandler_FakeServer>(localRequestsHandler)),
      host_(host),
      files_(Engine::Application::PersistentDataPath() / ValueRules::kOfflineFolder) {
  startedUpEvent_.InitAddedEvent([this](const WeakDelegateArgs1<bool>& delegate) {
    if (isStarted_)
      delegate.Invoke(true);
  });
  tavrelReceivedEvent_.InitAddedEvent(
      [this](const WeakDelegateArgs1<const pdata::PDataGameBase&>& delegate) {
        if (const pdata::PDataGameBase* base = requestHandler_->BasePdata())
          delegate.Invoke(*base);
      });
  profilesReceivedEvent_.InitAddedEvent(
      [this](const WeakDelegateArgs1<const pdata::PDataShared&>& delegate) {
        if (const pdata::PDataShared* shared = requestHandler_->BasePdataShared())
          delegate.Invoke(*shared);
      });
  storeInitializedEvent_.InitAddedEvent(
      [](const WeakDelegate<bool, const IStoreProductCollection*,
                            const PurchaseInitializationFailed*>& delegate) {
        delegate.Invoke(false, nullptr, &StoreUnavailable());
      });
}

OfflineNetTransport::~OfflineNetTransport() = default;

const pdata::PDataGameBase* OfflineNetTransport::PdataGameBase() const {
  return requestHandler_->BasePdata();
}

const pdata::PDataShared* OfflineNetTransport::PdataShared() const {
  return requestHandler_->BasePdataShared();
}

void OfflineNetTransport::StartUp() {
  isStarted_ = true;
  if (requestHandler_->IsInited())
    requestHandler_->Clear();
  startedUpEvent_.Invoke(true);
}

void OfflineNetTransport::Reset() {
  isStarted_ = false;
  isRequestingDynamicLots_.SetValue(false);
}

void OfflineNetTransport::GetConfigs(const std::map<uint32_t, uint32_t>&,
                                     ConfigsCallback resultCallback) {
  resultCallback({});
  if (host_ == nullptr)
    return;
  const std::string& model = Engine::Device::Info().deviceModel;
  if (const config_game::ConfigGraphicTiers* tiers = Configs().GraphicsTier()) {
    for (const config_game::GraphicTier& tier : tiers->graphictiers()) {
      for (const std::string& deviceModel : tier.devicemodels()) {
        if (deviceModel == model) {
          host_->SetupQualityTier(static_cast<int32_t>(tier.tierid()));
          return;
        }
      }
    }
  }
  host_->SetupQualityTier(AppStorage::Get(cQualitySettingsKey, int32_t{0}));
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
    const RuleScope scope(setup);
    LoadOrCreateDocuments();
  }
  const AppOfflineConfig& offline = OfflineSettings();
  pdata::PDataShared& shared = *requestHandler_->BasePdataShared();
  HandlersUtils::SetProfileAttrs(
      true, shared,
      {offline.IsTesterAttrSet() ? pdata::ProfileAttr_Tester : pdata::ProfileAttr_None});
  tavrelReceivedEvent_.Invoke(*requestHandler_->BasePdata());
  profilesReceivedEvent_.Invoke(shared);
  GetDynamicLots();
}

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
    requestHandler_->Init(std::move(saved.basePdata), std::move(saved.basePdataShared));
    requestHandler_->InitGameState();
  } else if (!offline.DefaultPdataStage().empty()) {
    InitFreshDocuments(SpecificStageProfileCreate(offline.DefaultPdataStage()));
  } else if (!offline.DefaultGameStatePreset().empty()) {
    InitFreshDocuments(CreateSpecificGameProgressState(offline.DefaultGameStatePreset()));
  } else {
    auto base = std::make_shared<pdata::PDataGameBase>();
    RequestsHandler_FakeServer::PatchNewPdata(*base, &InitialItems());
    auto shared = std::make_shared<pdata::PDataShared>();
    RequestsHandler_FakeServer::PatchNewPdataShared(*shared);
    requestHandler_->Init(std::move(base), std::move(shared));
    requestHandler_->InitGameState();
  }
}

void OfflineNetTransport::InitFreshDocuments(Documents documents) {
  requestHandler_->Init(documents.basePdata, documents.basePdataShared);
  requestHandler_->InitGameState();
  pdata::PDataGameBase& base = *requestHandler_->BasePdata();
  // The rewards belong to the game-state set-up: they go on in its context.
  const RuleScope scope(requestHandler_->Context());
  HandlersUtils::UpdateAllRewardLevels(base);
  if (base.has_chests())
    base.mutable_chests()->clear_chests();
  requestHandler_->BasePdataShared()->mutable_settings()->mutable_gdprdata()->set_agreement(true);
}

OfflineNetTransport::Documents OfflineNetTransport::CreateSpecificGameProgressState(
    std::string_view gameStateProgressTypeId) {
  return CreateSpecificGameProgressState(
      Configs().SpecificGameProgress().Find(gameStateProgressTypeId));
}

OfflineNetTransport::Documents OfflineNetTransport::CreateSpecificGameProgressState(
    const config_game::GameProgressState& specificGameProgressData) {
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

OfflineNetTransport::Documents OfflineNetTransport::SpecificStageProfileCreate(
    std::string_view stageToTest) {
  const config_game::GameProgressState* progress =
      AppOfflineTestingConfig::TryGetSpecificGameProgressDataForTestedStage(stageToTest);
  if (progress == nullptr) {
    const std::string preset = OfflineSettings().TestingConfig().CustomGameStatePreset();
    if (!preset.empty())
      progress = Configs().SpecificGameProgress().TryFind(preset);
  }
  if (progress == nullptr)
    throw NullReferenceException("Specific game progress not found!");
  Documents documents = CreateSpecificGameProgressState(*progress);
  RequestsHandler_FakeServer::TryPatchPdataToSpecificState(*documents.basePdata, stageToTest,
                                                           progress->dependentleafstages());
  return documents;
}

void OfflineNetTransport::GetDynamicLots() {
  isRequestingDynamicLots_.SetValue(true);
  isDynamicLotsArrived_ = false;
  dynamicLotsArriveTime_ = Engine::Time::RealtimeSinceStartupAsDouble() + cDynamicLotsDelay;
}

void OfflineNetTransport::PushGameRequest(const google::protobuf::Message& requestData,
                                          GameRequestCallback resultCallBack) {
  requestHandler_->PushGameRequest(requestData, [this, callback = std::move(resultCallBack)](
                                                    int32_t code, Requests::ResponsePtr response) {
    // What the server role confirmed is what survives a restart.
    if (code == Requests::cResCodeSuccess)
      SaveConfirmed();
    callback(code, std::move(response));
  });
}

void OfflineNetTransport::Update() {
  if (!isStarted_)
    return;
  requestHandler_->Update();
  if (isDynamicLotsArrived_ || dynamicLotsArriveTime_ <= 0.0 ||
      Engine::Time::RealtimeSinceStartupAsDouble() < dynamicLotsArriveTime_) {
    return;
  }
  isRequestingDynamicLots_.SetValue(false);
  isDynamicLotsArrived_ = true;
  try {
    dynamicLots_.SetValue(
        std::make_shared<const DynamicLotsValue>(RequestsHandler_FakeServer::GenerateTestOffers()));
  } catch (const std::exception& e) {
    Log().ErrorFormat("Test offers could not be made; no dynamic lots arrive: {0}", {e.what()});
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
  SaveConfirmed();
}

void OfflineNetTransport::MountPrediction(App::Prediction::IRequestsPrediction& prediction) {
  requestHandler_->MountPrediction(prediction);
}

void OfflineNetTransport::ResetLocalData() {
  files_.ResetLocalData();
}

void OfflineNetTransport::SaveConfirmed() {
  const pdata::PDataGameBase* base = requestHandler_->BasePdata();
  const pdata::PDataShared* shared = requestHandler_->BasePdataShared();
  if (base == nullptr || shared == nullptr)
    return;
  const AppOfflineConfig& offline = OfflineSettings();
  const bool snapshots = !offline.TestingConfig().IsCompletedGameState() && host_ != nullptr;
  try {
    files_.Save(*base, *shared, offline.IsSaveProfile(), snapshots,
                snapshots ? host_->NarrativeStageIds() : std::vector<std::string>{});
  } catch (const std::exception& e) {
    // A save that fails must not keep the request from completing.
    Log().Error(std::string("Offline saves could not be written: ") + e.what(), e);
  }
}

}  // namespace CoreGame::NetTransports::Impl::Offline
