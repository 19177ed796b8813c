// Steering of the customers' maximum of agents (40) along long paths, one
// frame of every agent per iteration, beside bare position updates of the
// same agents (the floor). Counter: heap allocations per iteration.
#include <benchmark/benchmark.h>

#include "engine/navigation/PathfindingService.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Transform.h"
#include "simulation/motion/BM_NavigationAgent.h"
#include "tests/support/CountingAllocator.h"

namespace {

constexpr int kAgents = 40;

struct Crowd {
  Engine::ManualClock clock;
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, {}, 1.0f / 30.0f}};
  std::vector<BM_NavigationAgent*> agents;

  Crowd() {
    runtime.Pathfinding().AddGraph(Engine::GridGraph(120, 100, 0.25f, {15.0f, 0.0f, 12.5f}));
    auto& scene = runtime.Scenes().ActiveScene();
    for (int i = 0; i < kAgents; ++i) {
      auto& o = scene.CreateObject("customer");
      o.GetTransform().SetPosition({0.5f + (i % 10) * 0.6f, 0.1f, 0.5f + (i / 10) * 0.6f});
      auto& seeker = o.AddComponent<Engine::Seeker>();
      auto& agent = o.AddComponent<BM_NavigationAgent>();
      agent.seeker = &seeker;
      agent.repathRate = 1e9f;  // steering only: one path each
      agent.constrainInsideGraph = true;
      agent.ConstructAgent();
      agent.MoveTo({29.0f - (i % 10) * 0.6f, 0.0f, 24.0f - (i / 10) * 0.6f});
      agents.push_back(&agent);
    }
    for (BM_NavigationAgent* a : agents)
      a->UpdateAgent();
    runtime.Step(1.0f / 30.0f);  // paths are taken over
  }
};

void BM_Steering_Agents(benchmark::State& state) {
  Crowd crowd;
  CoreGameTest::ScopedAllocationCounter allocs;
  for (auto _ : state)
    for (BM_NavigationAgent* a : crowd.agents)
      a->UpdateAgent();
  state.counters["allocs_per_iter"] =
      benchmark::Counter(static_cast<double>(allocs.Count()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Steering_Agents);

void BM_Steering_BarePositionFloor(benchmark::State& state) {
  Crowd crowd;
  CoreGameTest::ScopedAllocationCounter allocs;
  const glm::vec3 step(0.01f, 0.0f, 0.01f);
  for (auto _ : state)
    for (BM_NavigationAgent* a : crowd.agents) {
      Engine::Transform& t = a->GetTransform();
      t.SetPosition(t.Position() + step);
    }
  state.counters["allocs_per_iter"] =
      benchmark::Counter(static_cast<double>(allocs.Count()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Steering_BarePositionFloor);

}  // namespace
