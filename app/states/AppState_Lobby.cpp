/*
 * Adds the lobby's own parts to the base state: the ten loading sub-states, the request road with
 * its server dispatcher, and the feed of documents and lots into the lobby model. Creation goes
 * from the transport to the dispatcher, the road and the sub-states, because each needs something
 * made before it. Completing the main part creates the model and subscribes to the transport, and
 * later steps dispatch requests. A desync drops the road's state, and the end of unloading
 * destroys the model, which the next main part creates again.
 */
#include "app/states/AppState_Lobby.h"

#include <string>

#include <google/protobuf/message.h>

#include "pdata/pdata_game_base.pb.h"
#include "pdata/pdata_shared.pb.h"

#include "app/services/ILobbyModel.h"
#include "app/states/SubState_Connect.h"
#include "app/states/SubState_LoadConfigs.h"
#include "app/states/SubState_LoadDynamic.h"
#include "app/states/SubState_LoadLocalization.h"
#include "app/states/SubState_LoadPdata.h"
#include "app/states/SubState_LoadScripts.h"
#include "app/states/SubState_LoadStatic.h"
#include "app/states/SubState_PrepareResources.h"
#include "app/states/SubState_PrivacyPolicy.h"
#include "app/states/SubState_WipeCompensation.h"
#include "core/app/DevelopmentBuild.h"
#include "core/cycle/GameCycle.h"
#include "core/properties/UpdatablesStorage.h"
#include "core/text/CompositeFormatter.h"
#include "engine/platform/Device.h"
#include "requests/Request.h"
#include "requests/Requester.h"
#include "requests/dispatchers/ServerRequestDispatcher.h"
#include "requests/transports/INetTransport.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/settings/AppSettings.h"
#include "view/world/services/ILocalNotifications.h"

namespace CoreGame::App {
namespace {

using Kelvra::Game::LocalizationManager;

}  // namespace

AppState_Lobby::AppState_Lobby(AppStateServices appStateServices)
    : App::AppState(std::move(appStateServices)) {}

AppState_Lobby::~AppState_Lobby() {
  KillLifeToken();
  // The road and the dispatcher refer to the transport, and the transport
  // to the local handler: they go in that order, before the members.
  road.reset();
  serverRequestDispatcher.reset();
  // The base class owns the transport, and base members are destroyed after those of this class;
  // left to that order, the transport would outlive the local handler.
  ReleaseTransport();
  UnregisterInstance(*this);
}

AppState_Lobby* AppState_Lobby::Instance() {
  // Null both when no lobby is registered and when the registered one is of another type.
  return dynamic_cast<AppState_Lobby*>(CoreGame::AppState_Lobby::Instance());
}

void AppState_Lobby::OnStateCreated() {
  // Must come first: it creates the requester and the transport that the lines below dereference.
  App::AppState::OnStateCreated();
  Engine::Device::SetKeepAwake(true);
  serverRequestDispatcher =
      std::make_unique<Client::Requests::Dispatchers::ServerRequestDispatcher>(*NetTransport());
  RegisterInstance(*this, GetLifeToken());
  Prediction::LocalPredictionDispatch::Options options;
  // The debug reward request exists only for offline play and development.
  options.allowDebugRequests =
      AppSettings::Instance().TransportType() == eTransportTypes::Offline ||
      CoreGame::cIsDevelopmentBuild;
  road = std::make_unique<Prediction::LocalPredictionDispatch>(
      *Requests::Requester::Instance(), localRequestsHandler, *serverRequestDispatcher, *this,
      options);
  BuildSubStates();
  // Mounted last, because GetPredictedRequest uses the road without testing for null.
  NetTransport()->MountPrediction(*this);
}

void AppState_Lobby::BuildSubStates() {
  // The order of these calls is the loading order, and unloading runs it backwards. The main part
  // ends with LoadDynamic, the seventh, so the last three start only after
  // OnCompleteStatesMainPartLoading has run. The base's list owns the sub-states;
  // loadPdataSubState only points into it.
  NetTransports::INetTransport& transport = *NetTransport();
  AddState(std::make_unique<SubState_Connect>(transport, *this));
  AddState(std::make_unique<SubState_PrepareResources>(*this));
  AddState(std::make_unique<SubState_LoadConfigs>(transport));
  loadPdataSubState = &AddState(std::make_unique<SubState_LoadPdata>(transport));
  AddState(std::make_unique<SubState_LoadLocalization>(transport));
  AddState(std::make_unique<SubState_LoadStatic>(*this));
  SetMainPartLoadingCompleteSubState(AddState(std::make_unique<SubState_LoadDynamic>(*this)));
  AddState(std::make_unique<SubState_WipeCompensation>(*this));
  AddState(std::make_unique<SubState_PrivacyPolicy>(*this));
  AddState(std::make_unique<SubState_LoadScripts>(*this));
}

void AppState_Lobby::OnStateDestroyed() {
  App::AppState::OnStateDestroyed();
  // The model the main part made goes with the lobby, while the game cycle
  // its objects leave still runs, not at the process's exit.
  if (ILobbyModel* model = Services().model; model != nullptr && model->Exists())
    model->DestroyInstance();
  UnregisterInstance(*this);
}

void AppState_Lobby::UpdateImpl() {
  App::AppState::UpdateImpl();
  // Checked after the base step, which can change both conditions: requests start in the very
  // frame the main-part-post event fires, and stop in the frame a desync becomes pending.
  if (!App::AppState::isMainPartPostCompleteFired() || NeedDesyncReason())
    return;
  road->Dispatch();
  serverRequestDispatcher->Update();
}

void AppState_Lobby::OnCompleteStatesMainPartLoading() {
  // The model is created before any listener is added, since ApplyPdata gives up when no model
  // exists.
  ILobbyModel* model = Services().model;
  if (model != nullptr)
    model->CreateInstance();

  NetTransports::INetTransport& transport = *NetTransport();
  // These listeners go into the dynamic storage, which Desync clears; the next main part can add
  // them again without hearing each document twice.
  transport.TavrelReceivedEvent().AddListener(
      WeakCallbacksDynamic(),
      [this](const pdata::PDataGameBase& document) { OnTavrelReceived(document); });
  transport.ProfilesReceivedEvent().AddListener(
      WeakCallbacksDynamic(),
      [this](const pdata::PDataShared& document) { OnProfilesReceived(document); });
  if (road->LastValidPDataBase() != nullptr && road->LastValidPDataShared() == nullptr) {
    // The road needs both documents to run; a server role that never sent
    // the shared one must not leave every request waiting for ever.
    App::AppState::Log().Error(
        "The server role sent no shared profile document; an empty one is used.");
    road->ApplyPushedPDataShared(pdata::PDataShared());
  }

  transport.InitializeStore();
  // A change that leaves the property empty is ignored; ApplyPdata runs only when there are lots
  // to apply.
  transport.DynamicLots().ChangeEvent().AddListener(WeakCallbacksDynamic(), [this](auto* property) {
    if (property->Value())
      ApplyPdata();
  });
  if (model != nullptr) {
    // Asks for the lots anew. If the answer changes DynamicLots, the listener above carries it
    // into the model.
    model->OfferExpiredEvent().AddListener(WeakCallbacksDynamic(), [this] {
      if (NetTransport() != nullptr)
        NetTransport()->GetDynamicLots();
    });
    model->OfferBuyOperationCompleteEvent().AddListener(WeakCallbacksDynamic(), [this] {
      if (NetTransport() != nullptr)
        NetTransport()->GetDynamicLots();
    });
  }

  // The transport takes references, so a missing document is replaced by an empty one. Being
  // static, these also remain valid after the call.
  static const pdata::PDataGameBase emptyBase;
  static const pdata::PDataShared emptyShared;
  const pdata::PDataGameBase* base = road->LastValidPDataBase();
  const pdata::PDataShared* shared = road->LastValidPDataShared();
  transport.MainPartOfGameWasLoaded(base != nullptr ? *base : emptyBase,
                                    shared != nullptr ? *shared : emptyShared);

  if (ILocalNotifications* notifications = Services().notifications;
      notifications != nullptr && !notifications->IsInitialized())
    notifications->Initialize();

  // The base comes last here: it raises the flag and fires the main-part event, whose listeners
  // then find the model and the subscriptions in place.
  App::AppState::OnCompleteStatesMainPartLoading();
}

void AppState_Lobby::OnTavrelReceived(const pdata::PDataGameBase& document) {
  if (NeedDesyncReason())
    return;
  // The first document is accepted whatever the queue holds. Once there is one, a pushed document
  // is dropped while requests are queued, so it can't replace the data underneath them.
  if (road->LastValidPDataBase() != nullptr && serverRequestDispatcher->IsAnyRequestInQueue())
    return;
  road->ApplyPushedPDataBase(document);
}

void AppState_Lobby::OnProfilesReceived(const pdata::PDataShared& document) {
  if (NeedDesyncReason())
    return;
  road->ApplyPushedPDataShared(document);
}

void AppState_Lobby::ApplyPdata() {
  ILobbyModel* model = Services().model;
  if (model == nullptr || !model->Exists())
    return;
  // Both model updates sit between PreProcess and Process, so the document and the lots are
  // processed as one batch; PostUpdate follows when that batch is finished.
  UpdatablesStorage::PreProcess();
  model->UpdateData(road->LastValidPDataBase());
  if (NetTransports::INetTransport* transport = NetTransport()) {
    if (const auto& lots = transport->DynamicLots().Value())
      model->UpdateDynamicLots(*lots);
  }
  UpdatablesStorage::Process();
  UpdatablesStorage::PostProcess();
  model->PostUpdate();
}

void AppState_Lobby::EnableDesyncState(eDesyncStateReason reason,
                                       std::optional<DesyncStateError> error) {
  // The cycle stays in its desync mode until OnCompleteStatesUnloading ends it. The road drops its
  // state before the base call, which may run Desync and its listeners straight away.
  if (!GameCycle::CurrentWasDestroyed())
    GameCycle::Current().EnableDesyncState(true);
  road->DropState();
  App::AppState::EnableDesyncState(reason, std::move(error));
}

void AppState_Lobby::EnableDesyncState(Prediction::eRequestDesyncReason reason,
                                       const Requests::Request& request,
                                       int32_t resCode) {
  // This is the message's short name, without its package. The placeholders differ between the two
  // texts: {1} is the request's uid in the prediction text, but the result code in the server
  // text, where the uid is {2}.
  const std::string& typeName = request.RequestData().GetDescriptor()->name();
  if (reason == Prediction::eRequestDesyncReason::PredictionError) {
    EnableDesyncState(
        eDesyncStateReason::PredictionError,
        DesyncStateError{LocalizationManager::GetText("ui_prediction_error_alert_header"),
                         CompositeFormatter::Format(
                             LocalizationManager::GetText("ui_prediction_error_alert_message"),
                             {typeName, request.RequestUid()})});
    return;
  }
  EnableDesyncState(
      eDesyncStateReason::ServerResponseError,
      DesyncStateError{
          LocalizationManager::GetText("ui_server_error_alert_header"),
          CompositeFormatter::Format(LocalizationManager::GetText("ui_server_error_alert_message"),
                                     {typeName, resCode, request.RequestUid()})});
}

void AppState_Lobby::OnCompleteStatesUnloading() {
  App::AppState::OnCompleteStatesUnloading();
  if (ILobbyModel* model = Services().model)
    model->DestroyInstance();
  // Runs after the model is destroyed and before the storage is disposed of. Desync mode is
  // switched off last, so it covers the whole teardown.
  if (!GameCycle::CurrentWasDestroyed())
    GameCycle::Current().UpdateChanges();
  UpdatablesStorage::Dispose();
  if (!GameCycle::CurrentWasDestroyed())
    GameCycle::Current().EnableDesyncState(false);
}

Prediction::PredictedRequest AppState_Lobby::GetPredictedRequest(
    const google::protobuf::Message& requestData) const {
  return road->GetPredictedRequest(requestData);
}

const pdata::PDataGameBase* AppState_Lobby::LastValidPDataBase() const {
  // The road is null before creation has made it and once the destructor has released it; callers
  // then get null, as they do when no valid document is held.
  return road ? road->LastValidPDataBase() : nullptr;
}

const pdata::PDataShared* AppState_Lobby::LastValidPDataShared() const {
  return road ? road->LastValidPDataShared() : nullptr;
}

const pdata::PDataShared* AppState_Lobby::ProfileData() const {
  return NetTransport() != nullptr ? NetTransport()->PdataShared() : nullptr;
}

}  // namespace CoreGame::App
