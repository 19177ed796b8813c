#pragma once
// Runtime: owns the scenes, the clock and the frame.
//
// One frame (Step), always in this order:
//   1. the clock advances (IClock::AdvanceFrame with the frame's delta);
//   2. requests made in earlier frames complete: async scene loads, then
//      resource requests;
//   3. input: the event system delivers this frame's pointer and key
//      events to the UI (EventSystem), then the gesture manager hands the
//      events of the pointers the UI did not take to the gestures
//      (GestureManager);
//   4. OnFrameUpdate on a snapshot of the opted-in components;
//   5. per-frame routines;
//   6. OnEndOfFrameUpdate on a snapshot of the opted-in components;
//   7. end-of-frame routines;
//   8. state machines (Fsm::MachineSystem): machines that became ready
//      wake and enter their start state, then the actions that opted in
//      get their update, in the order the machines started;
//   --- the motion block (RunMotionSteps), after every per-frame update: the
//       game cycle ticks and flushes its deferred events in step 4 and
//       flushes again in step 6, so what a frame changed (an obstacle's
//       moved bounds) is seen here in the same frame:
//   9. OnLateUpdate on a snapshot of the opted-in components (the obstacle
//      batch is queued here);
//  10. the path-finding step: graph work items, then searches within the
//      per-frame budget, then the completions of finished searches;
//  11. the animator step: every enabled animator advances by the scaled
//      delta (state behaviours and clip events run here);
//  12. the tween step: every playing tween advances by the scaled delta,
//      once per frame (TweenManager; tween callbacks run here), so tweens
//      see what the game cycle did in steps 4 and 6 and the trigger pass
//      sees where they moved things;
//  13. the trigger pass: enter and exit hooks of trigger volumes;
//   ---
//  14. deferred destroys are released (OnDisable/OnDestroy, then freed);
//  15. canvas update: root canvases take the screen size and scale, then
//      the layouts marked for rebuild are rebuilt (CanvasUpdateRegistry);
//  16. the immediate-mode GUI pass: every registered GUI handler's OnGUI
//      records its rows (Gui; headless runs too, so tests read them);
//  17. drawing: with a renderer set (SetRenderer; the window's, or a
//      software one for screenshots) every active camera with a target
//      texture first draws the world's objects on its layers into that
//      texture (DrawTargetCameras); then the world is drawn into the
//      renderer through the camera the world drawer was given (WorldDrawer),
//      without the target cameras' layers, then the world's
//      labels, then the UI over them (UiDrawer), then the GUI pass's
//      records over everything; headless runs set none and draw nothing;
//  18. every RecycledBlocks::cTrimFrames-th frame, the recycled small blocks
//      that stayed free since the last such frame go back to the heap
//      (RecycledBlocks::Trim).
// A quit requested during a frame (Quit, Application::Quit) takes effect
// after step 18: OnApplicationQuit on every component, then every scene is
// unloaded (roots released in scene order, each subtree's OnDisable then
// OnDestroy). Further Steps do nothing, and so does a Step called from
// inside a frame.
//
// Headless runs step frames with a fixed delta (StepFrames) or a scripted
// list of deltas (RunScripted). The clock is the caller's (tests pass a
// ManualClock) or a SystemClock the runtime owns; it is installed as
// Engine::Time::Clock() for the runtime's life. Only one Runtime is current
// at a time (Current()); the latest constructed wins and the previous one is
// restored when it goes (so runtimes end in the reverse order of their
// creation). Main thread only.
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "engine/physics/Layers.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneManager.h"

namespace Engine {

class Resources;
class PathfindingService;
class TriggerSystem;
class AnimatorSystem;
class TweenManager;
class CanvasUpdateRegistry;
class EventSystem;
class GestureManager;
class GlyphCache;
class Gui;
class IRenderer;
class UiDrawer;
class WorldDrawer;
namespace Fsm {
class MachineSystem;
}

class Runtime {
 public:
  struct Options {
    IClock* clock = nullptr;            // non-owning; null: a SystemClock of our own
    std::filesystem::path contentRoot;  // empty: "content" under the working directory
    float fixedDelta = 1.0f / 60.0f;
  };

  Runtime();
  explicit Runtime(Options options);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime* Current();

  SceneManager& Scenes() { return *scenes_; }
  Resources& GetResources() { return *resources_; }
  IClock& Clock() { return *clock_; }
  PathfindingService& Pathfinding() { return *pathfinding_; }
  TriggerSystem& Triggers() { return *triggers_; }
  AnimatorSystem& Animators() { return *animators_; }
  TweenManager& Tweens() { return *tweens_; }
  // The state machines: their registry, documents, globals and step. Every
  // template the resources read is checked by it (a machine that fails
  // refuses its template).
  Fsm::MachineSystem& Machines() { return *machines_; }
  CanvasUpdateRegistry& CanvasUpdates() { return *canvasUpdates_; }
  EventSystem& Events() { return *events_; }
  GestureManager& Gestures() { return *gestures_; }
  Gui& GetGui() { return *gui_; }
  UiDrawer& Drawer() { return *drawer_; }
  WorldDrawer& World() { return *world_; }
  // Every active target camera draws into its texture, and the main
  // world drawer leaves their layers out (step 17 does this first).
  void DrawTargetCameras();
  // The runtime's own screen and layer names, from the defaults: Screen and
  // Layers read the current runtime's.
  ScreenState& GetScreen() { return screen_; }
  Layers::Names& LayerNames() { return layerNames_; }
  // Non-owning; null draws nothing.
  void SetRenderer(IRenderer* renderer) { renderer_ = renderer; }
  IRenderer* Renderer() const { return renderer_; }

  void Step(float deltaSeconds);
  void StepFrames(int frames);
  void RunScripted(std::span<const float> deltas);
  float FixedDelta() const { return options_.fixedDelta; }

  // Ends the run after the current frame (at once when no frame runs).
  void Quit();
  bool IsQuitRequested() const { return quitRequested_; }
  bool HasShutDown() const { return shutDown_; }
  // Quit hooks (once), then every scene unloaded. Idempotent.
  void Shutdown();

 private:
  void RunUpdates(bool endOfFrame);
  void RunMotionSteps();

  Options options_;
  ScreenState screen_;
  Layers::Names layerNames_ = Layers::DefaultNames();
  std::unique_ptr<SystemClock> ownClock_;
  IClock* clock_;
  // The motion services outlive the scenes, whose components refer to them.
  std::unique_ptr<PathfindingService> pathfinding_;
  std::unique_ptr<TriggerSystem> triggers_;
  std::unique_ptr<AnimatorSystem> animators_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<Fsm::MachineSystem> machines_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<CanvasUpdateRegistry> canvasUpdates_;
  std::unique_ptr<EventSystem> events_;
  std::unique_ptr<GestureManager> gestures_;
  std::unique_ptr<GlyphCache> glyphs_;  // the GUI's and the UI drawer's
  std::unique_ptr<Gui> gui_;
  std::unique_ptr<UiDrawer> drawer_;
  std::unique_ptr<WorldDrawer> world_;
  std::unique_ptr<WorldDrawer> targetWorld_;
  IRenderer* renderer_ = nullptr;
  std::vector<std::pair<Component*, std::shared_ptr<const LifeState>>> snapshot_;
  Runtime* previous_;
  IClock* previousClock_;
  bool inFrame_ = false;
  bool quitRequested_ = false;
  bool shutDown_ = false;
};

}  // namespace Engine
