/*
 * Checks how obstacles block or penalise nodes of the main grid and how the manager loads a baked
 * grid. An obstacle that is enabled, disabled or moved leaves work for the manager, which queues a
 * batch that the path-finding step writes, so the tests step frames before they read nodes. The
 * first fixture adds a grid with values of its own and then creates the manager. The second writes
 * map and scene files to a temporary folder and lets the scene reader create the manager.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/components/BaseUtils.h"
#include "core/logging/CapturingAppender.h"
#include "engine/navigation/PathfindingService.h"
#include "engine/navigation/Seeker.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "simulation/SimulationComponents.h"
#include "simulation/motion/BM_LevelObstacle.h"
#include "simulation/motion/V_LevelPathfindingManager.h"
#include "tests/engine/TestSupport.h"
#include "tests/support/CountingAllocator.h"

namespace {

using Engine::GridGraph;

class V_LevelPathfindingManagerTest : public ::testing::Test {
 protected:
  V_LevelPathfindingManagerTest() {
    // 10 x 10 nodes of size 1 around (5, 5): node (x, z) covers x to x + 1 and z to z + 1, so an
    // obstacle from 5.2 to 5.8 lies wholly in node (5, 5).
    GridGraph g(10, 10, 1.0f, glm::vec3(5.0f, 0.0f, 5.0f));
    g.SetWalkable(g.NodeIndex(2, 2), false);  // the level's own block
    g.SetPenalty(g.NodeIndex(3, 3), 700);     // and penalty
    g.RecalculateAllConnections();
    g.Bake();
    // The service holds the graph from here on, and the pointer refers to its copy; g has been
    // moved from.
    grid = &runtime.Pathfinding().AddGraph(std::move(g));
    // Created once the grid is complete, block and penalty included, as these are the values nodes
    // must get back when an obstacle goes.
    scene.CreateObject("manager").AddComponent<V_LevelPathfindingManager>();
  }

  // Makes a rectangle from two opposite corners, where the y of each vec2 stands for z. The
  // obstacle is returned without an Enable call, so a test can set its penalty first.
  template <class T>
  T& Obstacle(glm::vec2 from, glm::vec2 to) {
    Engine::SceneObject& o = scene.CreateObject("obstacle");
    T& ob = o.AddComponent<T>();
    // Counts up before use, so ids start at 1 and no two obstacles of a test share one.
    ob.SetGameCycleUniqueId(++nextId);
    ob.points = {{from.x, 0, from.y}, {to.x, 0, from.y}, {to.x, 0, to.y}, {from.x, 0, to.y}};
    ob.RecalculateBounds();
    return ob;
  }
  // A frame: the deferred bounds events flush, the late update queues the
  // batch and the path-finding step writes it.
  void Frame() { runtime.Step(0.1f); }
  int Node(int x, int z) const { return grid->NodeIndex(x, z); }

  EngineTest::CapturedErrors errors;
  Engine::ManualClock clock;
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, {}, 0.1f}};
  Engine::Scene& scene = runtime.Scenes().ActiveScene();
  GridGraph* grid = nullptr;
  uint32_t nextId = 0;
};

TEST_F(V_LevelPathfindingManagerTest, PenaltiesTakeTheLargestAndFollowRemovals) {
  auto& low = Obstacle<BM_DynamicObstacle>({5.2f, 5.2f}, {5.8f, 5.8f});
  auto& high = Obstacle<BM_DynamicObstacle>({5.2f, 5.2f}, {5.8f, 5.8f});
  low.penaltyValue = ePriority::Low;
  high.penaltyValue = ePriority::High;
  low.Enable(true);
  high.Enable(true);
  Frame();
  // Both obstacles cover the same node: the larger penalty counts and not the sum, which would be
  // 2000000. Once it goes, the smaller one takes over.
  EXPECT_EQ(grid->Penalty(Node(5, 5)), 1500000u);
  EXPECT_TRUE(grid->Walkable(Node(5, 5)));
  high.Enable(false);
  Frame();
  EXPECT_EQ(grid->Penalty(Node(5, 5)), 500000u);
  low.Enable(false);
  Frame();
  EXPECT_EQ(grid->Penalty(Node(5, 5)), 0u);
  EXPECT_TRUE(runtime.Scenes().ActiveScene().RootCount() > 0);
}

TEST_F(V_LevelPathfindingManagerTest, UncoveredNodesGetTheLevelsOwnValuesBack) {
  // A wall over the level's blocked and penalised cells and open floor.
  auto& wall = Obstacle<BM_LevelObstacle>({1.5f, 1.5f}, {4.5f, 3.5f});
  // Lies on node (3, 3), which then has three claims: the wall's block, the rug's default penalty
  // of 1000000 and the level's 700.
  auto& rug = Obstacle<BM_DynamicObstacle>({3.2f, 3.2f}, {3.8f, 3.8f});
  wall.Enable(true);
  rug.Enable(true);
  Frame();
  for (int x : {2, 3, 4})
    EXPECT_FALSE(grid->Walkable(Node(x, 2)));
  EXPECT_FALSE(grid->Walkable(Node(3, 3)));  // blocking wins, penalty 0
  EXPECT_EQ(grid->Penalty(Node(3, 3)), 0u);
  wall.Enable(false);
  Frame();
  // Open floor opens; the level's block stays; the rug's penalty beats the level's.
  EXPECT_TRUE(grid->Walkable(Node(3, 2)));
  EXPECT_FALSE(grid->Walkable(Node(2, 2)));
  EXPECT_EQ(grid->Penalty(Node(3, 3)), 1000000u);
  rug.Enable(false);
  Frame();
  EXPECT_EQ(grid->Penalty(Node(3, 3)), 700u);  // not a blanket 0
  // A node record lasts only while some obstacle covers the node.
  EXPECT_TRUE(V_LevelPathfindingManager::Instance().NodesData().empty());
  // The links follow the writes.
  EXPECT_EQ(grid->Connections(Node(2, 2)), 0);
  EXPECT_NE(grid->Connections(Node(3, 2)), 0);
}

TEST_F(V_LevelPathfindingManagerTest, OneBatchAtATimeAndMovesReRasterise) {
  auto& table = Obstacle<BM_LevelObstacle>({6.2f, 6.2f}, {6.8f, 6.8f});
  auto& manager = V_LevelPathfindingManager::Instance();
  // Hold the batch: a search in flight keeps work items waiting.
  runtime.Pathfinding().SetExpansionBudget(1);
  Engine::SceneObject& walker = scene.CreateObject("walker");
  auto& seeker = walker.AddComponent<Engine::Seeker>();
  seeker.StartPath({0.5f, 0, 0.5f}, {9.5f, 0, 9.5f});
  Frame();  // the search is in flight
  table.Enable(true);
  Frame();  // queued, waiting behind the search
  EXPECT_TRUE(manager.IsWaitingForPathfindingCallback());
  // The points stay as they are; shifting the transform by -3 in x moves the covered node from (6,
  // 6) to (3, 6).
  table.GetTransform().SetPosition({-3.0f, 0.0f, 0.0f});  // moves to (3, 6)
  table.RecalculateBounds();
  Frame();
  EXPECT_TRUE(manager.NeedUpdate());  // waits for the next batch
  runtime.Pathfinding().SetExpansionBudget(100000);
  Frame();  // the first batch lands (with the records as they are now)
  Frame();  // and the next
  EXPECT_FALSE(manager.IsWaitingForPathfindingCallback());
  EXPECT_FALSE(manager.NeedUpdate());
  // The first batch was queued while the table still stood here, so this node has to end up open
  // all the same.
  EXPECT_TRUE(grid->Walkable(Node(6, 6)));
  EXPECT_FALSE(grid->Walkable(Node(3, 6)));
}

// At a shutdown the manager goes before the obstacles leave: leaving then
// looks for no manager (no search of the scenes, no exception raised and
// caught), and a manager made later is joined and left as the first was.
TEST_F(V_LevelPathfindingManagerTest, AnObstacleThatOutlivesItsManagerLeavesQuietly) {
  auto& rug = Obstacle<BM_DynamicObstacle>({5.2f, 5.2f}, {5.8f, 5.8f});
  rug.Enable(true);
  Frame();
  EXPECT_EQ(grid->Penalty(Node(5, 5)), 1000000u);
  Engine::Destroy(&V_LevelPathfindingManager::Instance().GetSceneObject());
  // Destroy takes effect during the frame, not in the call. The assertion stops the test if the
  // manager is still alive, because the allocation count below would then prove nothing.
  Frame();
  ASSERT_FALSE(V_LevelPathfindingManager::IsAlive());
  {
    // Counts within this block only. Zero allocations stand for a quiet leave, since building a
    // message or raising an exception would normally allocate.
    CoreGameTest::ScopedAllocationCounter allocs;
    rug.Enable(false);
    EXPECT_EQ(allocs.Count(), 0u);
  }
  EXPECT_FALSE(rug.IsEnabled());

  auto& next = scene.CreateObject("next manager").AddComponent<V_LevelPathfindingManager>();
  rug.Enable(true);
  Frame();
  // The rug fits inside one node, so joining the new manager gives exactly one record.
  EXPECT_EQ(next.NodesData().size(), 1u);
  rug.Enable(false);
  Frame();
  EXPECT_TRUE(next.NodesData().empty());
  EXPECT_EQ(grid->Penalty(Node(5, 5)), 0u);
  EXPECT_TRUE(errors.entries.empty());
}

TEST_F(V_LevelPathfindingManagerTest, AvailablePositionAndPenaltyErrors) {
  auto& manager = V_LevelPathfindingManager::Instance();
  // The height of 3 shows which way was taken: a target only 0.05 away returns the start
  // untouched, while one 1.0 away returns it at height 0.1.
  const glm::vec3 start(5.5f, 3.0f, 5.5f);
  EXPECT_EQ(manager.GetAvailablePosition(start, start + glm::vec3(0.05f, 0, 0)), start);
  EXPECT_EQ(manager.GetAvailablePosition(start, start + glm::vec3(1.0f, 0, 0)),
            glm::vec3(5.5f, 0.1f, 5.5f));
  // Next to the level's block: stepped away until the 1 x 1 box is free.
  const glm::vec3 p = manager.GetAvailablePosition({2.5f, 0, 2.5f}, {2.5f, 0, 5.5f});
  EXPECT_GT(p.z, 3.0f);
  EXPECT_FLOAT_EQ(p.y, 0.1f);

  auto& odd = Obstacle<BM_DynamicObstacle>({0.2f, 0.2f}, {0.8f, 0.8f});
  // A priority without a penalty gives 0 and one logged error, not an exception. The obstacle is
  // never enabled, so the direct call is the only source of the message.
  odd.penaltyValue = ePriority::None;
  EXPECT_EQ(odd.GetPenaltyValue(), 0u);
  ASSERT_EQ(errors.entries.size(), 1u);
  EXPECT_EQ(errors.entries[0], "BM_DynamicObstacle: Can't find penalty value for '0'");
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// The level's baked map, named by the scene and read at creation.
class V_LevelPathfindingManagerBakedGridTest : public ::testing::Test {
 protected:
  // The test's name is part of the folder name, which keeps the tests of one run out of each
  // other's files.
  V_LevelPathfindingManagerBakedGridTest()
      : root(fs::temp_directory_path() /
             ("baked_grid_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
              "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    CoreGame::RegisterSimulationComponents();
    fs::create_directories(root / "Scenes");
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before anything reads it. The '#' in the first row is the blocked node (2, 0).
    std::ofstream(root / "Scenes" / "Good.json")
        << R"({"width": 3, "depth": 2, "nodeSize": 1, "center": [0, 0, 0],
               "rows": ["..#", "..."]})";
    // Readable JSON that lacks the other fields, so it fails later than a missing file and gets a
    // different message.
    std::ofstream(root / "Scenes" / "Broken.json") << R"({"width": 3})";
  }
  ~V_LevelPathfindingManagerBakedGridTest() override {
    std::error_code ec;
    // The overload with an error code does not report a failed removal by throwing, which matters
    // in a destructor.
    fs::remove_all(root, ec);
  }

  // Through the scene reader, which sets the field before the manager wakes.
  V_LevelPathfindingManager& Make(const std::string& map) {
    // A new name for each call, because one test loads several scenes in the same runtime.
    const std::string name = "Level" + std::to_string(++scenes);
    std::ofstream(root / "Scenes" / (name + ".json"))
        << R"({"roots": [{"name": "Level", "components": [
             {"type": "V_LevelPathfindingManager", "fields": {"bakedGrid": ")"
        << map << R"("}}]}]})";
    Engine::Scene* loaded = runtime.Scenes().LoadScene(name);
    EXPECT_NE(loaded, nullptr);
    auto found = runtime.Scenes().FindComponents<V_LevelPathfindingManager>();
    // Exactly one manager may exist here, so a caller has to destroy the previous one before
    // calling again.
    EXPECT_EQ(found.size(), 1u);
    CoreGame::BaseUtils::TryInitialize(*found.at(0));
    return *found.at(0);
  }
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const auto& e : capture.Events())
      if (e.level >= CoreGame::Level::ERROR)
        out.push_back(e.Msg());
    return out;
  }

  fs::path root;
  // Declared before the runtime, so it also captures what is logged while the runtime is built and
  // destroyed.
  CoreGame::ScopedLogCapture capture;
  Engine::ManualClock clock;
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, root, 0.1f}};
  int scenes = 0;
};

TEST_F(V_LevelPathfindingManagerBakedGridTest, TheMapBecomesTheMainGridWhileTheManagerLives) {
  // The map is named relative to the runtime's root and without its .json ending.
  V_LevelPathfindingManager& manager = Make("Scenes/Good");
  ASSERT_NE(runtime.Pathfinding().MainGrid(), nullptr);
  EXPECT_EQ(manager.MainGrid(), runtime.Pathfinding().MainGrid());
  EXPECT_EQ(manager.MainGrid()->NodeCount(), 6);
  EXPECT_FALSE(manager.MainGrid()->Walkable(manager.MainGrid()->NodeIndex(2, 0)));
  EXPECT_EQ(Errors(), std::vector<std::string>{});

  // Destroyed at once and not with the next frame, so the removal of the manager's grid can be
  // checked directly.
  Engine::DestroyImmediate(&manager.GetSceneObject());
  EXPECT_EQ(runtime.Pathfinding().GraphCount(), 0u);
}

TEST_F(V_LevelPathfindingManagerBakedGridTest, AMapThatCannotBeReadIsLoggedAndAddsNoGrid) {
  // Three failures: a file that does not exist, a path that begins with "..", and a file that can
  // be read but is incomplete.
  const struct {
    std::string map;
    std::string error;
  } cases[] = {
      {"Scenes/Missing", "The level's baked grid 'Scenes/Missing' cannot be read."},
      {"../Scenes/Good", "The level's baked grid '../Scenes/Good' cannot be read."},
      {"Scenes/Broken", "The level's baked grid 'Scenes/Broken' is broken: "},
  };
  for (const auto& c : cases) {
    capture.Clear();
    V_LevelPathfindingManager& manager = Make(c.map);
    EXPECT_EQ(runtime.Pathfinding().GraphCount(), 0u) << c.map;
    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 1u) << c.map;
    // rfind with position 0 tests for a prefix, which leaves open the detail that follows the
    // colon for the broken map.
    EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
    Engine::DestroyImmediate(&manager.GetSceneObject());
  }
}

TEST_F(V_LevelPathfindingManagerBakedGridTest, AGridAlreadyThereIsKeptAndNotRemoved) {
  // Added before the scene is loaded, so the manager adopts this grid and leaves its own map out.
  // It did not add the grid, so the count stays at 1 even after the manager is destroyed.
  GridGraph& own = runtime.Pathfinding().AddGraph(GridGraph(4, 4, 1.0f, glm::vec3(0.0f)));
  V_LevelPathfindingManager& manager = Make("Scenes/Good");
  EXPECT_EQ(runtime.Pathfinding().GraphCount(), 1u);
  EXPECT_EQ(manager.MainGrid(), &own);
  Engine::DestroyImmediate(&manager.GetSceneObject());
  EXPECT_EQ(runtime.Pathfinding().GraphCount(), 1u);
}

}  // namespace
