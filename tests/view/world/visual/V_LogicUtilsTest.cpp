/*
 * Checks the lookups that lead from a needed object, product, grid group or recipe to a shop lot
 * or appliance, and the rules for when a lot's object can be placed or bought. The fixture's
 * constructor sets up shared object and grid configs, and each test adds lots and lists them in
 * the shop screen. Start then loads the configs, builds the model and applies the player's stock
 * and placed objects. Configs must therefore be complete before Start, and the order in which lots
 * are listed decides ties.
 */
#include <gtest/gtest.h>

#include "model/state/BM_Recipe.h"
#include "model/state/IV_EnvManager.h"
#include "shell/styles/SD_EnvObject.h"
#include "tests/model/support/ModelFixture.h"
#include "view/world/visual/V_LogicUtils.h"

namespace {

using config_game::EnvGridGroupType;

// The level's placed production objects, as the environment view answers.
class FakeEnvManager : public GameModels::IV_EnvManager {
 public:
  // Returns a copy of the list, so a test can change prod between two calls and the next call sees
  // the new contents.
  std::vector<const config_game::EnvObjType*> GetAllProdConfigs() const override { return prod; }
  bool HasSpiceStorage() const override { return false; }
  CoreGame::IWeakEventArgs0& EnvObjectsBatchChangedEvent() override { return changed; }

  std::vector<const config_game::EnvObjType*> prod;
  CoreGame::WeakEventArgs0 changed;
};

class V_LogicUtilsTest : public ModelTest::ModelFixture {
 protected:
  V_LogicUtilsTest() {
    configs.AddSimpleToken("locked", 0);
    // The stored token is what the producer lookups match: the oven makes dough and the grill
    // makes meat.
    configs.AddEnvObject("oven").mutable_prod()->set_storedtokentypeid("dough");
    configs.AddEnvObject("grill").mutable_prod()->set_storedtokentypeid("meat");
    config_game::EnvObjType& table = configs.AddEnvObject("table");
    table.mutable_decor();
    // Listed first on purpose: the lookup has to pass over a grid type with no config to reach the
    // real one after it.
    table.add_gridtypeids("no_such_grid");
    table.add_gridtypeids("tabletop");
    table.add_maxcount()->set_maxenvobjcount(2);
    configs.AddEnvObject("shelf").add_gridtypeids("tabletop");
    // The last entry is the shelf added on the line above.
    configs.envObjects.back().mutable_decor();
    configs.grids.emplace_back("floor", config_game::EnvGridType());
    // Only this grid type gets a group here, so table and shelf match a search for bar tables
    // through it.
    configs.grids.emplace_back("tabletop", config_game::EnvGridType())
        .second.set_grouptype(config_game::EnvGridGroupType_BarTables);
  }

  // A lot giving `object`; `available` false gates it behind a token the
  // player lacks.
  void Lot(const std::string& id, const std::string& object, bool available = true) {
    config_game::LotType& lot = configs.AddLot(id);
    lot.mutable_reward()->add_envobjects()->set_envobjtypeid(object);
    if (!available)
      lot.add_requiredsimpletokens("locked");
  }
  // Stock and placed objects are separate: stock goes to the inventory with a count, while each
  // placed object gets its own id, from 10 up, on the single floor grid with id 1.
  void Start(const std::map<std::string, uint32_t>& stock = {},
             const std::vector<std::string>& placed = {}) {
    Load();
    CreateModel();
    pdata::PDataGameBase doc;
    for (const auto& [type, count] : stock) {
      auto* item = doc.mutable_inventory()->add_envobjects();
      item->set_envobjtypeid(type);
      item->set_count(count);
    }
    auto* grid = doc.mutable_environments()->add_grids();
    grid->set_gridinvid(1);
    grid->set_gridtypeid("floor");
    uint32_t id = 10;
    for (const std::string& type : placed) {
      auto* object = doc.mutable_environments()->add_placedobjects();
      object->set_envobjinvid(id++);
      object->set_envobjtypeid(type);
      object->set_parentgridinvid(1);
    }
    ApplyAndFlush(doc);
  }
  std::string ByObject(const std::string& object) {
    // The stale value shows whether a failed lookup clears its output: "<>" means false with an
    // emptied id, "<stale>" would mean it was left untouched.
    std::string lot = "stale";
    return V_LogicUtils::TryFindIngredientsLot_ByEnvObjTypeId(object, lot) ? lot : "<" + lot + ">";
  }
  GameModels::BM_TradeLot& TradeLot(const std::string& id) {
    return *Root().TradeLots().Lots().at(id);
  }
};

TEST_F(V_LogicUtilsTest, AStockedLotWinsOverABuyableOneWhichWinsOverTheFirstMatch) {
  Lot("oven_a", "oven");
  Lot("oven_b", "oven");
  Lot("oven_locked", "oven", false);
  Lot("grill_a", "grill", false);
  Lot("grill_b", "grill", false);
  // The order matters: oven_locked comes before both open oven lots, so answering oven_a proves
  // that the first match alone does not win.
  for (const char* id : {"oven_locked", "oven_a", "oven_b", "grill_a", "grill_b"})
    configs.shopScreen.add_lotcollections_ingredients(id);
  Start({{"oven", 1}});
  // oven_locked is only the first match; oven_a's object waits in stock, so
  // it is answered at once, before oven_b.
  EXPECT_EQ(ByObject("oven"), "oven_a");
  // Nothing placeable nor buyable: still the first lot, and still true.
  EXPECT_EQ(ByObject("grill"), "grill_a");
  EXPECT_EQ(ByObject("sofa"), "<>");
  // An unavailable lot is neither placeable nor buyable.
  EXPECT_FALSE(V_LogicUtils::CanPlaceTradeLot_EnvObj(TradeLot("oven_locked")));
  EXPECT_FALSE(V_LogicUtils::CanBuyTradeLot_EnvObj(TradeLot("oven_locked")));
  // Stock belongs to the object, not the lot, so the one oven in stock makes oven_b placeable too,
  // although the lookup stopped at oven_a.
  EXPECT_TRUE(V_LogicUtils::CanPlaceTradeLot_EnvObj(TradeLot("oven_b")));
}

TEST_F(V_LogicUtilsTest, ABuyableLotBeatsAnEarlierUnbuyableOne) {
  Lot("table_locked", "table", false);
  Lot("table_open", "table");
  for (const char* id : {"table_locked", "table_open"})
    configs.shopScreen.add_lotcollections_ingredients(id);
  Start();
  // No table is in stock, so no lot is placeable and the choice falls to the first one that can be
  // bought.
  EXPECT_EQ(ByObject("table"), "table_open");
}

TEST_F(V_LogicUtilsTest, TheLimitCountsStockAndPlacedObjectsAndZeroMeansNone) {
  Lot("table", "table");
  Lot("oven", "oven");
  // Seven ovens in all, five in stock and two placed, against a config that sets no maximum; the
  // table's maximum is 2.
  Start({{"table", 1}, {"oven", 5}}, {"table", "oven", "oven"});
  EXPECT_FALSE(V_LogicUtils::CanBuyTradeLot_EnvObj(TradeLot("table")));  // 1 + 1 of 2
  EXPECT_TRUE(V_LogicUtils::CanBuyTradeLot_EnvObj(TradeLot("oven")));    // no limit
}

TEST_F(V_LogicUtilsTest, UnderLimitIsBuyable) {
  Lot("table", "table");
  Start({}, {"table"});
  // One placed of two leaves room for one more, but with none in stock there is nothing to place.
  EXPECT_TRUE(V_LogicUtils::CanBuyTradeLot_EnvObj(TradeLot("table")));
  EXPECT_FALSE(V_LogicUtils::CanPlaceTradeLot_EnvObj(TradeLot("table")));
}

TEST_F(V_LogicUtilsTest, TheProducerLookupTakesTheFirstProducerWhateverItsAvailability) {
  Lot("grill_locked", "grill", false);
  Lot("oven", "oven");
  Lot("table", "table");
  Lot("grill", "grill");
  // The table comes first but makes nothing, so it is passed over; grill_locked then beats the
  // open grill purely by its position.
  for (const char* id : {"table", "grill_locked", "oven", "grill"})
    configs.shopScreen.add_lotcollections_ingredients(id);
  Start();
  // Filled beforehand so that the failed search for "fish" can be seen to clear both outputs.
  std::string lot = "x", object = "y";
  EXPECT_TRUE(V_LogicUtils::TryFindIngredientsLot_ByProdTypeId("meat", lot, object));
  EXPECT_EQ(lot, "grill_locked");
  EXPECT_EQ(object, "grill");
  EXPECT_FALSE(V_LogicUtils::TryFindIngredientsLot_ByProdTypeId("fish", lot, object));
  EXPECT_EQ(lot, "");
  EXPECT_EQ(object, "");
}

TEST_F(V_LogicUtilsTest, TheFurnitureLookupMatchesInnerGridsAndSkipsUnknownGrids) {
  Lot("oven", "oven");
  Lot("table", "table");
  Lot("shelf", "shelf");
  for (const char* id : {"oven", "table", "shelf"})
    configs.shopScreen.add_lotcollections_furniture(id);
  // Table and shelf both match and the table is listed earlier; the stocked shelf is what turns
  // the choice around.
  Start({{"shelf", 1}});
  std::string lot, object;
  EXPECT_TRUE(V_LogicUtils::TryFindFurnitureLot_ByInnerGridType(
      config_game::EnvGridGroupType_BarTables, lot, object));
  EXPECT_EQ(lot, "shelf");  // its object waits in stock
  EXPECT_EQ(object, "shelf");
  // None of the listed objects has a grid type of this group, and the failure clears the lot id
  // found before.
  EXPECT_FALSE(V_LogicUtils::TryFindFurnitureLot_ByInnerGridType(
      config_game::EnvGridGroupType_Floor, lot, object));
  EXPECT_EQ(lot, "");
}

TEST_F(V_LogicUtilsTest, ARecipeNamesTheFirstIngredientNoPlacedApplianceMakes) {
  // The ingredients are given with meat first, so an answer of oven shows that the sorted order is
  // used and not this one.
  configs.AddRecipe(7, "burger", {"meat", "dough"});
  Start();
  FakeEnvManager manager;
  // The instance is a plain pointer to this local object, so it is reset to null at the end,
  // before the object goes out of scope.
  GameModels::IV_EnvManager::SetInstance(&manager);
  const auto& objects = CoreGameImpl::GameConfigsAccessor::Instance()->EnvObjects();
  const config_game::RecipeType recipeConfig = configs.recipes.back();
  GameModels::BM_Recipe recipe(7, recipeConfig);
  // Sorted ingredients: dough, then meat.
  const CoreGameImpl::SD_EnvObject* missing = V_LogicUtils::CheckNotHaveEnvObjectForRecipe(recipe);
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->ConfigData().envobjtypeid(), "oven");
  // With the oven placed, dough is covered and the check moves on to meat, which only the grill
  // makes.
  manager.prod = {&objects.Find("oven")};
  missing = V_LogicUtils::CheckNotHaveEnvObjectForRecipe(recipe);
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->ConfigData().envobjtypeid(), "grill");
  manager.prod.push_back(&objects.Find("grill"));
  // Null means that every ingredient has a placed appliance.
  EXPECT_EQ(V_LogicUtils::CheckNotHaveEnvObjectForRecipe(recipe), nullptr);
  GameModels::IV_EnvManager::SetInstance(nullptr);
}

}  // namespace
