/*
 * Moves a V_EnvObject and checks who hears of it: the obstacle that writes its penalty into the
 * pathfinding grid, and the interaction object that raises OnPositionChanged. One test wires the
 * components by hand, the other through template fields. Both set up a baked grid and an
 * initialized V_LevelPathfindingManager before the table exists, then call ChangePosition, run a
 * frame and read node penalties beside a move counter.
 */
#include <gtest/gtest.h>

#include "core/components/BaseUtils.h"
#include "engine/assets/Template.h"
#include "engine/navigation/GridGraph.h"
#include "engine/navigation/PathfindingService.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "simulation/SimulationComponents.h"
#include "simulation/ai/BM_InteractionObject.h"
#include "simulation/motion/BM_LevelObstacle.h"
#include "simulation/motion/V_LevelPathfindingManager.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/model/support/ModelTestSupport.h"
#include "view/world/WorldViewComponents.h"
#include "view/world/environment/V_EnvGrid.h"
#include "view/world/environment/V_EnvObject.h"

namespace {

using CoreGame::BaseUtils;

// A table's view with a rug-like penalty footprint and an interaction object
// that both name the view: real moves reach both, other placements neither.
TEST(V_EnvObjectMovesTest, RealMovesReachTheObstacleAndTheInteractionObject) {
  CoreGameTest::CoreTestRuntime rt;
  ModelTest::FakeLobby lobby;
  // Ten cells of size 1 centred on 5 span 0 to 10 on both axes, so a world position of (5.5, 0,
  // 6.5) falls in node (5, 6).
  Engine::GridGraph g(10, 10, 1.0f, glm::vec3(5.0f, 0.0f, 5.0f));
  g.RecalculateAllConnections();
  g.Bake();
  // The graph is moved into the service, so from here on only the returned reference may be read,
  // not g.
  Engine::GridGraph& grid = rt.Runtime().Pathfinding().AddGraph(std::move(g));
  Engine::Scene& scene = rt.Scenes().ActiveScene();
  BaseUtils::TryInitialize(scene.CreateObject("manager").AddComponent<V_LevelPathfindingManager>());

  Engine::SceneObject& table = scene.CreateObject("table");
  table.GetTransform().SetPosition({2.5f, 0.0f, 2.5f});
  auto& view = table.AddComponent<V_EnvObject>();
  auto& footprint = table.CreateChild("footprint").AddComponent<BM_DynamicObstacle>();
  // The square reaches 0.3 each way from the table: at 2.5 it covers 2.2 to 2.8 and stays inside
  // the one cell from 2 to 3.
  footprint.points = {{-0.3f, 0, -0.3f}, {0.3f, 0, -0.3f}, {0.3f, 0, 0.3f}, {-0.3f, 0, 0.3f}};
  footprint.penaltyValue = ePriority::High;
  footprint.envObj = &view;
  auto& object = table.AddComponent<BM_InteractionObject>();
  object.envObject = &view;
  // Both references to the view are set before this call, so the components already know their
  // view when they initialize.
  BaseUtils::TryInitialize(table);
  int moves = 0;
  CoreGame::WeakCallbacksStorage listener;
  object.OnPositionChanged().AddListener(listener, [&moves] { ++moves; });
  auto penalty = [&grid](int x, int z) { return grid.Penalty(grid.NodeIndex(x, z)); };
  rt.Frame();
  // The starting penalty has to be there first, otherwise the zero read from this node after the
  // move would prove nothing.
  ASSERT_EQ(penalty(2, 2), 1500000u);

  // The last argument marks a real change. The event has arrived by the time the call returns,
  // while the grid is read after a frame.
  view.ChangePosition({5.5f, 0.0f, 6.5f}, nullptr, 1, true);
  EXPECT_EQ(moves, 1);
  rt.Frame();
  EXPECT_EQ(penalty(2, 2), 0u);
  EXPECT_EQ(penalty(5, 6), 1500000u);

  // A placement that is no real change (the editor's preview) moves the
  // object but tells nobody.
  view.ChangePosition({8.5f, 0.0f, 8.5f}, nullptr, 0, false);
  // The frame gives the obstacle its chance to update, so the unchanged penalties below mean that
  // it was not told.
  rt.Frame();
  EXPECT_EQ(moves, 1);
  EXPECT_EQ(penalty(5, 6), 1500000u);
  EXPECT_EQ(penalty(8, 8), 0u);
}

// A furniture template names the view in its obstacle's and interaction
// object's fields: the wiring comes with the data.
TEST(V_EnvObjectMovesTest, TemplatesWireTheObstacleAndTheInteractionObjectToTheView) {
  CoreGameTest::CoreTestRuntime rt;
  ModelTest::FakeLobby lobby;
  // Registration comes before the template is used, because the template names its component types
  // as strings.
  CoreGame::RegisterSimulationComponents();
  CoreGame::RegisterWorldViewComponents();
  Engine::GridGraph g(10, 10, 1.0f, glm::vec3(5.0f, 0.0f, 5.0f));
  g.RecalculateAllConnections();
  g.Bake();
  Engine::GridGraph& grid = rt.Runtime().Pathfinding().AddGraph(std::move(g));
  Engine::Scene& scene = rt.Scenes().ActiveScene();
  BaseUtils::TryInitialize(scene.CreateObject("manager").AddComponent<V_LevelPathfindingManager>());
  // Both "#:V_EnvObject" references must end at the view on the root, also the one written in the
  // child. The penaltyValue of 1 shows up as 500000 in the grid, a third of what High gives.
  auto table = Engine::Template::Parse("Prefabs/Level/Table", std::string_view(R"({
      "components": [
        {"type": "V_EnvObject"},
        {"type": "BM_InteractionObject",
         "fields": {"typeId": "table", "envObject": "#:V_EnvObject"}}],
      "children": [{"name": "footprint", "components": [
        {"type": "BM_DynamicObstacle",
         "fields": {"penaltyValue": 1, "envObj": "#:V_EnvObject"}}]}]})"));
  Engine::SceneObject& root = table->Instantiate(&scene.CreateObject("level"));
  BaseUtils::TryInitialize(root);
  auto* view = root.GetComponent<V_EnvObject>();
  auto* object = root.GetComponent<BM_InteractionObject>();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->TypeId(), "table");
  int moves = 0;
  CoreGame::WeakCallbacksStorage listener;
  object->OnPositionChanged().AddListener(listener, [&moves] { ++moves; });
  auto penalty = [&grid](int x, int z) { return grid.Penalty(grid.NodeIndex(x, z)); };

  // The default footprint is a point: it covers the node it stands on.
  view->ChangePosition({4.5f, 0.0f, 7.5f}, nullptr, 0, true);
  rt.Frame();
  EXPECT_EQ(moves, 1);
  EXPECT_EQ(penalty(4, 7), 500000u);
}

}  // namespace
