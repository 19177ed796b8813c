// The visual system's walk over many live effects (one game cycle's update
// per iteration: the completed check, the age and the hooks of every
// effect), beside a bare loop over the same list that only reads each
// effect's flag and age (the floor).
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "core/app/AppState_Lobby.h"
#include "core/app/SingletonRun.h"
#include "core/components/BaseUtils.h"
#include "engine/platform/Clock.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/LifeToken.h"
#include "engine/scene/SceneManager.h"
#include "view/world/visual/SD_VisualEffectsData.h"
#include "view/world/visual/V_VisualSystem.h"

namespace {

class LoadedLobby : public Engine::WeakReferenceable, public CoreGame::AppState_Lobby {
 public:
  LoadedLobby() { RegisterInstance(*this, GetLifeToken()); }
  ~LoadedLobby() override { UnregisterInstance(*this); }
  bool IsMainPartLoadingComplete() const override { return true; }
  bool isMainPartPostCompleteFired() const override { return true; }
};

// By process: checkouts benchmarking side by side must not share one.
std::filesystem::path WriteRecords() {
  const auto root = std::filesystem::temp_directory_path() /
                    ("bench_view_world_visual_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "Configs");
  // Long lived, so every effect stays playing for the whole run.
  std::ofstream(root / "Configs" / "VisualEffectsData.json") << R"({ "fx": { "Lifetime": 1e9 } })";
  return root;
}

struct Effects {
  explicit Effects(int count) {
    CoreGame::SingletonRun::StartNewRun();
    SD_VisualEffectsData::CreateInstance();
    auto& scene = runtime.Scenes().ActiveScene();
    system = &scene.CreateObject("VisualSystem").AddComponent<V_VisualSystem>();
    CoreGame::BaseUtils::TryInitialize({system});
    for (int i = 0; i < count; ++i)
      system->CreateVisualEffect_Impl("fx", scene.CreateObject("fx"), nullptr);
    clock.SetDeltaTime(1.0f / 30.0f);
    system->UpdateEffects();  // every effect starts playing
  }
  ~Effects() {
    runtime.Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(records, ec);
  }
  Effects(const Effects&) = delete;
  Effects& operator=(const Effects&) = delete;

  Engine::ManualClock clock;
  std::filesystem::path records = WriteRecords();
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, records, 1.0f / 30.0f}};
  LoadedLobby lobby;
  V_VisualSystem* system = nullptr;
};

void BM_VisualSystem_Walk(benchmark::State& state) {
  Effects effects(static_cast<int>(state.range(0)));
  for (auto _ : state)
    effects.system->UpdateEffects();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_VisualSystem_Walk)->Arg(100)->Arg(1000);

void BM_VisualSystem_BareLoopFloor(benchmark::State& state) {
  Effects effects(static_cast<int>(state.range(0)));
  const auto& list = effects.system->VisualEffects();
  for (auto _ : state) {
    float sum = 0.0f;
    for (const auto& effect : list)
      if (!effect->IsCompleted())
        sum += effect->Lifetime();
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_VisualSystem_BareLoopFloor)->Arg(100)->Arg(1000);

}  // namespace
