// Stepping a thousand running tweens (endless yoyo loops over the ease
// table, each writing a float through its setter) beside the floor:
// evaluating the same eases at the same times bare and writing the result.
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/runtime/Runtime.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"

namespace {

constexpr int cTweens = 1000;
constexpr float cDelta = 1.0f / 60.0f;

Engine::Ease EaseOf(int i) {
  return static_cast<Engine::Ease>(1 + i % 35);  // Linear .. InOutFlash
}

float DurationOf(int i) {
  return 0.5f + 0.001f * static_cast<float>(i);
}

void BM_StepThousandTweens(benchmark::State& state) {
  Engine::ManualClock clock;
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, {}, cDelta}};
  std::vector<float> values(cTweens, 0.0f);
  for (int i = 0; i < cTweens; ++i) {
    float* v = &values[static_cast<size_t>(i)];
    Engine::Tweens::To<float>([v] { return *v; }, [v](const float& x) { *v = x; }, 1.0f,
                              DurationOf(i))
        ->SetEase(EaseOf(i))
        .SetLoops(-1, Engine::LoopType::Yoyo);
  }
  auto& manager = runtime.Tweens();
  for (auto _ : state) {
    manager.Step(cDelta);
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * cTweens);
}
BENCHMARK(BM_StepThousandTweens);

void BM_ThousandEasesBare(benchmark::State& state) {
  std::vector<float> values(cTweens, 0.0f);
  std::vector<float> elapsed(cTweens, 0.0f);
  for (auto _ : state) {
    for (int i = 0; i < cTweens; ++i) {
      const auto k = static_cast<size_t>(i);
      const float d = DurationOf(i);
      float& t = elapsed[k];
      t += cDelta;
      if (t > d)
        t -= d;
      values[k] = Engine::EvaluateEase(EaseOf(i), t, d);
    }
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * cTweens);
}
BENCHMARK(BM_ThousandEasesBare);

}  // namespace
