/*
 * Checks how opening areas, placing objects and removing them change the environment part of a
 * document. The fixture's constructor fills the configs, each test adds what it needs and calls
 * configs.Install() before the HandlersUtils calls, and the results are read back as id and type
 * pairs or inventory counts. Grids and placed objects draw their ids from one counter in the
 * document, so the expected numbers depend on the order of the calls. Some tests also write to the
 * document directly to reach states that placing alone does not give.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "config_game/config_presets.pb.h"

#include "core/Exceptions.h"
#include "tests/rules/support/RulesFixture.h"

namespace {

using RulesTest::HandlersUtils;
using Ids = std::vector<uint32_t>;
using Named = std::vector<std::pair<uint32_t, std::string>>;

// Builds a preset entry whose index counts the grids of its parent from 0. For an entry at the top
// of a preset the parent is the area; for a nested one it is the enclosing object.
config_game::PresetType_Item Item(const std::string& type, uint32_t gridIdx) {
  config_game::PresetType_Item item;
  item.set_envobjtypeid(type);
  item.set_grididx(gridIdx);
  return item;
}

// Shares one small world: a hall with three grids and ten seats, a terrace with one grid, and the
// wall W1 between them. Ids start at 1, because no area is opened and nothing is placed before the
// test body runs.
class EnvironmentTest : public RulesTest::RulesFixture {
 protected:
  EnvironmentTest() {
    for (const char* grid : {"floor", "wall_g", "open_front", "open_rear", "door_front", "shelf"})
      configs.Grid(grid);
    // The flag makes this grid static, which is what the removability tests rely on for the pillar
    // and the rack.
    configs.Grid("fixed_slot", true);
    auto& hall = configs.Area("hall");
    // A type listed twice gives two separate grids, so the valid preset indexes for the hall are 0
    // and 1 for the floors and 2 for wall_g.
    for (const char* grid : {"floor", "floor", "wall_g"})
      hall.add_openstategridtypeids(grid);
    hall.set_seatplacescount(10);
    configs.Area("terrace").add_openstategridtypeids("floor");
    // With only the hall open, the wall gets its open-state grid on the hall's side. Once the
    // terrace is open too, it changes to the pass-state types.
    auto& wall = configs.Wall("W1");
    wall.set_frontareatypeid("hall");
    wall.set_rearareatypeid("terrace");
    wall.set_openstatefrontgridtypeid("open_front");
    wall.set_openstatereargridtypeid("open_rear");
    wall.set_passstatefrontgridtypeid("door_front");  // the rear pass grid is left empty

    // The numbers are seats, then beauty. Seats count against the hall's ten; beauty adds up
    // towards the grades below, so a chair and a vase (5 + 7) reach the same grade as one statue
    // (12).
    Decor("chair", 2, 5);
    Decor("sofa", 3, 1);
    Decor("vase", 0, 7);
    Decor("statue", 0, 12);
    auto& table = configs.Object("table_wide");
    table.add_gridtypeids("shelf");
    table.add_gridtypeids("shelf");
    configs.Object("totem").set_isnonremovable(true);
    // The pillar and the rack offer the same two grid types in opposite order, which matters
    // because the removal check walks an object's grids in order.
    auto& pillar = configs.Object("pillar");
    pillar.add_gridtypeids("fixed_slot");
    pillar.add_gridtypeids("shelf");
    auto& rack = configs.Object("rack");
    rack.add_gridtypeids("shelf");
    rack.add_gridtypeids("fixed_slot");
    configs.BeautyGrade(0);
    // The second number is the beauty a grade asks for: a total of 12 meets 5 and 10 but not 100,
    // which gives level 2.
    configs.BeautyGrade(1, 5);
    configs.BeautyGrade(2, 10);
    configs.BeautyGrade(3, 100);
    // Makes the inventory message present while it is still empty. Documents built inside a test
    // have to do this for themselves.
    document.mutable_inventory();
  }

  void Decor(const std::string& id, uint32_t seats, uint32_t beauty) {
    auto* decor = configs.Object(id).mutable_decor();
    decor->set_seatplacescount(seats);
    decor->set_beauty(beauty);
  }

  // Keeps the order of the document, so comparing the result with a list also checks the order in
  // which grids were added.
  Named Grids() const {
    Named out;
    for (const auto& g : document.environments().grids())
      out.emplace_back(g.gridinvid(), g.gridtypeid());
    return out;
  }

  Named Placed() const {
    Named out;
    for (const auto& o : document.environments().placedobjects())
      out.emplace_back(o.envobjinvid(), o.envobjtypeid());
    return out;
  }

  // Returns 0 both for a type with no entry and for an entry whose count is 0.
  uint32_t InInventory(const std::string& type) const {
    for (const auto& e : document.inventory().envobjects()) {
      if (e.envobjtypeid() == type)
        return e.count();
    }
    return 0;
  }

  // A grid of its own for objects placed directly.
  uint32_t LooseGrid(const std::string& type = "floor") {
    // Draws from the shared counter: in a document without grids or objects it returns 1, and the
    // next object placed gets 2.
    return HandlersUtils::AddGrid(document, type).gridinvid();
  }
};

TEST_F(EnvironmentTest, OpeningAnAreaNumbersGridsEventsWallsAndPresetFromOneCounter) {
  auto& hall = configs.Area("hall");
  // The test passes an empty preset id to the call, and the hall's own preset is then used.
  hall.set_presettypeid("hall_preset");
  auto* preset = configs.presets.add_presettypes();
  preset->set_presettypeid("hall_preset");
  *preset->add_items() = Item("chair", 0);
  auto* eventPreset = configs.presets.add_presettypes();
  eventPreset->set_presettypeid("spring_hall");
  *eventPreset->add_items() = Item("vase", 1);
  auto& spring = (*configs.events.mutable_eventtypes())["spring"];
  auto* affected = spring.add_affectedareas();
  affected->set_areatypeid("hall");
  affected->set_presettypeid("spring_hall");
  configs.Install();
  auto* event = document.mutable_eventsprogress()->add_activeevents();
  event->set_eventtypeid("spring");
  event->set_finishtime(RulesTest::kNow);  // ends now: still running for the area

  const auto& area = HandlersUtils::OpenEnvironmentArea(document, "hall", "");
  EXPECT_EQ(Ids(area.gridinvids().begin(), area.gridinvids().end()), (Ids{1, 2, 3}));
  EXPECT_EQ(Grids(), (Named{{1, "floor"}, {2, "floor"}, {3, "wall_g"}, {5, "open_front"}}));
  // The event's vase (4) came before the wall's grid (5) and the preset's chair (6).
  EXPECT_EQ(Placed(), (Named{{4, "vase"}, {6, "chair"}}));
  // The event preset's index 1 is the hall's second grid, which has id 2.
  EXPECT_EQ(document.environments().placedobjects(0).parentgridinvid(), 2u);
  EXPECT_EQ(document.environments().walls(0).frontgridinvid(), 5u);

  // Opening it again changes nothing.
  const std::string before = document.SerializeAsString();
  // The same address shows that the existing entry is returned and no second one is added. The
  // byte comparison after it covers the rest of the document, the id counter included.
  EXPECT_EQ(&HandlersUtils::OpenEnvironmentArea(document, "hall", ""), &area);
  EXPECT_EQ(document.SerializeAsString(), before);
  EXPECT_TRUE(HandlersUtils::IsEnvAreaOpened(document, "hall"));
  EXPECT_FALSE(HandlersUtils::IsEnvAreaOpened(document, "terrace"));
}

TEST_F(EnvironmentTest, AnEventThatEndedASecondAgoFurnishesNothing) {
  auto* eventPreset = configs.presets.add_presettypes();
  eventPreset->set_presettypeid("spring_hall");
  *eventPreset->add_items() = Item("vase", 0);
  auto* affected = (*configs.events.mutable_eventtypes())["spring"].add_affectedareas();
  affected->set_areatypeid("hall");
  affected->set_presettypeid("spring_hall");
  configs.Install();
  auto* event = document.mutable_eventsprogress()->add_activeevents();
  event->set_eventtypeid("spring");
  // One second earlier than the finish time that still counts as running in the test above.
  event->set_finishtime(RulesTest::kNow - 1);
  // The hall names no preset of its own here, so an object placed now could only come from the
  // event.
  HandlersUtils::OpenEnvironmentArea(document, "hall", "");
  EXPECT_TRUE(Placed().empty());
}

TEST_F(EnvironmentTest, AWallMovesFromOpenToPassAndTakesTheObjectsOnItsOldGrid) {
  configs.Install();
  HandlersUtils::OpenEnvironmentArea(document, "hall", "");
  // Copied as a number because opening the terrace gives the wall another front grid.
  const uint32_t frontGrid = document.environments().walls(0).frontgridinvid();
  ASSERT_NE(HandlersUtils::PlaceEnvObject(document, "vase", frontGrid, 0, 0, 0, true), nullptr);

  HandlersUtils::OpenEnvironmentArea(document, "terrace", "");
  const auto& wall = document.environments().walls(0);
  EXPECT_NE(wall.frontgridinvid(), frontGrid);
  EXPECT_EQ(wall.reargridinvid(), 0u);  // its pass-state type is empty
  EXPECT_EQ(Grids().back().second, "door_front");
  // The old grid has to leave the document's list, not merely be detached from the wall.
  for (const auto& [id, type] : Grids())
    EXPECT_NE(id, frontGrid);
  EXPECT_TRUE(Placed().empty());
  // The placement did not raise this count, so the 1 comes from the vase returning when its grid
  // was dropped.
  EXPECT_EQ(InInventory("vase"), 1u);
}

TEST_F(EnvironmentTest, PresetsPlaceChildrenOnTheirParentsGridsAndGroupsOnTheFirstGridOfAType) {
  auto* preset = configs.presets.add_presettypes();
  preset->set_presettypeid("p");
  // The vase's index 1 refers to the table's two shelves, not to the hall's grids, so it ends up
  // on the second shelf.
  auto table = Item("table_wide", 0);
  *table.add_items() = Item("vase", 1);
  *preset->add_items() = table;
  // A group finds its grid by type across the whole document, not just in the area being opened.
  // The loose wall_g made below has a lower position than the hall's own, so the chair goes there.
  auto* group = preset->add_griditemsgroups();
  group->set_gridtypeid("wall_g");
  *group->add_items() = Item("chair", 0);
  configs.Install();
  const uint32_t elsewhere = LooseGrid("wall_g");  // grid 1, before the area's

  HandlersUtils::OpenEnvironmentArea(document, "hall", "p");
  const auto& placed = document.environments().placedobjects();
  ASSERT_EQ(placed.size(), 3);
  EXPECT_EQ(placed[0].envobjtypeid(), "table_wide");
  EXPECT_EQ(placed[1].envobjtypeid(), "vase");
  EXPECT_EQ(placed[1].parentgridinvid(), placed[0].gridinvids(1));
  EXPECT_EQ(placed[2].envobjtypeid(), "chair");
  EXPECT_EQ(placed[2].parentgridinvid(), elsewhere);
  // A preset charges nothing from the inventory.
  EXPECT_EQ(document.inventory().envobjects_size(), 0);
}

TEST_F(EnvironmentTest, BadPresetIndexesAreClearErrors) {
  auto* outOfArea = configs.presets.add_presettypes();
  outOfArea->set_presettypeid("far");
  *outOfArea->add_items() = Item("chair", 3);
  // The vase was configured without grid types, so even index 0 has nothing to refer to.
  auto* outOfObject = configs.presets.add_presettypes();
  outOfObject->set_presettypeid("deep");
  auto vase = Item("vase", 0);  // a vase offers no grid for a child
  *vase.add_items() = Item("chair", 0);
  *outOfObject->add_items() = vase;
  auto* lost = configs.presets.add_presettypes();
  lost->set_presettypeid("lost");
  auto ghost = Item("ghost", 0);  // not configured: skipped, its child has no grid
  *ghost.add_items() = Item("chair", 0);
  *lost->add_items() = ghost;
  auto* noGrid = configs.presets.add_presettypes();
  noGrid->set_presettypeid("nogrid");
  // door_front is a configured type, but with only the hall open the wall holds open_front, so no
  // grid of the requested type exists.
  noGrid->add_griditemsgroups()->set_gridtypeid("door_front");
  configs.Install();

  EXPECT_THROW(HandlersUtils::OpenEnvironmentArea(document, "hall", "far"),
               CoreGame::ArgumentOutOfRangeException);
  for (const char* preset : {"deep", "lost", "nogrid"}) {
    // Opening an area that is already open returns early, so a shared document could hide the
    // second and third errors. EXPECT_THROW also accepts exceptions derived from the named type.
    pdata::PDataGameBase fresh;
    fresh.mutable_inventory();
    EXPECT_THROW(HandlersUtils::OpenEnvironmentArea(fresh, "hall", preset), CoreGame::Exception)
        << preset;
  }
}

TEST_F(EnvironmentTest, TheSeatLimitHoldsForPlacementsButNotForPresets) {
  configs.Install();
  HandlersUtils::OpenEnvironmentArea(document, "hall", "");  // 10 seats
  const uint32_t grid = document.environments().areas(0).gridinvids(0);
  // Four chairs take 8 of the 10 seats. The calls further down reuse position 0, 0, so sharing a
  // position is no ground for refusal.
  for (int i = 0; i < 4; ++i)
    ASSERT_NE(HandlersUtils::PlaceEnvObject(document, "chair", grid, i, 0, 0, true), nullptr);
  EXPECT_EQ(HandlersUtils::CalcSeatPlacesCount(document), 8u);
  EXPECT_EQ(HandlersUtils::CalcMaxSeatPlacesCount(document), 10u);
  // 8 + 3 would be 11, so the sofa is refused; the chair after it brings the total to exactly 10
  // and is accepted; one more would make 12.
  EXPECT_EQ(HandlersUtils::PlaceEnvObject(document, "sofa", grid, 0, 0, 0, true), nullptr);
  EXPECT_NE(HandlersUtils::PlaceEnvObject(document, "chair", grid, 0, 0, 0, true), nullptr);
  EXPECT_EQ(HandlersUtils::PlaceEnvObject(document, "chair", grid, 0, 0, 0, true), nullptr);
  // With the last argument false the limit is not applied, and the total becomes 13.
  EXPECT_NE(HandlersUtils::PlaceEnvObject(document, "sofa", grid, 0, 0, 0, false), nullptr);
  // An object without seats is accepted even though the total is already over the limit.
  EXPECT_NE(HandlersUtils::PlaceEnvObject(document, "vase", grid, 0, 0, 0, true), nullptr);

  EXPECT_EQ(HandlersUtils::PlaceEnvObject(document, "chair", 999, 0, 0, 0, true), nullptr);
  EXPECT_EQ(HandlersUtils::PlaceEnvObject(document, "ghost", grid, 0, 0, 0, true), nullptr);
  // Only the unknown type is logged. The refusals for lack of seats and for the unknown grid
  // return null silently.
  ASSERT_EQ(log.Events().size(), 1u);
  // The text is compared whole, so a change to its wording has to be made here as well.
  EXPECT_EQ(log.Events()[0].Msg(),
            "Wrong key. Pls check config 'kelvra/game_cofig/.../env_objects.json', json haven't "
            "'ghost'");
}

TEST_F(EnvironmentTest, APlacedObjectTakesItsIdThenItsGridsAndCountsForSubTasksAndBeauty) {
  configs.Install();
  auto& task = AddTask(pdata::TaskContainerType_Visitors, "Visitors", "Regular", 1);
  // The references stay usable while more sub-tasks are added, because a protobuf repeated message
  // field keeps its elements in place as it grows.
  auto& placeTables = AddSubTask(task, pdata::SubTaskTypePlaceObjects, "table_wide", 2);
  auto& beauty = AddSubTask(task, pdata::SubTaskTypeGetBeautyLevel, "", 5);
  const uint32_t grid = LooseGrid();
  const auto* table = HandlersUtils::PlaceEnvObject(document, "table_wide", grid, 3, 4, 1, true);
  ASSERT_NE(table, nullptr);
  // The loose grid took id 1, the table takes 2, and its two shelves follow with 3 and 4.
  EXPECT_EQ(table->envobjinvid(), 2u);
  EXPECT_EQ(Ids(table->gridinvids().begin(), table->gridinvids().end()), (Ids{3, 4}));
  EXPECT_EQ(table->posx(), 3);
  EXPECT_EQ(table->rotation(), 1);
  EXPECT_EQ(placeTables.entrycount(), 1);

  // Two grades at once: a beauty of 12 passes 5 and 10.
  HandlersUtils::PlaceEnvObject(document, "statue", grid, 0, 0, 0, false);
  EXPECT_EQ(document.stats().beautylevel(), 2u);
  // The count ends at 3 while the level is 2, so the sub-task does not simply mirror the level.
  EXPECT_EQ(beauty.entrycount(), 3);
  EXPECT_EQ(HandlersUtils::CalculateCurrentBeauty(document), 12u);
}

TEST_F(EnvironmentTest, RemovingAnObjectTakesWhatStandsOnItIntoTheInventory) {
  configs.Install();
  const uint32_t grid = LooseGrid();
  const auto* table = HandlersUtils::PlaceEnvObject(document, "table_wide", grid, 0, 0, 0, true);
  // The ids are copied now because the pointer must not be used once the table has been removed.
  const uint32_t tableId = table->envobjinvid();
  const uint32_t shelf = table->gridinvids(0);
  // The hall with its seats is not open in this test, so the chair is placed with the seat check
  // off.
  HandlersUtils::PlaceEnvObject(document, "chair", shelf, 0, 0, 0, false);
  HandlersUtils::PlaceEnvObject(document, "vase", shelf, 0, 0, 0, false);
  EXPECT_EQ(document.stats().beautylevel(), 2u);

  EXPECT_TRUE(HandlersUtils::CanRemoveEnvObjectToInventory(document, tableId));
  HandlersUtils::RemoveEnvObjectToInventory(document, tableId);
  EXPECT_TRUE(Placed().empty());
  // The table's two shelves disappear with it; only the loose grid remains.
  EXPECT_EQ(Grids(), (Named{{grid, "floor"}}));
  EXPECT_EQ(InInventory("table_wide"), 1u);
  EXPECT_EQ(InInventory("chair"), 1u);
  EXPECT_EQ(InInventory("vase"), 1u);
  EXPECT_EQ(document.stats().beautylevel(), 2u);             // levels never fall
  HandlersUtils::RemoveEnvObjectToInventory(document, 777);  // not placed: nothing
}

TEST_F(EnvironmentTest, RemovabilityIsDecidedByTheFirstGridThatCarriesOrIsStatic) {
  configs.Install();
  const uint32_t grid = LooseGrid();
  // The totem goes first so that it is placed object 0, which the direct edit near the end of the
  // test depends on.
  const uint32_t totem =
      HandlersUtils::PlaceEnvObject(document, "totem", grid, 0, 0, 0, true)->envobjinvid();
  const uint32_t pillar =
      HandlersUtils::PlaceEnvObject(document, "pillar", grid, 0, 0, 0, true)->envobjinvid();
  const auto* rack = HandlersUtils::PlaceEnvObject(document, "rack", grid, 0, 0, 0, true);
  const uint32_t rackId = rack->envobjinvid();
  const uint32_t rackShelf = rack->gridinvids(0);
  const auto* table = HandlersUtils::PlaceEnvObject(document, "table_wide", grid, 0, 0, 0, true);
  const uint32_t tableId = table->envobjinvid();
  const uint32_t tableFirst = table->gridinvids(0);
  const uint32_t tableSecond = table->gridinvids(1);

  EXPECT_FALSE(HandlersUtils::CanRemoveEnvObjectToInventory(document, totem));
  EXPECT_FALSE(HandlersUtils::CanRemoveEnvObjectToInventory(document, pillar));  // static first
  EXPECT_FALSE(HandlersUtils::CanRemoveEnvObjectToInventory(document, 999));
  // The rack's shelf carries a vase: that decides, its static slot is never reached.
  HandlersUtils::PlaceEnvObject(document, "vase", rackShelf, 0, 0, 0, true);
  EXPECT_TRUE(HandlersUtils::CanRemoveEnvObjectToInventory(document, rackId));
  // The table's first grid carries a chair; the totem on its second is not asked.
  HandlersUtils::PlaceEnvObject(document, "chair", tableFirst, 0, 0, 0, false);
  // Moves the totem by writing its parent grid. If the second shelf were consulted, the totem's
  // non-removable flag would make the answer false.
  document.mutable_environments()->mutable_placedobjects(0)->set_parentgridinvid(tableSecond);
  EXPECT_TRUE(HandlersUtils::CanRemoveEnvObjectToInventory(document, tableId));
}

// The check follows objects from grid to grid, so a ring must end with false and not in endless
// recursion.
TEST_F(EnvironmentTest, ObjectsStandingOnEachOthersGridsInARingAreNotRemovable) {
  configs.Install();
  const uint32_t grid = LooseGrid();
  // This pointer stays valid when the second table is added, since elements of a repeated message
  // field do not move.
  auto* a = HandlersUtils::PlaceEnvObject(document, "table_wide", grid, 0, 0, 0, true);
  auto* b = HandlersUtils::PlaceEnvObject(document, "table_wide", a->gridinvids(0), 0, 0, 0, true);
  // Broken data: a stands on b's grid and b on a's.
  a->set_parentgridinvid(b->gridinvids(0));
  EXPECT_FALSE(HandlersUtils::CanRemoveEnvObjectToInventory(document, a->envobjinvid()));
}

}  // namespace
