/*
 * Exercises one grid view from several sides: converting between local positions and cells,
 * clamping, occupancy, modifier sections, fit masks, mounting and ray casts. The main grid has 5 x
 * 4 cells of size 1 centred on its origin, so local x runs from -2.5 to 2.5, and the expected
 * numbers follow from that. Occupied marks and modifier sections act on the grid at once when
 * added directly, whereas modifiers driven by another grid's model arrive at the flush.
 */
#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "engine/platform/VectorMath.h"
#include "tests/view/world/support/EnvViewFixture.h"

namespace {

using EnvViewTest::EnvViewFixture;

// Sets up three grid models, of which "floor" alone has a view description with a blocked cell.
// The second serves as a grid without such a design and the shelf as the slotable one.
class V_EnvGridTest : public EnvViewFixture {
 protected:
  void SetUp() override {
    // Floor cell (0, 0) is blocked by design: row y = 0 comes last.
    client_view_data::ViewData_EnvGridDescr descr;
    // The mask holds 4 rows of 5 cells. Index 15 is 3 * 5 + 0, the first cell of the last stored
    // row, which is cell (0, 0).
    for (int i = 0; i < 20; ++i)
      descr.add_occupiedmask(i == 15 ? 1 : 0);
    configs.gridsView.emplace_back("floor", descr);
    pdata::PDataGameBase doc;
    AddGrid(doc, 1, "floor");
    AddGrid(doc, 2, "floor_b");
    AddGrid(doc, 3, "shelf");
    Start(doc);
  }
};

TEST_F(V_EnvGridTest, CellsRoundToTheNearestWithHalvesToEven) {
  V_EnvGrid& grid = MakeGrid(1);
  const glm::vec2 unit(0.5f, 0.5f);  // a 1 x 1 footprint
  struct Case {
    float x;
    int32_t cell;
  };
  // (x - 0.5 + 2.5) / 1: 1.5 and 2.5 both go to 2, 0.5 and -0.5 to 0.
  const Case cases[] = {{-0.5f, 2}, {0.5f, 2},  {-1.5f, 0}, {-2.5f, 0},
                        {1.5f, 4},  {0.49f, 2}, {0.51f, 3}, {-3.0f, -1}};
  // For example x = 0.51 gives 2.51 and cell 3, while 1.5 gives 3.5 and goes to the even 4. The
  // input -3.0 yields -1, because this conversion does not clamp to the grid.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(grid.ToGridPos({c.x, 0, 0}, unit).x, c.cell);
  }
  // The way back adds the half footprint and subtracts half the grid: 2 + 0.5 - 2.5 = 0 for x and
  // 1 + 0.5 - 2 = -0.5 for z.
  EXPECT_EQ(grid.FromGridPos({2, 1}, unit), glm::vec3(0.0f, 0.0f, -0.5f));
}

TEST_F(V_EnvGridTest, ACellSizeNotAboveZeroIsRefusedNotDividedBy) {
  // Without a mounted model the grid has no usable cell size, and both conversions must throw
  // before dividing by it.
  V_EnvGrid& unmounted = NewGrid("loose");
  EXPECT_THROW(unmounted.ToGridPos({1, 0, 1}, {0.5f, 0.5f}), CoreGame::ArgumentOutOfRangeException);
  auto& footprint = Footprint({1, 1});
  EXPECT_THROW(unmounted.ObjectToGrid({1, 0, 1}, footprint), CoreGame::ArgumentOutOfRangeException);
}

// A footprint 2 cells wide can start at cell 3 at most, so x = 10 ends at 3 + 1 - 2.5 = 1.5.
// Unclamped, 10 - 1 + 2.5 = 11.5 rounds to the even 12, which gives 12 + 1 - 2.5 = 10.5.
TEST_F(V_EnvGridTest, ClampKeepsAFootprintOnTheGrid) {
  V_EnvGrid& grid = MakeGrid(1);
  auto& wide = Footprint({2, 1});  // rso (1, 0.5)
  // Cells 0..3 on a row of 5: centres at local x -1.5 .. 1.5.
  EXPECT_FLOAT_EQ(grid.ObjectToGridWithClamp({10, 0, 0}, wide).x, 1.5f);
  EXPECT_FLOAT_EQ(grid.ObjectToGridWithClamp({-10, 0, 0}, wide).x, -1.5f);
  // Here 0.2 - 1 + 2.5 = 1.7 rounds to cell 2, and 2 + 1 - 2.5 = 0.5.
  EXPECT_FLOAT_EQ(grid.ObjectToGridWithClamp({0.2f, 0, 0}, wide).x, 0.5f);
  // Without the clamp the raster goes on past the edge.
  EXPECT_FLOAT_EQ(grid.ObjectToGrid({10, 0, 0}, wide).x, 10.5f);
}

TEST_F(V_EnvGridTest, FitMaskStatesFollowTheirPrecedence) {
  V_EnvGrid& grid = MakeGrid(1);
  grid.AddOccupiedMask({0, 0}, {2, 1});  // over the blocked cell too
  // The upper corner is exclusive, so this section covers the single cell (2, 0).
  const std::vector<ModifySection> hole{{{2, 0}, {3, 1}, eTileState::Nothing}};
  grid.AddExternalModifiers(hole);
  auto& bar = Footprint({6, 1});
  // Allow is a state the grid does not write here, which makes a cell that was left alone
  // recognizable.
  bar.Mask().Reset(eTileState::Allow);
  grid.UpdateObjectFitMask(glm::ivec2(0, 0), bar);
  // Wrong over Occupied, then Occupied, Nothing, Free, Free; the sixth cell
  // lies off the grid and keeps what the mask held.
  EXPECT_EQ(Row(bar.Mask(), 0), "314002");
}

TEST_F(V_EnvGridTest, ATurnedFootprintWritesItsUnturnedCells) {
  V_EnvGrid& grid = MakeGrid(1);
  grid.AddOccupiedMask({1, 1}, {1, 1});
  auto& bench = Footprint({3, 1});
  bench.sideways = true;  // stands 1 x 3 on the grid
  // Starting from Nothing shows that the free cells were really written, since they come out as 0.
  bench.Mask().Reset(eTileState::Nothing);
  grid.UpdateObjectFitMask(glm::ivec2(1, 0), bench);
  // The bench covers (1, 0), (1, 1) and (1, 2). The occupied cell is the second along its length,
  // so it lands in the middle of the unturned row.
  EXPECT_EQ(Row(bench.Mask(), 0), "010");
}

TEST_F(V_EnvGridTest, SectionsCoverFromInclusiveToExclusiveAndLaterOnesWin) {
  V_EnvGrid& grid = MakeGrid(1);
  // The first section blocks four cells. The second has zero width and covers none, the third
  // frees (3, 2) again, and the Wrong cell at (0, 3) does not count as occupied.
  const std::vector<ModifySection> block{{{2, 1}, {4, 3}, eTileState::Occupied},
                                         {{3, 3}, {3, 4}, eTileState::Occupied},
                                         {{3, 2}, {4, 3}, eTileState::Free},
                                         {{0, 3}, {1, 4}, eTileState::Wrong}};
  grid.AddExternalModifiers(block);
  std::string blocked;
  for (int32_t y = 0; y < 4; ++y)
    for (int32_t x = 0; x < 5; ++x)
      if (grid.IsStartOccupied(x, y))
        blocked += "(" + std::to_string(x) + "," + std::to_string(y) + ")";
  EXPECT_EQ(blocked, "(0,0)(2,1)(3,1)(2,2)");
  grid.RemoveExternalModifiers(block);
  EXPECT_FALSE(grid.IsStartOccupied(2, 1));
  EXPECT_TRUE(grid.IsStartOccupied(0, 0));  // the design stays
}

TEST_F(V_EnvGridTest, ModifiersFollowTheOwnersModelAtTheFlush) {
  V_EnvGrid& target = MakeGrid(1);
  Engine::SceneObject& owner = rt.Scenes().ActiveScene().CreateObject("owner");
  owner.AddComponent<Engine::BoxCollider>();
  auto& modifier = owner.AddComponent<V_EnvGridModifier>();
  modifier.modifyDatas.push_back(
      {CoreGame::WeakRef<V_EnvGrid>(&target), {{{1, 1}, {2, 2}, eTileState::Nothing}}});
  V_EnvGrid& source = owner.AddComponent<V_EnvGrid>();
  // The modifier must be attached before the source grid is initialized and mounted, because it
  // acts according to that grid's model.
  source.gridModifiers = &modifier;
  CoreGame::BaseUtils::TryInitialize(source);

  source.MountData(&ModelGrid(2));
  EXPECT_FALSE(target.IsNothing(1, 1));  // the model change is deferred
  Flush();
  EXPECT_TRUE(target.IsNothing(1, 1));
  // Disabling the source takes its model away, and the next flush withdraws the section from the
  // target.
  source.Disable();
  Flush();
  EXPECT_FALSE(target.IsNothing(1, 1));
}

TEST_F(V_EnvGridTest, OccupiedMarksCountPerCell) {
  V_EnvGrid& grid = MakeGrid(1);
  grid.AddOccupiedMask({1, 1}, {2, 2});
  // The second argument is a size, so the two squares overlap at (2, 2). That cell counts 2 and
  // drops to 1 when the first square is removed; a plain flag would wrongly free it.
  grid.AddOccupiedMask({2, 2}, {2, 2});
  grid.RemoveOccupiedMask({1, 1}, {2, 2});
  EXPECT_FALSE(grid.IsObjectOccupied(1, 1));
  EXPECT_TRUE(grid.IsObjectOccupied(2, 2));  // the other object still stands there
  EXPECT_TRUE(grid.IsObjectOccupied(3, 3));
  grid.RemoveOccupiedMask({2, 2}, {2, 2});
  EXPECT_FALSE(grid.IsObjectOccupied(2, 2));
}

TEST_F(V_EnvGridTest, MountingRegistersOnceAndClearingUnregisters) {
  V_EnvGrid& grid = MakeGrid(1);
  ASSERT_EQ(Manager().EnvGrids().size(), 1u);
  grid.AddOccupiedMask({0, 1}, {1, 1});
  // If mounting the same model started over, the mark at (0, 1) would be lost and the grid could
  // be registered twice.
  grid.MountData(&ModelGrid(1));  // the same model again: nothing changes
  EXPECT_EQ(Manager().EnvGrids().size(), 1u);
  EXPECT_TRUE(grid.IsObjectOccupied(0, 1));
  EXPECT_TRUE(grid.BoundCollider()->IsEnabled());
  // Five cells of size 1 plus 0.1 extra.
  EXPECT_FLOAT_EQ(grid.BoundCollider()->Size().x, 5.1f);

  grid.MountData(&ModelGrid(2));  // another model clears first
  ASSERT_EQ(Manager().EnvGrids().size(), 1u);
  EXPECT_EQ(Manager().EnvGrids()[0].first, 2u);
  EXPECT_FALSE(grid.IsStartOccupied(0, 0));  // floor_b has no design

  grid.Disable();
  EXPECT_TRUE(Manager().EnvGrids().empty());
  EXPECT_FALSE(grid.BoundCollider()->IsEnabled());
}

TEST_F(V_EnvGridTest, RaysMeetThePlaneFromEitherSide) {
  V_EnvGrid& grid = MakeGrid(1, {0, 1, 0});
  EXPECT_EQ(grid.RaycastToGridPlane(Engine::Ray({2, 5, 0}, {0, -1, 0})), glm::vec3(2, 1, 0));
  // This ray points away from the plane at y = 1 and still gets the same point, because the plane
  // is met along the whole line.
  EXPECT_EQ(grid.RaycastToGridPlane(Engine::Ray({2, 5, 0}, {0, 1, 0})), glm::vec3(2, 1, 0));
  EXPECT_THROW(grid.RaycastToGridPlane(Engine::Ray({2, 5, 0}, {1, 0, 0})),
               CoreGame::InvalidOperationException);
  // A ray starting in the plane is refused like a parallel one, so callers must be ready for the
  // exception in both cases.
  EXPECT_THROW(grid.RaycastToGridPlane(Engine::Ray({2, 1, 0}, {0, -1, 0})),
               CoreGame::InvalidOperationException);
}

TEST_F(V_EnvGridTest, AnEmptySlotGridHasRoom) {
  V_EnvGrid& shelf = MakeGrid(3);
  V_EnvGrid& floor = MakeGrid(1);
  EXPECT_TRUE(shelf.IsSlotable());
  EXPECT_FALSE(floor.IsSlotable());
  EXPECT_TRUE(shelf.HaveAnyEmptySlotImpl(nullptr));
  EXPECT_TRUE(shelf.HaveAnyEmptySlotFullEntityCheck(nullptr));
  // The full check also accepts the floor, although that grid is not slotable.
  EXPECT_TRUE(floor.HaveAnyEmptySlotFullEntityCheck(nullptr));
}

TEST_F(V_EnvGridTest, ToStringNamesTheGrid) {
  V_EnvGrid& grid = MakeGrid(1, {1, 0, 2});
  EXPECT_EQ(grid.ToString(),
            "Name: 'grid1' ;   ID: 'floor' ;   UID:1;\n"
            "Pos:(1, 0, 2);   int size:(5, 4);   float size:(5, 4);   GroupType:Floor;");
}

}  // namespace
