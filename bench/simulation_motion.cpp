// Steering of the customers' maximum of agents (40) along long paths, one
// frame of every agent per iteration, beside bare position updates of the
// same agents (the floor). A path lasts some 1,000 frames, so a long run of
// BM_Steering_Agents times mostly agents that have arrived; the walking one
// sends the crowd off again every 600 frames (untimed), so every agent it
// times is on its way. Counter: heap allocations per iteration.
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
      auto& seeker = o.AddComponent<Engine::Seeker>();
      auto& agent = o.AddComponent<BM_NavigationAgent>();
      agent.seeker = &seeker;
      agent.repathRate = 1e9f;  // steering only: one path each
      agent.constrainInsideGraph = true;
      agent.ConstructAgent();
      agents.push_back(&agent);
    }
    SendOff();
  }

  // Every agent back at its start and given its path across the floor.
  void SendOff() {
    for (size_t i = 0; i < agents.size(); ++i) {
      const auto row = static_cast<float>(i / 10), column = static_cast<float>(i % 10);
      agents[i]->TeleportTo({0.5f + column * 0.6f, 0.1f, 0.5f + row * 0.6f}, {0.0f, 0.0f, 1.0f});
      agents[i]->MoveTo({29.0f - column * 0.6f, 0.0f, 24.0f - row * 0.6f});
      agents[i]->SearchPath();
    }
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

void BM_Steering_WalkingAgents(benchmark::State& state) {
  constexpr int kFramesPerWalk = 600;
  Crowd crowd;
  size_t sendOffAllocations = 0;
  int64_t walking = 0;
  int frame = 0;
  CoreGameTest::ScopedAllocationCounter allocs;
  for (auto _ : state) {
    if (++frame == kFramesPerWalk) {
      state.PauseTiming();
      const size_t before = CoreGameTest::ThreadAllocationCount();
      crowd.SendOff();
      sendOffAllocations += CoreGameTest::ThreadAllocationCount() - before;
      frame = 0;
      state.ResumeTiming();
    }
    for (BM_NavigationAgent* a : crowd.agents)
      a->UpdateAgent();
    for (const BM_NavigationAgent* a : crowd.agents)
      walking += a->hasPath() && !a->reachedEndOfPath() ? 1 : 0;
  }
  state.counters["allocs_per_iter"] = benchmark::Counter(
      static_cast<double>(allocs.Count() - sendOffAllocations), benchmark::Counter::kAvgIterations);
  // The agents on their way, in an average frame timed.
  state.counters["walking"] =
      benchmark::Counter(static_cast<double>(walking), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Steering_WalkingAgents);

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

#include "simulation/motion/BM_LevelObstacle.h"
#include "simulation/motion/V_LevelPathfindingManager.h"

namespace {

// A restaurant floor with 120 placed objects; one of them moves per
// iteration and its batch is written, beside rewriting every node of the
// grid with its connections (the floor a batch-less writer would pay).
struct Furnished {
  Engine::ManualClock clock;
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, {}, 1.0f / 30.0f}};
  Engine::GridGraph* grid;
  std::vector<BM_LevelObstacle*> obstacles;

  Furnished() {
    grid =
        &runtime.Pathfinding().AddGraph(Engine::GridGraph(120, 100, 0.25f, {15.0f, 0.0f, 12.5f}));
    auto& scene = runtime.Scenes().ActiveScene();
    scene.CreateObject("manager").AddComponent<V_LevelPathfindingManager>();
    for (int i = 0; i < 120; ++i) {
      auto& o = scene.CreateObject("table");
      o.GetTransform().SetPosition({1.0f + static_cast<float>(i % 12) * 2.4f, 0.0f,
                                    1.0f + static_cast<float>(i / 12) * 2.3f});
      auto& ob = i % 3 == 0 ? static_cast<BM_LevelObstacle&>(o.AddComponent<BM_DynamicObstacle>())
                            : o.AddComponent<BM_LevelObstacle>();
      ob.SetGameCycleUniqueId(static_cast<uint32_t>(i + 1));
      ob.points = {{-0.4f, 0, -0.4f}, {0.4f, 0, -0.4f}, {0.4f, 0, 0.4f}, {-0.4f, 0, 0.4f}};
      ob.RecalculateBounds();
      ob.Enable(true);
      obstacles.push_back(&ob);
    }
    V_LevelPathfindingManager::Instance().QueueBatch();
    runtime.Pathfinding().Step();
  }
};

void BM_ObstacleBatch_OneMovedObject(benchmark::State& state) {
  Furnished level;
  auto& manager = V_LevelPathfindingManager::Instance();
  int frame = 0;
  for (auto _ : state) {
    BM_LevelObstacle& ob = *level.obstacles[static_cast<size_t>(frame % 120)];
    glm::vec3 p = ob.GetTransform().Position();
    p.x += (frame / 120) % 2 == 0 ? 0.5f : -0.5f;
    ob.GetTransform().SetPosition(p);
    ob.RecalculateBounds();
    manager.QueueBatch();
    level.runtime.Pathfinding().Step();
    ++frame;
  }
}
BENCHMARK(BM_ObstacleBatch_OneMovedObject);

void BM_ObstacleBatch_RewriteEveryNodeFloor(benchmark::State& state) {
  Furnished level;
  Engine::GridGraph& g = *level.grid;
  for (auto _ : state) {
    for (int i = 0; i < g.NodeCount(); ++i) {
      g.SetWalkable(i, g.Walkable(i));
      g.SetPenalty(i, g.Penalty(i));
    }
    g.RecalculateAllConnections();
    benchmark::DoNotOptimize(g.Connections(0));
  }
}
BENCHMARK(BM_ObstacleBatch_RewriteEveryNodeFloor);

}  // namespace
