// Loading and starting the first tutorial's machine (its template and its
// machine document read from text, the machine validated, made and started
// in a frame, then destroyed) beside parsing the same two files with
// nlohmann::json. The floor is about 4x.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "engine/assets/Template.h"
#include "engine/fsm/MachineSystem.h"
#include "engine/fsm/StateMachine.h"
#include "engine/platform/Clock.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "view/cutscenes/registration/CutsceneRegistration.h"

#ifndef GAME_SOURCE_DIR
#error "the cutscene bench reads the content sources"
#endif

namespace {

constexpr float kDelta = 1.0f / 60.0f;
constexpr const char* kTemplate = "Prefabs/Cutscenes/Tutorial/tut_st_0";
constexpr const char* kMachine = "Fsm/Cutscenes/Tutorial/tut_st_0";

std::filesystem::path ContentRoot() {
  return std::filesystem::path(GAME_SOURCE_DIR) / "content" / "resources";
}

std::string Read(const std::string& path) {
  std::ifstream in(ContentRoot() / (path + ".json"), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_LoadAndStartTheFirstTutorial(benchmark::State& state) {
  Engine::ManualClock clock{0};
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, ContentRoot(), kDelta}};
  CoreGame::RegisterCutsceneComponents();
  CoreGame::RegisterCutsceneActions(runtime.Machines().GetRegistry());
  runtime.Machines().LoadGlobals("Configs/FsmGlobals");
  const std::string templateText = Read(kTemplate);
  const std::string machineText = Read(kMachine);
  for (auto _ : state) {
    auto made = Engine::Template::Parse(kTemplate, std::string_view(templateText));
    auto doc = runtime.Machines().Parse(kMachine, machineText);
    if (doc == nullptr) {
      state.SkipWithError("the machine did not validate");
      return;
    }
    Engine::SceneObject& object = made->Instantiate();
    object.GetComponent<Engine::Fsm::StateMachine>()->SetDocument(doc);
    runtime.Step(kDelta);
    benchmark::DoNotOptimize(object.GetComponent<Engine::Fsm::StateMachine>()->IsStarted());
    Engine::Destroy(&object);
    runtime.Step(kDelta);
  }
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
