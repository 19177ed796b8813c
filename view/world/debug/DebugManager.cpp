/*
 * Owns the overlay's views and connects them to the engine. Init sets up two scene objects, one
 * whose GUI callback draws the shown views and one whose late-update stream steps them, and then
 * listens for profiles or reads the offline settings. A view's show or hide comes back through the
 * handler set in Register, which keeps the input lock; LateStep later hands the lock's token back.
 * The start-up timings live outside the manager, so they can be taken before it exists. DoRelease
 * takes the whole setup down and can run twice.
 */
#include "view/world/debug/DebugManager.h"

#include <cmath>

#include "pdata/pdata_shared.pb.h"
#include "pdata/settings.pb.h"

#include "core/app/SingletonRun.h"
#include "engine/assets/Prefs.h"
#include "engine/platform/Clock.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "requests/transports/INetTransport.h"
#include "rules/HandlersUtils.h"
#include "shell/settings/AppSettings.h"
#include "view/world/debug/DebugViewStats.h"
#include "view/world/debug/DebugViewVars.h"
#include "view/world/debug/GUIController.h"
#include "view/world/services/IAppState_Lobby.h"

namespace Sources::Debugs::Debugging {

// Does nothing while running, so a repeated call does not move the start; after a Stop it
// continues from the time already collected.
void Stopwatch::Start() {
  if (running)
    return;
  running = true;
  startedAt = Engine::Time::RealtimeSinceStartupAsDouble();
}

void Stopwatch::Stop() {
  if (!running)
    return;
  elapsed += Engine::Time::RealtimeSinceStartupAsDouble() - startedAt;
  running = false;
}

void Stopwatch::Restart() {
  elapsed = 0.0;
  // Cleared so that Start does not return early on a running stopwatch.
  running = false;
  Start();
}

int64_t Stopwatch::ElapsedTicks() const {
  double seconds = elapsed;
  if (running)
    seconds += Engine::Time::RealtimeSinceStartupAsDouble() - startedAt;
  // A tick is 100 ns, so 1.5 s gives 15,000,000.
  return static_cast<int64_t>(std::llround(seconds * 1e7));
}

namespace {

struct StartupTimings {
  Stopwatch stopwatch;
  int64_t preloadTime = 0;
  int64_t loadTime = 0;
  uint64_t run = 0;
};

StartupTimings& CurrentTimings() {
  static StartupTimings timings;
  const uint64_t run = CoreGame::SingletonRun::Current();
  // The static outlives an engine run, so a changed run number replaces the stopwatch and both
  // times before anyone reads them.
  if (timings.run != run)
    timings = StartupTimings{{}, 0, 0, run};
  return timings;
}

}  // namespace

Stopwatch& DebugManager::StopwatchInstance() {
  return CurrentTimings().stopwatch;
}

int64_t& DebugManager::PreloadTime() {
  return CurrentTimings().preloadTime;
}

int64_t& DebugManager::LoadTime() {
  return CurrentTimings().loadTime;
}

DebugManager::DebugManager() {
  CoreGame::IDebugManager::SetInstance(this);
}

DebugManager::~DebugManager() {
  // Killed before the release below, so a view that hides while being released no longer calls
  // into this half-destroyed object.
  life.Kill();
  // Clears the slot only if it still points here; another instance may have taken it.
  if (CoreGame::IDebugManager::Instance() == this)
    CoreGame::IDebugManager::SetInstance(nullptr);
  DoRelease();
}

void DebugManager::SetActiveDebugViewStats(bool state) {
  SetActiveDebugView<DebugViewStats>(state);
}

void DebugManager::PreloadHook() {
  StopwatchInstance().Start();
}

void DebugManager::InitHook() {
  Stopwatch& stopwatch = StopwatchInstance();
  stopwatch.Stop();
  PreloadTime() = stopwatch.ElapsedTicks();
  // Restarted before Init, so the load time includes the work Init does. LoadingShowed then finds
  // the stopwatch running and leaves it alone.
  stopwatch.Restart();
  Instance().Init();
}

void DebugManager::LoadingShowed() {
  Stopwatch& stopwatch = StopwatchInstance();
  if (!stopwatch.IsRunning())
    stopwatch.Restart();
}

void DebugManager::LoadingHided() {
  Stopwatch& stopwatch = StopwatchInstance();
  stopwatch.Stop();
  LoadTime() = stopwatch.ElapsedTicks();
}

void DebugManager::Register(std::unique_ptr<DebugViewBase> view) {
  // The handler holds the life state by shared pointer, so it can check alive without touching the
  // manager.
  view->SetOnShowStateChange([this, state = life.State()](DebugViewBase& v, bool shown) {
    if (state->alive)
      OnViewShowStateChanged(v, shown);
  });
  // The vector holds pointers, so references from GetOrCreateView stay valid when it grows.
  views.push_back(std::move(view));
}

void DebugManager::Init() {
  GetOrCreateView<DebugViewStats>();
  GetOrCreateView<DebugViewVars>();
  // Must exist before the transport listener and the frame-rate tracker below, which both register
  // with it.
  callbacksStorage = std::make_unique<CoreGame::WeakCallbacksStorage>();

  if (Engine::SceneManager* scenes = Engine::SceneManager::Current()) {
    Engine::SceneObject& gui = scenes->ActiveScene().CreateObject("DebugManager_GUI");
    gui.SetKeepAcrossSceneLoads();
    gui.AddComponent<Helpers::GUIController>().ApplyGUICallback([this] { DrawStep(); });
    guiObject = &gui;
    // The scene can destroy the object on its own; this state tells DoRelease whether the raw
    // pointer may still be used.
    guiObjectLife = gui.GetLifeToken().State();
    Engine::SceneObject& rx = scenes->ActiveScene().CreateObject("DebugManager_Rx");
    rx.SetKeepAcrossSceneLoads();
    rxObject = &rx;
    rxObjectLife = rx.GetLifeToken().State();
    lateStream = Engine::FrameStream::EveryLateUpdate(rx, [this] { LateStep(); });
  }

  const CoreGame::AppSettings& settings = CoreGame::AppSettings::Instance();
  if (settings.TransportType() != CoreGame::eTransportTypes::Offline) {
    CoreGame::IAppState_Lobby* lobby = CoreGame::IAppState_Lobby::Instance();
    CoreGame::NetTransports::INetTransport* transport =
        lobby != nullptr ? lobby->CurrentTransport() : nullptr;
    if (transport != nullptr) {
      transport->ProfilesReceivedEvent().AddListener(
          *callbacksStorage,
          [this](const pdata::PDataShared& profile) { OnProfileReceived(profile); }, false);
      // A profile that arrived before the listener was added would not be announced again, so the
      // held one is handled here.
      if (const pdata::PDataShared* held = transport->PdataShared())
        OnProfileReceived(*held);
    }
  } else {
    const bool autoShow = Engine::Prefs::Shared().GetInt(cAutoShowPrefs, 0) == 1;
    if (autoShow)
      GetOrCreateView<DebugViewStats>().Show(settings.OfflineConfig().IsTesterAttrSet());
  }

  fpsTracker = std::make_unique<DebugFPSTracker>(*callbacksStorage);
  fpsTracker->SetupFpsTrack();
}

void DebugManager::OnProfileReceived(const pdata::PDataShared& profile) {
  if (Engine::Prefs::Shared().GetInt(cAutoShowPrefs, 0) != 1)
    return;
  const bool tester = CoreGameImpl::Requests::Handlers::HandlersUtils::IsProfileAttrsSet(
      profile, {pdata::ProfileAttr_Tester});
  GetOrCreateView<DebugViewStats>().Show(tester);
}

void DebugManager::OnViewShowStateChanged(DebugViewBase& view, bool state) {
  if (!view.DisableGameInput())
    return;
  if (state) {
    lockInput = true;
    // Showing an input-taking view cancels a release still pending from an earlier hide.
    releaseTokenAfterFrame = -1;
  } else {
    lockInput = false;
    releaseTokenAfterFrame = Engine::Time::FrameCount();
  }
}

void DebugManager::LateStep() {
  // -1 means nothing is pending. A hide in frame 100 is not acted on in frame 100, but from frame
  // 101 on.
  if (releaseTokenAfterFrame >= 0 && Engine::Time::FrameCount() > releaseTokenAfterFrame) {
    releaseTokenAfterFrame = -1;
    if (!lockInput && blockControlToken) {
      const auto release = std::move(blockControlToken);
      // Emptied before the call, so a token set from inside release() is not wiped afterwards.
      blockControlToken = nullptr;
      release();
    }
  }
  // Index loop: a view's step may register another view.
  for (size_t i = 0; i < views.size(); ++i) {
    DebugViewBase& view = *views[i];
    view.Update();
    // One change per pass: a view closed here is not tested for opening until the next step.
    if (view.Show()) {
      if (view.CloseTrigger())
        view.Show(false);
    } else if (view.OpenTrigger()) {
      view.Show(true);
    }
  }
}

void DebugManager::DrawStep() {
  for (size_t i = 0; i < views.size(); ++i)
    if (views[i]->Show())
      views[i]->Draw();
}

void DebugManager::DoRelease() {
  // Stopped first, so no step runs during the teardown.
  lateStream.Dispose();
  if (fpsTracker != nullptr)
    fpsTracker->Dispose();
  // The tracker points into callbacksStorage, so it has to go before the storage does.
  fpsTracker.reset();
  if (guiObject != nullptr && guiObjectLife != nullptr && guiObjectLife->alive)
    Engine::Destroy(guiObject);
  if (rxObject != nullptr && rxObjectLife != nullptr && rxObjectLife->alive)
    Engine::Destroy(rxObject);
  guiObject = rxObject = nullptr;
  guiObjectLife.reset();
  rxObjectLife.reset();
  callbacksStorage.reset();
  // Once: the destructor releases again after ReleaseInstance did.
  if (!viewsReleased) {
    viewsReleased = true;
    for (auto& view : views)
      view->Release();
  }
}

}  // namespace Sources::Debugs::Debugging
