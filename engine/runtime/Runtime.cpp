/*
 * Builds the engine's services, drives them through one frame at a time and takes the scenes down
 * at the end. A single pointer to the current runtime links the static lookups of the services,
 * the screen state and the layer names to the instance that owns them. Step is the centre: it
 * advances the clock, runs component hooks from snapshots, then the motion services, then drawing.
 * Three flags govern its life: one blocks nested frames, one records a wish to quit, and one makes
 * the shutdown happen once.
 */
#include "engine/runtime/Runtime.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/fsm/MachineSystem.h"
#include "engine/gui/Gui.h"
#include "engine/input/EventSystem.h"
#include "engine/input/GestureManager.h"
#include "engine/navigation/PathfindingService.h"
#include "engine/physics/TriggerSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/ErrorReporter.h"
#include "engine/platform/RecycledBlocks.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/WorldDrawer.h"
#include "engine/text/GlyphCache.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiDrawer.h"

namespace Engine {

namespace {
Runtime* g_current = nullptr;
}  // namespace

Runtime::Runtime() : Runtime(Options{}) {}

// The runtime that was current is saved before this one takes its place, so that the destructor
// can put it back.
Runtime::Runtime(Options options) : options_(std::move(options)), previous_(g_current) {
  if (options_.clock == nullptr) {
    ownClock_ = std::make_unique<SystemClock>();
    clock_ = ownClock_.get();
  } else {
    clock_ = options_.clock;
  }
  // Read before SetClock replaces it; in the other order the destructor would reinstall this
  // runtime's own clock.
  previousClock_ = Time::Installed();
  Time::SetClock(clock_);
  g_current = this;
  // The listener captures nothing and looks up the current runtime when a quit arrives, so it
  // reaches whichever one is current then and does nothing when there is none.
  Application::SetQuitListener([] {
    if (g_current != nullptr)
      g_current->Quit();
  });
  // The default has to be in place before Resources is built from this path below.
  if (options_.contentRoot.empty())
    options_.contentRoot = "content";
  pathfinding_ = std::make_unique<PathfindingService>();
  triggers_ = std::make_unique<TriggerSystem>();
  animators_ = std::make_unique<AnimatorSystem>();
  tweens_ = std::make_unique<TweenManager>();
  resources_ = std::make_unique<Resources>(options_.contentRoot);
  // The machine system takes the resources' pointer and the template check takes the machine
  // system's, so the two are built in this order and joined afterwards. The GUI and the UI drawer
  // likewise need the glyph cache to exist first.
  machines_ = std::make_unique<Fsm::MachineSystem>(resources_.get());
  resources_->SetTemplateCheck(
      [machines = machines_.get()](const Template& t) { machines->CheckTemplate(t); });
  canvasUpdates_ = std::make_unique<CanvasUpdateRegistry>();
  events_ = std::make_unique<EventSystem>();
  gestures_ = std::make_unique<GestureManager>();
  glyphs_ = std::make_unique<GlyphCache>();
  gui_ = std::make_unique<Gui>(*glyphs_);
  drawer_ = std::make_unique<UiDrawer>(*glyphs_);
  world_ = std::make_unique<WorldDrawer>();
  targetWorld_ = std::make_unique<WorldDrawer>();
  scenes_ = std::make_unique<SceneManager>();
  scenes_->SetContent(resources_.get());
}

Runtime::~Runtime() {
  Shutdown();
  // Left to themselves, members would go in reverse order of declaration, with the resources,
  // canvas registry, events and gestures freed before the scenes. These resets free the scenes
  // first, while the services their components may use are still there.
  scenes_.reset();
  resources_.reset();
  canvasUpdates_.reset();
  events_.reset();
  gestures_.reset();
  // A runtime that is not the current one leaves the pointer alone.
  if (g_current == this)
    g_current = previous_;
  // An owned clock is freed only after this body ends, so it is uninstalled while still alive.
  Time::SetClock(previousClock_);
}

Runtime* Runtime::Current() {
  return g_current;
}

// The scenes and resources of the current runtime are the current ones; they
// are defined here, where the runtime that makes them current is known.
SceneManager* SceneManager::Current() {
  return g_current != nullptr ? &g_current->Scenes() : nullptr;
}

Resources* Resources::Current() {
  return g_current != nullptr ? &g_current->GetResources() : nullptr;
}

PathfindingService* PathfindingService::Current() {
  return g_current != nullptr ? &g_current->Pathfinding() : nullptr;
}

AnimatorSystem* AnimatorSystem::Current() {
  return g_current != nullptr ? &g_current->Animators() : nullptr;
}

TweenManager* TweenManager::CurrentOrNull() {
  return g_current != nullptr ? &g_current->Tweens() : nullptr;
}

Fsm::MachineSystem* Fsm::MachineSystem::Current() {
  return g_current != nullptr ? &g_current->Machines() : nullptr;
}

TriggerSystem* TriggerSystem::Current() {
  return g_current != nullptr ? &g_current->Triggers() : nullptr;
}

CanvasUpdateRegistry* CanvasUpdateRegistry::Current() {
  return g_current != nullptr ? &g_current->CanvasUpdates() : nullptr;
}

GestureManager* GestureManager::Current() {
  return g_current != nullptr ? &g_current->Gestures() : nullptr;
}

Gui* Gui::Current() {
  return g_current != nullptr ? &g_current->GetGui() : nullptr;
}

EventSystem* EventSystem::Current() {
  return g_current != nullptr ? &g_current->Events() : nullptr;
}

ScreenState& Screen::State() {
  // Shared by every caller while no runtime exists. Values set here are not carried into a
  // runtime, which has its own screen state.
  static ScreenState outside;
  return g_current != nullptr ? g_current->GetScreen() : outside;
}

Layers::Names& Layers::Current() {
  static Layers::Names outside = DefaultNames();
  return g_current != nullptr ? g_current->LayerNames() : outside;
}

// Runs one of the two update hooks over a copy of its list, so hooks may create, destroy or
// disable components. One that joins the list during the pass waits for the next snapshot; one
// that an earlier hook disabled is skipped.
void Runtime::RunUpdates(bool endOfFrame) {
  const auto& list = endOfFrame ? scenes_->EndOfFrameUpdateList() : scenes_->FrameUpdateList();
  snapshot_.clear();
  // The shared life state outlives its component, so it can still be asked whether the raw pointer
  // beside it is usable.
  for (Component* c : list)
    snapshot_.emplace_back(c, c->GetLifeToken().State());
  // Index loop: a hook may run a nested Step-free action that reads the list,
  // but snapshot_ itself is only rebuilt here.
  const size_t count = snapshot_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = snapshot_[i].first;
    // The life check must come first, since calling IsActiveAndEnabled on a freed component would
    // read dead memory.
    if (!snapshot_[i].second->alive || !c->IsActiveAndEnabled())
      continue;
    if (endOfFrame) {
      ErrorReporter::Guard("OnEndOfFrameUpdate", [&] { c->OnEndOfFrameUpdate(); });
    } else {
      ErrorReporter::Guard("OnFrameUpdate", [&] { c->OnFrameUpdate(); });
    }
  }
}

void Runtime::RunMotionSteps() {
  // The same buffer as in RunUpdates can be reused because both update passes have finished by
  // now.
  snapshot_.clear();
  for (Component* c : scenes_->LateUpdateList())
    snapshot_.emplace_back(c, c->GetLifeToken().State());
  const size_t count = snapshot_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = snapshot_[i].first;
    if (snapshot_[i].second->alive && c->IsActiveAndEnabled())
      ErrorReporter::Guard("OnLateUpdate", [&] { c->OnLateUpdate(); });
  }
  pathfinding_->Step();
  animators_->Step(clock_->DeltaTime());
  tweens_->Step(clock_->DeltaTime());
  triggers_->Step();
}

void Runtime::Step(float deltaSeconds) {
  if (shutDown_ || inFrame_)
    return;
  inFrame_ = true;
  clock_->AdvanceFrame(deltaSeconds);
  scenes_->BeginFrame();
  resources_->BeginFrame();
  events_->Process();
  // Process on the event system comes first because it produces the events passed here. Gestures
  // are timed by the unscaled clock, while the animators and tweens use DeltaTime.
  gestures_->Process(events_->GestureEventsThisFrame(),
                     events_->GetInput().PointerEventsThisFrame(),
                     clock_->UnscaledTimeSinceStart());
  RunUpdates(false);
  scenes_->RunRoutines(RoutinePhase::PerFrame);
  RunUpdates(true);
  scenes_->RunRoutines(RoutinePhase::EndOfFrame);
  machines_->Step();
  RunMotionSteps();
  scenes_->ProcessDestroyQueue();
  canvasUpdates_->PerformUpdate();
  gui_->RunPass(Screen::Width(), Screen::Height(), &events_->GetInput());
  if (renderer_ != nullptr) {
    // Must precede the world's Draw, as it sets the layers that drawing leaves out.
    DrawTargetCameras();
    renderer_->BeginFrame(Screen::Width(), Screen::Height(), {0.0f, 0.0f, 0.0f, 1.0f});
    world_->Draw(*scenes_, *renderer_);
    // Labels are gathered by the world's Draw just above, so this cannot move before it.
    drawer_->DrawWorldLabels(world_->Labels(), *renderer_);
    drawer_->Draw(canvasUpdates_->Canvases(), *renderer_);
    gui_->Draw(*renderer_, ITextEngine::Instance());
    renderer_->EndFrame();
  }
  if (clock_->FrameCount() % RecycledBlocks::cTrimFrames == 0)
    RecycledBlocks::Trim();
  // Cleared before the shutdown, so a quit asked for during the frame is carried out here, once
  // nothing in the frame still uses the scenes.
  inFrame_ = false;
  if (quitRequested_)
    Shutdown();
}

void Runtime::DrawTargetCameras() {
  uint32_t excluded = 0;
  for (Camera* camera : Camera::AllCameras()) {
    if (camera == nullptr || !camera->IsAlive() || !camera->IsActiveAndEnabled())
      continue;
    RenderTexture* target = camera->TargetTexture();
    if (target == nullptr)
      continue;
    // Masks are joined bit by bit: target cameras with masks 4 and 8 give 12, so the main view
    // omits layers 2 and 3. With no active target camera the result is 0 and nothing is left out.
    excluded |= camera->CullingMask();
    targetWorld_->SetCamera(camera);
    SoftwareRenderer& into = target->Renderer();
    into.BeginFrame(target->Width(), target->Height(), target->clearColor);
    targetWorld_->Draw(*scenes_, into);
    into.EndFrame();
  }
  // The shared drawer lets go of the last camera, so it holds none between frames.
  targetWorld_->SetCamera(nullptr);
  world_->SetExcludedLayers(excluded);
}

// Stops early once a frame has led to shutdown. With the default delta of 1/60, 120 frames pass 2
// seconds to the clock; zero or a negative count does nothing.
void Runtime::StepFrames(int frames) {
  for (int i = 0; i < frames && !shutDown_; ++i)
    Step(options_.fixedDelta);
}

void Runtime::RunScripted(std::span<const float> deltas) {
  for (float d : deltas) {
    if (shutDown_)
      break;
    Step(d);
  }
}

// Inside a frame this only leaves a mark that Step acts on at its end, so the scenes are not
// unloaded beneath running hooks.
void Runtime::Quit() {
  quitRequested_ = true;
  if (!inFrame_)
    Shutdown();
}

void Runtime::Shutdown() {
  if (shutDown_)
    return;
  // Set before the hooks run, so a quit hook that calls Quit or Shutdown again returns at once.
  shutDown_ = true;
  quitRequested_ = true;
  scenes_->DispatchApplicationQuit();
  // Releases what the quit hooks destroyed before any scene is unloaded.
  scenes_->ProcessDestroyQueue();
  // Takes the last scene each time: with three loaded, indices 2, 1, 0. The loop ends only because
  // each unload lowers SceneCount.
  while (scenes_->SceneCount() > 0)
    scenes_->UnloadScene(scenes_->GetSceneAt(scenes_->SceneCount() - 1));
  Scene& persistent = scenes_->PersistentScene();
  // Counting upwards relies on Destroy merely queuing a root. If roots left the list at once,
  // every second one would be passed over; the queue is emptied after the loop.
  for (size_t i = 0; i < persistent.RootCount(); ++i)
    scenes_->Destroy(persistent.Root(i));
  scenes_->ProcessDestroyQueue();
}

}  // namespace Engine
