// The trigger pass over a full level (areas, door and wall volumes over
// furniture and walking characters), beside the same pass testing every
// pair of colliders (the broad phase switched off).
#include <benchmark/benchmark.h>

#include "engine/physics/Collider.h"
#include "engine/physics/TriggerSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Transform.h"

namespace {

// Times the trigger pass on a level that is built the same way for both benchmarks. RunPass builds
// the level, picks the broad phase setting, then moves the characters and steps the trigger system
// once per iteration. Walking is inside the timed loop, so both results carry the same small cost
// for it. The runtime holds the clock's address, so the clock is declared first and outlives it.
struct Level {
  Engine::ManualClock clock;
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, {}, 1.0f / 30.0f}};
  std::vector<Engine::SceneObject*> walkers;

  Level() {
    auto& scene = runtime.Scenes().ActiveScene();
    // 8 area volumes, a door and 6 wall triggers.
    for (int i = 0; i < 15; ++i) {
      auto& o = scene.CreateObject("volume");
      o.GetTransform().SetPosition(
          {static_cast<float>(i % 5) * 6.0f + 3.0f, 1.0f, static_cast<float>(i / 5) * 8.0f + 4.0f});
      auto& b = o.AddComponent<Engine::BoxCollider>();
      // The first eight boxes are as wide and deep as their 6 by 8 spacing, so neighbours meet
      // without gaps.
      b.SetSize(i < 8 ? glm::vec3(6, 2, 8) : glm::vec3(1, 2, 1));
      b.SetIsTrigger(true);
    }
    // 150 pieces of furniture and wall grids.
    for (int i = 0; i < 150; ++i) {
      auto& o = scene.CreateObject("furniture");
      o.GetTransform().SetPosition({static_cast<float>(i % 15) * 2.0f + 0.5f, 0.5f,
                                    static_cast<float>(i / 15) * 2.4f + 0.5f});
      o.AddComponent<Engine::BoxCollider>().SetSize({0.8f, 1.0f, 0.8f});
    }
    // 40 characters.
    for (int i = 0; i < 40; ++i) {
      auto& o = scene.CreateObject("character");
      o.GetTransform().SetPosition(
          {static_cast<float>(i % 8) * 3.7f + 0.3f, 0.5f, static_cast<float>(i / 8) * 4.9f + 0.3f});
      o.AddComponent<Engine::SphereCollider>().SetRadius(0.3f);
      walkers.push_back(&o);
    }
  }

  void Walk(int frame) {
    for (size_t i = 0; i < walkers.size(); ++i) {
      auto& t = walkers[i]->GetTransform();
      glm::vec3 p = t.Position();
      // Walker 0 gains 0.05 for frames 0 to 29, reaching +1.5, then returns by frame 60. Adding
      // the index staggers the turns, and nobody drifts out of the level.
      p.x += ((frame + static_cast<int>(i)) % 60 < 30 ? 0.05f : -0.05f);
      t.SetPosition(p);
    }
  }
};

void RunPass(benchmark::State& state, bool broadPhase) {
  Level level;
  Engine::TriggerSystem& triggers = level.runtime.Triggers();
  triggers.SetBroadPhase(broadPhase);
  // One untimed pass keeps the first look at a fresh level out of the measurement.
  triggers.Step();
  int frame = 0;
  for (auto _ : state) {
    level.Walk(frame++);
    triggers.Step();
  }
  state.counters["pairs"] = static_cast<double>(triggers.PairCount());
  state.counters["colliders"] = static_cast<double>(triggers.RegisteredCount());
}

void BM_TriggerPass_SweepAndExact(benchmark::State& state) {
  RunPass(state, true);
}
BENCHMARK(BM_TriggerPass_SweepAndExact);

void BM_TriggerPass_AllPairs(benchmark::State& state) {
  RunPass(state, false);
}
BENCHMARK(BM_TriggerPass_AllPairs);

}  // namespace
