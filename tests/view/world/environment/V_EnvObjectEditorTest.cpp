/*
 * Drives the two object editors and the ring search for a free place. The real editor works on an
 * existing view: it lifts the view's marks, moves it between grids and on confirmation sends one
 * request, whose result decides whether the view stays or goes back. The fake editor builds a
 * preview from a trade lot and sends a placement instead. A test adds types and objects to `doc`,
 * calls Level, creates an editor, then takes the request with PopRequest and completes it by hand,
 * playing the part of the rules and the back end.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tavrel/tavrel.pb.h"

#include "core/Exceptions.h"
#include "core/logging/CapturingAppender.h"
#include "core/view/CameraManager.h"
#include "engine/platform/VectorMath.h"
#include "engine/render/Camera.h"
#include "model/commerce/BM_TradeLot_InGame.h"
#include "model/state/environment/BM_EnvObject.h"
#include "requests/RequestResultCodes.h"
#include "shell/config/GameConfigsAccessor.h"
#include "shell/styles/SD_EnvObject.h"
#include "tests/model/support/ModelTestSupport.h"
#include "tests/view/world/support/EnvViewFixture.h"
#include "tests/view/world/support/RecordingWorldSeams.h"
#include "tests/view/world/support/RecordingWorldUiManager.h"
#include "view/world/environment/V_EnvEditorSession.h"
#include "view/world/environment/V_EnvObject.h"
#include "view/world/environment/V_EnvObjectEditor.h"
#include "view/world/environment/V_EnvObjectEditor_Fake.h"
#include "view/world/environment/V_EnvObjectEditor_Real.h"

namespace {

using EnvViewTest::EnvViewFixture;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Offsets = std::vector<std::pair<float, float>>;

using EnvViewTest::kFloor;
constexpr uint32_t kFloorB = 11;
using EnvViewTest::kSofa;
constexpr uint32_t kChair = 2;

class V_EnvObjectEditorTest : public EnvViewFixture {
 protected:
  void SetUp() override {
    configs.AddSimpleToken("main_level_ready", 0);
    Type("sofa", config_game::EnvGridGroupType_Floor, 2, 1);
    Type("chair", config_game::EnvGridGroupType_Floor, 1, 1);
    // Type gives this one template to whatever it adds, so footprints differ by the configured
    // sizes alone.
    WriteTemplate("Prefabs/Level/Thing", R"({"name": "Thing",
      "components": [{"type": "V_EnvObject"}], "children": [{"name": "content"}]})");
    AddGrid(doc, kFloor, "floor");
    AddGrid(doc, kFloorB, "floor_b");
    Place("sofa", kSofa, kFloor, 1, 1);
    ModelTest::SetSimpleTokens(doc, {0});
  }

  // The two sizes are separate because a quarter turn swaps them, and the turning test needs
  // footprints such as 5 by 1 that fit one way and not the other.
  config_game::EnvObjType& Type(const std::string& id,
                                config_game::EnvGridGroupType group,
                                uint32_t x,
                                uint32_t y) {
    config_game::EnvObjType& type = configs.AddEnvObject(id);
    configs.envObjectsView.back().second.set_levelprefabname("Prefabs/Level/Thing");
    type.set_grouptype(group);
    type.set_sizex(x);
    type.set_sizey(y);
    type.mutable_decor();
    return type;
  }
  pdata::EnvObjEntry& Place(const std::string& type,
                            uint32_t id,
                            uint32_t parent,
                            int32_t x,
                            int32_t y) {
    auto* object = doc.mutable_environments()->add_placedobjects();
    object->set_envobjtypeid(type);
    object->set_envobjinvid(id);
    object->set_parentgridinvid(parent);
    object->set_posx(x);
    object->set_posy(y);
    return *object;
  }
  // Two 5 x 4 floors side by side (the second 10 units along x), the
  // manager with the model's objects, and a camera looking down from above.
  void Level() {
    // Whatever a test adds to `doc` must be there before this call. The floors are made before the
    // manager, so the flush finds grids for the model's objects.
    Start(doc);
    floor = &MakeGrid(kFloor);
    floorB = &MakeGrid(kFloorB, {10.0f, 0.0f, 0.0f});
    Manager();
    Flush();
    Engine::SceneObject& rig = rt.Scenes().ActiveScene().CreateObject("rig");
    auto& cameras = rig.AddComponent<CoreGame::CameraManager>();
    Engine::SceneObject& eye = rig.CreateChild("eye");
    eye.GetTransform().SetPosition({0.0f, 10.0f, 0.0f});
    // Looking straight down turns both floors towards the camera. Up is +z, since +y would be
    // parallel to the view direction.
    eye.GetTransform().SetRotation(Engine::Math::LookRotation({0, -1, 0}, {0, 0, 1}));
    camera = &eye.AddComponent<Engine::Camera>();
    cameras.SetMainCamera(camera);
  }
  // The lookup throws if the object has no view, so a test fails here and not on a bad reference
  // later.
  V_EnvObject& View(uint32_t id) { return *Manager().EnvObjects().Elements().at(id); }
  // The cells of `grid` that objects cover, row by row from the top.
  std::vector<std::string> Occupied(const V_EnvGrid& grid) const {
    std::vector<std::string> rows;
    // Begins with the highest row, so the strings read like a map with row 0 last. On the 5 by 4
    // floor the third string is row 1, where a 2 by 1 sofa at (1, 1) appears as .##.. in columns 1
    // and 2.
    for (int32_t y = grid.GridSize().y - 1; y >= 0; --y) {
      std::string row;
      for (int32_t x = 0; x < grid.GridSize().x; ++x)
        row += grid.IsObjectOccupied(x, y) ? '#' : '.';
      rows.push_back(row);
    }
    return rows;
  }
  // The reference points into the request's message, so the caller has to hold the request for as
  // long as it reads the entry.
  const tavrel::MoveEnvObjRequest::Entry& MoveEntry(
      const std::shared_ptr<CoreGame::Requests::Request>& request) {
    const auto* move = As<tavrel::MoveEnvObjRequest>(request);
    EXPECT_NE(move, nullptr);
    EXPECT_EQ(move->objects_size(), 1);
    return move->objects(0);
  }

  ModelTest::FakeLobby lobby;
  // The grids go away under an open editor, whose next external move then
  // finds none.
  void ExpectClosesWithoutGrids(bool cancelBlocked) {
    Level();
    V_EnvObject& sofa = View(kSofa);
    // The editor opens while both grids are still registered. Removing them earlier would test its
    // start and not the later move.
    V_EnvObjectEditor_Real editor(sofa);
    if (cancelBlocked)
      ui.blockedTags.insert("UI_EnvEditor_EditObject_Cancel");
    Manager().RemoveGrid(*floor);
    Manager().RemoveGrid(*floorB);
    CoreGame::ScopedLogCapture log("V_EnvObjectEditor");
    // Moving the view from outside is what the update below reacts to. With no grid left there is
    // nowhere to put the sofa, so the editor logs once and ends.
    sofa.GetTransform().SetPosition({1.0f, 0.0f, 1.0f});
    editor.UpdateOnlyExternalMove();
    const auto events = log.Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Msg(), "Created object haven't place. Need fix UI!");
    // Expected for both values of cancelBlocked: this end does not depend on the tag that can hold
    // back a user's cancel.
    EXPECT_TRUE(editor.IsCompleted());
    EXPECT_FALSE(sofa.IsEditModeEnabled().Value());
  }

  WorldViewTest::RecordingWorldUiManager ui;
  pdata::PDataGameBase doc;
  // Null until Level has run; the fake editor's loop test relies on that to build the level once.
  V_EnvGrid* floor = nullptr;
  V_EnvGrid* floorB = nullptr;
  Engine::Camera* camera = nullptr;
};

TEST_F(V_EnvObjectEditorTest, ARealEditorStartsOnTheModelsPlaceWithItsCellsFreeForItself) {
  Level();
  V_EnvObject& sofa = View(kSofa);
  EXPECT_THAT(Occupied(*floor), ElementsAre(".....", ".....", ".##..", "....."));

  V_EnvObjectEditor_Real editor(sofa);
  EXPECT_EQ(editor.Target(), &sofa);
  EXPECT_EQ(editor.Grid(), floor);
  EXPECT_EQ(editor.DefaultGrid(), floor);
  EXPECT_EQ(editor.PositionOnGrid(), glm::ivec2(1, 1));
  EXPECT_EQ(editor.RotationOnGrid(), 0);
  EXPECT_TRUE(editor.CanBeRotated());
  EXPECT_FALSE(editor.CanChangeStyles());
  EXPECT_TRUE(sofa.IsEditModeEnabled().Value());
  // No HUD template in this content: ready at once.
  EXPECT_TRUE(editor.IsReady().Value());
  // Opening the editor lifts the sofa's own marks. Otherwise the sofa would collide with itself
  // and CanBePlaced would be false on the very place it came from.
  EXPECT_THAT(Occupied(*floor), ElementsAre(".....", ".....", ".....", "....."));
  EXPECT_TRUE(editor.CanBePlaced());
  EXPECT_FALSE(editor.IsCompleted());
}

TEST_F(V_EnvObjectEditorTest, ConfirmingSendsOneMoveAndAnAcceptedMoveLeavesTheViewThere) {
  Level();
  V_EnvObject& sofa = View(kSofa);
  V_EnvObjectEditor_Real editor(sofa);
  int ended = 0;
  CoreGame::WeakCallbacksStorage listeners;
  editor.OnCompleteEvent().AddListener(listeners, [&] { ++ended; });

  // Columns 3 and 4 span 0.5 to 2.5 from the second floor's centre at x = 10, and row 2 spans z
  // from 0 to 1, so the sofa's centre goes to x = 11.5, z = 0.5.
  editor.MoveToBestPosition(floorB->FromGridPos({3, 2}, sofa.RealSizeOffset()), false, false);
  EXPECT_EQ(editor.Grid(), floorB);
  EXPECT_EQ(editor.PositionOnGrid(), glm::ivec2(3, 2));
  editor.Complete();
  EXPECT_FALSE(editor.IsCompleted());  // until the request completes
  auto request = PopRequest();
  const auto& entry = MoveEntry(request);
  EXPECT_EQ(entry.envgridinvid(), kFloorB);
  EXPECT_EQ(entry.objectinvid(), kSofa);
  EXPECT_EQ(entry.posx(), 3);
  EXPECT_EQ(entry.posy(), 2);
  EXPECT_EQ(entry.rotation(), 0);
  // One confirmation stands for one message, so nothing may be left in the queue.
  EXPECT_EQ(PopRequest(), nullptr);

  // This is the first of two possible answers. The editor ends on it without waiting for
  // CompleteByServer, which a later test uses.
  request->Complete(CoreGame::Requests::cResCodeSuccess, nullptr);
  EXPECT_TRUE(editor.IsCompleted());
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(editor.NextScreen(), CoreGame::eScreenType::Ovenry);
  EXPECT_FALSE(sofa.IsEditModeEnabled().Value());
  EXPECT_EQ(sofa.ParentGrid(), floorB);
  EXPECT_EQ(sofa.GetTransform().Position(), floorB->FromGridPos({3, 2}, sofa.RealSizeOffset()));
  EXPECT_THAT(Occupied(*floorB), ElementsAre(".....", "...##", ".....", "....."));
  // Ended: nothing more is sent or moved.
  editor.Complete();
  editor.Cancel();
  editor.Rotate();
  EXPECT_EQ(PopRequest(), nullptr);
  EXPECT_EQ(ended, 1);
}

TEST_F(V_EnvObjectEditorTest, AMoveTheRulesRefusePutsTheViewBackWhereTheModelHasIt) {
  Level();
  V_EnvObject& sofa = View(kSofa);
  const glm::vec3 home = sofa.GetTransform().Position();
  // Held in an optional so that the editor can be destroyed before the checks, which then also
  // show that its destruction leaves the restored place alone.
  std::optional<V_EnvObjectEditor_Real> editor(std::in_place, sofa);
  editor->MoveToBestPosition(floorB->FromGridPos({3, 2}, sofa.RealSizeOffset()), false, false);
  editor->Complete();
  PopRequest()->Complete(CoreGame::Requests::cResCodeRefused, nullptr);
  EXPECT_TRUE(editor->IsCompleted());
  editor.reset();
  EXPECT_FALSE(sofa.IsEditModeEnabled().Value());
  // By now the view had been moved to the second floor, so the refusal has to undo its grid, its
  // position and the marks on both floors.
  EXPECT_EQ(sofa.ParentGrid(), floor);
  EXPECT_EQ(sofa.GetTransform().Position(), home);
  EXPECT_THAT(Occupied(*floor), ElementsAre(".....", ".....", ".##..", "....."));
  EXPECT_THAT(Occupied(*floorB), ElementsAre(".....", ".....", ".....", "....."));
}

TEST_F(V_EnvObjectEditorTest, AMoveTheBackEndRefusesAfterTheEditorWentPutsTheViewBack) {
  Level();
  V_EnvObject& sofa = View(kSofa);
  const glm::vec3 home = sofa.GetTransform().Position();
  std::optional<V_EnvObjectEditor_Real> editor(std::in_place, sofa);
  editor->MoveToBestPosition(floorB->FromGridPos({3, 2}, sofa.RealSizeOffset()), false, false);
  editor->Complete();
  // Kept in a variable because the back end's answer is delivered on it after the editor is gone.
  auto request = PopRequest();
  request->Complete(CoreGame::Requests::cResCodeSuccess, nullptr);
  // From here the rollback cannot lean on the editor; whatever handles the later refusal has to
  // reach the view without it.
  editor.reset();
  EXPECT_EQ(sofa.ParentGrid(), floorB);
  // The model never moved (no prediction here): that is where it goes.
  request->CompleteByServer(CoreGame::Requests::cResCodeRefused);
  EXPECT_EQ(sofa.ParentGrid(), floor);
  EXPECT_EQ(sofa.GetTransform().Position(), home);
  EXPECT_THAT(Occupied(*floor), ElementsAre(".....", ".....", ".##..", "....."));
  EXPECT_THAT(Occupied(*floorB), ElementsAre(".....", ".....", ".....", "....."));
}

TEST_F(V_EnvObjectEditorTest, CancelPutsTheViewBackQuietlyAndABlockedCancelDoesNothing) {
  Level();
  V_EnvObject& sofa = View(kSofa);
  const glm::vec3 home = sofa.GetTransform().Position();
  int moves = 0;
  CoreGame::WeakCallbacksStorage listeners;
  // Counts position events. The moves inside the editor and the cancel must not raise them, so the
  // count is still 0 at the end although the sofa was moved, turned and put back.
  sofa.ChangePositionEvent().AddListener(listeners, [&](V_EnvObject*) { ++moves; });
  V_EnvObjectEditor_Real editor(sofa);
  editor.MoveToBestPosition(floor->FromGridPos({3, 2}, sofa.RealSizeOffset()), false, false);
  editor.Rotate();
  ASSERT_EQ(editor.RotationOnGrid(), 1);

  // With its tag blocked the cancel is ignored as a whole: the editor stays open and the sofa
  // stays in edit mode.
  ui.blockedTags.insert("UI_EnvEditor_EditObject_Cancel");
  editor.Cancel();
  EXPECT_FALSE(editor.IsCompleted());
  EXPECT_TRUE(sofa.IsEditModeEnabled().Value());

  ui.blockedTags.clear();
  editor.Cancel();
  EXPECT_TRUE(editor.IsCompleted());
  // Both the move and the quarter turn are undone, in the editor's own values and in the view's.
  EXPECT_EQ(editor.Grid(), floor);
  EXPECT_EQ(editor.PositionOnGrid(), glm::ivec2(1, 1));
  EXPECT_EQ(editor.RotationOnGrid(), 0);
  EXPECT_EQ(sofa.RotationOnGrid, 0);
  EXPECT_EQ(sofa.GetTransform().Position(), home);
  EXPECT_EQ(moves, 0);
  EXPECT_EQ(PopRequest(), nullptr);
  // Its cells are taken again, or another object could be put on them.
  EXPECT_THAT(Occupied(*floor), ElementsAre(".....", ".....", ".##..", "....."));
}

TEST_F(V_EnvObjectEditorTest, WithoutAnyGridTheEditorCloses) {
  ExpectClosesWithoutGrids(false);
}

TEST_F(V_EnvObjectEditorTest, WithoutAnyGridTheEditorClosesEvenWhenTheCancelIsBlocked) {
  ExpectClosesWithoutGrids(true);
}

TEST_F(V_EnvObjectEditorTest, ConfirmDoesNotTestThePlaceAgain) {
  // The chair stands on (3, 1). A sofa at (2, 1) covers (2, 1) and (3, 1), so one of its cells
  // collides.
  Place("chair", kChair, kFloor, 3, 1);
  Level();
  V_EnvObject& sofa = View(kSofa);
  V_EnvObjectEditor_Real editor(sofa);
  // Onto the chair: the place does not fit, and confirming still sends it.
  editor.MoveToBestPosition(floor->FromGridPos({2, 1}, sofa.RealSizeOffset()), false, false);
  EXPECT_EQ(editor.PositionOnGrid(), glm::ivec2(2, 1));
  EXPECT_FALSE(editor.CanBePlaced());
  editor.Complete();
  const auto request = PopRequest();
  // The colliding place goes out unchanged; whether it is accepted is up to whoever completes the
  // request.
  EXPECT_EQ(MoveEntry(request).posx(), 2);
}

TEST_F(V_EnvObjectEditorTest, RemoveSendsTheObjectsIdAndEndsWithoutSuccess) {
  Level();
  V_EnvObject& sofa = View(kSofa);
  V_EnvObjectEditor_Real editor(sofa);
  ASSERT_TRUE(editor.CanBeRemoved());
  editor.Remove();
  const auto request = PopRequest();
  const auto* remove = As<tavrel::RemoveEnvObjRequest>(request);
  ASSERT_NE(remove, nullptr);
  EXPECT_THAT(remove->objectinvids(), ElementsAre(kSofa));
  request->Complete(CoreGame::Requests::cResCodeSuccess, nullptr);
  EXPECT_TRUE(editor.IsCompleted());
}

TEST_F(V_EnvObjectEditorTest, TurnsTakeOneAttemptOrTwoAndAFootprintThatNeverFitsStaysPut) {
  Type("bench", config_game::EnvGridGroupType_Floor, 5, 1);
  Type("rug", config_game::EnvGridGroupType_Floor, 5, 5);
  Place("bench", 3, kFloorB, 0, 0);
  Place("rug", 4, kFloorB, 0, 0);
  Level();
  struct Case {
    const char* label;
    uint32_t id;
    int32_t rotation;
  };
  // A turn goes on to the next rotation whenever the footprint would leave the floor. The bench is
  // 5 by 1: a quarter turn needs five rows where the floor has four, so it ends at 2. The rug is 5
  // by 5, fits in no rotation and comes back to 0 on its starting cell.
  for (const Case& c :
       {Case{"a quarter turn fits", kSofa, 1}, Case{"1 x 5 never fits 4 rows: a half turn", 3, 2},
        Case{"5 x 5 fits no turn: back to the start", 4, 0}}) {
    SCOPED_TRACE(c.label);
    V_EnvObject& view = View(c.id);
    // Read from the model before the editor opens, so it is the cell to which a failed turn has to
    // return.
    const glm::ivec2 start = view.CurrentModel() != nullptr
                                 ? glm::ivec2(view.CurrentModel()->GridPos().Value().first,
                                              view.CurrentModel()->GridPos().Value().second)
                                 : glm::ivec2(0);
    V_EnvObjectEditor_Real editor(view);
    editor.Rotate();
    EXPECT_EQ(editor.RotationOnGrid(), c.rotation);
    EXPECT_EQ(view.RotationOnGrid, c.rotation);
    // After a turn that was accepted the footprint must lie wholly on the grid, and Nothing in the
    // mask would mean a cell with no grid under it. The rug is exempt, being too large for the
    // floor from the start.
    EXPECT_FALSE(view.FitMask().Any(eTileState::Nothing) && c.rotation != 0);
    if (c.rotation == 0) {
      EXPECT_EQ(editor.PositionOnGrid(), start);
    }
    // Ends edit mode and puts the view back, so the next case starts from the layout in the
    // document.
    editor.Cancel();
  }
}

TEST_F(V_EnvObjectEditorTest, AWallObjectWithoutAPlaceStartsItsSearchOnARowThatCanBeNegative) {
  Type("poster", config_game::EnvGridGroupType_Wall, 1, 2);
  AddGrid(doc, 40, "wall");
  AddGrid(doc, 41, "wall");  // the poster's own grid never gets a view
  Place("poster", 5, 41, 0, 0);
  Level();
  // A 4 x 2 wall standing up at z = 2, its face towards -z, rows going up.
  V_EnvGrid& wall =
      MakeGrid(40, {0.0f, 0.0f, 2.0f}, glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));
  // Tipped a little towards the wall, so that its face turns to the camera.
  camera->GetTransform().SetRotation(
      Engine::Math::LookRotation(glm::normalize(glm::vec3(0, -1, 0.3f)), {0, 0, 1}));
  V_EnvObject& poster = View(5);
  ASSERT_EQ(poster.ParentGrid(), nullptr);
  const glm::vec2 offset = poster.RealSizeOffset();
  // The column that belongs to the world origin, worked out with the grid's own clamp and
  // conversion. The final place is checked relative to it and not against a fixed number.
  const int32_t column = wall.ToGridPos(wall.ObjectToGridWithClamp({0, 0, 0}, poster), offset).x;

  V_EnvObjectEditor_Real editor(poster);
  ASSERT_EQ(editor.Grid(), &wall);
  // The start row is 2 - 2 - 2 = -2: the first ring only reaches rows -3
  // to 0 and the second ring places the poster two columns over. A start
  // clamped to row 0 would have fitted one column over.
  EXPECT_EQ(editor.PositionOnGrid(), glm::ivec2(column - 2, 0));
  // The poster is two cells high and the wall has two rows, so row 0 is the one row on which it
  // fits.
  EXPECT_TRUE(editor.CanBePlaced());
}

// Each of the four edges is walked from its low end and leaves out its high end. The corner (-1,
// -1) is the low end of two edges and is tested twice; (1, 1) is the high end of two and is left
// out. With a cell of 1 and an extent of 2 the next ring would be r = 2, which is not below 2, so
// these eight tests are the whole walk.
TEST(V_EnvObjectEditorRings, TheFirstRingTestsOneCornerTwiceAndTheOppositeNever) {
  Offsets seen;
  EXPECT_FALSE(V_EnvObjectEditor::WalkRings(1.0f, 2.0f, 2.0f, [&](float x, float y) {
    seen.emplace_back(x, y);
    return false;
  }));
  EXPECT_THAT(seen, ElementsAreArray(Offsets{
                        {-1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {1, -1}, {1, 0}, {-1, 1}, {0, 1}}));
}

TEST(V_EnvObjectEditorRings, RingsGrowToTheExtentAndStopAtTheFirstPass) {
  struct Case {
    const char* label;
    float cell, x, y;
    size_t rings;
    size_t tests;
  };
  // Rings while r < max(x, y); a ring of half sizes rx, ry tests
  // 2 * (2rx + 2ry) / cell points.
  for (const Case& c : {Case{"floor, 6 by 6", 1.0f, 6.0f, 6.0f, 5, 8 + 16 + 24 + 32 + 40},
                        Case{"wall, 8 by 1 of half cells", 0.5f, 8.0f, 1.0f, 15, 0},
                        Case{"extent not above the cell", 1.0f, 1.0f, 0.5f, 0, 0}}) {
    SCOPED_TRACE(c.label);
    // In the floor case r runs from 1 to 5 and ring r tests 8r points, 120 in all. In the wall
    // case r runs from 0.5 to 7.5 in 15 rings, and the farthest point is min(0.5 * 15, 8) = 7.5.
    // In the last case r would start at 1, which is not below max(1, 0.5), so nothing is tested.
    size_t count = 0;
    float farthest = 0.0f;
    V_EnvObjectEditor::WalkRings(c.cell, c.x, c.y, [&](float dx, float dy) {
      ++count;
      farthest = std::max(farthest, std::max(std::fabs(dx), std::fabs(dy)));
      // The smaller extent caps the ring in y, so points must stay within it while r keeps growing
      // along x.
      EXPECT_LE(std::fabs(dy), c.y);
      return false;
    });
    // A value of 0 skips the count. For the last case the farthest distance of 0 shows instead
    // that no ring was walked.
    if (c.tests != 0) {
      EXPECT_EQ(count, c.tests);
    }
    EXPECT_FLOAT_EQ(
        farthest,
        c.rings == 0 ? 0.0f : std::min(c.cell * static_cast<float>(c.rings), std::max(c.x, c.y)));
  }
  Offsets seen;
  EXPECT_TRUE(V_EnvObjectEditor::WalkRings(1.0f, 6.0f, 6.0f, [&](float x, float y) {
    seen.emplace_back(x, y);
    return x == 1.0f && y == 0.0f;
  }));
  // The point (1, 0) is the sixth of the first ring, in the order listed by the test above, and
  // the walk ends right there.
  EXPECT_EQ(seen.size(), 6u);
}

TEST(V_EnvObjectEditorRings, ACellSizeOfZeroIsAClearError) {
  for (float cell : {0.0f, -1.0f}) {
    // Rings grow by the cell size, so with zero they would never reach the extent. A try block is
    // used because the message matters too: it has to name the argument.
    try {
      V_EnvObjectEditor::WalkRings(cell, 6.0f, 6.0f, [](float, float) { return false; });
      ADD_FAILURE() << "no error for cell " << cell;
    } catch (const CoreGame::ArgumentOutOfRangeException& e) {
      EXPECT_THAT(e.what(), ::testing::HasSubstr("cellSize"));
    }
  }
}

// ---- the fake editor: placing a new object from a lot

class V_EnvObjectEditor_FakeTest : public V_EnvObjectEditorTest {
 protected:
  void SetUp() override {
    V_EnvObjectEditorTest::SetUp();
    configs.AddLot("lot_chair").mutable_reward()->add_envobjects()->set_envobjtypeid("chair");
    // This lot has no reward, which is what the refusal test at the end needs.
    configs.AddLot("lot_gems");
  }
  // Throws for an unknown id, so a misspelt one fails at once. The editor keeps referring to the
  // lot it is given, as TradeLot returns its address, so the result must be held for longer than
  // the editor.
  std::unique_ptr<GameModels::BM_TradeLot_InGame> Lot(const std::string& id) {
    const auto& lots = CoreGameImpl::GameConfigsAccessor::Instance()->TradeLots();
    auto found = lots.find(id);
    if (found == lots.end())
      throw std::runtime_error("no lot " + id);
    return std::make_unique<GameModels::BM_TradeLot_InGame>(found->second);
  }
  const tavrel::PlaceEnvObjRequest::Entry& PlaceEntry(
      const std::shared_ptr<CoreGame::Requests::Request>& request) {
    // A placement names a type and not an object id, as the model has no such object yet. The
    // returned entry lives inside the request, which the caller must hold.
    const auto* place = As<tavrel::PlaceEnvObjRequest>(request);
    EXPECT_NE(place, nullptr);
    EXPECT_EQ(place->objects_size(), 1);
    return place->objects(0);
  }
};

TEST_F(V_EnvObjectEditor_FakeTest, APreviewLandsFreeWhereTheCameraLooksAndConfirmingPlacesIt) {
  Level();
  auto lot = Lot("lot_chair");
  // The second argument is what HasInInventory reports below.
  V_EnvObjectEditor_Fake editor(*lot, true);
  V_EnvObject* preview = editor.Target();
  ASSERT_NE(preview, nullptr);
  // Taken now because the preview is destroyed once the placement succeeds, after which the raw
  // pointer may no longer be used.
  const CoreGame::WeakRef<V_EnvObject> weakPreview(preview);
  EXPECT_EQ(preview->GetSceneObject().Name(), "Thing");
  EXPECT_FALSE(preview->IsRealObject());
  EXPECT_EQ(preview->EnvObjectTypeId(), "chair");
  EXPECT_TRUE(preview->IsEditModeEnabled().Value());
  EXPECT_EQ(editor.TargetStaticData()->TypeId(), "chair");
  EXPECT_EQ(editor.TradeLot(), lot.get());
  EXPECT_TRUE(editor.HasInInventory());
  EXPECT_TRUE(editor.CanBeRotated());
  EXPECT_FALSE(editor.CanBeRemoved());
  EXPECT_EQ(editor.Grid(), floor);
  EXPECT_TRUE(editor.CanBePlaced());
  EXPECT_TRUE(editor.IsReady().Value());  // no HUD template and no movable camera
  // Not on the sofa's cells.
  const glm::ivec2 cell = editor.PositionOnGrid();
  // The sofa covers (1, 1) and (2, 1). The exact free cell is left open here and compared with the
  // request below instead.
  EXPECT_FALSE(cell.y == 1 && (cell.x == 1 || cell.x == 2)) << cell.x << "," << cell.y;

  editor.Complete();
  auto request = PopRequest();
  const auto& entry = PlaceEntry(request);
  EXPECT_EQ(entry.envgridinvid(), kFloor);
  EXPECT_EQ(entry.objecttypeid(), "chair");
  EXPECT_EQ(entry.posx(), cell.x);
  EXPECT_EQ(entry.posy(), cell.y);
  EXPECT_EQ(entry.rotation(), 0);
  EXPECT_EQ(PopRequest(), nullptr);
  request->Complete(CoreGame::Requests::cResCodeSuccess, nullptr);
  EXPECT_TRUE(editor.IsCompleted());
  EXPECT_EQ(editor.NextScreen(), CoreGame::eScreenType::Ovenry);
  // The model's own view follows the placement; the preview goes.
  EXPECT_FALSE(weakPreview.IsAlive());
}

TEST_F(V_EnvObjectEditor_FakeTest, EveryEndWithoutSuccessDropsThePreviewAndReturnsToTheShop) {
  struct Case {
    const char* label;
    bool refused;  // else cancelled
  };
  for (const Case& c : {Case{"refused", true}, Case{"cancelled", false}}) {
    SCOPED_TRACE(c.label);
    // The grids and the manager serve both cases; a second call would create them again in the
    // same scene.
    if (floor == nullptr)
      Level();
    auto lot = Lot("lot_chair");
    V_EnvObjectEditor_Fake editor(*lot, false);
    const CoreGame::WeakRef<V_EnvObject> preview(editor.Target());
    ASSERT_TRUE(preview.IsAlive());
    if (c.refused) {
      // The refused run sends a request and ends on its answer, while the cancelled run must send
      // none.
      editor.Complete();
      PopRequest()->Complete(CoreGame::Requests::cResCodeRefused, nullptr);
    } else {
      editor.Cancel();
      EXPECT_EQ(PopRequest(), nullptr);
    }
    EXPECT_TRUE(editor.IsCompleted());
    // An end without success leads back to the shop, whereas the accepted placement above leads to
    // Ovenry.
    EXPECT_EQ(editor.NextScreen(), CoreGame::eScreenType::Shop);
    EXPECT_FALSE(preview.IsAlive());
  }
}

TEST_F(V_EnvObjectEditor_FakeTest, ReadyOnlyWhenTheCameraHasReachedThePreview) {
  Level();
  EnvViewTest::Journal journal;
  // The steering is installed before an editor is built, since constructing one is what sends the
  // camera to the preview.
  EnvViewTest::RecordingSteering steering(journal);
  CoreGame::CameraManager::Instance().InstallMovableSteering(
      CoreGame::WeakRef<CoreGame::IGetMovableSteering>(&steering));
  auto lot = Lot("lot_chair");
  {
    V_EnvObjectEditor_Fake editor(*lot, false);
    EXPECT_THAT(journal, ElementsAre("camera.LookAt:Thing:blocked"));
    // The preview is there, but readiness waits for the arrival callback. The recorder stores that
    // callback, so the test can fire it when it chooses.
    EXPECT_FALSE(editor.IsReady().Value());
    ASSERT_TRUE(steering.arrival);
    steering.arrival();
    EXPECT_TRUE(editor.IsReady().Value());
  }
  // Released before the camera arrives: the late arrival finds no editor.
  std::optional<V_EnvObjectEditor_Fake> editor(std::in_place, *lot, false);
  const CoreGame::WeakRef<V_EnvObject> preview(editor->Target());
  // Destroying the editor takes the preview with it, while the callback stays stored in the
  // steering. It is then called on purpose and must do nothing instead of touching the released
  // editor.
  editor.reset();
  EXPECT_FALSE(preview.IsAlive());
  steering.arrival();
}

TEST_F(V_EnvObjectEditor_FakeTest, ALotThatGivesNoObjectIsRefused) {
  Level();
  auto lot = Lot("lot_gems");
  // The lot itself exists, so the exception comes from the editor's constructor and not from the
  // lookup in Lot.
  EXPECT_THROW(V_EnvObjectEditor_Fake(*lot, false), CoreGame::InvalidCastException);
}

}  // namespace
