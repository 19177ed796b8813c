#include "app/client/ClientApp.h"

#include <iostream>
#include <utility>

#include "app/client/ClientTransportHost.h"
#include "app/client/DocumentLobbyModel.h"
#include "app/client/EngineLobbyResources.h"
#include "app/client/EnginePlatformPreferences.h"
#include "app/client/HeadlessCutsceneManager.h"
#include "app/client/HeadlessLoadingScreen.h"
#include "app/client/HeadlessNotifications.h"
#include "app/client/HeadlessUiManager.h"
#include "app/states/AppState_Lobby.h"
#include "core/Exceptions.h"
#include "core/components/SingletonRun.h"
#include "engine/Application.h"
#include "engine/Prefs.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "requests/transports/offline/OfflineNetTransport.h"
#include "shell/app/AppSettings.h"
#include "shell/app/AppStorage.h"
#include "shell/app/PreferencesStorage.h"
#include "shell/logging/EngineAppenders.h"
#include "shell/logging/KelvraLogManager.h"
#include "shell/logging/LogLibPropertySetterDefault.h"

namespace CoreGame::App {
namespace {

constexpr const char* cLogConfigResource = "App/Logging/LogConfig";

Engine::Runtime::Options RuntimeOptions(const ClientOptions& options) {
  Engine::Runtime::Options runtime;
  runtime.clock = options.clock;
  runtime.contentRoot = options.contentRoot;
  runtime.fixedDelta = options.frameDelta;
  return runtime;
}

}  // namespace

ClientApp::ClientApp(ClientOptions options)
    : options_(std::move(options)), out_(options_.out != nullptr ? options_.out : &std::cout) {
  Engine::ApplicationInfo info;
  info.persistentDataPath = options_.dataFolder;
  info.temporaryCachePath = options_.dataFolder / "cache";
  Engine::Application::Configure(info);

  runtime_ = std::make_unique<Engine::Runtime>(RuntimeOptions(options_));
  SingletonRun::StartNewRun();

  prefs_ = std::make_unique<Engine::Prefs>(options_.dataFolder / Engine::Prefs::kFileName);
  platformPrefs_ = std::make_unique<EnginePlatformPreferences>(*prefs_);
  PreferencesStorage::SetPlatformStore(platformPrefs_.get());
  AppStorage::CreateStorage<PreferencesStorage>();

  Engine::Scene& scene = runtime_->Scenes().ActiveScene();
  RegisterEngineAppenders();
  Engine::SceneObject& logging = scene.CreateObject("Logging");
  logging.AddComponent<LogLibPropertySetterDefault>();
  logging.AddComponent<KelvraLogManager>(cLogConfigResource, false);

  ui_ = std::make_unique<HeadlessUiManager>(*out_);
  cutscenes_ = std::make_unique<HeadlessCutsceneManager>();
  resources_ = std::make_unique<EngineLobbyResources>();
  model_ = std::make_unique<DocumentLobbyModel>();
  notifications_ = std::make_unique<HeadlessNotifications>();
  transportHost_ = std::make_unique<ClientTransportHost>(*model_);
  loadingScreen_ = std::make_unique<HeadlessLoadingScreen>(*out_);

  AppStateServices services;
  services.ui = ui_.get();
  services.cutscenes = cutscenes_.get();
  services.resources = resources_.get();
  services.model = model_.get();
  services.notifications = notifications_.get();
  ClientTransportHost* host = transportHost_.get();
  services.makeTransport =
      [host](const std::optional<std::string>&,
             CoreGameImpl::Requests::Handlers::RequestsHandler_Local& localRequestsHandler)
      -> std::unique_ptr<NetTransports::INetTransport> {
    if (AppSettings::Instance().TransportType() != eTransportTypes::Offline)
      throw NotImplementedException("This build has only the offline game transport.");
    return std::make_unique<NetTransports::Impl::Offline::OfflineNetTransport>(
        localRequestsHandler, host);
  };
  lobby_ = &scene.CreateObject("AppState").AddComponent<AppState_Lobby>(std::move(services));
}

ClientApp::~ClientApp() {
  runtime_->Shutdown();
  loadingScreen_.reset();
  PreferencesStorage::SetPlatformStore(nullptr);
  AppStorage::CreateStorage<PreferencesStorage>();
}

void ClientApp::Step() {
  runtime_->Step(options_.frameDelta);
  ++frames_;
  loadingScreen_->Update();
  ui_->Update();
}

bool ClientApp::StepUntilLoaded(int maxFrames) {
  for (int i = 0; i < maxFrames && !IsLoaded(); ++i)
    Step();
  return IsLoaded();
}

bool ClientApp::IsLoaded() const {
  return AppState::IsStateLoaded().Value();
}

}  // namespace CoreGame::App
