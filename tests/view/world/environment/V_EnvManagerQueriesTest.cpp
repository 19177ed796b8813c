/*
 * Checks the environment manager's geometric queries with bare grids and fake placeable objects,
 * while the model holds no placed objects: points on the main plane, the choice of the nearest
 * grid, fit masks, the search for a free place and occupancy marks. SetUp starts the model with
 * four grid ids, and a test gives views to those it needs through MakeGrid. Footprint supplies the
 * object whose mask, group and position the manager works with. A second fixture sets the wall
 * cell size to zero and expects the searches to refuse it.
 */
#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "core/view/CameraManager.h"
#include "engine/platform/VectorMath.h"
#include "engine/render/Camera.h"
#include "tests/view/world/support/EnvViewFixture.h"
#include "view/world/environment/V_EnvObjectEditor.h"

namespace {

using EnvViewTest::EnvViewFixture;
using EnvViewTest::FakePlaceable;

class V_EnvManagerQueriesTest : public EnvViewFixture {
 protected:
  void SetUp() override {
    pdata::PDataGameBase doc;
    AddGrid(doc, 1, "floor");
    AddGrid(doc, 2, "floor_b");
    AddGrid(doc, 3, "floor", true);  // static
    AddGrid(doc, 4, "wall");
    Start(doc);
  }

  // The main camera looking along `forward`.
  void Camera(glm::vec3 forward) {
    Engine::SceneObject& rig = rt.Scenes().ActiveScene().CreateObject("rig");
    auto& cameras = rig.AddComponent<CoreGame::CameraManager>();
    Engine::SceneObject& eye = rig.CreateChild("eye");
    // Up is +z because the camera test looks along -y; an up vector of +y would be parallel to
    // that and leave the rotation undefined.
    eye.GetTransform().SetRotation(Engine::Math::LookRotation(forward, {0, 0, 1}));
    cameras.SetMainCamera(&eye.AddComponent<Engine::Camera>());
  }

  static glm::quat Tilt(float degrees) { return Engine::Math::EulerToQuat({0, 0, degrees}); }
};

TEST_F(V_EnvManagerQueriesTest, TheMainPlaneTakesItsDistanceFromTheManagersPositionLength) {
  V_EnvManager& env = Manager();
  // At (3, 4, 0) the distance term is 5: the plane is y = -5, not y = 4.
  env.GetTransform().SetPosition({3, 4, 0});
  // From y = 10 the ray runs 15 units down to reach the plane at -5, keeping x and z.
  EXPECT_EQ(env.GetPointForMainPlane(Engine::Ray({1, 10, 2}, {0, -1, 0})), glm::vec3(1, -5, 2));
  // A plane behind the ray gives the point behind the origin.
  EXPECT_EQ(env.GetPointForMainPlane(Engine::Ray({1, 10, 2}, {0, 1, 0})), glm::vec3(1, -5, 2));
  // Parallel: the ray's origin.
  EXPECT_EQ(env.GetPointForMainPlane(Engine::Ray({1, 10, 2}, {1, 0, 0})), glm::vec3(1, 10, 2));
  env.GetTransform().SetPosition({0, 0, 0});
  EXPECT_EQ(env.GetPointForMainPlane(Engine::Ray({1, 10, 2}, {0, -1, 0})), glm::vec3(1, 0, 2));
}

TEST_F(V_EnvManagerQueriesTest, NearestGridSkipsOtherGroupsStaticGridsAndTiesKeepTheFirst) {
  V_EnvGrid& near = MakeGrid(1);
  V_EnvGrid& far = MakeGrid(2, {20, 0, 0});
  MakeGrid(3, {1, 0, 0});  // static, nearer still
  MakeGrid(4, {1, 0, 0});  // a wall
  const auto floor = config_game::EnvGridGroupType_Floor;
  EXPECT_EQ(Manager().FindNearestGrid(floor, {1, 0, 0}, false, nullptr), &near);
  // The far grid spans x from 17.5 to 22.5, so the point misses it by 0.5 along x and the near one
  // by 14.5.
  EXPECT_EQ(Manager().FindNearestGrid(floor, {17, 3, 0}, false, nullptr), &far);
  EXPECT_EQ(
      Manager().FindNearestGrid(config_game::EnvGridGroupType_Tables, {1, 0, 0}, false, nullptr),
      nullptr);

  // The far grid's centre is now 0.5 from the point against 1 for the near grid, yet the near grid
  // wins. What counts is the distance to the grid's area, zero for both, and the grid made first
  // keeps the tie.
  far.GetTransform().SetPosition({0.5f, 0, 0});  // both hold the point now
  EXPECT_EQ(Manager().FindNearestGrid(floor, {1, 0, 0}, false, nullptr), &near);
}

TEST_F(V_EnvManagerQueriesTest, TheCameraCheckTakesOnlyGridsFacingTheCamera) {
  V_EnvGrid& up = MakeGrid(1);
  V_EnvGrid& down = MakeGrid(2, {0, -1, 0}, Engine::Math::EulerToQuat({180, 0, 0}));
  const auto floor = config_game::EnvGridGroupType_Floor;
  Camera({0, -1, 0});  // looking down: the upward face turns towards it
  // The point lies on the downward grid, one unit below the upward one. With the camera check the
  // closer grid drops out because it faces away; without it distance decides.
  EXPECT_EQ(Manager().FindNearestGrid(floor, {0, -1, 0}, true, nullptr), &up);
  EXPECT_EQ(Manager().FindNearestGrid(floor, {0, -1, 0}, false, nullptr), &down);
}

TEST_F(V_EnvManagerQueriesTest, OnlyGridsInTheObjectsPlaneWriteItsFitMask) {
  MakeGrid(1);
  struct Case {
    const char* label;
    float tilt;
    float height;
    bool written;
  };
  // The tilt limit lies between 9 and 10.1 degrees. In height 0.5 is already too far, above the
  // grid as well as below it.
  const Case cases[] = {{"flat", 0, 0, true},
                        {"tilted 9", 9, 0, true},
                        {"tilted 10.1", 10.1f, 0, false},
                        {"0.49 above", 0, 0.49f, true},
                        {"0.5 above", 0, 0.5f, false},
                        {"0.5 below", 0, -0.5f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    FakePlaceable& chair = Footprint({1, 1});
    chair.PlaceableTransform().SetRotation(Tilt(c.tilt));
    // Nothing is what remains if no grid writes to the mask, so finding Free afterwards proves
    // that the grid took part.
    chair.Mask().Reset(eTileState::Nothing);
    Manager().UpdateFitMask({0.5f, c.height, 0.5f}, chair);
    EXPECT_EQ(chair.Mask().Get(0, 0), c.written ? eTileState::Free : eTileState::Nothing);
  }
}

TEST_F(V_EnvManagerQueriesTest, AZeroPathChecksTheStartSixTimesThenGivesUp) {
  FakePlaceable& chair = Footprint({1, 1});  // no grid at all: every check fails
  // Starts at 7, so the zero expected after the failure must have been written by the search.
  glm::vec3 res(7.0f);
  EXPECT_FALSE(Manager().ObjectToNearestPosition({1, 0, 1}, {1, 0, 1}, {0, 1, 0}, chair, res));
  EXPECT_EQ(chair.fitMaskReads, 6);
  EXPECT_EQ(res, glm::vec3(0.0f));
}

TEST_F(V_EnvManagerQueriesTest, AFreePlaceIsTheFirstStepWhoseCellsAllExist) {
  V_EnvGrid& grid = MakeGrid(1);
  grid.AddOccupiedMask({0, 0}, {1, 4});  // column 0 is taken
  FakePlaceable& chair = Footprint({1, 1});
  glm::vec3 res(0.0f);
  // Cell x = 0 is the first on the grid; taken cells stop only slot objects.
  ASSERT_TRUE(Manager().ObjectToNearestPosition({-6, 0, 0}, {0, 0, 0}, {0, 1, 0}, chair, res));
  EXPECT_EQ(res, glm::vec3(-2, 0, 0));
  chair.slot = true;
  // The points from x = -6 to -3 are off the grid, whose first column is centred on -2. A slot
  // object also passes over that taken column and stops at -1.
  ASSERT_TRUE(Manager().ObjectToNearestPosition({-6, 0, 0}, {0, 0, 0}, {0, 1, 0}, chair, res));
  EXPECT_EQ(res, glm::vec3(-1, 0, 0));
  // Up to one cell beyond the end, and no further.
  chair.slot = false;
  // The path ends at -3, and one step further, at -2, column 0 is found. With the end at -4 that
  // extra step reaches just -3, still off the grid.
  ASSERT_TRUE(Manager().ObjectToNearestPosition({-8, 0, 0}, {-3, 0, 0}, {0, 1, 0}, chair, res));
  EXPECT_EQ(res, glm::vec3(-2, 0, 0));
  EXPECT_FALSE(Manager().ObjectToNearestPosition({-8, 0, 0}, {-4, 0, 0}, {0, 1, 0}, chair, res));
}

class V_EnvManagerZeroCellTest : public EnvViewFixture {
 protected:
  void SetUp() override {
    // Set before Start, so the size is in force from the beginning. The tests use Wall footprints,
    // the group that this size belongs to.
    configs.dataGlobal->mutable_griddata()->set_gridcellsize_walls(0.0f);
    Start(pdata::PDataGameBase());
  }
};

TEST_F(V_EnvManagerZeroCellTest, AFreePlaceSearchRefusesACellSizeOfZero) {
  FakePlaceable& shelf = Footprint({1, 1}, 0.0f, config_game::EnvGridGroupType_Wall);
  glm::vec3 res(0.0f);
  // The search advances by the cell size, and steps of zero would never cover the 3 units of this
  // path, so it has to throw instead of walking.
  EXPECT_THROW(Manager().ObjectToNearestPosition({0, 0, 0}, {3, 0, 0}, {0, 1, 0}, shelf, res),
               CoreGame::ArgumentOutOfRangeException);
}

TEST_F(V_EnvManagerZeroCellTest, TheEditorsRingSearchRefusesACellSizeOfZero) {
  FakePlaceable& shelf = Footprint({1, 1}, 0.0f, config_game::EnvGridGroupType_Wall);
  V_EnvGrid& grid = NewGrid("wall");
  V_EnvObjectEditor::FoundsGridInfo found;
  EXPECT_THROW(V_EnvObjectEditor::TryFindFreePlace(shelf, {0, 0, 0}, grid, 8.0f, 1.0f, found),
               CoreGame::ArgumentOutOfRangeException);
  EXPECT_EQ(found.Grid, nullptr);
}

TEST_F(V_EnvManagerQueriesTest, MarksFollowTheLastPositionAndCountPerCell) {
  V_EnvGrid& grid = MakeGrid(1);
  FakePlaceable& a = Footprint({2, 2}, 1.0f, config_game::EnvGridGroupType_Floor, {-0.5f, 0, 0});
  FakePlaceable& b = Footprint({2, 2}, 1.0f, config_game::EnvGridGroupType_Floor, {0.5f, 0, 1});
  // The two footprints overlap in cell (2, 2), which then counts two objects.
  Manager().UpdateOccupiedMasksOnPositionChanged(&a, true);  // cells (1..2, 1..2)
  Manager().UpdateOccupiedMasksOnPositionChanged(&b, true);  // cells (2..3, 2..3)
  ASSERT_EQ(a.records, (std::vector<OccipiedMaskInfo>{{1, {1, 1}, {2, 2}}}));
  ASSERT_EQ(b.records, (std::vector<OccipiedMaskInfo>{{1, {2, 2}, {2, 2}}}));

  // Passing false takes the marks back by the stored records. The share that a had in (2, 2) goes,
  // and b's remains.
  Manager().UpdateOccupiedMasksOnPositionChanged(&a, false);  // a enters edit mode
  EXPECT_TRUE(a.records.empty());
  EXPECT_FALSE(grid.IsObjectOccupied(1, 1));
  EXPECT_TRUE(grid.IsObjectOccupied(2, 2));  // b still stands there

  a.PlaceableTransform().SetPosition({-1.5f, 0, -1});  // cells (0..1, 0..1)
  Manager().UpdateOccupiedMasksOnPositionChanged(&a, true);
  // The single removal below has to free the cells, so marking again must first take back the old
  // record.
  Manager().UpdateOccupiedMasksOnPositionChanged(&a, true);  // re-marking does not stack
  EXPECT_TRUE(grid.IsObjectOccupied(0, 0));
  Manager().UpdateOccupiedMasksOnPositionChanged(&a, false);
  EXPECT_FALSE(grid.IsObjectOccupied(1, 1));

  // A record of a grid that is gone is dropped without touching anything.
  b.records.push_back({99, {0, 0}, {5, 4}});
  // No grid has the id 99. The genuine record beside it is still undone, which frees (3, 3).
  Manager().UpdateOccupiedMasksOnPositionChanged(&b, false);
  EXPECT_TRUE(b.records.empty());
  EXPECT_FALSE(grid.IsObjectOccupied(3, 3));
}

}  // namespace
