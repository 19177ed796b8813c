// The motion block of the frame (late update, path-finding, animator,
// tweens, triggers) in its fixed place, and the GUI pass after the
// destroys, pinned with a journal.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/gui/Gui.h"
#include "engine/navigation/PathfindingService.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/TweenShortcuts.h"
#include "tests/engine/TestSupport.h"

namespace {

using ::testing::ElementsAre;

// The registered factory receives only JSON, so it can't hand a StepBehaviour the test's journal.
// This global carries it there, and to GuiJournal as well, so it must be set before the first
// Step.
std::vector<std::string>* g_journal = nullptr;

struct StepBehaviour : Engine::StateMachineBehaviour {
  void OnStateUpdate(Engine::Animator&, int) override { g_journal->push_back("animator"); }
};

struct GuiJournal : Engine::IGuiHandler {
  Engine::LifeToken life;
  void OnGUI() override { g_journal->push_back("gui"); }
};

// Log puts the component's tag in front, so the entry reads "r.OnTriggerEnter".
struct Volume : EngineTest::Recorder {
  using Recorder::Recorder;
  void OnTriggerEnter(Engine::Collider&) override { Log("OnTriggerEnter"); }
};

TEST(MotionStepsTest,
     LateUpdateThenPathfindingThenAnimatorThenTweensThenTriggersThenDestroysThenGui) {
  std::vector<std::string> journal;
  g_journal = &journal;
  Engine::StateBehaviourRegistry::Register(
      "StepBehaviour", [](const nlohmann::json&) { return std::make_unique<StepBehaviour>(); });
  Engine::ManualClock clock;
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, {}, 0.1f}};
  auto& scene = runtime.Scenes().ActiveScene();

  Engine::SceneObject& o = scene.CreateObject("o");
  auto& box = o.AddComponent<Engine::BoxCollider>();
  box.SetIsTrigger(true);
  auto& r = static_cast<Volume&>(o.AttachComponent(std::make_unique<Volume>(&journal, "r")));
  r.SetReceivesFrameUpdate(true);
  r.SetReceivesEndOfFrameUpdate(true);
  r.SetReceivesLateUpdate(true);
  o.AddComponent<Engine::Animator>().SetController(Engine::AnimatorController::FromJson(
      R"({"layers": [{"name": "L", "states": [{"name": "A",
          "behaviours": [{"type": "StepBehaviour"}]}]}]})",
      "Step"));
  // Neither object is moved from where it was created, so the sphere overlaps the trigger box and
  // the first frame reports an enter.
  scene.CreateObject("shape").AddComponent<Engine::SphereCollider>();
  runtime.Pathfinding().AddWorkItem([&] { journal.push_back("path-finding"); });
  float tweened = 0.0f;
  // The tween lasts 0.1 s, exactly one step, so it logs once in the first frame and has nothing
  // left to do in the second.
  Engine::Tweens::To<float>([&] { return tweened; }, [&](const float& v) { tweened = v; }, 1.0f,
                            0.1f)
      ->OnUpdate([&] { journal.push_back("tween"); });
  GuiJournal gui;
  runtime.GetGui().AddHandler(gui, gui.life.State());
  // Drops the entries logged while attaching, so that the list below starts with the first frame.
  journal.clear();
  runtime.Step(0.1f);
  // Destroyed between frames, the object takes its animator and recorder with it. The work item
  // and the tween are finished too, so the second frame logs only the release hooks and the GUI.
  runtime.Scenes().Destroy(o);
  runtime.Step(0.1f);
  EXPECT_THAT(journal, ElementsAre("r.OnFrameUpdate", "r.OnEndOfFrameUpdate", "r.OnLateUpdate",
                                   "path-finding", "animator", "tween", "r.OnTriggerEnter", "gui",
                                   // the next frame: dead at once, released at its end
                                   "r.OnDisable", "r.OnDestroy", "gui"));
  // The journal is a local of this test, so the global must not go on pointing at it.
  g_journal = nullptr;
}

}  // namespace
