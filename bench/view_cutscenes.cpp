// Loading and starting the first tutorial's machine as a stage does: the
// stage's task is added, the cutscene manager loads tut_st_0 (its template
// and machine cached after the first load, as the resource manager keeps
// them for the run), the machine and its nested utility start in a frame,
// and the task goes again, which ends both. Beside it, parsing the same two
// files with nlohmann::json. The target is at most 4x. Allocations per
// iteration are counted.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "core/logging/CapturingAppender.h"
#include "engine/fsm/MachineSystem.h"
#include "model/state/BM_Root.h"
#include "tests/model/support/ModelFixture.h"
#include "tests/support/CountingAllocator.h"
#include "view/cutscenes/registration/CutsceneRegistration.h"
#include "view/cutscenes/runtime/CS_GlobalGameState.h"
#include "view/cutscenes/runtime/CS_Manager.h"
#include "view/ui/shell/UI_AttentionMask.h"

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

}  // namespace
