#pragma once
// DebugManager: the developer overlay's owner, a lazily created singleton.
//
// Init() registers the statistics and variables views (hidden), draws the
// shown views in every GUI pass (a GUIController on its own scene object),
// steps every view after each frame's updates (a late-update stream tied to
// a second object: Update, then a shown view whose close trigger fires is
// hidden, a hidden one whose open trigger fires is shown), decides from the
// "show_debug_info" preference and the tester attribute whether the
// statistics view shows, and starts the frame-rate tracker. Both objects
// survive scene loads.
//
// Start-up timings: PreloadHook() starts the stopwatch; InitHook() stores
// its elapsed time as PreloadTime, restarts it and calls Init(). The
// loading screen calls LoadingShowed() (restarts the stopwatch unless it
// runs) and LoadingHided() (stops it, LoadTime). Times are 100 ns ticks of
// the engine's real-time clock. The stopwatch and both times belong to the
// engine's run (CoreGame::SingletonRun): a new run starts them afresh.
//
// Views that take game input (DisableGameInput) set lockInput while shown;
// one frame after the last of them hides, a held block-control token is
// released. While it lives it answers the main menu's IDebugManager.
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/events/WeakCallbacksStorage.h"
#include "engine/scene/FrameStream.h"
#include "engine/scene/LifeToken.h"
#include "view/world/debug/DebugFPSTracker.h"
#include "view/world/debug/DebugViewBase.h"
#include "view/world/debug/IDebugManager.h"
#include "view/world/debug/Singleton.h"

namespace pdata {
class PDataShared;
}

namespace Engine {
class SceneObject;
}

namespace Sources::Debugs::Debugging {

// Elapsed real time in 100 ns ticks; started on first use as stopped.
class Stopwatch {
 public:
  void Start();
  void Stop();
  void Restart();
  bool IsRunning() const { return running; }
  int64_t ElapsedTicks() const;

 private:
  bool running = false;
  double startedAt = 0.0;
  double elapsed = 0.0;  // seconds before the current run
};

class DebugManager : public Helpers::Singleton<DebugManager>, public CoreGame::IDebugManager {
 public:
  using Helpers::Singleton<DebugManager>::Instance;

  static constexpr std::string_view cAutoShowPrefs = "show_debug_info";

  DebugManager();
  ~DebugManager() override;

  static void PreloadHook();
  static void InitHook();
  void Init();

  template <class T>
  void SetActiveDebugView(bool state) {
    GetOrCreateView<T>().Show(state);
  }
  void SetActiveDebugViewStats(bool state) override;
  template <class T>
  T* GetView() const {
    for (const auto& view : views)
      if (auto* typed = dynamic_cast<T*>(view.get()))
        return typed;
    return nullptr;
  }
  template <class T>
  T& GetOrCreateView() {
    if (T* existing = GetView<T>())
      return *existing;
    auto view = std::make_unique<T>();
    T& ref = *view;
    Register(std::move(view));
    return ref;
  }
  const std::vector<std::unique_ptr<DebugViewBase>>& Views() const { return views; }

  static void LoadingShowed();
  static void LoadingHided();

  DebugFPSTracker* FpsTracker() const { return fpsTracker.get(); }
  bool LockInput() const { return lockInput; }
  // Who blocks the game's input while a page shows hands its release here.
  void SetBlockControlToken(std::function<void()> release) {
    blockControlToken = std::move(release);
  }
  bool HasBlockControlToken() const { return static_cast<bool>(blockControlToken); }

  static int64_t& PreloadTime();
  static int64_t& LoadTime();
  static Stopwatch& StopwatchInstance();

 protected:
  void DoRelease() override;

 private:
  void Register(std::unique_ptr<DebugViewBase> view);
  void OnViewShowStateChanged(DebugViewBase& view, bool state);
  void LateStep();
  void DrawStep();
  void OnProfileReceived(const pdata::PDataShared& profile);

  std::vector<std::unique_ptr<DebugViewBase>> views;
  bool lockInput = false;
  std::unique_ptr<CoreGame::WeakCallbacksStorage> callbacksStorage;
  std::function<void()> blockControlToken;
  Engine::SceneObject* guiObject = nullptr;
  std::shared_ptr<const Engine::LifeState> guiObjectLife;
  Engine::SceneObject* rxObject = nullptr;
  std::shared_ptr<const Engine::LifeState> rxObjectLife;
  Engine::FrameSubscription lateStream;
  std::unique_ptr<DebugFPSTracker> fpsTracker;
  int64_t releaseTokenAfterFrame = -1;
  bool viewsReleased = false;
  Engine::LifeToken life;
};

}  // namespace Sources::Debugs::Debugging
