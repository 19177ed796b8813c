/*
 * Checks placed environment objects, from plain decor to production ovens, by applying documents
 * and reading the resulting model. SetUp() configures the object types, including two that must
 * fail to build. Place(), Grid() and Cook() add entries to a document that starts from Base().
 * Most tests apply that document, edit it and apply it again, so they also show that values follow
 * a later change of tokens, grids or cooking items.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tavrel/tavrel.pb.h"

#include "core/Exceptions.h"
#include "model/commerce/BM_DynamicPriceList.h"
#include "model/commerce/BM_PriceList.h"
#include "model/commerce/BM_PriceList_InGame.h"
#include "model/commerce/M_AbstractOperationData.h"
#include "model/state/environment/BM_EnvGrid.h"
#include "model/state/environment/BM_EnvObject.h"
#include "model/state/environment/BM_EnvObject_Prod.h"
#include "model/state/environment/BM_Environments.h"
#include "tests/model/support/ModelFixture.h"

namespace {

using GameModels::BM_EnvObject;
using GameModels::BM_EnvObject_Prod;
using ModelTest::kNowMs;
using ModelTest::ModelFixture;

class BM_EnvObjectTest : public ModelFixture {
 protected:
  void SetUp() override {
    configs.AddSimpleToken("t1", 0);
    configs.AddSimpleToken("t2", 1);
    config_game::EnvObjType& oven = configs.AddEnvObject("oven");
    auto* prod = oven.mutable_prod();
    prod->set_chargescount(4);
    prod->set_cooldowntime(30);
    prod->set_maxcookingslotcount(3);
    prod->set_defaultcookingslotcount(1);
    // The list is indexed by the open slots beyond the default one: entry 0 (5 gems) opens the
    // second slot, entry 1 (9 gems) the third, which is the maximum.
    for (uint32_t gems : {5u, 9u}) {
      auto* price = prod->add_cookingslotprices()->add_tokens();
      price->set_tokentypeid("gems");
      price->set_count(gems);
    }
    auto* interval = prod->mutable_skipcooldownprice()->add_intervals();
    // 30'000 ms is the whole 30 s cooldown, priced at 3 gems.
    interval->set_intervalvalue(30'000);
    auto* gems = interval->mutable_intervalprice()->add_tokens();
    gems->set_tokentypeid("gems");
    gems->set_count(3);
    config_game::EnvObjType& table = configs.AddEnvObject("table");
    table.mutable_decor();
    table.add_requiredsimpletokens("t1");
    table.add_requiredsimpletokens("t2");
    config_game::EnvObjType& pillar = configs.AddEnvObject("pillar");
    pillar.mutable_decor();
    pillar.set_isnonmovable(true);
    pillar.set_isnonremovable(true);
    configs.AddEnvObject("ghost");  // neither Decor nor Prod
    configs.AddEnvObject("locked").mutable_decor();
    // The last element is the locked type added on the line before. Its lot id has no config, and
    // FactoryAndLookupErrors expects the lookup to fail.
    configs.envObjects.back().set_lottypeidwithrequiredsimpletokens("lot_missing");
    configs.grids.emplace_back("floor", config_game::EnvGridType());
    configs.grids.emplace_back("top", config_game::EnvGridType());
    configs.AddRecipe(1, "pizza");
    Load();
    CreateModel();
  }

  // Returns the entry inside the document, so a caller can go on editing it between applies.
  // parentGrid is the grid the object stands on, 0 for none; ownGrids are the grids it carries
  // itself.
  static pdata::EnvObjEntry& Place(pdata::PDataGameBase& doc,
                                   const std::string& type,
                                   uint32_t id,
                                   uint32_t parentGrid,
                                   std::vector<uint32_t> ownGrids = {}) {
    auto* object = doc.mutable_environments()->add_placedobjects();
    object->set_envobjtypeid(type);
    object->set_envobjinvid(id);
    object->set_parentgridinvid(parentGrid);
    for (uint32_t grid : ownGrids)
      object->add_gridinvids(grid);
    return *object;
  }
  static pdata::EnvGridEntry& Grid(pdata::PDataGameBase& doc,
                                   uint32_t id,
                                   const std::string& type,
                                   bool isStatic = false) {
    auto* grid = doc.mutable_environments()->add_grids();
    grid->set_gridinvid(id);
    grid->set_gridtypeid(type);
    grid->set_isstatic(isStatic);
    return *grid;
  }
  // The task id, group and entry must name the visitor task made in Base(), and recipe 1 is the
  // pizza from SetUp().
  static pdata::CookingItem& Cook(pdata::PDataGameBase& doc,
                                  uint32_t id,
                                  uint32_t object,
                                  uint32_t slot) {
    pdata::CookingItem* item = doc.mutable_hand()->add_cookingitems();
    item->set_id(id);
    item->mutable_base()->set_taskinvid(1);
    item->mutable_base()->set_grouptypeid("Visitors");
    item->mutable_base()->set_groupentrytypeid("Regular");
    item->set_envobjinvid(object);
    item->set_envobjslotidx(slot);
    item->set_recipetypeid(1);
    return *item;
  }

  // A visitor task with an order, so cooking items are mirrored.
  pdata::PDataGameBase Base() {
    pdata::PDataGameBase doc;
    pdata::TaskProgressEntry& task =
        ModelTest::AddTask(*doc.mutable_visitortasksprogress(), "Visitors", "Regular", 1);
    auto* order = task.add_subtasks();
    order->set_tasktype(pdata::SubTaskTypeOrder);
    order->mutable_order()->add_ordertasks()->set_resulttokentypeid("pizza");
    Grid(doc, 1, "floor");
    return doc;
  }

  // An id that is not in the model makes at() throw, so a missing object ends the test at once.
  BM_EnvObject& Object(uint32_t id) {
    return *Root().EnvironmentsModel().ObjectsAll().Elements().at(id);
  }
  // The cast is to a reference, so asking for an object of another kind throws std::bad_cast.
  BM_EnvObject_Prod& Prod(uint32_t id) { return dynamic_cast<BM_EnvObject_Prod&>(Object(id)); }
};

// The table needs t1 (bit 0) and t2 (bit 1) together. One token is not enough, and losing one
// closes the object again: the open state follows the document and does not latch.
TEST_F(BM_EnvObjectTest, RequiredTokensOpenTheObject) {
  pdata::PDataGameBase doc = Base();
  Place(doc, "table", 2, 1);
  ModelTest::SetSimpleTokens(doc, {0});
  ApplyAndFlush(doc);
  EXPECT_FALSE(Object(2).IsOpened().Value());
  ModelTest::SetSimpleTokens(doc, {0, 1});
  ApplyAndFlush(doc);
  EXPECT_TRUE(Object(2).IsOpened().Value());
  ModelTest::SetSimpleTokens(doc, {1});
  ApplyAndFlush(doc);
  EXPECT_FALSE(Object(2).IsOpened().Value());
}

TEST_F(BM_EnvObjectTest, FactoryAndLookupErrors) {
  struct Case {
    const char* type;
    const char* message;
  };
  // The sofa has no config, the ghost gives the factory no kind to build, and the locked type
  // names a lot that does not exist. Each case starts from a fresh document, so that only its own
  // object can fail.
  for (const Case& c :
       {Case{"sofa", "Element with sofa not found."},
        Case{"ghost", "Environment object 'ghost' has neither Decor nor Prod details."},
        Case{"locked", "Element with lot_missing not found."}}) {
    pdata::PDataGameBase doc = Base();
    Place(doc, c.type, 3, 1);
    try {
      Apply(doc);
      ADD_FAILURE() << "no error for " << c.type;
    } catch (const CoreGame::Exception& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  pdata::PDataGameBase doc = Base();
  doc.mutable_production()->add_list()->set_envobjinvid(44);
  try {
    Apply(doc);
    FAIL() << "no error";
  } catch (const CoreGame::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "Element with 44 not found.");
  }
}

TEST_F(BM_EnvObjectTest, CookingSlotsAndTheFreeSlot) {
  pdata::PDataGameBase doc = Base();
  Place(doc, "oven", 10, 1).set_cookingslotcount(3);
  Place(doc, "oven", 11, 1).set_cookingslotcount(3);
  ApplyAndFlush(doc);
  EXPECT_EQ(Prod(10).FreeCookingSlotIdx(), 0);

  // The free slot is the lowest index not in use: oven 10 uses 0 and 2, so 1 is free. Oven 11 has
  // an item in slot 1 only and answers 0, as items count for their own object.
  Cook(doc, 0, 10, 0);
  Cook(doc, 1, 10, 2);
  Cook(doc, 2, 11, 1);
  ApplyAndFlush(doc);
  EXPECT_EQ(Prod(10).CookingSlots().Elements(), (std::vector<uint32_t>{0, 2}));
  EXPECT_EQ(Prod(10).FreeCookingSlotIdx(), 1);
  EXPECT_EQ(Prod(11).FreeCookingSlotIdx(), 0);

  Cook(doc, 3, 10, 1);
  Cook(doc, 4, 10, 1);  // one slot, two items: listed once
  ApplyAndFlush(doc);
  // Slots are listed in the order of the items, not sorted. With 0, 1 and 2 all taken out of 3, -1
  // means none is free.
  EXPECT_EQ(Prod(10).CookingSlots().Elements(), (std::vector<uint32_t>{0, 2, 1}));
  EXPECT_EQ(Prod(10).FreeCookingSlotIdx(), -1);

  doc.mutable_hand()->mutable_cookingitems()->RemoveLast();
  ApplyAndFlush(doc);
  EXPECT_EQ(Prod(10).CookingSlots().Elements(), (std::vector<uint32_t>{0, 2}));
  EXPECT_EQ(Prod(10).FreeCookingSlotIdx(), 1);

  doc.mutable_environments()->mutable_placedobjects(0)->set_cookingslotcount(0);
  ApplyAndFlush(doc);
  EXPECT_EQ(Prod(10).FreeCookingSlotIdx(), 0);  // no limit
}

TEST_F(BM_EnvObjectTest, TheUpgradePriceFollowsTheOpenSlots) {
  pdata::PDataGameBase doc = Base();
  pdata::EnvObjEntry& oven = Place(doc, "oven", 10, 1);
  struct Case {
    uint32_t slots;
    std::optional<int64_t> gems;
  };
  // 1 -> entry 0, 2 -> entry 1, at the maximum the last price stays; a
  // count below the default shows no price.
  for (const Case& c : {Case{1, 5}, Case{2, 9}, Case{3, 9}, Case{0, std::nullopt}}) {
    oven.set_cookingslotcount(c.slots);
    ApplyAndFlush(doc);
    EXPECT_EQ(Prod(10).UpgradeMaxCookingCountPrice().AmountOf("gems"), c.gems) << c.slots;
  }
}

TEST_F(BM_EnvObjectTest, ProductionChargesCooldownAndItsOperations) {
  pdata::PDataGameBase doc = Base();
  Place(doc, "oven", 10, 1);
  ApplyAndFlush(doc);
  // Without a production entry the charge count is the configured 4.
  EXPECT_EQ(Prod(10).ChargesCount().Value(), 4u);
  EXPECT_EQ(Prod(10).SkipPrice().AmountOf("gems"), 3);  // set up for the whole cooldown

  pdata::ProductionEntry* entry = doc.mutable_production()->add_list();
  entry->set_envobjinvid(10);
  entry->set_chargescount(0);
  // Started 20 s ago with 10 s left, together the configured 30 s. A third remains, so the skip
  // price is a third of 3 gems, which is 1.
  entry->set_startcooldowntimems(kNowMs - 20'000);
  entry->set_finishcooldowntimems(kNowMs + 10'000);
  ApplyAndFlush(doc);
  EXPECT_EQ(Prod(10).ChargesCount().Value(), 0u);
  EXPECT_TRUE(Prod(10).ProductionTime().Running());
  EXPECT_EQ(Prod(10).SkipPrice().AmountOf("gems"), 1);

  GameModels::M_AbstractOperationData& skip = Prod(10).GetOperationData_SkipChargeCooldown();
  GameModels::M_AbstractOperationData& open = Prod(10).GetOperationData_OpenCookingSlot();
  const std::string cycleId = std::to_string(Prod(10).GetGameCycleUniqueId());
  EXPECT_EQ(skip.Uid(), "SkipChargeCooldown:" + cycleId);
  EXPECT_EQ(open.Uid(), "OpenCookingSlot:" + cycleId);
  skip.CreateRequest();
  open.CreateRequest();
  // Requests come out in the order they were created: the skip first, then the slot.
  auto first = PopRequest();
  ASSERT_NE(As<tavrel::SkipEnvObjCooldownRequest>(first), nullptr);
  EXPECT_EQ(As<tavrel::SkipEnvObjCooldownRequest>(first)->envobjinvid(), 10u);
  EXPECT_EQ(As<tavrel::SkipEnvObjCooldownRequest>(first)->remainingcooldowntimems(), 10'000);
  auto second = PopRequest();
  ASSERT_NE(As<tavrel::OpenCookingSlotRequest>(second), nullptr);
  EXPECT_EQ(As<tavrel::OpenCookingSlotRequest>(second)->envobjinvid(), 10u);
}

TEST_F(BM_EnvObjectTest, MovingFollowsTheParentGrid) {
  pdata::PDataGameBase doc = Base();
  // A reference into the document. Protobuf keeps the existing messages of a repeated field in
  // place when another is added, so it stays valid after Grid() below.
  pdata::EnvGridEntry& floor = *doc.mutable_environments()->mutable_grids(0);
  floor.set_isstatic(true);
  Grid(doc, 2, "floor");
  pdata::EnvObjEntry& table = Place(doc, "table", 5, 1);
  Place(doc, "pillar", 6, 2);
  ApplyAndFlush(doc);
  EXPECT_FALSE(Object(5).CanMove().Value());
  EXPECT_FALSE(Object(6).CanMove().Value());  // non-movable type

  // Only the entry of the grid changes here; the table must react to its parent without a change
  // of its own.
  floor.set_isstatic(false);
  ApplyAndFlush(doc);
  EXPECT_TRUE(Object(5).CanMove().Value());

  table.set_parentgridinvid(0);  // taken off its grid: no longer follows it
  ApplyAndFlush(doc);
  EXPECT_EQ(Object(5).ParentGridInvID().Value(), 0u);
  floor.set_isstatic(true);
  ApplyAndFlush(doc);
  EXPECT_TRUE(Object(5).CanMove().Value());
}

TEST_F(BM_EnvObjectTest, RemovalLooksAtWhatStandsOnTheObject) {
  pdata::PDataGameBase doc = Base();
  // Grid 7 is carried by the table and is named before its own entry is added; both arrive in the
  // same apply.
  Place(doc, "table", 5, 1, {7});
  Grid(doc, 7, "top");
  ApplyAndFlush(doc);
  EXPECT_TRUE(Object(5).CanRemove());

  Place(doc, "pillar", 8, 7);  // a non-removable object on the table's grid
  ApplyAndFlush(doc);
  EXPECT_FALSE(Object(8).CanRemove());
  EXPECT_FALSE(Object(5).CanRemove());

  // Pillar and grid 7 are the last entries of their lists. With the pillar gone, the static grid
  // alone must block the removal.
  doc.mutable_environments()->mutable_placedobjects()->RemoveLast();
  doc.mutable_environments()->mutable_grids()->RemoveLast();
  Grid(doc, 7, "top", /*isStatic=*/true);
  ApplyAndFlush(doc);
  EXPECT_FALSE(Object(5).CanRemove());
}

}  // namespace
