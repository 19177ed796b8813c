/*
 * Runs the environment manager against a model document built by hand and checks which object
 * views it creates, on which grids they end up and which cells they mark. A test fills `doc`
 * through Place, hands it over with Start, then calls Level, which makes the floor grid and the
 * manager and flushes the first batch. Later edits of `doc` reach the manager through
 * ApplyAndFlush. Once AppState reports the state as loaded, views arrive over several frames, so
 * those tests pump rt.Frame until LoadQueue is empty. Two derived fixtures reuse this setup for
 * the HUD of a closed object and for linked grids.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "core/app/AppState.h"
#include "core/components/BaseUtils.h"
#include "core/logging/CapturingAppender.h"
#include "core/view/CameraManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "model/state/IV_EnvManager.h"
#include "shell/styles/SD_EnvObject.h"
#include "simulation/ai/BM_InteractionObject.h"
#include "tests/model/support/ModelTestSupport.h"
#include "tests/view/world/support/EnvViewFixture.h"
#include "tests/view/world/support/RecordingEditorScreen.h"
#include "tests/view/world/support/RecordingWorldSeams.h"
#include "view/world/environment/V_EnvObject.h"
#include "view/world/ui/IUI_EnvObjOpenHUD.h"

namespace {

using EnvViewTest::EnvViewFixture;
using EnvViewTest::Journal;

using EnvViewTest::kFloor;
constexpr uint32_t kTop = 20;
constexpr uint32_t kLamp = 1;
constexpr uint32_t kTable = 2;
constexpr uint32_t kCrate = 3;

class V_EnvManagerLoadingTest : public EnvViewFixture {
 protected:
  // Configs, templates and grids have to be ready before a test calls Start. The table is 2 by 2
  // and carries a grid of its own, the lamp is 1 by 1 and belongs on such a grid, and the crate
  // names a prefab path for which no template is written.
  void SetUp() override {
    configs.AddSimpleToken("main_level_ready", 0);
    Type("table", config_game::EnvGridGroupType_Floor, 2, "Prefabs/Level/Table")
        .add_tags("furn_table");
    Type("table_b", config_game::EnvGridGroupType_Floor, 2, "Prefabs/Level/Table");
    Type("lamp", config_game::EnvGridGroupType_Tables, 1, "Prefabs/Level/Lamp");
    Type("crate", config_game::EnvGridGroupType_Floor, 1, "Prefabs/Level/Missing");
    // The `grids` field refers to the V_EnvGrid on the child `Top`. That reference becomes
    // table.grids[0], which TopOf relies on.
    WriteTemplate("Prefabs/Level/Table", R"({"name": "Table",
      "components": [{"type": "V_EnvObject", "fields": {"grids": ["#Top:V_EnvGrid"]}}],
      "children": [{"name": "content"},
                   {"name": "Top", "components": [{"type": "BoxCollider"}, {"type": "V_EnvGrid"}]}]})");
    WriteTemplate("Prefabs/Level/Lamp", R"({"name": "Lamp",
      "components": [{"type": "V_EnvObject"}], "children": [{"name": "content"}]})");
    AddGrid(doc, kFloor, "floor");
    AddGrid(doc, kTop, "top");
    // Token 0 is main_level_ready as registered above, so the manager finds the level ready from
    // the outset.
    ModelTest::SetSimpleTokens(doc, {0});
  }
  // The loaded flag is static and outlives the fixture. Left true, it would make the next test's
  // views load over frames instead of within the flush in Level.
  void TearDown() override { CoreGame::AppState::SetStateLoaded(false); }

  // Adds a square type: `size` goes into both dimensions. The prefab name is set through
  // envObjectsView.back(), so that line must directly follow the AddEnvObject call it belongs to.
  // The returned reference lets a caller add tags or required tokens.
  config_game::EnvObjType& Type(const std::string& id,
                                config_game::EnvGridGroupType group,
                                uint32_t size,
                                const std::string& prefab) {
    config_game::EnvObjType& type = configs.AddEnvObject(id);
    configs.envObjectsView.back().second.set_levelprefabname(prefab);
    type.set_grouptype(group);
    type.set_sizex(size);
    type.set_sizey(size);
    type.mutable_decor();
    return type;
  }
  // Appends in call order, and the order matters: LoadQueue follows it, and the style swap test
  // addresses the table by its index. `parent` is the grid the object stands on, while `grids`
  // lists the ids of the grids it carries itself.
  pdata::EnvObjEntry& Place(const std::string& type,
                            uint32_t id,
                            uint32_t parent,
                            int32_t x,
                            int32_t y,
                            std::vector<uint32_t> grids = {}) {
    auto* object = doc.mutable_environments()->add_placedobjects();
    object->set_envobjtypeid(type);
    object->set_envobjinvid(id);
    object->set_parentgridinvid(parent);
    object->set_posx(x);
    object->set_posy(y);
    for (uint32_t grid : grids)
      object->add_gridinvids(grid);
    return *object;
  }
  // The table covers floor cells (1..2, 1..2) and brings grid kTop with it; the lamp takes cell
  // (0, 0) of that grid.
  void PlaceTableWithLamp() {
    Place("lamp", kLamp, kTop, 0, 0);  // loads before the table whose top holds it
    Place("table", kTable, kFloor, 1, 1, {kTop});
  }
  // Edits just the document, so the view stays until the next ApplyAndFlush. Grid entries the
  // object carried remain in the document.
  void Remove(uint32_t id) {
    auto* objects = doc.mutable_environments()->mutable_placedobjects();
    objects->erase(std::remove_if(objects->begin(), objects->end(),
                                  [id](const auto& o) { return o.envobjinvid() == id; }),
                   objects->end());
  }
  // The level floor, then the manager, which starts at once (token set).
  V_EnvGrid& Level() {
    V_EnvGrid& floor = MakeGrid(kFloor);
    Manager();
    Flush();
    return floor;
  }
  // Gives null for an object without a view, whether it is still loading, was removed or has no
  // template, so a test may ask at any moment after Start.
  V_EnvObject* View(uint32_t id) {
    const auto& views = Manager().EnvObjects().Elements();
    auto it = views.find(id);
    return it == views.end() ? nullptr : it->second;
  }
  // Meant for views whose template fills `grids`, such as the table; the lamp's template lists
  // none, so there is no entry 0 to take.
  V_EnvGrid& TopOf(V_EnvObject& table) { return *table.grids[0]; }
  static bool HasTag(const V_EnvObject& view, const std::string& tag) {
    const auto& tags = view.SettedGameTags();
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
  }

  ModelTest::FakeLobby lobby;
  pdata::PDataGameBase doc;
};

TEST_F(V_EnvManagerLoadingTest, ObjectsPresentAtLevelStartLoadAsOneBatch) {
  PlaceTableWithLamp();
  Start(doc);
  V_EnvGrid& floor = Level();

  ASSERT_EQ(Manager().EnvObjects().Elements().size(), 2u);
  V_EnvObject& table = *View(kTable);
  V_EnvObject& lamp = *View(kLamp);
  // Views are listed in load order. The lamp was placed first, so it heads the list and is the one
  // that Get returns.
  EXPECT_EQ(Manager().GetAll<V_EnvObject>(), (std::vector<V_EnvObject*>{&lamp, &table}));
  EXPECT_EQ(Manager().Get<V_EnvObject>(), &lamp);
  EXPECT_TRUE(Manager().LoadQueue().empty());
  EXPECT_EQ(GameModels::IV_EnvManager::Instance(), &Manager());

  // Each stands on the grid its model names, the lamp on the table's top
  // that registered after the lamp had loaded.
  EXPECT_EQ(table.GetSceneObject().Parent(), &floor.GetSceneObject());
  EXPECT_EQ(lamp.GetSceneObject().Parent(), &TopOf(table).GetSceneObject());
  // The floor is 5 by 4 unit cells centred on the origin. Columns 1 and 2 span x from -1.5 to 0.5,
  // centre -0.5, and rows 1 and 2 span z from -1 to 1, centre 0.
  EXPECT_EQ(table.GetTransform().Position(), glm::vec3(-0.5f, 0, 0));
  EXPECT_EQ(table.ParentGrid(), &floor);
  EXPECT_TRUE(HasTag(table, "EnvObject_table"));

  // Marks cover the whole footprint, so the far corner (2, 2) is taken along with the model's own
  // cell (1, 1).
  EXPECT_TRUE(floor.IsObjectOccupied(1, 1));
  EXPECT_TRUE(floor.IsObjectOccupied(2, 2));
  EXPECT_FALSE(floor.IsObjectOccupied(0, 0));
  EXPECT_TRUE(TopOf(table).IsObjectOccupied(0, 0));
  EXPECT_FALSE(TopOf(table).IsObjectOccupied(1, 1));
  EXPECT_EQ(rt.EngineErrors(), std::vector<std::string>{});
}

// What a character uses on a placed object: its use points, in their
// container, which the object's view learns of when the interaction object
// is prepared.
Engine::SceneObject& UsePointsOf(V_EnvObject& view) {
  Engine::SceneObject& points = view.GetSceneObject().CreateChild("UsePoints");
  points.CreateChild("Seat");
  auto& object = view.GetSceneObject().AddComponent<BM_InteractionObject>();
  // Both references are set before TryInitialize, because the view gets to know its use points
  // during that call.
  object.envObject = &view;
  object.usePointsContainer = &points;
  CoreGame::BaseUtils::TryInitialize(object);
  return points;
}

TEST_F(V_EnvManagerLoadingTest, AnEditedObjectHidesItsUsePointsAndThoseOfWhatStandsOnItsGrids) {
  PlaceTableWithLamp();
  Start(doc);
  Level();
  V_EnvObject& table = *View(kTable);
  V_EnvObject& lamp = *View(kLamp);
  Engine::SceneObject& tableSeats = UsePointsOf(table);
  Engine::SceneObject& lampSeats = UsePointsOf(lamp);
  ASSERT_NE(table.InteractionObject(), nullptr);

  // Hiding passes through the table's grids down to the lamp. Leaving edit mode has to restore
  // both, since nothing else here would activate them again.
  table.EnableEditMode();
  EXPECT_FALSE(tableSeats.ActiveSelf());
  EXPECT_FALSE(lampSeats.ActiveSelf()) << "the lamp stands on the table's top";
  table.DisableEditMode();
  EXPECT_TRUE(tableSeats.ActiveSelf());
  EXPECT_TRUE(lampSeats.ActiveSelf());

  // The lamp carries nothing: only its own hide.
  lamp.EnableEditMode();
  EXPECT_FALSE(lampSeats.ActiveSelf());
  EXPECT_TRUE(tableSeats.ActiveSelf());
  lamp.DisableEditMode();
  EXPECT_TRUE(lampSeats.ActiveSelf());
  EXPECT_EQ(rt.EngineErrors(), std::vector<std::string>{});
}

TEST_F(V_EnvManagerLoadingTest, AnotherLevelReadyReportDoesNotStartAgain) {
  PlaceTableWithLamp();
  Start(doc);
  Level();
  // Taking the token away and granting it again makes the level-ready condition true a second
  // time. A manager that started over would create its views twice, which one of the two counts
  // below would reveal.
  ModelTest::SetSimpleTokens(doc, {});
  ApplyAndFlush(doc);
  ModelTest::SetSimpleTokens(doc, {0});
  ApplyAndFlush(doc);
  EXPECT_EQ(Manager().EnvObjects().Elements().size(), 2u);
  EXPECT_EQ(Manager().GetAll<V_EnvObject>().size(), 2u);
  EXPECT_EQ(rt.EngineErrors(), std::vector<std::string>{});
}

TEST_F(V_EnvManagerLoadingTest, AGridHidesItsObjectsWhileSeenFromBehindOncePerCrossing) {
  PlaceTableWithLamp();
  Start(doc);
  V_EnvGrid& floor = Level();
  V_EnvObject& table = *View(kTable);
  Engine::SceneObject& tableObject = table.GetSceneObject();
  struct Step {
    glm::vec3 camera;
    bool visible;
  };
  // Above the floor (its front), then below (its back), and back again;
  // on the plane counts as the front.
  const Step steps[] = {{{0, 10, -10}, true}, {{0, -1, -10}, false}, {{3, -5, 0}, false},
                        {{0, 0, -10}, true},  {{0, 5, 5}, true},     {{0, -0.1f, 0}, false}};
  // The second and third steps are both below the plane, so the third keeps the table hidden
  // without a crossing. At y = 0 it is shown again, and y = -0.1 is already enough to hide it.
  for (const Step& step : steps) {
    floor.UpdateEnvObjectsVisibility(step.camera);
    EXPECT_EQ(floor.IsEnvObjectsVisible(), step.visible) << step.camera.y;
    EXPECT_EQ(tableObject.ActiveSelf(), step.visible) << step.camera.y;
  }
  // Switched once per crossing: an object shown by other code while hidden
  // stays as it was until the next crossing.
  tableObject.SetActive(true);
  // The last step left the table hidden at y = -0.1, and y = -3 is on the same side. Without a
  // crossing the call must not undo the manual activation.
  floor.UpdateEnvObjectsVisibility({0, -3, 0});
  EXPECT_TRUE(tableObject.ActiveSelf());
}

TEST_F(V_EnvManagerLoadingTest, ASlotGridWithItsSlotTakenShowsOccupied) {
  WorldViewTest::RecordingEditorScreen editor;
  // The grid draws its state for the object that the editor screen targets, so the screen and its
  // target are both set before UpdateGrid runs.
  editor.current = true;
  Type("lamp_b", config_game::EnvGridGroupType_Tables, 1, "Prefabs/Level/Lamp");
  PlaceTableWithLamp();
  Start(doc);
  Level();
  V_EnvObject& lamp = *View(kLamp);
  V_EnvGrid& top = TopOf(*View(kTable));
  // The lamp itself may stand there again; another object may not.
  editor.target = &lamp;
  top.UpdateGrid();
  EXPECT_EQ(top.GridRenderer().UVs()[0].x, 0.5f);
  // Parent 0 is none of the document's grids, so object 5 gets a view that stands nowhere. That
  // makes it a target foreign to the top.
  Place("lamp_b", 5, 0, 0, 0);
  ApplyAndFlush(doc);
  editor.target = View(5);
  ASSERT_NE(editor.target, nullptr);
  top.UpdateGrid();
  // The UVs go from 0.5 to 0.25 once the target is another object. The later entry 12 has the same
  // value, so the taken look is not confined to the first vertices.
  EXPECT_EQ(top.GridRenderer().UVs()[0].x, 0.25f);
  EXPECT_EQ(top.GridRenderer().UVs()[12].x, 0.25f);
}

TEST_F(V_EnvManagerLoadingTest, LaterLoadsMarkTheirCellsOnlyWhenNothingIsOutstanding) {
  Start(doc);
  V_EnvGrid& floor = Level();
  // From here on views load over frames rather than inside the flush, which lets the test look at
  // the manager while a batch is half done.
  CoreGame::AppState::SetStateLoaded(true);
  CoreGame::ScopedLogCapture capture;

  PlaceTableWithLamp();
  Place("crate", kCrate, kFloor, 4, 3);  // its template does not exist
  ApplyAndFlush(doc);
  EXPECT_EQ(Manager().LoadQueue(), (std::vector<uint32_t>{kLamp, kTable, kCrate}));

  // Keeps the loop from proving nothing: there has to be a frame in which a view exists while the
  // queue still holds ids, as that is when early marks would show.
  bool sawWaitingView = false;
  // The limit of 20 frames turns a queue that does not drain into a failed assertion below instead
  // of an endless test.
  for (int frame = 0; frame < 20 && !Manager().LoadQueue().empty(); ++frame) {
    rt.Frame();
    if (!Manager().LoadQueue().empty()) {
      sawWaitingView = sawWaitingView || !Manager().EnvObjects().Elements().empty();
      // The table's cells wait for the whole batch, so they must read free even if the table's
      // view has already arrived.
      EXPECT_FALSE(floor.IsObjectOccupied(1, 1));
      if (V_EnvObject* table = View(kTable)) {
        EXPECT_FALSE(TopOf(*table).IsObjectOccupied(0, 0));
      }
    }
  }
  EXPECT_TRUE(sawWaitingView);
  ASSERT_TRUE(Manager().LoadQueue().empty());
  // The crate leaves the queue without a view: its cell (4, 3) stays free and one error is logged,
  // while the lamp and the table are finished and marked as usual.
  EXPECT_EQ(Manager().EnvObjects().Elements().size(), 2u);
  EXPECT_EQ(View(kCrate), nullptr);
  EXPECT_TRUE(floor.IsObjectOccupied(1, 1));
  EXPECT_FALSE(floor.IsObjectOccupied(4, 3));
  EXPECT_TRUE(TopOf(*View(kTable)).IsObjectOccupied(0, 0));
  const auto errors = capture.EventsOf("V_EnvManager");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].message, "{msg=Object 3 got no view from its template; it is not shown.}");

  // A later batch still resolves.
  Place("lamp", 4, kFloor, 0, 0);
  // The crate is still in the document without a view, and a new id has to load all the same.
  ApplyAndFlush(doc);
  for (int frame = 0; frame < 20 && !Manager().LoadQueue().empty(); ++frame)
    rt.Frame();
  ASSERT_NE(View(4), nullptr);
}

TEST_F(V_EnvManagerLoadingTest, AnObjectRemovedWhileItsViewLoadsNeverGetsOne) {
  Start(doc);
  Level();
  CoreGame::AppState::SetStateLoaded(true);
  Place("table", kTable, kFloor, 1, 1, {kTop});
  ApplyAndFlush(doc);
  // Makes sure that the load is under way and not yet done; otherwise the removal below would
  // exercise the ordinary removal of a finished view.
  ASSERT_EQ(Manager().LoadQueue(), std::vector<uint32_t>{kTable});
  Remove(kTable);
  ApplyAndFlush(doc);
  for (int frame = 0; frame < 20 && !Manager().LoadQueue().empty(); ++frame)
    rt.Frame();
  // One more frame gives a late view the chance to appear before the checks.
  rt.Frame();
  EXPECT_TRUE(Manager().LoadQueue().empty());
  EXPECT_TRUE(Manager().EnvObjects().Elements().empty());
  EXPECT_TRUE(Manager().GetAll<V_EnvObject>().empty());
  std::vector<V_EnvObject*> alive;
  // Searches the scene itself, since a view created after the removal could exist there without
  // being listed in the manager.
  rt.Scenes().FindComponents(alive);
  EXPECT_TRUE(alive.empty());
  EXPECT_EQ(rt.EngineErrors(), std::vector<std::string>{});
}

TEST_F(V_EnvManagerLoadingTest, RemovedObjectsLoseTheirViews) {
  PlaceTableWithLamp();
  Start(doc);
  Level();
  V_EnvGrid& top = TopOf(*View(kTable));
  Remove(kLamp);
  ApplyAndFlush(doc);
  rt.Frame();
  EXPECT_EQ(View(kLamp), nullptr);
  // The lamp has to vanish from the id lookup, from the manager's list and from the grid that held
  // it. A grid that kept it would go on pointing at a removed view.
  EXPECT_EQ(Manager().GetAll<V_EnvObject>(), std::vector<V_EnvObject*>{View(kTable)});
  EXPECT_TRUE(top.EnvObjects().empty());
}

TEST_F(V_EnvManagerLoadingTest, AStyleSwapMovesTheTypeTag) {
  PlaceTableWithLamp();
  Start(doc);
  Level();
  V_EnvObject& table = *View(kTable);
  ASSERT_TRUE(HasTag(table, "EnvObject_table"));
  // Index 1 is the table, as PlaceTableWithLamp adds the lamp first. Both types use the same
  // prefab, and the reference taken before the swap is read again afterwards: the view is kept and
  // its type tag is replaced.
  doc.mutable_environments()->mutable_placedobjects(1)->set_envobjtypeid("table_b");
  ApplyAndFlush(doc);
  EXPECT_FALSE(HasTag(table, "EnvObject_table"));
  EXPECT_TRUE(HasTag(table, "EnvObject_table_b"));
}

TEST_F(V_EnvManagerLoadingTest, EditModeSwitchesTheCharactersAndFindShowsTaggedObjects) {
  PlaceTableWithLamp();
  Start(doc);
  Level();
  Journal journal;
  EnvViewTest::RecordingCharacterSpawner spawner(journal);
  // Showing a found object is the level manager's: the camera rig looks at it.
  EnvViewTest::RecordingSteering steering(journal);
  // The rig and its steering must be in place before an object is shown, because the LookAt
  // entries reach the journal through them.
  CoreGame::CameraManager& cameras =
      rt.Scenes().ActiveScene().CreateObject("CameraRig").AddComponent<CoreGame::CameraManager>();
  cameras.InstallMovableSteering(CoreGame::WeakRef<CoreGame::IGetMovableSteering>(&steering));
  // The second call is passed on rather than swallowed: the journal below holds two Disable
  // entries for one Enable.
  Manager().EnableEditMode(true);
  Manager().EnableEditMode(true);
  EXPECT_TRUE(Manager().IsEditModeEnabled().Value());
  Manager().EnableEditMode(false);
  EXPECT_TRUE(Manager().TryFindAndShowEnvObjectByTag("furn_table"));
  // A tag that no object carries gives false and adds no camera entry. The search by class that
  // follows takes the first listed view, the lamp.
  EXPECT_FALSE(Manager().TryFindAndShowEnvObjectByTag("furn_sofa"));
  EXPECT_TRUE(Manager().TryFindAndShowEnvObject<V_EnvObject>());
  EXPECT_EQ(journal, (Journal{"spawner.Disable", "spawner.Disable", "spawner.Enable",
                              "camera.LookAt:Table", "camera.LookAt:Lamp"}));
  EXPECT_FALSE(Manager().IsEditModeEnabled().Value());
}

}  // namespace

namespace {

TEST_F(V_EnvManagerLoadingTest, AMovedTableMovesTheMarksOfWhatStandsOnIt) {
  PlaceTableWithLamp();
  Start(doc);
  V_EnvGrid& floor = Level();
  V_EnvObject& table = *View(kTable);
  V_EnvObject& lamp = *View(kLamp);
  CoreGame::WeakCallbacksStorage storage;
  std::vector<std::string> moved;
  // Names are noted as the events arrive, so the check covers their order too: the moved table
  // reports first, then the lamp it carries.
  for (V_EnvObject* view : {&table, &lamp})
    view->ChangePositionEvent().AddListener(
        storage, [&](V_EnvObject* v) { moved.push_back(v->GetSceneObject().Name()); });

  // Cell (3, 2) puts the 2 by 2 table on columns 3 and 4 and rows 2 and 3, the far corner of the 5
  // by 4 floor.
  table.ChangePosition(floor.FromGridPos({3, 2}, table.RealSizeOffset()), &floor, 0, true);
  EXPECT_EQ(moved, (std::vector<std::string>{"Table", "Lamp"}));
  EXPECT_FALSE(floor.IsObjectOccupied(1, 1));
  EXPECT_TRUE(floor.IsObjectOccupied(3, 2));
  EXPECT_TRUE(floor.IsObjectOccupied(4, 3));
  EXPECT_TRUE(TopOf(table).IsObjectOccupied(0, 0));
  // A single record shows that the lamp's mark was replaced by the move and not added a second
  // time.
  EXPECT_EQ(lamp.OccupiedMasksInfo()->size(), 1u);
}

TEST_F(V_EnvManagerLoadingTest, ASlotHoldingOnlyTheMovedObjectCountsAsEmptyForIt) {
  PlaceTableWithLamp();
  Start(doc);
  Level();
  V_EnvObject& lamp = *View(kLamp);
  V_EnvGrid& top = TopOf(*View(kTable));
  // The argument is an object to disregard. With null the lamp fills the slot; with the lamp
  // itself its own mark does not count. FindNearestGrid below follows the same rule and returns
  // null when no suitable grid has room.
  EXPECT_FALSE(top.HaveAnyEmptySlotImpl(nullptr));
  EXPECT_TRUE(top.HaveAnyEmptySlotImpl(&lamp));
  const glm::vec3 point = top.GetTransform().Position();
  const auto tables = config_game::EnvGridGroupType_Tables;
  EXPECT_EQ(Manager().FindNearestGrid(tables, point, false, nullptr), nullptr);
  EXPECT_EQ(Manager().FindNearestGrid(tables, point, false, &lamp), &top);
}

}  // namespace

namespace {

// The component is created from a template, so a test cannot hand it a journal directly and this
// pointer carries it instead. While it is null, MountData records nothing.
std::vector<std::string>* g_hudJournal = nullptr;

class FakeOpenHud final : public Engine::Component, public IUI_EnvObjOpenHUD {
 public:
  void MountData(GameModels::BM_EnvObject& model) override {
    if (g_hudJournal != nullptr)
      g_hudJournal->push_back("hud.Mount:" + std::to_string(model.EnvObjInvId()));
  }
};

class V_EnvObjectOpenHudTest : public V_EnvManagerLoadingTest {
 protected:
  void SetUp() override {
    V_EnvManagerLoadingTest::SetUp();
    // Registered under the same string that the template below uses, and before a view that needs
    // the HUD is loaded.
    Engine::ComponentRegistry::Register<FakeOpenHud>("Test.FakeOpenHud");
    g_hudJournal = &journal;
    configs.AddSimpleToken("safe_key", 1);
    configs.AddLot("lot_safe");
    Type("safe", config_game::EnvGridGroupType_Floor, 1, "Prefabs/Level/Lamp")
        .add_requiredsimpletokens("safe_key");
    // back() is the safe, because Type has just added it. Another type added in between would
    // receive the lot instead.
    configs.envObjects.back().set_lottypeidwithrequiredsimpletokens("lot_safe");
    configs.prefabs.emplace().mutable_prefabs_global()->set_prefab_env_obj_open_hud(
        "Prefabs/UI/OpenHud");
    WriteTemplate("Prefabs/UI/OpenHud",
                  R"({"name": "OpenHud", "components": [{"type": "Test.FakeOpenHud"}]})");
  }
  void TearDown() override {
    // Cleared in TearDown because `journal` goes away with the fixture and the global pointer must
    // not outlive it.
    g_hudJournal = nullptr;
    V_EnvManagerLoadingTest::TearDown();
  }
  std::vector<std::string> journal;
};

TEST_F(V_EnvObjectOpenHudTest, AClosedObjectShowsItsOpenHudUntilItOpens) {
  Place("safe", 5, kFloor, 3, 0);
  // The document has token 0 but not safe_key, which is token 1, so the safe starts closed.
  Start(doc);
  Level();
  V_EnvObject& safe = *View(5);
  ASSERT_NE(safe.OpenHUD(), nullptr);
  EXPECT_EQ(safe.OpenHUD()->Parent(), &safe.GetSceneObject());
  EXPECT_EQ(journal, std::vector<std::string>{"hud.Mount:5"});

  // The list replaces the earlier tokens, so 0 is repeated to keep the level ready while 1 opens
  // the safe.
  ModelTest::SetSimpleTokens(doc, {0, 1});
  ApplyAndFlush(doc);
  EXPECT_EQ(safe.OpenHUD(), nullptr);
  // Opening drops the HUD without mounting it once more.
  EXPECT_EQ(journal.size(), 1u);
}

}  // namespace

namespace {

// A counter whose top (Tables) and shelf (ToppingSmall) are linked by a
// group id: only one of the two may hold an object.
class V_EnvGridLinkedSlotsTest : public V_EnvManagerLoadingTest {
 protected:
  void SetUp() override {
    V_EnvManagerLoadingTest::SetUp();
    Type("counter", config_game::EnvGridGroupType_Floor, 2, "Prefabs/Level/Counter");
    WriteTemplate("Prefabs/Level/Counter", R"({"name": "Counter",
      "components": [{"type": "V_EnvObject",
                      "fields": {"grids": ["#Top:V_EnvGrid", "#Shelf:V_EnvGrid", "#Side:V_EnvGrid"]}}],
      "children": [{"name": "content"},
        {"name": "Top", "components": [{"type": "BoxCollider"},
                                       {"type": "V_EnvGrid", "fields": {"gridGroupIds": ["g1"]}}]},
        {"name": "Shelf", "components": [{"type": "BoxCollider"},
                                         {"type": "V_EnvGrid", "fields": {"gridGroupIds": ["g2", "g1"]}}]},
        {"name": "Side", "components": [{"type": "BoxCollider"}, {"type": "V_EnvGrid"}]}]})");
    AddGrid(doc, 30, "shelf");
    // Side has the same grid type as the shelf, so the missing group ids are what sets it apart.
    AddGrid(doc, 31, "shelf");
    // The ids pair up by position with Top, Shelf and Side in the template's `grids`, and the test
    // below uses the same indexes. Reordering one list means reordering the other.
    Place("counter", 6, kFloor, 0, 0, {kTop, 30, 31});
    Place("lamp", kLamp, kTop, 0, 0);
    Start(doc);
    Level();
  }
};

TEST_F(V_EnvGridLinkedSlotsTest, ALinkedSlotOfAnotherGroupThatIsFullBlocksThisOne) {
  V_EnvObject& counter = *View(6);
  V_EnvObject& lamp = *View(kLamp);
  V_EnvGrid& top = *counter.grids[0];
  V_EnvGrid& shelf = *counter.grids[1];
  V_EnvGrid& side = *counter.grids[2];
  ASSERT_EQ(lamp.ParentGrid(), &top);
  EXPECT_EQ(shelf.ParentBaseEntry(), &counter);
  // Asked on its own the shelf is empty. The full check also looks at the top, which shares g1 and
  // holds the lamp, so the shelf is blocked until the lamp is left out of the count.
  EXPECT_TRUE(shelf.HaveAnyEmptySlotImpl(nullptr));
  EXPECT_FALSE(shelf.HaveAnyEmptySlotFullEntityCheck(nullptr));  // the top is full
  EXPECT_TRUE(shelf.HaveAnyEmptySlotFullEntityCheck(&lamp));     // unless the lamp moves
  EXPECT_FALSE(top.HaveAnyEmptySlotFullEntityCheck(nullptr));
  EXPECT_TRUE(side.HaveAnyEmptySlotFullEntityCheck(nullptr));  // no group ids: not linked
}

}  // namespace
