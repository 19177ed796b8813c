#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/events/WeakCallbacksStorage.h"
#include "engine/navigation/PathfindingService.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Transform.h"
#include "simulation/motion/BM_NavigationAgent.h"
#include "tests/support/CountingAllocator.h"

namespace {

using Engine::GridGraph;

// 20 x 20 unit cells from (0, 0); a wall at x = 10 with a door at z = 15..16.
GridGraph Floor() {
  GridGraph g(20, 20, 1.0f, glm::vec3(10.0f, 0.0f, 10.0f));
  for (int z = 0; z < 20; ++z)
    if (z != 15 && z != 16)
      g.SetWalkable(g.NodeIndex(10, z), false);
  g.RecalculateAllConnections();
  g.Bake();
  return g;
}

class BM_NavigationAgentTest : public ::testing::Test {
 protected:
  BM_NavigationAgentTest() {
    runtime.Pathfinding().AddGraph(Floor());
    object.GetTransform().SetPosition({2.5f, 0.1f, 2.5f});
    agent.seeker = &seeker;
    agent.ConstructAgent();
    agent.OnTargetReachedEvent().AddListener(storage, [this] { ++reached; });
  }

  void Frame() {
    agent.UpdateAgent();
    runtime.Step(dt);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      Frame();
  }

  const float dt = 1.0f / 30.0f;
  Engine::ManualClock clock;
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, {}, dt}};
  Engine::SceneObject& object = runtime.Scenes().ActiveScene().CreateObject("character");
  Engine::Seeker& seeker = object.AddComponent<Engine::Seeker>();
  BM_NavigationAgent& agent = object.AddComponent<BM_NavigationAgent>();
  CoreGame::WeakCallbacksStorage storage;
  int reached = 0;
};

TEST_F(BM_NavigationAgentTest, MoveToIgnoresTheHeightAndWalksAroundTheWall) {
  EXPECT_TRUE(agent.IsEnabled());
  agent.MoveTo({17.5f, 3.0f, 2.5f});
  EXPECT_EQ(agent.destination(), glm::vec3(17.5f, 0.1f, 2.5f));
  EXPECT_TRUE(std::isinf(agent.remainingDistance()));
  agent.UpdateAgent();  // asks; the answer comes in the path-finding step
  EXPECT_TRUE(agent.pathPending());
  EXPECT_EQ(agent.PathfindingState(), ePathfindingState::None);
  runtime.Step(dt);
  EXPECT_FALSE(agent.pathPending());
  EXPECT_EQ(agent.PathfindingState(), ePathfindingState::Complete);
  float highestZ = 0.0f;
  for (int i = 0; i < 60 * 30 && reached == 0; ++i) {
    Frame();
    highestZ = std::max(highestZ, object.GetTransform().Position().z);
    ASSERT_FLOAT_EQ(object.GetTransform().Position().y, 0.1f);
  }
  EXPECT_EQ(reached, 1);
  EXPECT_GT(highestZ, 14.0f);  // through the door
  Frames(30);                  // brakes to rest
  EXPECT_TRUE(agent.DestinationReached());
  const glm::vec3 p = object.GetTransform().Position();
  EXPECT_NEAR(p.x, 17.5f, 0.25f);
  EXPECT_NEAR(p.z, 2.5f, 0.25f);
  EXPECT_LT(glm::length(agent.Velocity()), 0.05f);
}

TEST_F(BM_NavigationAgentTest, WithoutDestinationNothingIsAskedAndTheAgentComesToRest) {
  agent.Move({0.3f, 0.0f, 0.0f});
  Frames(20);
  EXPECT_FALSE(agent.pathPending());
  EXPECT_EQ(agent.CurrentPath(), nullptr);
  EXPECT_EQ(runtime.Pathfinding().TotalExpansions(), 0u);
  const glm::vec3 p = object.GetTransform().Position();
  EXPECT_NEAR(p.x, 2.8f, 1e-5f);
  EXPECT_FLOAT_EQ(p.y, 0.1f);
  EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));
}

TEST_F(BM_NavigationAgentTest, OnePointPathWithinReachRaisesTheEventFromTheCompletion) {
  agent.MoveTo({2.6f, 0.0f, 2.6f});  // same cell: a path of one point
  agent.canMove = false;             // no movement step: only the completion can raise it
  agent.UpdateAgent();
  EXPECT_EQ(reached, 0);
  runtime.Step(dt);
  EXPECT_EQ(reached, 1);
  EXPECT_TRUE(agent.hasPath());
  EXPECT_TRUE(agent.reachedEndOfPath());
}

TEST_F(BM_NavigationAgentTest, SpeedProfilesAndStop) {
  agent.SetMaxSpeed(1.4f, 3.5f);
  EXPECT_FLOAT_EQ(agent.maxSpeedValue(), 1.4f);
  agent.EnableRunSpeed(true);
  EXPECT_FLOAT_EQ(agent.maxSpeedValue(), 3.5f);
  EXPECT_FLOAT_EQ(agent.PickNextWaypointDist(), 0.9f);
  EXPECT_FLOAT_EQ(agent.SlowdownDistance(), 0.85f);
  agent.EnableRunSpeed(false);
  EXPECT_FLOAT_EQ(agent.maxSpeedValue(), 1.4f);
  EXPECT_FLOAT_EQ(agent.PickNextWaypointDist(), 0.2f);
  EXPECT_FLOAT_EQ(agent.SlowdownDistance(), 0.15f);

  agent.MoveTo({5.5f, 0.0f, 5.5f});
  Frames(3);
  EXPECT_EQ(agent.PathfindingState(), ePathfindingState::Complete);
  agent.Stop();
  EXPECT_EQ(agent.PathfindingState(), ePathfindingState::None);
  EXPECT_TRUE(std::isinf(agent.destination().x));
}

TEST_F(BM_NavigationAgentTest, TeleportAlwaysClearsAndTeleportToOnADisabledAgentOnlyPlaces) {
  agent.MoveTo({5.5f, 0.0f, 5.5f});
  Frames(3);
  ASSERT_TRUE(agent.hasPath());
  agent.Teleport({3.5f, 0.1f, 3.5f}, false);  // the flag does not keep the path
  EXPECT_FALSE(agent.hasPath());
  EXPECT_TRUE(std::isinf(agent.destination().x));

  agent.MoveTo({5.5f, 0.0f, 5.5f});
  Frames(20);  // the next repath time
  ASSERT_TRUE(agent.hasPath());
  agent.DisableAgent();
  EXPECT_FALSE(agent.hasPath());
  agent.MoveTo({6.5f, 0.0f, 6.5f});
  agent.TeleportTo({8.5f, 0.1f, 8.5f}, {1.0f, 5.0f, 0.0f});
  EXPECT_EQ(object.GetTransform().Position(), glm::vec3(8.5f, 0.1f, 8.5f));
  EXPECT_NEAR((object.GetTransform().Rotation() * glm::vec3(0, 0, 1)).x, 1.0f, 1e-5f);
  EXPECT_EQ(agent.destination(), glm::vec3(6.5f, 0.1f, 6.5f));  // path state untouched
}

TEST_F(BM_NavigationAgentTest, AFailedPathIsDroppedAndThePreviousOneFollowed) {
  agent.MoveTo({5.5f, 0.0f, 2.5f});
  Frames(2);
  const Engine::Path* first = agent.CurrentPath();
  ASSERT_NE(first, nullptr);
  // The next search fails: the far side is cut off.
  GridGraph& g = *runtime.Pathfinding().MainGrid();
  for (int z : {15, 16}) {
    g.SetWalkable(g.NodeIndex(10, z), false);
    g.RecalculateConnections(g.NodeIndex(10, z));
  }
  agent.MoveTo({17.5f, 0.0f, 2.5f});
  Frames(30);  // past the repath time
  EXPECT_EQ(agent.CurrentPath(), first);
  EXPECT_EQ(agent.PathfindingState(), ePathfindingState::Complete);
}

TEST_F(BM_NavigationAgentTest, SteeringAllocatesNothingPerFrame) {
  agent.repathRate = 1000.0f;
  agent.constrainInsideGraph = true;
  agent.MoveTo({17.5f, 0.0f, 2.5f});
  Frames(3);
  ASSERT_TRUE(agent.hasPath());
  CoreGameTest::ScopedAllocationCounter allocs;
  for (int i = 0; i < 60; ++i)
    agent.UpdateAgent();
  EXPECT_EQ(allocs.Count(), 0u);
}

TEST_F(BM_NavigationAgentTest, ARequestMadeWhileDisabledIsAskedAgainOnEnable) {
  agent.DisableAgent();
  agent.MoveTo({5.5f, 0.0f, 5.5f});
  Frames(3);  // asked with nobody listening
  EXPECT_EQ(agent.CurrentPath(), nullptr);
  agent.EnableAgent();
  Frames(20);  // the next repath time
  EXPECT_EQ(agent.PathfindingState(), ePathfindingState::Complete);
}

// An agent at rest skips its movement step while nothing it reads changes,
// and a walking one reuses its last look rotation, turn and grid cell while
// their answers hold. Its twin runs the whole step every frame (MovementUpdate and
// FinalizeMovement by hand), forgetting that work first; through a walk, a
// rest and every kind of nudge at rest (a push, a stop, a turn, a move of
// the graph, a new walk) both hold the same values to the bit.
TEST_F(BM_NavigationAgentTest, AnAgentAtRestSkipsNothingItsTwinWouldChange) {
  Engine::SceneObject& twinObject = runtime.Scenes().ActiveScene().CreateObject("twin");
  twinObject.GetTransform().SetPosition({2.5f, 0.1f, 2.5f});
  Engine::Seeker& twinSeeker = twinObject.AddComponent<Engine::Seeker>();
  BM_NavigationAgent& twin = twinObject.AddComponent<BM_NavigationAgent>();
  twin.seeker = &twinSeeker;
  twin.ConstructAgent();
  BM_NavigationAgent* both[] = {&agent, &twin};
  for (BM_NavigationAgent* a : both) {
    a->repathRate = 1e9f;  // one path each, asked by hand
    a->constrainInsideGraph = true;
  }
  const auto walkTo = [&](const glm::vec3& to) {
    for (BM_NavigationAgent* a : both) {
      a->MoveTo(to);
      a->SearchPath();
    }
    runtime.Step(dt);
  };
  const auto bits = [](const auto& v) {
    return std::string(reinterpret_cast<const char*>(&v), sizeof v);
  };
  int frame = 0;
  const auto run = [&](int frames, const char* what) {
    for (int i = 0; i < frames; ++i, ++frame) {
      agent.UpdateAgent();
      glm::vec3 p;
      glm::quat r;
      twin.ForgetReusedWork();
      twin.MovementUpdate(Engine::Time::DeltaTime(), p, r);
      twin.FinalizeMovement(p, r);
      const Engine::Transform& a = agent.GetTransform();
      const Engine::Transform& b = twin.GetTransform();
      ASSERT_EQ(bits(a.Position()), bits(b.Position())) << what << ", frame " << frame;
      ASSERT_EQ(bits(a.Rotation()), bits(b.Rotation())) << what << ", frame " << frame;
      ASSERT_EQ(bits(agent.velocity()), bits(twin.velocity())) << what << ", frame " << frame;
      ASSERT_EQ(bits(agent.Velocity()), bits(twin.Velocity())) << what << ", frame " << frame;
      ASSERT_EQ(bits(agent.Velocity2D()), bits(twin.Velocity2D())) << what << ", frame " << frame;
      ASSERT_EQ(agent.reachedEndOfPath(), twin.reachedEndOfPath()) << what << ", frame " << frame;
      ASSERT_EQ(bits(agent.remainingDistance()), bits(twin.remainingDistance()))
          << what << ", frame " << frame;
      runtime.Step(dt);
    }
  };
  walkTo({17.5f, 0.0f, 2.5f});
  run(60 * 30, "walking and resting");
  ASSERT_TRUE(agent.reachedEndOfPath());
  for (BM_NavigationAgent* a : both)
    a->Move({0.3f, 0.0f, 0.0f});
  run(60, "pushed");
  for (BM_NavigationAgent* a : both)
    a->isStopped = true;
  run(30, "stopped");
  for (BM_NavigationAgent* a : both) {
    a->isStopped = false;
    a->LookAt({1.0f, 0.0f, 0.0f});
  }
  run(30, "turned");
  for (BM_NavigationAgent* a : both)
    a->whenCloseToDestination = eCloseToDestinationMode::ContinueToExactDestination;
  run(60, "continuing to the exact end");
  // A wall put up where they stand: the clamp moves them off it.
  Engine::GridGraph& graph = runtime.Pathfinding().Graph(0);
  const glm::vec3 at = agent.GetTransform().Position();
  graph.SetWalkable(graph.NodeAt(at), false);
  graph.RecalculateAllConnections();
  run(30, "walled in");
  walkTo({2.5f, 0.0f, 17.5f});
  run(90, "walking back");
  // Turned away mid-walk: the velocity's look rotation holds, the turn is new.
  for (BM_NavigationAgent* a : both)
    a->LookAt({-1.0f, 0.0f, 0.0f});
  run(60 * 30, "turned while walking back");
  ASSERT_TRUE(agent.reachedEndOfPath());
}

}  // namespace

// Renormalising a standing agent's rotation can flip it between two
// neighbouring values every frame; an arrived agent writes no such flips,
// so its rotation holds to the bit (and the agent can rest). Forty walks in
// as many directions across an open floor, as a crowd of customers.
TEST(BM_NavigationAgentCrowdTest, ArrivedAgentsHoldTheirRotationToTheBit) {
  Engine::ManualClock clock;
  const float dt = 1.0f / 30.0f;
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, {}, dt}};
  runtime.Pathfinding().AddGraph(GridGraph(120, 100, 0.25f, {15.0f, 0.0f, 12.5f}));
  std::vector<BM_NavigationAgent*> agents;
  for (int i = 0; i < 40; ++i) {
    auto& o = runtime.Scenes().ActiveScene().CreateObject("customer");
    auto& seeker = o.AddComponent<Engine::Seeker>();
    auto& agent = o.AddComponent<BM_NavigationAgent>();
    agent.seeker = &seeker;
    agent.repathRate = 1e9f;
    agent.constrainInsideGraph = true;
    agent.ConstructAgent();
    const auto row = static_cast<float>(i / 10), column = static_cast<float>(i % 10);
    agent.TeleportTo({0.5f + column * 0.6f, 0.1f, 0.5f + row * 0.6f}, {0.0f, 0.0f, 1.0f});
    agent.MoveTo({29.0f - column * 0.6f, 0.0f, 24.0f - row * 0.6f});
    agent.SearchPath();
    agents.push_back(&agent);
  }
  const auto frames = [&](int n) {
    for (int f = 0; f < n; ++f) {
      runtime.Step(dt);
      for (BM_NavigationAgent* a : agents)
        a->UpdateAgent();
    }
  };
  frames(3000);
  std::vector<glm::quat> held;
  for (BM_NavigationAgent* a : agents) {
    ASSERT_TRUE(a->reachedEndOfPath());
    held.push_back(a->GetTransform().LocalRotation());
  }
  for (int f = 0; f < 3; ++f) {
    frames(1);
    for (size_t i = 0; i < agents.size(); ++i) {
      const glm::quat now = agents[i]->GetTransform().LocalRotation();
      EXPECT_EQ(std::memcmp(&now, &held[i], sizeof now), 0) << "agent " << i << ", frame " << f;
    }
  }
}
