/*
 * Checks how floors, walls, wall obstacles and geometry loaders follow the model's areas and
 * walls. The shared fixture sets up a hall and a terrace with a wall between them; a test opens
 * areas or adds walls in doc, calls Start to build the model, creates and starts a view, then
 * edits doc and calls Flush to see the view react. The loader tests extend this fixture with
 * styles and area masks. Two tests replay a desync reload, where the model is destroyed and
 * rebuilt under components that stay alive, and two plain tests cover the styled asset entries
 * without a model.
 */
#include <gtest/gtest.h>

#include "core/app/AppState.h"
#include "core/components/BaseUtils.h"
#include "core/logging/CapturingAppender.h"
#include "engine/scene/ComponentRegistry.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_EnvArea.h"
#include "model/state/environment/BM_EnvWall.h"
#include "model/state/environment/BM_Environments.h"
#include "simulation/motion/BM_LevelObstacle.h"
#include "tests/engine/TestSupport.h"
#include "tests/model/support/ModelTestSupport.h"
#include "tests/view/world/support/EnvViewFixture.h"
#include "view/world/environment/V_EnvFloor.h"
#include "view/world/environment/V_EnvGeometryLoader.h"
#include "view/world/environment/V_EnvWall.h"
#include "view/world/ui/IUI_AreaHUD.h"

namespace {

using EnvViewTest::EnvViewFixture;
using GameModels::eEnvStructState;

// The area HUD's stand-in: remembers the area mounted into it.
class TestAreaHud final : public Engine::Component, public IUI_AreaHUD {
 public:
  ~TestAreaHud() override { KillLifeToken(); }
  void MountData(GameModels::BM_EnvArea& area) override { mounted = area.EnvAreaTypeId(); }
  std::string mounted;
};

class V_EnvStructuresTest : public EnvViewFixture {
 protected:
  void SetUp() override {
    // The AreaHud template below names this component by its text id, so it has to be registered
    // before the HUD can be created from the template.
    Engine::ComponentRegistry::Register<TestAreaHud>("TestAreaHud");
    // Token 0 marks the level as ready. The fixture sets it in doc at the end of SetUp; tests
    // clear it to make a loader wait or to make a floor mount a second time.
    configs.AddSimpleToken("main_level_ready", 0);
    configs.structures.emplace_back("hall", config_game::EnvStructureType())
        .second.mutable_areadetails();
    configs.structures.emplace_back("terrace", config_game::EnvStructureType())
        .second.mutable_areadetails();
    // Hall is the front and terrace the rear, which fixes the wall's states in the tests: hall
    // open alone gives OpenPositive, terrace alone OpenNegative, both together Pass.
    auto* wall = configs.structures.emplace_back("hall_terrace", config_game::EnvStructureType())
                     .second.mutable_walldetails();
    wall->set_frontareatypeid("hall");
    wall->set_rearareatypeid("terrace");
    configs.prefabs.emplace().mutable_prefabs_global()->set_prefab_area_hud("Prefabs/UI/AreaHud");
    // The object in each template carries the name of its file, so GeometryName tells which asset
    // a structure has loaded.
    for (const char* name : {"HallOpen", "HallClosed", "WallClosed", "WallFront", "WallPass",
                             "FancyTiles", "PlainTiles"})
      WriteTemplate(std::string("Geo/") + name, std::string(R"({"name": ")") + name + "\"}");
    WriteTemplate("Prefabs/UI/AreaHud",
                  R"({"name": "AreaHud", "components": [{"type": "TestAreaHud"}]})");
    AddGrid(doc, 1, "floor");
    AddGrid(doc, 2, "floor_b");
    AddGrid(doc, 7, "wall");
    ModelTest::SetSimpleTokens(doc, {0});
  }

  // What makes an area open is having grid ids, not merely having an entry: tests close an area
  // either by removing the entries or by clearing gridinvids.
  void Open(const std::string& area, std::vector<uint32_t> grids) {
    auto* entry = doc.mutable_environments()->add_areas();
    entry->set_areatypeid(area);
    for (uint32_t grid : grids)
      entry->add_gridinvids(grid);
  }
  // The arguments are grid ids, with 0 for a side that has no grid. They are independent of the
  // areas beside the wall, so a closed wall can carry a grid too.
  pdata::EnvWallEntry& AddWall(uint32_t front, uint32_t rear) {
    auto* wall = doc.mutable_environments()->add_walls();
    wall->set_walltypeid("hall_terrace");
    wall->set_frontgridinvid(front);
    wall->set_reargridinvid(rear);
    return *wall;
  }

  V_EnvFloor& MakeFloor(int grids) {
    Engine::SceneObject& object = rt.Scenes().ActiveScene().CreateObject("floor_hall");
    V_EnvFloor& floor = object.AddComponent<V_EnvFloor>();
    floor.envStructTypeId = "hall";
    floor.closeStateAssets = {"it=Geo/HallClosed"};
    // The fancy entry stands before the default one, so a floor that simply took the first entry
    // would show the wrong tiles.
    floor.openStateAssets = {"fancy=Geo/FancyTiles", "it=Geo/HallOpen"};
    for (int i = 0; i < grids; ++i)
      floor.gridsList.items.emplace_back(
          &NewGrid("grid" + std::to_string(i), glm::vec3(0.0f), glm::quat(1, 0, 0, 0), &object));
    // Ids, assets and grids are assigned first, so they are in place when the components start.
    // The structure itself mounts nothing until ExternInit, Init or a manager starts it.
    CoreGame::BaseUtils::TryInitialize(object);
    return floor;
  }
  V_EnvWall& MakeWall() {
    Engine::SceneObject& object = rt.Scenes().ActiveScene().CreateObject("wall_hall_terrace");
    V_EnvWall& wall = object.AddComponent<V_EnvWall>();
    wall.envStructTypeId = "hall_terrace";
    // No list is set for OpenNegative or for Open, and the tests use both gaps: in the first state
    // the wall ends up without geometry, in the second it logs a message and keeps what it had.
    wall.closeStateAssets = {"it=Geo/WallClosed"};
    wall.openPositiveStateAssets = {"it=Geo/WallFront"};
    wall.passStateAssets = {"it=Geo/WallPass"};
    wall.positiveGrid = &NewGrid("front", glm::vec3(0.0f), glm::quat(1, 0, 0, 0), &object);
    wall.negativeGrid = &NewGrid("rear", glm::vec3(0.0f), glm::quat(1, 0, 0, 0), &object);
    CoreGame::BaseUtils::TryInitialize(object);
    return wall;
  }
  static std::string GeometryName(const V_EnvStructure& s) {
    return s.Geometry() != nullptr ? s.Geometry()->Name() : "none";
  }
  // A grid without a model reports id 0, so {1, 2, 0} means that the third grid is free.
  static std::vector<uint32_t> Mounted(const V_EnvFloor& floor) {
    std::vector<uint32_t> ids;
    for (const auto& grid : floor.gridsList.items)
      ids.push_back(grid->GridInvID());
    return ids;
  }
  // Applies doc before flushing, so editing doc and calling this is enough for the views to react.
  void Flush() { ApplyAndFlush(doc); }

  // Children still alive (a destroyed one is released at the frame's end).
  static size_t LiveChildren(const Engine::SceneObject& object) {
    size_t n = 0;
    for (size_t i = 0; i < object.ChildCount(); ++i)
      if (Engine::Object::Alive(&object.Child(i)))
        ++n;
    return n;
  }

  ModelTest::FakeLobby lobby;
  pdata::PDataGameBase doc;
};

TEST_F(V_EnvStructuresTest, AFloorSwapsGeometryHudAndGridsWithItsArea) {
  Start(doc);
  V_EnvFloor& floor = MakeFloor(3);
  floor.ExternInit();
  EXPECT_EQ(GeometryName(floor), "HallClosed");
  EXPECT_EQ(floor.AreaHud(), nullptr);
  EXPECT_EQ(Mounted(floor), (std::vector<uint32_t>{0, 0, 0}));

  // Three grids, two open-state ids: two grids mount, the default style's
  // geometry shows whatever other styles the list has.
  Open("hall", {1, 2});
  Flush();
  EXPECT_EQ(GeometryName(floor), "HallOpen");
  EXPECT_EQ(Mounted(floor), (std::vector<uint32_t>{1, 2, 0}));
  // The manager looks grids up by model id, so it has to learn of each mount and forget it on
  // unmount; the final check of this test covers the second half.
  EXPECT_EQ(Manager().FindGrid(2), floor.gridsList[1]);
  ASSERT_NE(floor.AreaHud(), nullptr);
  EXPECT_EQ(floor.AreaHud()->Parent(), &floor.GetSceneObject());
  EXPECT_EQ(floor.AreaHud()->GetComponent<TestAreaHud>()->mounted, "hall");
  EXPECT_EQ(LiveChildren(floor.GetSceneObject()), 5u);  // three grids, geometry, HUD

  doc.mutable_environments()->clear_areas();
  Flush();
  EXPECT_EQ(GeometryName(floor), "HallClosed");
  EXPECT_EQ(floor.AreaHud(), nullptr);
  EXPECT_EQ(Mounted(floor), (std::vector<uint32_t>{0, 0, 0}));
  EXPECT_EQ(Manager().FindGrid(1), nullptr);
}

TEST_F(V_EnvStructuresTest, ARepeatedLevelReadyReportMountsOnce) {
  Open("hall", {1});
  Start(doc);
  V_EnvFloor& floor = MakeFloor(1);
  floor.ExternInit();
  floor.ExternInit();  // the manager's call is once; a second is ignored
  doc.mutable_simpletokens()->Clear();
  Flush();
  ModelTest::SetSimpleTokens(doc, {0});
  Flush();  // set again: Init runs again and mounts afresh
  EXPECT_EQ(Mounted(floor), (std::vector<uint32_t>{1}));
  EXPECT_NE(floor.AreaHud(), nullptr);
  // One HUD, one geometry: the first mount's listeners ended.
  EXPECT_EQ(LiveChildren(floor.GetSceneObject()), 3u);
  doc.mutable_environments()->clear_areas();
  Flush();
  // With the HUD gone, the grid and the closed geometry remain.
  EXPECT_EQ(LiveChildren(floor.GetSceneObject()), 2u);
}

TEST_F(V_EnvStructuresTest, AMissingStructureIdRaisesAtInit) {
  Start(doc);
  V_EnvFloor& floor = MakeFloor(0);
  // The id is changed after the floor was initialized and still takes effect, because the lookup
  // happens in Init. When it fails, the model stays null.
  floor.envStructTypeId = "moon";
  EXPECT_THROW(floor.Init(), CoreGame::NullReferenceException);
  EXPECT_EQ(floor.CurrentModel(), nullptr);
}

TEST_F(V_EnvStructuresTest, AWallFollowsItsStateAndGridIds) {
  Open("hall", {1});
  Open("terrace", {2});
  // The terrace keeps its entry but loses its grids, so it counts as closed. With the hall open in
  // front, the wall is OpenPositive.
  doc.mutable_environments()->mutable_areas(1)->clear_gridinvids();
  AddWall(0, 7);
  Start(doc);
  V_EnvWall& wall = MakeWall();
  wall.ExternInit();
  EXPECT_EQ(wall.CurrentModel()->WallState().Value(), eEnvStructState::OpenPositive);
  EXPECT_EQ(GeometryName(wall), "WallFront");
  EXPECT_EQ(wall.PositiveGrid()->CurrentModel(), nullptr);
  EXPECT_EQ(wall.NegativeGrid()->GridInvID(), 7u);
  EXPECT_TRUE(wall.AnyGrid([](V_EnvGrid& g) { return g.GridInvID() == 7; }));

  // The ids move without a state change: the grids follow.
  doc.mutable_environments()->mutable_walls(0)->set_frontgridinvid(7);
  doc.mutable_environments()->mutable_walls(0)->set_reargridinvid(0);
  Flush();
  EXPECT_EQ(wall.PositiveGrid()->GridInvID(), 7u);
  EXPECT_EQ(wall.NegativeGrid()->CurrentModel(), nullptr);

  // No geometry list for the negative side: nothing shows.
  doc.mutable_environments()->mutable_areas(0)->clear_gridinvids();
  doc.mutable_environments()->mutable_areas(1)->add_gridinvids(2);
  Flush();
  EXPECT_EQ(wall.CurrentModel()->WallState().Value(), eEnvStructState::OpenNegative);
  EXPECT_EQ(GeometryName(wall), "none");
}

TEST_F(V_EnvStructuresTest, AWallInAStateWithoutGeometryLogsKeepsItAndFollowsItsGrids) {
  // No area is open, so the wall starts closed, with grid 7 in front and no grid at the rear.
  AddWall(7, 0);
  Start(doc);
  V_EnvWall& wall = MakeWall();
  wall.ExternInit();
  ASSERT_EQ(GeometryName(wall), "WallClosed");
  doc.mutable_environments()->mutable_walls(0)->set_frontgridinvid(0);
  doc.mutable_environments()->mutable_walls(0)->set_reargridinvid(7);
  ApplyAndFlush(doc);  // ids follow at once through the wall's own listeners
  CoreGame::ScopedLogCapture capture;
  wall.PositiveGrid()->MountData(&ModelGrid(1));  // stale: the update must put it right
  // Called by hand, without a matching change in the model, whose areas are all closed. It must
  // log the missing list, leave WallClosed in place and still bring the grids back to the model's
  // ids: none in front, 7 at the rear.
  wall.UpdateState(eEnvStructState::Open);
  EXPECT_EQ(capture.Messages(),
            std::vector<std::string>{
                "{msg=Wall 'hall_terrace' has no geometry for state 1; it keeps its geometry.}"});
  EXPECT_EQ(GeometryName(wall), "WallClosed");
  EXPECT_EQ(wall.PositiveGrid()->CurrentModel(), nullptr);
  EXPECT_EQ(wall.NegativeGrid()->GridInvID(), 7u);
}

// The wall obstacle finds its model wall by the wall view's structure id
// and blocks the floor in every state but Pass.
TEST_F(V_EnvStructuresTest, AWallObstacleFollowsTheModelWallOfItsView) {
  Open("hall", {1});
  AddWall(0, 7);
  Start(doc);
  V_EnvWall& wall = MakeWall();
  wall.ExternInit();
  Engine::SceneObject& blocker = rt.Scenes().ActiveScene().CreateObject("wall_obstacle");
  auto& obstacle = blocker.AddComponent<BM_WallLevelObstacle>();
  obstacle.wall = &wall;
  auto& lost =
      rt.Scenes().ActiveScene().CreateObject("lost_obstacle").AddComponent<BM_WallLevelObstacle>();
  V_EnvWall& moon = MakeWall();
  // Changed before the obstacles are initialized, so the second one looks for a wall the model
  // does not have.
  moon.envStructTypeId = "moon";
  lost.wall = &moon;
  // Created before the obstacles start, so that an error from the initialization or from the event
  // is recorded.
  EngineTest::CapturedErrors errors;
  CoreGame::BaseUtils::TryInitialize(blocker);
  CoreGame::BaseUtils::TryInitialize(lost.GetSceneObject());
  CoreGame::AppState::StateMainPartPostLoadingEvent().Invoke(nullptr);  // when not yet fired

  ASSERT_EQ(obstacle.CurrentModel(), wall.CurrentModel());
  EXPECT_TRUE(obstacle.IsEnabled());  // OpenPositive still blocks
  // The missing wall is reported once; that obstacle stays disabled.
  EXPECT_EQ(errors.entries,
            std::vector<std::string>{"BM_LevelObstacle: Element with moon not found."});
  EXPECT_FALSE(lost.IsEnabled());
  EXPECT_EQ(lost.CurrentModel(), nullptr);

  // With the terrace open as well, OpenPositive becomes Pass, and the obstacle has to switch
  // itself off without being started again.
  Open("terrace", {2});
  Flush();
  ASSERT_EQ(wall.CurrentModel()->WallState().Value(), eEnvStructState::Pass);
  EXPECT_FALSE(obstacle.IsEnabled());
}

// The obstacle outlives a desync reload: it lets the old model's wall go
// at the desync and follows the new model's wall once its main part has
// built it.
TEST_F(V_EnvStructuresTest, AWallObstacleFollowsTheNewModelsWallAfterAReload) {
  Open("hall", {1});
  AddWall(0, 7);
  Start(doc);
  V_EnvWall& wall = MakeWall();
  wall.ExternInit();
  Engine::SceneObject& blocker = rt.Scenes().ActiveScene().CreateObject("wall_obstacle");
  auto& obstacle = blocker.AddComponent<BM_WallLevelObstacle>();
  obstacle.wall = &wall;
  CoreGame::BaseUtils::TryInitialize(blocker);
  CoreGame::AppState::StateMainPartPostLoadingEvent().Invoke(nullptr);
  ASSERT_NE(obstacle.CurrentModel(), nullptr);
  ASSERT_TRUE(obstacle.IsEnabled());

  // The desync is announced before the model is destroyed, so the obstacle can let its wall go
  // while that wall still exists. In the opposite order it would hold a pointer to a dead wall.
  CoreGame::AppState::StateEnterToDesyncEvent().Invoke(nullptr,
                                                       CoreGame::eDesyncStateReason::Testing);
  EXPECT_EQ(obstacle.CurrentModel(), nullptr) << "the old wall is let go";
  GameModels::GameModelsRoot::DestroyInstance();
  // doc outlives the model, so the new model receives the same open hall and the same wall entry.
  // The obstacle gets no call of its own here; it has to find the new wall through the loading
  // events that follow.
  CreateModel();
  Flush();
  CoreGame::AppState::StateStartLoadingEvent().Invoke(nullptr);
  CoreGame::AppState::StateMainPartLoadingEvent().Invoke(nullptr);
  CoreGame::AppState::StateMainPartLoadingEvent().Clear();
  // Read from the new model, so comparing addresses shows that the obstacle is bound to the new
  // wall and not just to one with the same id.
  const auto& walls = GameModels::GameModelsRoot::BaseRoot().EnvironmentsModel().Walls().Elements();
  ASSERT_EQ(walls.count("hall_terrace"), 1u);
  EXPECT_EQ(obstacle.CurrentModel(), walls.at("hall_terrace").get());
  EXPECT_TRUE(obstacle.IsEnabled());
  Open("terrace", {2});
  Flush();
  ASSERT_EQ(walls.at("hall_terrace")->WallState().Value(), eEnvStructState::Pass);
  EXPECT_FALSE(obstacle.IsEnabled()) << "the new wall's opening is followed";
}

// In the list called both, fancy has two entries and the first, A/Fancy, wins, while plain has
// none and falls back to the it entry, A/It. Without an it entry an unknown style gives nullopt,
// not an empty name.
TEST(V_EnvStyledAssetNameEntryTest, TheStyleThenTheDefaultThenNothing) {
  const std::vector<V_EnvStyledAssetNameEntry> both = {
      {"it", "A/It"}, {"fancy", "A/Fancy"}, {"fancy", "A/Second"}};
  const std::vector<V_EnvStyledAssetNameEntry> noDefault = {{"fancy", "A/Fancy"}};
  struct Case {
    const char* label;
    const std::vector<V_EnvStyledAssetNameEntry>* entries;
    const char* style;
    std::optional<std::string> expected;
  } cases[] = {
      {"the style's first entry", &both, "fancy", "A/Fancy"},
      {"falls back to it", &both, "plain", "A/It"},
      {"neither", &noDefault, "plain", std::nullopt},
      {"empty list", nullptr, "it", std::nullopt},
  };
  // Stands in for the null pointer in the table, since the function needs a real list.
  const std::vector<V_EnvStyledAssetNameEntry> none;
  for (const Case& c : cases)
    EXPECT_EQ(TryGetStateAssetName(c.style, c.entries ? *c.entries : none), c.expected) << c.label;
}

TEST(V_EnvStyledAssetNameEntryTest, MalformedTextsAreLoggedAndSkipped) {
  CoreGame::ScopedLogCapture capture;
  // Two of the five texts pass. The split is at the first =, so x=y=z gives style x and asset y=z.
  // A text without =, with an empty style or with an empty asset is logged and dropped, which
  // makes the three messages.
  const auto entries = ParseStyledAssets({"it=Geo/A", "Geo/B", "=Geo/C", "it=", "x=y=z"}, "hall");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].StyleName, "x");
  EXPECT_EQ(entries[1].AssetName, "y=z");
  EXPECT_EQ(capture.Count(), 3u);
  EXPECT_EQ(capture.Messages()[0],
            "{msg=Geometry entry 'Geo/B' of 'hall' is not '<style>=<asset>'; it is skipped.}");
}

// ---- geometry loaders and the area dependency ----

class V_EnvGeometryLoaderTest : public V_EnvStructuresTest {
 protected:
  void SetUp() override {
    V_EnvStructuresTest::SetUp();
    // A style's name and its floor token differ: doc activates floor_fancy, and the loader then
    // looks for fancy among its assets. No asset list here has a bare entry, so that style brings
    // out the fallback.
    configs.AddStyle("fancy", "floor_fancy", "");
    configs.AddStyle("bare", "floor_bare", "");
  }
  V_EnvFloorGeometryLoader& MakeLoader(std::vector<std::string> mask,
                                       std::vector<std::string> assets) {
    Engine::SceneObject& object = rt.Scenes().ActiveScene().CreateObject("tiles");
    auto& loader = object.AddComponent<V_EnvFloorGeometryLoader>();
    loader.areasMaskTexts = std::move(mask);
    loader.geometryAssets = std::move(assets);
    CoreGame::BaseUtils::TryInitialize(object);
    return loader;
  }
  void Style(const std::string& floor) {
    doc.mutable_environments()->mutable_activestyles()->set_floorstyletokentypeid(floor);
  }
  static std::string Shown(const V_EnvGeometryLoader& l) {
    return l.Geometry() != nullptr ? l.Geometry()->Name() : "none";
  }
};

TEST_F(V_EnvGeometryLoaderTest, TheActiveStylesAssetThenTheDefaultThenNothing) {
  Open("hall", {1});
  Style("floor_fancy");
  Start(doc);
  // The two loaders differ in the it entry. Under fancy both show the same tiles; under bare the
  // first falls back to PlainTiles, while the second has nothing left to show and unloads.
  auto& loader = MakeLoader({"hall"}, {"it=Geo/PlainTiles", "fancy=Geo/FancyTiles"});
  auto& bare = MakeLoader({"hall"}, {"fancy=Geo/FancyTiles"});
  EXPECT_TRUE(loader.IsDependActive());
  EXPECT_EQ(Shown(loader), "FancyTiles");
  EXPECT_EQ(Shown(bare), "FancyTiles");
  Style("floor_bare");
  Flush();
  EXPECT_EQ(Shown(loader), "PlainTiles");
  EXPECT_EQ(Shown(bare), "none");
  // A single child shows that the fancy tiles were removed when the plain ones came in.
  EXPECT_EQ(LiveChildren(loader.GetSceneObject()), 1u);
  // The mask stops holding: unloaded.
  doc.mutable_environments()->clear_areas();
  Flush();
  EXPECT_FALSE(loader.IsDependActive());
  EXPECT_EQ(Shown(loader), "none");
}

TEST_F(V_EnvGeometryLoaderTest, ALoaderWaitsForTheLevelReadyToken) {
  Open("hall", {1});
  // The hall is open from the start, so the missing token is the one thing that holds the loader
  // back.
  doc.mutable_simpletokens()->Clear();
  Start(doc);
  auto& loader = MakeLoader({"hall"}, {"it=Geo/PlainTiles"});
  EXPECT_EQ(loader.RequiredSimpleTokens(), std::vector<std::string>{"main_level_ready"});
  EXPECT_FALSE(loader.IsDependActive());
  ModelTest::SetSimpleTokens(doc, {0});
  Flush();
  EXPECT_EQ(Shown(loader), "PlainTiles");
}

// The level's scene outlives a desync reload: a loader started on the old
// model keeps its geometry until the reload's main part has built the new
// model, then shows the new model's style and follows that model's changes.
TEST_F(V_EnvGeometryLoaderTest, AReloadedModelsStyleIsShownAndFollowed) {
  Open("hall", {1});
  Style("floor_fancy");
  Start(doc);
  auto& loader = MakeLoader({"hall"}, {"it=Geo/PlainTiles", "fancy=Geo/FancyTiles"});
  ASSERT_EQ(Shown(loader), "FancyTiles");

  CoreGame::AppState::StateEnterToDesyncEvent().Invoke(nullptr,
                                                       CoreGame::eDesyncStateReason::Testing);
  GameModels::GameModelsRoot::DestroyInstance();
  // The style changes while no model exists, so no listener can report it. PlainTiles after the
  // loading events therefore shows that the loader read the new model's style afresh instead of
  // waiting for a change.
  Style("floor_bare");
  CreateModel();
  Flush();
  EXPECT_EQ(Shown(loader), "FancyTiles") << "kept until the new model is mounted";
  CoreGame::AppState::StateStartLoadingEvent().Invoke(nullptr);
  CoreGame::AppState::StateMainPartLoadingEvent().Invoke(nullptr);
  CoreGame::AppState::StateMainPartLoadingEvent().Clear();
  EXPECT_TRUE(loader.IsDependActive());
  EXPECT_EQ(Shown(loader), "PlainTiles");
  Style("floor_fancy");
  Flush();
  EXPECT_EQ(Shown(loader), "FancyTiles") << "the new model's style change is followed";
  EXPECT_EQ(LiveChildren(loader.GetSceneObject()), 1u);
}

// Counts the flips of the dependency.
class CountingDepend final : public V_EnvAreasStateDependObject {
 public:
  ~CountingDepend() override { KillLifeToken(); }
  // Stores the status reached at each call, so the list shows both how many reports came and what
  // each one said.
  void OnDependStatusChanged() override { flips.push_back(IsDependActive()); }
  std::vector<bool> flips;
};

TEST_F(V_EnvGeometryLoaderTest, AnEmptyOrClosedOnlyMaskWaitsForTheFirstChangeOfOpenedAreas) {
  Start(doc);  // no area opened
  // The explicit reference return matters: with a deduced return type the lambda would return by
  // value, and the test would not be looking at the component in the scene.
  auto make = [&](std::vector<std::string> mask) -> CountingDepend& {
    Engine::SceneObject& object = rt.Scenes().ActiveScene().CreateObject("depend");
    auto& d = object.AddComponent<CountingDepend>();
    d.areasMaskTexts = std::move(mask);
    CoreGame::BaseUtils::TryInitialize(object);
    return d;
  };
  CountingDepend& empty = make({});
  CountingDepend& closedOnly = make({"!terrace"});
  // Both masks hold now, yet neither is active: nothing was reported yet.
  EXPECT_TRUE(empty.IsOpenedAreasEqualMask({}));
  EXPECT_TRUE(closedOnly.IsOpenedAreasEqualMask({}));
  EXPECT_FALSE(empty.IsDependActive());
  EXPECT_FALSE(closedOnly.IsDependActive());
  Open("hall", {1});
  Flush();
  EXPECT_EQ(empty.flips, std::vector<bool>{true});
  EXPECT_EQ(closedOnly.flips, std::vector<bool>{true});
  // The area the mask wants closed opens: one flip, not one per change.
  Open("terrace", {2});
  Flush();
  // Now the terrace alone is open. The !terrace mask still fails and the empty mask still holds,
  // so neither list of flips grows.
  doc.mutable_environments()->mutable_areas(0)->clear_gridinvids();  // hall closes
  Flush();
  EXPECT_EQ(closedOnly.flips, (std::vector<bool>{true, false}));
  EXPECT_EQ(empty.flips, std::vector<bool>{true});
}

TEST_F(V_EnvGeometryLoaderTest, MaskEntriesMustAllHold) {
  Start(doc);
  Engine::SceneObject& object = rt.Scenes().ActiveScene().CreateObject("depend");
  auto& d = object.AddComponent<CountingDepend>();
  // A plain entry asks for an open area, an entry with ! for a closed one. Areas the mask does not
  // name, such as patio, have no effect, so the opened areas may be more than the mask lists.
  d.areasMaskTexts = {"hall", "!terrace"};
  CoreGame::BaseUtils::TryInitialize(object);
  using Ids = std::vector<std::string>;
  EXPECT_TRUE(d.IsOpenedAreasEqualMask(Ids{"hall"}));
  EXPECT_TRUE(d.IsOpenedAreasEqualMask(Ids{"hall", "patio"}));
  EXPECT_FALSE(d.IsOpenedAreasEqualMask(Ids{"hall", "terrace"}));
  EXPECT_FALSE(d.IsOpenedAreasEqualMask(Ids{}));
}

TEST_F(V_EnvStructuresTest, TheManagerStartsTheStructuresBelowIt) {
  Open("hall", {1});
  AddWall(7, 0);
  Start(doc);
  Engine::SceneObject& level = rt.Scenes().ActiveScene().CreateObject("level");
  Engine::SceneObject& floorObject = level.CreateChild("floor_hall");
  auto& floor = floorObject.AddComponent<V_EnvFloor>();
  floor.envStructTypeId = "hall";
  Engine::SceneObject& g = floorObject.CreateChild("g");
  g.AddComponent<Engine::BoxCollider>();
  floor.gridsList.items.emplace_back(&g.AddComponent<V_EnvGrid>());
  Engine::SceneObject& wallObject = level.CreateChild("wall");
  auto& wall = wallObject.AddComponent<V_EnvWall>();
  wall.envStructTypeId = "hall_terrace";
  Engine::SceneObject& front = wallObject.CreateChild("front");
  front.AddComponent<Engine::BoxCollider>();
  wall.positiveGrid = &front.AddComponent<V_EnvGrid>();
  // This floor is set up under the level like the other structures, but its object is inactive and
  // the manager leaves it out, hence the expected size of 2.
  Engine::SceneObject& off = level.CreateChild("off");
  off.AddComponent<V_EnvFloor>().envStructTypeId = "terrace";
  off.SetActive(false);
  // Added last, as a template adds it after its children exist.
  auto& env = level.AddComponent<V_EnvManager>();
  manager = &env;
  // ExternInit is not called in this test. Finding grids 1 and 7 mounted afterwards shows that the
  // manager started the floor and the wall itself.
  CoreGame::BaseUtils::TryInitialize(level);
  ASSERT_EQ(env.ChildStructures().Size(), 2u);
  EXPECT_EQ(env.ChildStructures()[0], &floor);
  EXPECT_EQ(env.FindGrid(1), floor.gridsList[0]);
  EXPECT_EQ(env.FindGrid(7), wall.PositiveGrid());
}

}  // namespace

namespace {

TEST_F(V_EnvStructuresTest, TheDecoratingEventShowsItsDecorationOnly) {
  // back() is taken as the view entry of the event just added, so each decoration name has to be
  // set before the next AddEvent. The quiet event gets no name and therefore has no decoration to
  // show.
  auto& fest = configs.AddEvent("fest");
  configs.eventsView.back().second.set_areadecorationprefabname("Geo/FancyTiles");
  auto& fair = configs.AddEvent("fair");
  configs.eventsView.back().second.set_areadecorationprefabname("Geo/PlainTiles");
  auto& quiet = configs.AddEvent("quiet");
  Open("hall", {1});
  Start(doc);
  // With no grids the child counts below are easy to read: geometry and HUD make 2, and one
  // decoration makes 3.
  V_EnvFloor& floor = MakeFloor(0);
  floor.ExternInit();
  GameModels::BM_EnvArea& hall = *floor.CurrentModel();
  GameModels::BM_Event festEvent("fest", fest), fairEvent("fair", fair), quietEvent("quiet", quiet);
  auto decoration = [&] {
    Engine::SceneObject* d = floor.AffectedByEventGeometry();
    return d != nullptr ? d->Name() : std::string("none");
  };
  EXPECT_EQ(decoration(), "none");
  // The event is set directly on the area, not through doc. Flush applies doc again as well, and
  // the checks after it show that this does not undo the event.
  hall.UpdateAffectedEvent(&festEvent);
  Flush();
  EXPECT_EQ(decoration(), "FancyTiles");
  hall.UpdateAffectedEvent(&fairEvent);
  Flush();
  EXPECT_EQ(decoration(), "PlainTiles");
  // One decoration at a time: the geometry, the HUD and the second one.
  EXPECT_EQ(LiveChildren(floor.GetSceneObject()), 3u);
  // Switching to an event without a decoration must remove the previous one, just as passing
  // nullptr does further down.
  hall.UpdateAffectedEvent(&quietEvent);
  Flush();
  EXPECT_EQ(decoration(), "none");
  hall.UpdateAffectedEvent(&fairEvent);
  Flush();
  hall.UpdateAffectedEvent(nullptr);
  Flush();
  EXPECT_EQ(decoration(), "none");
  EXPECT_EQ(LiveChildren(floor.GetSceneObject()), 2u);
}

}  // namespace
