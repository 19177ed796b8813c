// Loading and starting the first tutorial's machine as a stage does: the
// stage's task is added, the cutscene manager loads tut_st_0 (its template
// and machine cached after the first load, as the resource manager keeps
// them for the run), the machine and its nested utility start in a frame,
// and the task goes again, which ends both. Beside it, parsing the same two
// files with nlohmann::json. The target is at most 4x. Allocations per
// iteration are counted.
//
// One frame of the conversation's letter-by-letter reveal: a 200-character
// message with four markers revealed at 60 characters a second, the markers
// firing as the reveal passes them; beside it the floor sets the whole text
// at once on the same label each frame. Both step the same runtime frame. The target is at most 2x,
// with 0 allocations per frame; the new message mounted when one ends is left out of the count.
//
// One frame of the smart arrows: one pointer with four marker groups, every
// marker present, so all four groups are active and the one of highest
// index points (a pointer points with one group at a time) at four targets:
// their screen region computed each frame, the arrow rebuilt only when the
// region changes. Beside it the floor computes V_Bounds::CalcScreenBounds
// of the same four targets each frame. Both step the same runtime frame.
// The target is at most 2x, with 0 allocations per frame.
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "core/components/BaseUtils.h"
#include "core/logging/CapturingAppender.h"
#include "core/view/CameraManager.h"
#include "engine/fsm/MachineSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/TextLabel.h"
#include "model/state/BM_Root.h"
#include "tests/model/support/ModelFixture.h"
#include "tests/support/CountingAllocator.h"
#include "tests/view/cutscenes/support/ActionStageFixture.h"
#include "view/cutscenes/actions/arrows/CS_Utils_SmartArrowsPointer.h"
#include "view/cutscenes/conversations/UI_DialogTextAnimation.h"
#include "view/cutscenes/registration/CutsceneRegistration.h"
#include "view/cutscenes/runtime/CS_GlobalGameState.h"
#include "view/cutscenes/runtime/CS_Manager.h"
#include "view/ui/shell/UI_AttentionMask.h"
#include "view/world/toolkit/V_Bounds.h"
#include "view/world/visual/V_GlowEffect.h"

#ifndef GAME_SOURCE_DIR
#error "the cutscene bench reads the content sources"
#endif

namespace {

constexpr const char* kTemplate = "Prefabs/Cutscenes/Tutorial/tut_st_0";
constexpr const char* kMachine = "Fsm/Cutscenes/Tutorial/tut_st_0";

std::filesystem::path ContentRoot() {
  return std::filesystem::path(GAME_SOURCE_DIR) / "content" / "resources";
}

std::string Read(const std::string& path) {
  std::ifstream in(ContentRoot() / (path + ".json"), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A model over the shipped content with one stage that runs tut_st_0, and
// the cutscene manager.
class TutorialBench final : public ModelTest::ModelFixture {
 public:
  TutorialBench() : ModelFixture(ContentRoot()) {
    CoreGame::RegisterCutsceneComponents();
    CoreGame::RegisterCutsceneActions(rt.Runtime().Machines().GetRegistry());
    rt.Runtime().Machines().LoadGlobals("Configs/FsmGlobals");
    configs.AddNarrativeStage("st_bench");
    (*configs.narrativeView.mutable_narrativestages())["st_bench"].set_cutscenename(kTemplate);
    configs.narrativeView.add_narrativestagegamestatedetails()->add_narrativestagestypeids(
        "st_bench");
    Load();
    CreateModel();
    ApplyAndFlush(doc);
    // What the tutorial's oven state uses: the mask of the UI scene.
    rt.Scenes()
        .ActiveScene()
        .CreateObject("AttentionMask", Engine::TransformKind::Rect)
        .AddComponent<CoreGame::UI_AttentionMask>();
    cutscenes = &rt.Scenes().ActiveScene().CreateObject("Cutscenes");
    manager = &cutscenes->AddComponent<CoreGame::CS_Manager>();
    manager->Prepare();
  }
  void TestBody() override {}

  // The stage comes, its machines start, the stage goes and they end.
  bool Cycle() {
    pdata::TaskProgressEntry& task =
        ModelTest::AddTask(*doc.mutable_narrativetasksprogress(), "Narrative", "Regular", 1);
    task.set_uniqueid("st_bench");
    task.set_tasksourcetypeid(pdata::TaskSourceType_Narrative);
    task.set_isaccepted(true);
    ApplyAndFlush(doc);
    Frame();
    const bool started = manager->StagesCutscenes().size() == 1 &&
                         !manager->StagesCutscenes()[0]->LoadedFsmObjects().empty();
    doc.mutable_narrativetasksprogress()->Clear();
    ApplyAndFlush(doc);
    Frame();
    Frame();
    return started && manager->StagesCutscenes().empty();
  }

 private:
  void Frame() {
    rt.Frame();
    Flush();
  }

  pdata::PDataGameBase doc;
  CoreGame::CS_GlobalGameState gameState;
  Engine::SceneObject* cutscenes = nullptr;
  CoreGame::CS_Manager* manager = nullptr;
};

void BM_LoadAndStartTheFirstTutorial(benchmark::State& state) {
  // A cycle that logs (a missing manager or item, a refused load) is not
  // the cycle measured.
  CoreGame::ScopedLogCapture errors("CS_Manager");
  TutorialBench bench;
  if (!bench.Cycle()) {
    state.SkipWithError("the tutorial did not start and end");
    return;
  }
  const size_t before = CoreGameTest::ThreadAllocationCount();
  for (auto _ : state)
    benchmark::DoNotOptimize(bench.Cycle());
  if (!errors.Messages().empty())
    state.SkipWithError(errors.Messages().front().c_str());
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(CoreGameTest::ThreadAllocationCount() - before),
                         benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LoadAndStartTheFirstTutorial);

void BM_ParseTheFirstTutorialsFiles_Floor(benchmark::State& state) {
  const std::string templateText = Read(kTemplate);
  const std::string machineText = Read(kMachine);
  for (auto _ : state) {
    auto t = nlohmann::json::parse(templateText);
    auto m = nlohmann::json::parse(machineText);
    benchmark::DoNotOptimize(t);
    benchmark::DoNotOptimize(m);
  }
}
BENCHMARK(BM_ParseTheFirstTutorialsFiles_Floor);

constexpr float kFrame = 1.0f / 60.0f;

// 200 shown characters, a marker after each 50.
std::string RevealMessage() {
  const std::string words = "Hello there, the oven is warm and the dough is ready. ";
  std::string shown;
  while (shown.size() < 200)
    shown += words;
  shown.resize(200);
  return shown.substr(0, 50) + "[CharAnim:*Wave,Idle2]" + shown.substr(50, 50) + "[Blink]" +
         shown.substr(100, 50) + "[Look:Left]" + shown.substr(150, 50) + "[End]";
}

class RevealBench final : public ModelTest::ModelFixture {
 public:
  RevealBench() : ModelFixture(ContentRoot()) {
    Load();
    Engine::SceneObject& object =
        rt.Scenes().ActiveScene().CreateObject("text", Engine::TransformKind::Rect);
    label = &object.AddComponent<Engine::TextLabel>();
    reveal = &object.AddComponent<CoreGame::UI_DialogTextAnimation>();
    reveal->label = label;
    reveal->characterPerSecond = 60.0f;
    CoreGame::BaseUtils::TryInitialize(*reveal);
    reveal->DialogEvent().AddListener(listen,
                                      [this](const CoreGame::DialogEventArgs&) { ++markers; });
  }
  void TestBody() override {}
  void Step() { rt.Runtime().Step(kFrame); }

  Engine::TextLabel* label = nullptr;
  CoreGame::UI_DialogTextAnimation* reveal = nullptr;
  CoreGame::WeakCallbacksStorage listen;
  size_t markers = 0;
};

void BM_RevealOneFrameOfAMessage(benchmark::State& state) {
  RevealBench bench;
  const std::string message = RevealMessage();
  // One whole message first: every marker fires and the text is all shown.
  bench.reveal->MountText(message);
  for (int frame = 0; frame < 400 && bench.reveal->IsPlaying(); ++frame)
    bench.Step();
  if (bench.reveal->IsPlaying() || bench.markers != 4 ||
      bench.label->MaxVisibleCharacters() != 200) {
    const std::string why = "the message did not reveal with its markers (" +
                            std::to_string(bench.markers) + " markers, " +
                            std::to_string(bench.label->MaxVisibleCharacters()) + " shown)";
    state.SkipWithError(why.c_str());
    return;
  }
  bench.reveal->MountText(message);
  size_t mounts = 0;
  size_t mountAllocs = 0;
  const size_t before = CoreGameTest::ThreadAllocationCount();
  for (auto _ : state) {
    if (!bench.reveal->IsPlaying()) {
      const size_t at = CoreGameTest::ThreadAllocationCount();
      bench.reveal->MountText(message);
      mountAllocs += CoreGameTest::ThreadAllocationCount() - at;
      ++mounts;
    }
    bench.Step();
    benchmark::DoNotOptimize(bench.label->MaxVisibleCharacters());
  }
  state.counters["allocs"] = benchmark::Counter(
      static_cast<double>(CoreGameTest::ThreadAllocationCount() - before - mountAllocs),
      benchmark::Counter::kAvgIterations);
  state.counters["messages"] = static_cast<double>(mounts);
}
BENCHMARK(BM_RevealOneFrameOfAMessage);

void BM_RevealOneFrameOfAMessage_Floor(benchmark::State& state) {
  RevealBench bench;
  std::string shown = RevealMessage();
  std::deque<CoreGame::DialogEventArgs> ignored;
  std::string visible;
  CoreGame::UI_DialogTextAnimation::ExtractEventsFromText(shown, 0, visible, ignored);
  const size_t before = CoreGameTest::ThreadAllocationCount();
  for (auto _ : state) {
    bench.label->SetText(visible);
    bench.label->SetMaxVisibleCharacters(static_cast<int>(visible.size()));
    bench.Step();
    benchmark::DoNotOptimize(bench.label->MaxVisibleCharacters());
  }
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(CoreGameTest::ThreadAllocationCount() - before),
                         benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RevealOneFrameOfAMessage_Floor);

class ArrowsBench final : public CutsceneTest::ActionStageFixture {
 public:
  explicit ArrowsBench(bool pointer) {
    Engine::Scene& scene = rt.Scenes().ActiveScene();
    auto& cameras = scene.CreateObject("Cameras").AddComponent<CoreGame::CameraManager>();
    cameras.SetMainCamera(&scene.CreateObject("Eye").AddComponent<Engine::Camera>());
    for (const char* arrow : {"attention_arrow_up_left", "attention_arrow_up_right",
                              "attention_arrow_down_left", "attention_arrow_down_right"})
      Write(std::string("Prefabs/UI/Widgets/") + arrow + ".json",
            std::string(R"({ "name": ")") + arrow + R"(" })");
    rt.Scenes()
        .ActiveScene()
        .CreateObject("mask", Engine::TransformKind::Rect)
        .AddComponent<CoreGame::UI_AttentionMask>();
    Stage(
        "point",
        R"("M": { "$type": "Fsm.Array, Fsm", "element": "String",
                    "values": [ "m1", "m2", "m3", "m4" ] },
             "T": { "$type": "Fsm.Array, Fsm", "element": "String",
                    "values": [ "t1,t2,t3,t4", "t1,t2,t3,t4", "t1,t2,t3,t4", "t1,t2,t3,t4" ] })",
        R"({ "name": "Point", "actions": [ { "$type": "Cutscenes.CS_Utils_SmartArrowsPointer, Fsm",
              "markersGameTags": { "var": "M" }, "targetsGameTags": { "var": "T" },
              "delayBeforeFirstTargeting": { "value": 0 },
              "delayBeforeTargeting": { "value": 0 } } ] })");
    for (int i = 1; i <= 4; ++i) {
      Engine::SceneObject& target = Tagged("t" + std::to_string(i), "t" + std::to_string(i));
      target.GetTransform().SetPosition({static_cast<float>(i), 0.0f, 2.0f});
      targets.push_back(&target);
    }
    for (int i = 1; i <= 4; ++i)
      Tagged("m" + std::to_string(i), "m" + std::to_string(i));
    if (pointer) {
      Run({"point"});
    } else {
      Run({});
      Engine::SceneObject& o = rt.Scenes().ActiveScene().CreateObject("bounds");
      bounds = &o.AddComponent<CoreGame::V_Bounds>();
      bounds->AddTargets(targets);
    }
    Step(90);
  }
  void TestBody() override {}
  void Step(int frames = 1) { Frame(frames); }
  // Four active groups, the last one pointing with its arrow placed.
  static bool FourGroupsAndTheLastPoints() {
    const CoreGame::CS_Utils_SmartArrowsPointer* pointer =
        CoreGame::CS_Utils_SmartArrowsPointer::CurrentAction();
    if (pointer == nullptr || pointer->ActiveMarkersInfo().size() != 4)
      return false;
    for (const auto& group : pointer->ActiveMarkersInfo())
      if (!group->IsActive())
        return false;
    const auto* chosen = pointer->ActiveTargetingMarker();
    return chosen == pointer->ActiveMarkersInfo().back().get() && chosen->ArrowObj() != nullptr;
  }
  bool AllGlow() const {
    for (Engine::SceneObject* target : targets) {
      auto* glow = target->GetComponent<V_GlowEffect>();
      if (glow == nullptr || !glow->IsAlive())
        return false;
    }
    return true;
  }

  std::vector<Engine::SceneObject*> targets;
  CoreGame::V_Bounds* bounds = nullptr;
};

void BM_SmartArrowsOneFramePointingAtFourTargets(benchmark::State& state) {
  CoreGame::ScopedLogCapture errors("CS_Manager");
  ArrowsBench bench(true);
  if (!bench.AllGlow() || !ArrowsBench::FourGroupsAndTheLastPoints()) {
    state.SkipWithError("the last of four groups does not point at the four targets");
    return;
  }
  const size_t before = CoreGameTest::ThreadAllocationCount();
  for (auto _ : state)
    bench.Step();
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(CoreGameTest::ThreadAllocationCount() - before),
                         benchmark::Counter::kAvgIterations);
  if (!errors.Messages().empty())
    state.SkipWithError(errors.Messages().front().c_str());
}
BENCHMARK(BM_SmartArrowsOneFramePointingAtFourTargets);

void BM_SmartArrowsOneFramePointingAtFourTargets_Floor(benchmark::State& state) {
  ArrowsBench bench(false);
  const size_t before = CoreGameTest::ThreadAllocationCount();
  for (auto _ : state) {
    bench.Step();
    benchmark::DoNotOptimize(bench.bounds->CalcScreenBounds());
  }
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(CoreGameTest::ThreadAllocationCount() - before),
                         benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SmartArrowsOneFramePointingAtFourTargets_Floor);

}  // namespace
