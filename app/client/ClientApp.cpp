#include "app/client/ClientApp.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "app/client/ClientDrawing.h"
#include "app/client/ClientLobbySeam.h"
#include "app/client/ClientNetApp.h"
#include "app/client/ClientOverlays.h"
#include "app/client/ClientTransportHost.h"
#include "app/client/ClientUiManager.h"
#include "app/client/EnginePlatformPreferences.h"
#include "app/client/HeadlessLoadingScreen.h"
#include "app/client/HeadlessNotifications.h"
#include "app/client/ScriptedSession.h"
#include "app/services/GameModelsRootLobbyModel.h"
#include "app/services/ShellLobbyResources.h"
#include "app/states/AppState_Lobby.h"
#include "core/Exceptions.h"
#include "core/app/SingletonRun.h"
#include "core/logging/LogManager.h"
#include "core/properties/UpdatablesStorage.h"
#include "core/text/CompositeFormatter.h"
#include "engine/assets/Prefs.h"
#include "engine/fsm/MachineSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/ErrorReporter.h"
#include "engine/platform/Random.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "model/commerce/ModelTransport.h"
#include "net/facade/Kelvra.h"
#include "requests/Requester.h"
#include "requests/dispatchers/ServerRequestDispatcher.h"
#include "requests/transports/NetTransportFactory.h"
#include "shell/ShellComponents.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/logging/EngineAppenders.h"
#include "shell/logging/KelvraLogManager.h"
#include "shell/logging/LogLibPropertySetterDefault.h"
#include "shell/settings/AppSettings.h"
#include "shell/storages/AppStorage.h"
#include "shell/storages/PreferencesStorage.h"
#include "simulation/SimulationComponents.h"
#include "simulation/SimulationStaticData.h"
#include "view/cutscenes/registration/CutsceneRegistration.h"
#include "view/cutscenes/runtime/CS_GlobalGameState.h"
#include "view/cutscenes/runtime/CS_Manager.h"
#include "view/ui/UiComponents.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/world/WorldViewComponents.h"
#include "view/world/debug/DebugManager.h"
#include "view/world/services/IV_RewardListEffects.h"
#include "view/world/visual/SD_VisualEffectsData.h"
#include "view/world/visual/V_VisualSystem.h"

namespace CoreGame::App {
namespace {

constexpr const char* cLogConfigResource = "App/Logging/LogConfig";
constexpr const char* cStartScene = "Start";
constexpr const char* cFsmGlobals = "Configs/FsmGlobals";
constexpr const char* cUiScene = "UI";

// The errors the engine catches in hooks go to the game's log, beside every
// other error, instead of a line of their own on stderr.
void LogEngineError(std::string_view where, std::exception_ptr error) {
  std::string what = "unknown error";
  try {
    if (error)
      std::rethrow_exception(error);
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  LogManager::GetLogger("Engine")->Error("error in " + std::string(where) + ": " + what);
}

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
  // The update alert's button opens the store page.
  info.storeUrlSchemes = AppSettings::StoreUrlSchemes();
  Engine::Application::Configure(info);
  Engine::ErrorReporter::SetHandler(LogEngineError);

  if (options_.randomSeed) {
    Engine::Random::SetSource(nullptr);
    Engine::Random::SeedDefault(*options_.randomSeed);
    *out_ << "random seed " << *options_.randomSeed << "\n";
  }
  runtime_ = std::make_unique<Engine::Runtime>(RuntimeOptions(options_));
  SingletonRun::StartNewRun();

  // One store over the preferences file: the views reach it as the shared
  // one, and a second store over the same file would write over their keys.
  Engine::Prefs::ResetShared();
  platformPrefs_ = std::make_unique<EnginePlatformPreferences>(Engine::Prefs::Shared());
  PreferencesStorage::SetPlatformStore(platformPrefs_.get());
  AppStorage::CreateStorage<PreferencesStorage>();

  // Each layer that has components content may name registers them.
  RegisterShellComponents();
  RegisterSimulationComponents();
  RegisterWorldViewComponents();
  RegisterUiComponents();
  RegisterCutsceneComponents();
  RegisterCutsceneActions(runtime_->Machines().GetRegistry());
  // Before any machine document loads: machines bind to the globals.
  runtime_->Machines().LoadGlobals(cFsmGlobals);
  InstallSimulationStaticData();
  SD_VisualEffectsData::InstallCreator();
  // The start scene's notifications manager hears the service from its start.
  notifications_ = std::make_unique<HeadlessNotifications>(
      options_.dataFolder.empty() ? std::filesystem::path()
                                  : options_.dataFolder / HeadlessNotifications::kFileName);
  CoreGame::ILocalNotifications::SetInstance(notifications_.get());
  // The developer overlay's start-up timings and frame-rate tracker run in
  // every build; its views show only for testers who asked for them.
  Sources::Debugs::Debugging::DebugManager::PreloadHook();
  Engine::Scene* startScene = runtime_->Scenes().LoadScene(cStartScene);
  if (startScene == nullptr)
    throw NullReferenceException("The content holds no start scene 'Scenes/Start'.");
  Engine::Scene& scene = *startScene;
  RegisterEngineAppenders();
  Engine::SceneObject& logging = scene.CreateObject("Logging");
  logging.AddComponent<LogLibPropertySetterDefault>();
  logging.AddComponent<KelvraLogManager>(cLogConfigResource, false);

  // The UI scene's loading screen starts each pass on the app state's chain.
  loadingChain_ = std::make_unique<ClientLoadingChain>();
  LoadUi();
  ui_ = std::make_unique<ClientUiManager>();
  ui_->out = out_;
  cutscenes_ = &scene.CreateObject("Cutscenes").AddComponent<CS_Manager>();
  // Before the lobby: each start of loading has the level's gesture router
  // ask it for the input switches.
  globalGameState_ = std::make_unique<CS_GlobalGameState>();
  resources_ = std::make_unique<ShellLobbyResources>();
  model_ = std::make_unique<GameModelsRootLobbyModel>();
  transportHost_ = std::make_unique<ClientTransportHost>(*model_, *out_);
  loadingScreen_ = std::make_unique<HeadlessLoadingScreen>(*out_);
  // The loading screen is up from the moment an app state exists.
  AppState::StateInstance().InstantChangeEvent().AddListener(uiListeners_, [](auto* property) {
    if (property->Value() != nullptr && UI_Manager::IsAlive())
      UI_Manager::Instance().ShowResyncWidget(eDesyncStateReason::StartLoading);
  });
  // Claimed rewards fly to the HUD through the level's visual system, while
  // the level is loaded.
  AppState::IsStateLoaded().InstantChangeEvent().AddListener(uiListeners_, [](auto* loaded) {
    IV_RewardListEffects::SetCurrent(
        loaded->Value() && V_VisualSystem::IsAlive() ? &V_VisualSystem::Instance() : nullptr);
  });

  AppStateServices services;
  services.ui = ui_.get();
  services.cutscenes = cutscenes_;
  services.resources = resources_.get();
  services.model = model_.get();
  services.notifications = notifications_.get();
  NetTransports::NetTransportFactory::Services transportServices;
  transportServices.host = transportHost_.get();
  transportServices.kelvra.createKelvra = options_.createKelvra ? options_.createKelvra : [] {
    return std::unique_ptr<KelvraLib::IKelvra>(std::make_unique<KelvraLib::Impl::Kelvra>());
  };
  services.makeTransport =
      [transportServices](const std::optional<std::string>& url,
                          CoreGameImpl::Requests::Handlers::RequestsHandler_Local& localHandler) {
        auto transport = NetTransports::NetTransportFactory::Create(
            url.value_or(std::string()), localHandler, transportServices);
        // The model's real-money prices read the store through it.
        GameModels::ModelTransport::Set(transport.get());
        return transport;
      };
  netApp_ = std::make_unique<ClientNetApp>(options_.dataFolder, options_.storeScript,
                                           options_.reachability);
  if (options_.serverUrl && !ClientNetApp::UseServer(*options_.serverUrl))
    throw ArgumentException("'" + *options_.serverUrl + "' is no server address.", "serverUrl");
  if (options_.transportType)
    AppSettings::Instance().SetTransportType(static_cast<eTransportTypes>(*options_.transportType));
  lobby_ = &scene.CreateObject("AppState").AddComponent<AppState_Lobby>(std::move(services));
  lobbySeam_ = std::make_unique<ClientLobbySeam>();
  Sources::Debugs::Debugging::DebugManager::InitHook();
}

void ClientApp::LoadUi() {
  // The UI outlives every reload: it shows the loading screen during one.
  if (runtime_->Scenes().LoadScene(cUiScene, Engine::LoadSceneMode::Additive) == nullptr ||
      !UI_Manager::IsAlive())
    throw NullReferenceException("The content holds no UI scene 'Scenes/UI' with a UI_Manager.");
  UI_Manager& manager = UI_Manager::Instance();
  if (CoreGameImpl::PrefabLoader* loader = manager.resyncWidget.Get())
    loader->LoadSync(uiListeners_, [] {});
  if (manager.LoadingScreen() == nullptr)
    throw NullReferenceException("The UI scene's resyncWidget loads no loading screen.");
}

ClientApp::~ClientApp() {
  GameModels::ModelTransport::Set(nullptr);
  uiListeners_.Dispose();
  IV_RewardListEffects::SetCurrent<V_VisualSystem>(nullptr);
  Sources::Debugs::Debugging::DebugManager::ReleaseInstance();
  runtime_->Shutdown();
  // The model went with the runtime: its filings in the process-wide storage
  // go with it rather than wait for a later client's pass.
  UpdatablesStorage::Dispose();
  if (CoreGame::ILocalNotifications::Instance() == notifications_.get())
    CoreGame::ILocalNotifications::SetInstance(nullptr);
  loadingScreen_.reset();
  loadingChain_.reset();
  PreferencesStorage::SetPlatformStore(nullptr);
  AppStorage::CreateStorage<PreferencesStorage>();
  platformPrefs_.reset();
  Engine::Prefs::ResetShared();
  UninstallSimulationStaticData();
  SD_VisualEffectsData::UninstallCreator();
  Engine::ErrorReporter::SetHandler({});
}

void ClientApp::Step() {
  if (options_.paceToRealTime) {
    const double now = Engine::SystemClock::MonotonicSeconds();
    if (nextFrameAt_ > now)
      std::this_thread::sleep_for(std::chrono::duration<double>(nextFrameAt_ - now));
    nextFrameAt_ = std::max(now, nextFrameAt_) + options_.frameDelta;
  }
  // Events are taken after the wait, as late as they can be.
  for (IClientFrameHooks* hooks : hooks_)
    hooks->BeforeFrame(frames_ + 1);
  if (options_.realtime != nullptr)
    options_.realtime->Advance(options_.frameDelta);
  runtime_->Step(options_.frameDelta);
  netApp_->PumpStore();
  ++frames_;
  ui_->Update();
  // A save found unusable is told in the game once the game shows.
  if (transportHost_->HasUntold() && IsLoaded())
    TellUnusableSave();
  for (IClientFrameHooks* hooks : hooks_)
    hooks->AfterFrame(frames_);
}

void ClientApp::TellUnusableSave() {
  // Where the old save lies now: its kept copy, or the file left in place
  // (never written over).
  std::string places;
  for (const NetTransports::UnusableSave& file : transportHost_->TakeUntold())
    places +=
        (places.empty() ? "" : ", ") + (file.keptAs.empty() ? file.file : file.keptAs).string();
  using Kelvra::Game::LocalizationManager;
  ui_->ShowPlayerAlert(
      LocalizationManager::GetText("ui_save_unreadable_alert_header"),
      CompositeFormatter::Format(LocalizationManager::GetText("ui_save_unreadable_alert_message"),
                                 {places}),
      LocalizationManager::GetText("msg_box_default_conf"));
}

ClientDrawing& ClientApp::Drawing() {
  if (drawing_ == nullptr)
    drawing_ = std::make_unique<ClientDrawing>(*runtime_);
  return *drawing_;
}

void ClientApp::AddFrameHooks(IClientFrameHooks* hooks) {
  hooks_.push_back(hooks);
}

void ClientApp::RemoveFrameHooks(IClientFrameHooks* hooks) {
  std::erase(hooks_, hooks);
}

bool ClientApp::StepUntilLoaded(int maxFrames) {
  const int64_t last = frames_ + maxFrames;
  while (frames_ < last && !IsLoaded())
    StepAnsweringDialogs(*this, out_);
  return IsLoaded();
}

bool ClientApp::IsIdle() const {
  // After a quit the lobby is gone with its scene, and nothing is under way.
  if (runtime_->HasShutDown())
    return true;
  const Requests::Requester* requester = Requests::Requester::Instance();
  return (requester == nullptr || requester->IsEmpty()) &&
         lobby_->RequestRoad().PendingPredictionCount() == 0 &&
         lobby_->ServerRequestDispatcher().CurrentDispatchingRequest() == nullptr &&
         !lobby_->ServerRequestDispatcher().IsAnyRequestInQueue();
}

bool ClientApp::StepUntilIdle(int maxFrames) {
  for (int i = 0; i < maxFrames && !IsIdle(); ++i)
    Step();
  return IsIdle();
}

bool ClientApp::IsLoaded() const {
  return AppState::IsStateLoaded().Value();
}

}  // namespace CoreGame::App
