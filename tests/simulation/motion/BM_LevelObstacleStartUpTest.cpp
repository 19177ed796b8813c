/*
 * Checks when obstacles start and how they mark a navigation grid as their object moves. The
 * fixture adds a 10 x 10 grid and initialises a pathfinding manager; each test then makes its
 * lobby, builds obstacles and initialises them. An obstacle starts at the lobby's post-loading
 * milestone and from then on follows the moved event of its placed object. Starting and events act
 * at once, but the tests run a frame before reading the grid, since changes reach it in a batch.
 */
#include <gtest/gtest.h>

#include "core/app/AppState_Lobby.h"
#include "core/components/BaseUtils.h"
#include "engine/navigation/GridGraph.h"
#include "engine/navigation/PathfindingService.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "simulation/ai/BM_InteractionObject.h"
#include "simulation/motion/BM_LevelObstacle.h"
#include "simulation/motion/IV_PlacedObject.h"
#include "simulation/motion/V_LevelPathfindingManager.h"
#include "tests/core/support/CoreTestRuntime.h"

namespace {

using CoreGame::BaseUtils;

// The lobby with its post-loading milestone under the test's control.
class PostLoadingLobby : public Engine::WeakReferenceable, public CoreGame::AppState_Lobby {
 public:
  explicit PostLoadingLobby(bool fired) : postFired(fired) {
    // Makes this the lobby that obstacles find. The life token belongs to the WeakReferenceable
    // base, which is listed first and so is already built.
    RegisterInstance(*this, GetLifeToken());
  }
  ~PostLoadingLobby() override { UnregisterInstance(*this); }
  bool IsMainPartLoadingComplete() const override { return true; }
  bool isMainPartPostCompleteFired() const override { return postFired; }
  void FirePostLoading() {
    // Set before the event, so that a listener asking during the call already sees the milestone
    // as passed. Clearing afterwards drops the listeners, so they hear it once.
    postFired = true;
    StateMainPartPostLoadingEvent().Invoke(this);
    StateMainPartPostLoadingEvent().Clear();
  }
  bool postFired;
};

// A placed object as the simulation sees one: a component that announces
// its moves.
class FakePlacedObject final : public Engine::Component, public IV_PlacedObject {
 public:
  CoreGame::IWeakEvent<>& PlacedObjectMovedEvent() override { return moved; }
  void MoveTo(const glm::vec3& p) {
    // The position changes before the event, because listeners read the new place from the
    // transform.
    GetTransform().SetPosition(p);
    moved.Invoke();
  }
  CoreGame::WeakEventArgs0 moved;
};

class BM_LevelObstacleStartUpTest : public ::testing::Test {
 protected:
  BM_LevelObstacleStartUpTest() {
    // Centred on (5, 5) with unit cells, the grid covers 0 to 10 on both axes, so the centre of
    // cell (2, 2) lies at (2.5, 2.5).
    Engine::GridGraph g(10, 10, 1.0f, glm::vec3(5.0f, 0.0f, 5.0f));
    g.RecalculateAllConnections();
    // Baking stores the values that cells go back to when an obstacle leaves them.
    g.Bake();
    // Points at the service's own graph; the local one has been moved from.
    grid = &rt.Runtime().Pathfinding().AddGraph(std::move(g));
    auto& manager = Scene().CreateObject("manager").AddComponent<V_LevelPathfindingManager>();
    BaseUtils::TryInitialize(manager);
  }
  Engine::Scene& Scene() { return rt.Scenes().ActiveScene(); }

  // A 0.6 x 0.6 rug centred on its object, which stands at (x, z).
  BM_DynamicObstacle& Rug(Engine::SceneObject& object, float x, float z) {
    object.GetTransform().SetPosition({x, 0.0f, z});
    auto& rug = object.AddComponent<BM_DynamicObstacle>();
    // Corners are relative to the object. A rug at 2.5 spans 2.2 to 2.8, which stays inside cell
    // 2, so it marks a single node.
    rug.points = {{-0.3f, 0, -0.3f}, {0.3f, 0, -0.3f}, {0.3f, 0, 0.3f}, {-0.3f, 0, 0.3f}};
    rug.penaltyValue = ePriority::Low;
    return rug;
  }
  uint32_t Penalty(int x, int z) const { return grid->Penalty(grid->NodeIndex(x, z)); }

  CoreGameTest::CoreTestRuntime rt;
  Engine::GridGraph* grid = nullptr;
};

TEST_F(BM_LevelObstacleStartUpTest, ObstaclesStartOnThePostLoadingEventOrAtOnceWhenItFired) {
  PostLoadingLobby lobby(false);
  Engine::SceneObject& early = Scene().CreateObject("early");
  BM_DynamicObstacle& waiting = Rug(early, 2.5f, 2.5f);
  BaseUtils::TryInitialize(waiting);
  rt.Frame();
  // The main part counts as loaded here, yet the obstacle still waits: it is the later milestone
  // that starts it.
  EXPECT_FALSE(waiting.IsEnabled());
  EXPECT_EQ(Penalty(2, 2), 0u);

  lobby.FirePostLoading();
  // Starting happens inside the event call, and the bounds are known at once; the penalty is
  // checked after the next frame.
  EXPECT_TRUE(waiting.IsEnabled());
  EXPECT_EQ(waiting.Bounds().Value().center, glm::vec3(2.5f, 0.0f, 2.5f));

  Engine::SceneObject& late = Scene().CreateObject("late");
  BM_DynamicObstacle& atOnce = Rug(late, 6.5f, 6.5f);
  BaseUtils::TryInitialize(atOnce);
  EXPECT_TRUE(atOnce.IsEnabled());
  rt.Frame();
  EXPECT_EQ(Penalty(2, 2), 500000u);
  EXPECT_EQ(Penalty(6, 6), 500000u);
}

TEST_F(BM_LevelObstacleStartUpTest, AMovedObjectMovesItsObstacleAndTellsItsInteractionObject) {
  PostLoadingLobby lobby(true);
  Engine::SceneObject& table = Scene().CreateObject("table");
  auto& placed = table.AddComponent<FakePlacedObject>();
  Engine::SceneObject& footprint = table.CreateChild("footprint");
  // The table still stands at the origin, so the child gets no offset and the rug stays centred
  // under the table wherever it moves.
  BM_DynamicObstacle& rug = Rug(footprint, 0.0f, 0.0f);
  rug.envObj = &placed;
  auto& object = table.AddComponent<BM_InteractionObject>();
  object.envObject = &placed;
  int moves = 0;
  // Declared after the counter, so the callback is released before the variable it captures.
  CoreGame::WeakCallbacksStorage listener;
  object.OnPositionChanged().AddListener(listener, [&moves] { ++moves; });
  placed.MoveTo({3.5f, 0.0f, 3.5f});  // before start-up: nobody follows yet
  // Initialising the table also starts the rug on its child. The rug takes the position it finds,
  // (3.5, 3.5), although it missed that move's event.
  BaseUtils::TryInitialize(table);
  rt.Frame();
  EXPECT_EQ(Penalty(3, 3), 500000u);
  EXPECT_EQ(moves, 0);

  placed.MoveTo({7.5f, 0.0f, 4.5f});
  // The interaction object passes the move on at once, before any frame has run.
  EXPECT_EQ(moves, 1);
  rt.Frame();
  EXPECT_EQ(Penalty(3, 3), 0u);  // the nodes it left, in the same batch
  EXPECT_EQ(Penalty(7, 4), 500000u);

  // A plain component in the view's field is no placed object: ignored.
  Engine::SceneObject& other = Scene().CreateObject("other");
  BM_DynamicObstacle& loose = Rug(other, 1.5f, 8.5f);
  loose.envObj = &object;
  BaseUtils::TryInitialize(loose);
  rt.Frame();
  EXPECT_EQ(Penalty(1, 8), 500000u);
}

// Furniture blocks its cells, and a table the player moves takes its block
// along: the cells it left are floor again (the level's baked values), in
// the same batch that blocks the new ones.
TEST_F(BM_LevelObstacleStartUpTest, AMovedTableTakesItsBlockedCellsAlong) {
  PostLoadingLobby lobby(true);
  Engine::SceneObject& table = Scene().CreateObject("table");
  auto& placed = table.AddComponent<FakePlacedObject>();
  // From 2.0 the block reaches 1.4 to 2.6 and covers the cell centres 1.5 and 2.5 on each axis, so
  // four cells close. The centres 0.5 and 3.5 lie outside.
  placed.MoveTo({2.0f, 0.0f, 2.0f});
  auto& block = table.AddComponent<BM_LevelObstacle>();
  block.points = {{-0.6f, 0, -0.6f}, {0.6f, 0, -0.6f}, {0.6f, 0, 0.6f}, {-0.6f, 0, 0.6f}};
  block.envObj = &placed;
  BaseUtils::TryInitialize(table);
  rt.Frame();
  const auto walkable = [&](int x, int z) { return grid->Walkable(grid->NodeIndex(x, z)); };
  for (int x = 1; x <= 2; ++x)
    for (int z = 1; z <= 2; ++z)
      EXPECT_FALSE(walkable(x, z)) << x << ", " << z;
  EXPECT_TRUE(walkable(0, 0));
  EXPECT_TRUE(walkable(3, 3));

  placed.MoveTo({6.0f, 0.0f, 7.0f});
  // One frame must do both: free the old cells and block those with centres 5.5 and 6.5 on x, 6.5
  // and 7.5 on z.
  rt.Frame();
  for (int x = 1; x <= 2; ++x)
    for (int z = 1; z <= 2; ++z)
      EXPECT_TRUE(walkable(x, z)) << x << ", " << z;
  for (int x = 5; x <= 6; ++x)
    for (int z = 6; z <= 7; ++z)
      EXPECT_FALSE(walkable(x, z)) << x << ", " << z;
}

}  // namespace
