#include <cstring>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/navigation/PathfindingService.h"
#include "engine/navigation/Seeker.h"
#include "engine/runtime/Runtime.h"

namespace {

using Engine::GridGraph;
using Engine::Path;
using Engine::PathCompleteState;
using Engine::PathfindingService;
using Engine::PathState;
using Engine::Seeker;
using ::testing::ElementsAre;

// A 10 x 10 floor of unit cells; column x = 5 is a wall except a gap at z = 9.
GridGraph Walled() {
  std::string rows;
  for (int z = 0; z < 10; ++z)
    rows += std::string(z ? "," : "") + (z == 9 ? "\"..........\"" : "\".....#....\"");
  return GridGraph::FromJson(R"({"width": 10, "depth": 10, "nodeSize": 1, "center": [5, 0, 5],
      "rows": [)" + rows + "]}");
}

glm::vec3 Cell(int x, int z) {
  return {static_cast<float>(x) + 0.5f, 0.0f, static_cast<float>(z) + 0.5f};
}

class PathfindingServiceTest : public ::testing::Test {
 protected:
  Engine::ManualClock clock;
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, {}, 0.1f}};
  PathfindingService& service = runtime.Pathfinding();
  GridGraph& grid = service.AddGraph(Walled());
  Engine::SceneObject& agent = runtime.Scenes().ActiveScene().CreateObject("agent");
  Seeker& seeker = agent.AddComponent<Seeker>();
  std::vector<std::string> journal;

  void Listen(const std::string& tag) {
    seeker.AddPathCallback([this, tag](Path& p) {
      journal.push_back(tag + (p.CompleteState() == PathCompleteState::Complete ? ":ok" : ":err"));
    });
  }
};

// Agents holding a stamp ask the one graph directly: with one graph the
// service answers as the graph does, to the bit, under every constraint
// (inside a cell, on its edge, on the wall, off the floor, tags, mask).
TEST_F(PathfindingServiceTest, WithOneGraphTheNearestNodeIsTheGraphs) {
  ASSERT_TRUE(service.NearestVersion());
  grid.SetTag(grid.NodeIndex(2, 2), 3);
  const glm::vec3 points[] = {{2.3f, 0.4f, 2.7f},   {2.0f, 0.0f, 2.5f},  {5.5f, 0.0f, 3.5f},
                              {5.01f, 0.0f, 9.99f}, {-3.0f, 1.0f, 4.0f}, {12.0f, 0.0f, 11.0f}};
  for (const uint32_t tags : {~0u, ~(1u << 3)})
    for (const uint32_t mask : {~0u, 0u})
      for (const bool xz : {false, true})
        for (const glm::vec3& p : points) {
          Engine::NNConstraint c;
          c.graphMask = mask;
          c.constrainTags = true;
          c.tags = tags;
          c.distanceXZ = xz;
          const Engine::NNInfo a = service.GetNearest(p, c), b = grid.GetNearest(p, c);
          EXPECT_EQ(a.node, b.node);
          EXPECT_EQ(0, std::memcmp(&a.position, &b.position, sizeof a.position));
        }
}

TEST_F(PathfindingServiceTest, CompletesInTheStepNeverInsideTheRequest) {
  EXPECT_EQ(PathfindingService::Current(), &service);
  Listen("a");
  Path* p = seeker.StartPath(Cell(1, 1), Cell(8, 1));
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(p->State(), PathState::Queued);
  runtime.Step(0.1f);
  EXPECT_THAT(journal, ElementsAre("a:ok"));
  EXPECT_EQ(p->State(), PathState::Returned);
  // Around the wall through the gap at z = 9, exact start and end.
  EXPECT_EQ(p->VectorPath().front(), Cell(1, 1));
  EXPECT_EQ(p->VectorPath().back(), Cell(8, 1));
  bool throughGap = false;
  for (int n : p->Nodes()) {
    EXPECT_TRUE(grid.Walkable(n));
    throughGap |= grid.NodeX(n) == 5 && grid.NodeZ(n) == 9;
  }
  EXPECT_TRUE(throughGap);
}

TEST_F(PathfindingServiceTest, SearchesRepeatAndTiesFollowOneRule) {
  // Open floor, diagonal-free straight line: many equal-cost paths exist.
  GridGraph open = GridGraph::FromJson(
      R"({"width": 6, "depth": 6, "nodeSize": 1, "rows": ["......","......","......","......","......","......"]})");
  PathfindingService a, b;
  a.AddGraph(open);
  b.AddGraph(open);
  Path& pa = a.NewPath({-2.5f, 0, -2.5f}, {2.5f, 0, 0.5f});
  Path& pb = b.NewPath({-2.5f, 0, -2.5f}, {2.5f, 0, 0.5f});
  a.SearchNow(pa);
  b.SearchNow(pb);
  ASSERT_EQ(pa.CompleteState(), PathCompleteState::Complete);
  EXPECT_EQ(pa.Nodes(), pb.Nodes());
  // Three diagonals and two straight steps: 3 x 1414 + 2 x 1000, the optimum.
  EXPECT_EQ(pa.Nodes().size(), 6u);
}

TEST_F(PathfindingServiceTest, UnreachableEndFailsWithinTheNodeCount) {
  // Close the gap: the right half is cut off.
  grid.SetWalkable(grid.NodeIndex(5, 9), false);
  grid.RecalculateConnections(grid.NodeIndex(5, 9));
  // The end's nearest walkable node is on the far side.
  Listen("a");
  Path* p = seeker.StartPath(Cell(1, 1), Cell(8, 8));
  runtime.Step(0.1f);
  EXPECT_THAT(journal, ElementsAre("a:err"));
  EXPECT_TRUE(p->Error());
  EXPECT_TRUE(p->VectorPath().empty());
  EXPECT_LE(service.TotalExpansions(), static_cast<uint64_t>(grid.NodeCount()));
}

TEST_F(PathfindingServiceTest, CancelledReplacedOrOrphanedRequestsCallNothing) {
  Listen("a");
  seeker.StartPath(Cell(1, 1), Cell(2, 2));
  seeker.CancelCurrentPathRequest();
  runtime.Step(0.1f);
  EXPECT_TRUE(journal.empty());

  // A replaced request is dropped; only the newer one reports.
  Path* first = seeker.StartPath(Cell(1, 1), Cell(2, 2));
  Path* second = seeker.StartPath(Cell(1, 1), Cell(3, 3));
  EXPECT_NE(first, second);
  runtime.Step(0.1f);
  EXPECT_THAT(journal, ElementsAre("a:ok"));
  EXPECT_EQ(seeker.GetCurrentPath(), second);

  // A disabled seeker, then a destroyed one, hear nothing.
  journal.clear();
  seeker.StartPath(Cell(1, 1), Cell(2, 2));
  seeker.SetEnabled(false);
  runtime.Step(0.1f);
  EXPECT_TRUE(journal.empty());
  seeker.SetEnabled(true);
  seeker.StartPath(Cell(1, 1), Cell(2, 2));
  runtime.Scenes().DestroyImmediate(agent);
  runtime.Step(0.1f);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(service.LivePaths(), 0u);
}

TEST_F(PathfindingServiceTest, CallbacksAreAddedAndRemovedAndMayRemoveThemselves) {
  uint64_t selfId = 0;
  selfId = seeker.AddPathCallback([&](Path&) {
    journal.push_back("self");
    seeker.RemovePathCallback(selfId);
  });
  const uint64_t other = seeker.AddPathCallback([&](Path&) { journal.push_back("other"); });
  Listen("last");
  seeker.StartPath(Cell(1, 1), Cell(2, 2));
  runtime.Step(0.1f);
  seeker.RemovePathCallback(other);
  seeker.StartPath(Cell(1, 1), Cell(2, 2));
  runtime.Step(0.1f);
  EXPECT_THAT(journal, ElementsAre("self", "other", "last:ok", "last:ok"));
  EXPECT_EQ(seeker.PathCallbackCount(), 1u);
}

TEST_F(PathfindingServiceTest, BudgetSpreadsSearchesOverStepsServedInOrder) {
  service.SetExpansionBudget(10);
  Engine::SceneObject& other = runtime.Scenes().ActiveScene().CreateObject("other");
  Seeker& second = other.AddComponent<Seeker>();
  Listen("far");
  second.AddPathCallback([&](Path&) { journal.push_back("near"); });
  seeker.StartPath(Cell(1, 1), Cell(8, 1));  // dozens of expansions
  second.StartPath(Cell(1, 1), Cell(1, 2));  // two
  int steps = 0;
  while (journal.size() < 2 && steps < 100) {
    runtime.Step(0.1f);
    ++steps;
  }
  EXPECT_GT(steps, 2);
  EXPECT_THAT(journal, ElementsAre("far:ok", "near"));
}

TEST_F(PathfindingServiceTest, WorkItemsRunInTheStepAndNeverDuringASearch) {
  service.SetExpansionBudget(5);
  Listen("far");
  Path* far = seeker.StartPath(Cell(1, 1), Cell(8, 1));
  runtime.Step(0.1f);  // the search is half done
  bool ran = false;
  bool searchDoneWhenRun = false;
  service.AddWorkItem([&] {
    ran = true;
    searchDoneWhenRun = far->IsDone();
    journal.push_back("work");
  });
  EXPECT_FALSE(ran);
  for (int i = 0; i < 100 && journal.size() < 2; ++i)
    runtime.Step(0.1f);
  // The item waited for the search to end, then ran in the same step,
  // before that step's completions.
  EXPECT_TRUE(searchDoneWhenRun);
  EXPECT_THAT(journal, ElementsAre("work", "far:ok"));

  // Without a search in flight the item runs at the next step's start.
  journal.clear();
  service.AddWorkItem([&] { journal.push_back("work2"); });
  seeker.StartPath(Cell(1, 1), Cell(1, 2));
  runtime.Step(0.1f);
  EXPECT_THAT(journal, ElementsAre("work2", "far:ok"));
}

TEST_F(PathfindingServiceTest, ReleasedPathsArePooled) {
  Path* p = seeker.StartPath(Cell(1, 1), Cell(2, 2));
  runtime.Step(0.1f);
  EXPECT_EQ(p->ClaimCount(), 1);  // the seeker's, while current
  const void* agentClaim = &agent;
  p->Claim(agentClaim);
  p->Claim(agentClaim);  // once per owner
  EXPECT_EQ(p->ClaimCount(), 2);
  Path* q = seeker.StartPath(Cell(1, 1), Cell(3, 3));
  EXPECT_NE(q, p);
  runtime.Step(0.1f);
  EXPECT_EQ(service.PooledPaths(), 0u);  // still claimed by the agent
  p->Release(agentClaim);
  EXPECT_EQ(service.PooledPaths(), 1u);
  EXPECT_EQ(service.LivePaths(), 1u);  // q, the seeker's
  // A new request releases q and takes a pooled path: nothing new is made.
  Path* r = seeker.StartPath(Cell(1, 1), Cell(2, 2));
  EXPECT_TRUE(r == p || r == q);
  EXPECT_EQ(service.LivePaths() + service.PooledPaths(), 2u);
}

}  // namespace
