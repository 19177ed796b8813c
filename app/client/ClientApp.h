#pragma once
// ClientApp: the whole client, wired, on a headless engine run: the log
// set-up, the app storage over the preferences file, the settings and the
// content under the content root, the lobby app state with its services
// (the UI scene's UI manager through an adapter, the cutscene manager on
// the start scene's "Cutscenes" object, headless notifications, the engine's resources, the least
// model read from the player data) and the game transport the settings choose, the network
// library's application services (ClientNetApp), and the written
// account of each loading pass. The cutscene runtime's global game state
// (CS_GlobalGameState) lives as long as the client and alone sets the
// gesture router's input switches.
//
// The start scene "Scenes/Start" of the content (its scene loaders name the
// static scenes) is loaded first; the lobby's object joins it.
// Step runs one frame: the engine's frame (the game cycle steps the lobby,
// the UI scene's loading screen starts each loading pass), then the UI's
// alerts that hide on their button. Progress lines go
// to the given stream. A saved game found unusable at loading is shown in
// the system error box once loaded (where each of its files was kept); it
// stays until the player taps its OK. StepUntilIdle then
// lets the requests under way reach the server role and their answers come
// back, so the saved game holds them.
// A front end that shows the client (the window) is called around each
// frame (AddFrameHooks): BeforeFrame first thing, AfterFrame last; the watch
// command records pictures through the same hooks. Both draw through the
// client's one drawing set-up (Drawing(), made when first asked for), so
// they show the same picture.
// One ClientApp at a time per process; main thread only.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/WeakCallbacksStorage.h"

namespace Engine {
class IClock;
class ManualRealtimeClock;
class Runtime;
}  // namespace Engine

namespace KelvraLib {
class IKelvra;
class INetworkReachability;
}  // namespace KelvraLib

namespace CoreGame {
class CS_GlobalGameState;
class CS_Manager;
}  // namespace CoreGame

namespace CoreGame::App {

class AppState_Lobby;
class ClientTransportHost;
class GameModelsRootLobbyModel;
class ShellLobbyResources;
class EnginePlatformPreferences;
class HeadlessLoadingScreen;
class HeadlessNotifications;
class ClientLobbySeam;
class ClientUiManager;
class ClientLoadingChain;
class ClientNetApp;
class ClientDrawing;

// What runs around each frame of the client (frame = the number Step gives
// it, from 1): a window takes its events before the frame and shows the
// picture after it; the watch command draws and writes pictures.
class IClientFrameHooks {
 public:
  virtual ~IClientFrameHooks() = default;
  virtual void BeforeFrame(int64_t frame) = 0;
  virtual void AfterFrame(int64_t frame) = 0;
};

struct ClientOptions {
  std::filesystem::path contentRoot;
  // The persistent data folder (saves, caches, preferences).
  std::filesystem::path dataFolder;
  std::ostream* out = nullptr;  // null: std::cout
  // Non-owning; null: the system clock.
  Engine::IClock* clock = nullptr;
  // Non-owning; when given, advanced by each frame's delta (a test's
  // real-time clock, which the offline server's lag is measured on).
  Engine::ManualRealtimeClock* realtime = nullptr;
  // Frames wait for their time on the monotonic clock, 60 a second, as an
  // interactive run would (the executable); false: as fast as possible.
  bool paceToRealTime = false;
  // Replaces the settings' transport type for this run (tests).
  std::optional<int32_t> transportType;
  // Goes online to this server for this run (ClientNetApp::UseServer); none:
  // the settings' transport and server.
  std::optional<std::string> serverUrl;
  // Makes the online transport's network facade (tests: over a loopback
  // back end); null: the network library's own.
  std::function<std::unique_ptr<KelvraLib::IKelvra>()> createKelvra;
  // The development store's script ("approve,cancel,..."); empty: every
  // purchase is approved.
  std::string storeScript;
  // What the network library and the store read of the device's network
  // (tests: a device going offline); null: the desktop's, always on a
  // local network. Outlives the client.
  KelvraLib::INetworkReachability* reachability = nullptr;
  float frameDelta = 1.0f / 60.0f;
  // Seeds the engine's random source (Engine::Random) at start, which the
  // client then writes out ("random seed <n>"), so a run can be repeated;
  // none: the source is left as it stands.
  std::optional<uint64_t> randomSeed;
};

class ClientApp {
 public:
  explicit ClientApp(ClientOptions options);
  ~ClientApp();
  ClientApp(const ClientApp&) = delete;
  ClientApp& operator=(const ClientApp&) = delete;

  void Step();
  // Steps until the loading chain is loaded, as the scripted player: the
  // dialogs loading shows (the privacy policy, a compensation) are answered
  // by taps on their buttons (TapWaitingDialog), the taps' frames counted;
  // false when `maxFrames` passed. A person in the window answers them
  // instead (Step alone answers nothing).
  bool StepUntilLoaded(int maxFrames);
  bool IsLoaded() const;
  // Steps until no request is queued, predicted and unanswered, or in
  // flight (always, once the runtime quit); false when `maxFrames` passed.
  bool StepUntilIdle(int maxFrames);
  bool IsIdle() const;
  int64_t Frames() const { return frames_; }
  ClientNetApp& NetApp() const { return *netApp_; }

  AppState_Lobby& Lobby() const { return *lobby_; }
  GameModelsRootLobbyModel& Model() const { return *model_; }
  HeadlessLoadingScreen& LoadingScreen() const { return *loadingScreen_; }
  ClientUiManager& Ui() const { return *ui_; }
  Engine::Runtime& Runtime() const { return *runtime_; }
  // How the frames are drawn, for whoever shows them: made on the first
  // call (the shipped font and the content's sprites from then on), kept
  // for the client's life.
  ClientDrawing& Drawing();
  std::ostream& Out() const { return *out_; }
  // Non-owning; null: none.
  // Non-owning; called in the order added. Remove before the hooks go.
  void AddFrameHooks(IClientFrameHooks* hooks);
  void RemoveFrameHooks(IClientFrameHooks* hooks);

 private:
  void LoadUi();
  // Shows the unusable save's files in the system error box: where each
  // now lies, and that a new game started.
  void TellUnusableSave();

  ClientOptions options_;
  std::ostream* out_;
  std::unique_ptr<Engine::Runtime> runtime_;
  CoreGame::WeakCallbacksStorage uiListeners_;
  std::unique_ptr<EnginePlatformPreferences> platformPrefs_;
  std::unique_ptr<ClientUiManager> ui_;
  // On the start scene's "Cutscenes" object, which the runtime owns.
  CS_Manager* cutscenes_ = nullptr;
  std::unique_ptr<CS_GlobalGameState> globalGameState_;
  std::unique_ptr<ShellLobbyResources> resources_;
  std::unique_ptr<GameModelsRootLobbyModel> model_;
  std::unique_ptr<HeadlessNotifications> notifications_;
  std::unique_ptr<ClientLobbySeam> lobbySeam_;
  std::unique_ptr<ClientTransportHost> transportHost_;
  std::unique_ptr<ClientNetApp> netApp_;
  std::unique_ptr<HeadlessLoadingScreen> loadingScreen_;
  std::unique_ptr<ClientLoadingChain> loadingChain_;
  std::unique_ptr<ClientDrawing> drawing_;
  AppState_Lobby* lobby_ = nullptr;
  std::vector<IClientFrameHooks*> hooks_;
  int64_t frames_ = 0;
  double nextFrameAt_ = 0.0;
};

}  // namespace CoreGame::App
