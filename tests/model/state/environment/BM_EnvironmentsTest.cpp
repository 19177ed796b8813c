/*
 * Checks the environment model as whole documents are applied to it: seat counts, object counts,
 * opened areas, wall states and the tags that areas hand to grids. The fixture's constructor sets
 * up the structures and objects, then loads and creates the model, so the tests start with a ready
 * model and an empty document. Open, Grid and Place add entries to the shared document, and a test
 * edits that document and applies it again. An entry taken out of it counts as gone at the next
 * pass.
 */
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/state/environment/BM_EnvArea.h"
#include "model/state/environment/BM_EnvGrid.h"
#include "model/state/environment/BM_EnvWall.h"
#include "model/state/environment/BM_Environments.h"
#include "tests/model/support/ModelFixture.h"

namespace {

using GameModels::BM_Environments;
using GameModels::eEnvStructState;

class EnvironmentsTest : public ModelTest::ModelFixture {
 protected:
  EnvironmentsTest() {
    // The hall gives 6 seat places and the terrace 4, so with both open the maximum is 10.
    configs.structures.emplace_back("hall", config_game::EnvStructureType())
        .second.mutable_areadetails()
        ->set_seatplacescount(6);
    configs.structures.emplace_back("terrace", config_game::EnvStructureType())
        .second.mutable_areadetails()
        ->set_seatplacescount(4);
    auto* wall = configs.structures.emplace_back("hall_terrace", config_game::EnvStructureType())
                     .second.mutable_walldetails();
    // The hall is in front and the terrace behind; the wall state and the tag tests depend on
    // which side is which.
    wall->set_frontareatypeid("hall");
    wall->set_rearareatypeid("terrace");
    auto* lonely = configs.structures.emplace_back("far_wall", config_game::EnvStructureType())
                       .second.mutable_walldetails();
    // Neither "moon" nor "mars" is a configured area, so this wall has no side that could ever
    // open.
    lonely->set_frontareatypeid("moon");
    lonely->set_rearareatypeid("mars");
    configs.AddEnvObject("chair").mutable_decor()->set_seatplacescount(2);
    configs.AddEnvObject("plant").mutable_decor();
    configs.AddEnvObject("oven").mutable_prod()->set_storedtokentypeid("pizza");
    configs.grids.emplace_back("floor", config_game::EnvGridType());
    Load();
    CreateModel();
  }
  BM_Environments& Env() { return Root().EnvironmentsModel(); }
  // Each call appends an entry, and entries keep their order, so the tests can reach an area again
  // by index or drop the last one. The grid list matters: an entry without grids does not open its
  // area.
  void Open(const std::string& area, std::vector<uint32_t> grids) {
    auto* entry = doc.mutable_environments()->add_areas();
    entry->set_areatypeid(area);
    for (uint32_t grid : grids)
      entry->add_gridinvids(grid);
  }
  void Grid(uint32_t id) {
    auto* grid = doc.mutable_environments()->add_grids();
    grid->set_gridinvid(id);
    grid->set_gridtypeid("floor");
  }
  // Every object goes on grid 1, so a test that places objects adds that grid as well.
  void Place(uint32_t id, const std::string& type) {
    auto* object = doc.mutable_environments()->add_placedobjects();
    object->set_envobjinvid(id);
    object->set_envobjtypeid(type);
    object->set_parentgridinvid(1);
  }

  // Kept between passes: a test changes only the part it is about and sends the rest again
  // unchanged.
  pdata::PDataGameBase doc;
};

TEST_F(EnvironmentsTest, CountsOfAPassLeaveOutWhatThePassRemoves) {
  Grid(1);
  Open("hall", {1});
  Open("terrace", {1});
  Place(10, "chair");
  Place(11, "chair");
  Place(12, "plant");
  Place(13, "oven");
  ApplyAndFlush(doc);
  // Two chairs of 2 seats give 4; the plant has no seat count and the oven is no decor.
  EXPECT_EQ(Env().SeatPlacesCount().Value(), 4u);
  EXPECT_EQ(Env().MaxSeatPlacesCount().Value(), 10u);
  EXPECT_EQ(Env().ExistedObjects(),
            (std::map<std::string, int32_t>{{"chair", 2}, {"plant", 1}, {"oven", 1}}));
  EXPECT_EQ(Env().AvailableProdResults(), std::vector<std::string>{"pizza"});

  // One chair, the oven and the terrace leave; the pass's own counts skip them.
  doc.mutable_environments()->clear_placedobjects();
  // The terrace was opened second, so the last area entry is the terrace.
  doc.mutable_environments()->mutable_areas()->RemoveLast();
  Place(10, "chair");
  Place(12, "plant");
  // Apply without Flush: the counts must already be right here, 1 chair for 2 seats and the hall
  // alone for 6, without waiting for the flush.
  Apply(doc);
  EXPECT_EQ(Env().SeatPlacesCount().Value(), 2u);
  EXPECT_EQ(Env().MaxSeatPlacesCount().Value(), 6u);
  EXPECT_EQ(Env().ExistedObjects(), (std::map<std::string, int32_t>{{"chair", 1}, {"plant", 1}}));
  EXPECT_TRUE(Env().AvailableProdResults().empty());
  Flush();
  EXPECT_EQ(Env().ObjectsAll().Elements().size(), 2u);
  // A closed area stays in the collection, since areas come from the configs; objects that leave
  // are dropped from theirs.
  EXPECT_FALSE(Env().Areas().Elements().at("terrace")->IsOpenedNow());
}

TEST_F(EnvironmentsTest, AreasOpenCloseAndKeepTheirFirstGrids) {
  Grid(1);
  Grid(2);
  Open("hall", {1});
  Open("moon", {1});  // no such area: ignored
  ApplyAndFlush(doc);
  auto& hall = *Env().Areas().Elements().at("hall");
  EXPECT_TRUE(hall.IsOpenedNow());
  EXPECT_EQ(Env().OpenedAreaTypeIds().Elements(), std::vector<std::string>{"hall"});
  // The hall is already open, so changing its grid from 1 to 2 must not alter the grids recorded
  // when it opened.
  doc.mutable_environments()->mutable_areas(0)->set_gridinvids(0, 2);
  ApplyAndFlush(doc);
  EXPECT_EQ(hall.OpenStateGridInvIds().Elements(), std::vector<uint32_t>{1});
  // The area entry itself stays in the document; losing its grids is enough to close the hall, and
  // the recorded grids go with it.
  doc.mutable_environments()->mutable_areas(0)->clear_gridinvids();
  ApplyAndFlush(doc);
  EXPECT_FALSE(hall.IsOpenedNow());
  EXPECT_TRUE(hall.OpenStateGridInvIds().Elements().empty());
  EXPECT_TRUE(Env().OpenedAreaTypeIds().Elements().empty());
}

TEST_F(EnvironmentsTest, WallStatesFollowTheirAreas) {
  Grid(1);
  Open("hall", {1});
  doc.mutable_environments()->add_walls()->set_walltypeid("hall_terrace");
  doc.mutable_environments()->add_walls()->set_walltypeid("far_wall");
  ApplyAndFlush(doc);
  auto& wall = *Env().Walls().Elements().at("hall_terrace");
  // Only the front area, the hall, is open at this point; once the terrace opens too, the state
  // becomes Pass.
  EXPECT_EQ(wall.WallState().Value(), eEnvStructState::OpenPositive);
  EXPECT_EQ(Env().Walls().Elements().at("far_wall")->WallState().Value(), eEnvStructState::Close);
  Open("terrace", {1});
  ApplyAndFlush(doc);
  EXPECT_EQ(wall.WallState().Value(), eEnvStructState::Pass);
}

TEST_F(EnvironmentsTest, AreaTagsReachItsGrids) {
  Grid(1);
  Grid(2);
  Grid(3);
  Open("hall", {1});
  auto* wall = doc.mutable_environments()->add_walls();
  wall->set_walltypeid("hall_terrace");
  // Grid 2 is not listed by the hall, but it is the front grid of a wall whose front area is the
  // hall, so the hall's tags should reach it too.
  wall->set_frontgridinvid(2);
  ApplyAndFlush(doc);
  auto& hall = *Env().Areas().Elements().at("hall");
  hall.AddGameLogicTag("winter");
  const auto& grids = Env().Grids().Elements();
  EXPECT_EQ(grids.at(1)->GameLogicTags().Elements(), std::vector<std::string>{"winter"});
  EXPECT_EQ(grids.at(2)->GameLogicTags().Elements(), std::vector<std::string>{"winter"});
  // Moving the wall's front grid from 2 to 3 has to take the tag off the old grid as well as put
  // it on the new one.
  doc.mutable_environments()->mutable_walls(0)->set_frontgridinvid(3);
  ApplyAndFlush(doc);
  EXPECT_TRUE(grids.at(2)->GameLogicTags().Elements().empty());
  EXPECT_EQ(grids.at(3)->GameLogicTags().Elements(), std::vector<std::string>{"winter"});
  hall.RemoveGameLogicTag("winter");
  EXPECT_TRUE(grids.at(1)->GameLogicTags().Elements().empty());
}

TEST_F(EnvironmentsTest, AReturningObjectIsANewModel) {
  Grid(1);
  Place(10, "chair");
  ApplyAndFlush(doc);
  // A weak_ptr doesn't keep the removed model alive, and unlike a raw address it can't match a new
  // model that happens to reuse the memory.
  std::weak_ptr<GameModels::BM_EnvObject> first = Env().ObjectsAll().Elements().at(10);
  doc.mutable_environments()->clear_placedobjects();
  ApplyAndFlush(doc);
  EXPECT_TRUE(Env().ObjectsAll().Elements().empty());
  Place(10, "chair");
  ApplyAndFlush(doc);
  EXPECT_NE(Env().ObjectsAll().Elements().at(10), first.lock());
}

}  // namespace
