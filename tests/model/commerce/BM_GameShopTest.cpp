/*
 * Checks the shop's two kinds of content: fixed groups, built from id lists in the configuration,
 * and offer groups, which follow the offers of the latest payload. Tests change `configs` before
 * Load and CreateModel, since the fixed groups are built from it when the model is created. Offers
 * are collected in `offers` and reach the model only through ApplyAndFlush, which also lets
 * availability changes move lots in and out of groups. Groups() turns the current state into one
 * string, so membership and order are checked together.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "model/commerce/BM_GameShop.h"
#include "model/commerce/BM_GameShopGroup.h"
#include "model/commerce/BM_OffersGroupEntry.h"
#include "model/commerce/BM_TradeLot.h"
#include "model/commerce/BM_TradeLots.h"
#include "tests/model/support/ModelFixture.h"
#include "tests/support/CountingAllocator.h"

namespace {

using GameModels::BM_GameShop;
using ModelTest::kNow;
using ModelTest::ModelFixture;

class BM_GameShopTest : public ModelFixture {
 protected:
  // Fills the configuration only. Each test calls Load and CreateModel itself, so it can still add
  // entries or expect the creation to fail.
  void SetUp() override {
    configs.AddSimpleToken("offers_open", 0);
    for (const char* id : {"lot_a", "lot_b", "lot_c"})
      configs.AddLot(id);
    configs.AddEnvObject("chair").set_grouptype(config_game::EnvGridGroupType_BarTables);
    configs.AddEnvObject("table");
    configs.AddLot("lot_chair").mutable_reward()->add_envobjects()->set_envobjtypeid("chair");
    config_game::LotType& room = configs.AddLot("lot_room");
    for (const char* object : {"chair", "table"})
      room.mutable_reward()->add_envobjects()->set_envobjtypeid(object);
    // Listed against the order in which the lots were added, so a test can tell which of the two
    // the group follows.
    configs.shopScreen.add_lotcollections_ingredients("lot_b");
    configs.shopScreen.add_lotcollections_ingredients("lot_a");
    configs.shopScreen.add_lotcollections_furniture("lot_c");
  }

  BM_GameShop& Shop() { return Root().GameShop(); }

  // An offer of the icon group `icon`, finishing `secondsLeft` from now.
  config_game::LotType& Offer(const std::string& id,
                              const std::string& icon,
                              uint32_t secondsLeft,
                              bool gated = false) {
    // Nothing reaches the model yet. The end time is absolute, kNow + secondsLeft, and a gated
    // offer is available only while the player's document holds the "offers_open" token.
    config_game::LotType* lot = offers.add_internallottypes();
    lot->set_lottypeid(id);
    lot->mutable_price()->add_tokens()->set_tokentypeid("gems");
    lot->mutable_content()->set_iconurl(icon);
    lot->set_finishedat(kNow + secondsLeft);
    if (gated)
      lot->add_requiredsimpletokens("offers_open");
    return *lot;
  }

  // Writes each group as its id, a colon and its lots, closed by a semicolon, for example "pack:
  // pack#2 pack#1;". No groups give an empty string.
  std::string Groups() {
    std::string out;
    for (const auto& group : Shop().ActiveOfferGroups().Elements()) {
      out += group->GroupTypeId() + ":";
      for (const auto& lot : group->ActiveOffersLots().Elements())
        out += " " + lot->LotTypeId();
      out += ";";
    }
    return out;
  }

  std::shared_ptr<GameModels::BM_TradeLot> Dynamic(const std::string& id) {
    // at() throws for an id that is not among the dynamic lots, so a mistyped id fails the test at
    // once.
    return Root().TradeLots().DynamicLots().Elements().at(id);
  }

  config_game::ConfigShop offers;
};

TEST_F(BM_GameShopTest, FixedGroupsFollowTheViewDataLists) {
  Load();
  CreateModel();
  const auto& ingredients = Shop().IngredientsShopGroup()->LotEntries();
  ASSERT_EQ(ingredients.size(), 2u);
  EXPECT_EQ(ingredients.KeyAt(0), "lot_b");
  EXPECT_EQ(ingredients.KeyAt(1), "lot_a");
  // The entry refers to the very lot object that TradeLots holds, not to a copy.
  EXPECT_EQ(ingredients.ValueAt(0).TradeLot(), Root().TradeLots().Lots().at("lot_b"));
  EXPECT_EQ(Shop().FurnitureShopGroup()->LotEntries().size(), 1u);
  EXPECT_TRUE(Shop().DecorationShopGroup()->LotEntries().empty());
}

TEST_F(BM_GameShopTest, UnknownOrRepeatedListedLotsFailInit) {
  configs.shopScreen.add_lotcollections_decoration("lot_missing");
  Load();
  try {
    CreateModel();
    FAIL() << "no error";
  } catch (const CoreGame::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "Element with lot_missing not found.");
  }
  // The failed attempt has to be taken down before the model can be created again.
  GameModels::GameModelsRoot::DestroyInstance();
  configs.shopScreen.clear_lotcollections_decoration();
  // SetUp already listed lot_c here, so it now appears twice. The missing id was cleared above,
  // which leaves the repetition as the one cause of the second failure.
  configs.shopScreen.add_lotcollections_furniture("lot_c");
  Load();
  EXPECT_THROW(CreateModel(), CoreGame::DuplicateKeyException);
}

TEST_F(BM_GameShopTest, IsEnvObjectOnlyForExactlyOneObject) {
  Load();
  CreateModel();
  auto entry = [this](const char* id) {
    return GameModels::BM_GameShopEntry(Root().TradeLots().Lots().at(id));
  };
  // Set beforehand so that the checks can see it being overwritten. On false the group is reset to
  // 0, so callers cannot rely on an earlier value surviving.
  config_game::EnvGridGroupType group = config_game::EnvGridGroupType_Wall;
  EXPECT_TRUE(entry("lot_chair").IsEnvObject(group));
  EXPECT_EQ(group, config_game::EnvGridGroupType_BarTables);
  // lot_room rewards a chair and a table; two objects are refused just like none at all, as with
  // lot_a.
  EXPECT_FALSE(entry("lot_room").IsEnvObject(group));
  EXPECT_EQ(static_cast<int>(group), 0);
  group = config_game::EnvGridGroupType_Wall;
  EXPECT_FALSE(entry("lot_a").IsEnvObject(group));
  EXPECT_EQ(static_cast<int>(group), 0);
}

// Time left sorts the lots inside a group, not the groups: pack#2 with 50 seconds comes before
// pack#1 with 100, yet bundle with only 10 stays behind the pack group.
TEST_F(BM_GameShopTest, AvailableOffersGatherByIconSortedByTimeLeft) {
  Load();
  CreateModel();
  Offer("pack#1", "pack", 100);
  Offer("bundle", "bundle", 10);
  Offer("pack#2", "pack", 50);
  pdata::PDataGameBase doc;
  ApplyAndFlush(doc, &offers);
  // All became available in one flush: groups in the lots' payload order.
  EXPECT_EQ(Groups(), "pack: pack#2 pack#1;bundle: bundle;");
  EXPECT_TRUE(Dynamic("pack#1")->IsOneOff());
  // The sub-group is the part of the id before '#'; an id without '#' has none. The icon plays no
  // part in it.
  EXPECT_EQ(Dynamic("pack#1")->SubGroupTypeId(), "pack");
  EXPECT_EQ(Dynamic("bundle")->SubGroupTypeId(), "");

  // Dropped from the payload: out of its group in the same pass.
  offers.mutable_internallottypes()->DeleteSubrange(1, 1);
  ApplyAndFlush(doc, &offers);
  EXPECT_EQ(Groups(), "pack: pack#2 pack#1;");
}

TEST_F(BM_GameShopTest, AGroupLeavesWithItsLastLotAndComesBackAsANewObject) {
  Load();
  CreateModel();
  Offer("pack#1", "pack", 100, true);
  Offer("bundle", "bundle", 100);
  pdata::PDataGameBase doc;
  // The list holds token numbers; 0 is the one SetUp gave to "offers_open".
  ModelTest::SetSimpleTokens(doc, {0});
  ApplyAndFlush(doc, &offers);
  EXPECT_EQ(Groups(), "pack: pack#1;bundle: bundle;");
  const auto packGroup = Shop().ActiveOfferGroups().Elements()[0];

  ModelTest::SetSimpleTokens(doc, {});
  ApplyAndFlush(doc, &offers);
  EXPECT_EQ(Groups(), "bundle: bundle;");

  ModelTest::SetSimpleTokens(doc, {0});
  ApplyAndFlush(doc, &offers);
  // The returning group is added at the end instead of taking its former place.
  EXPECT_EQ(Groups(), "bundle: bundle;pack: pack#1;");
  // A pointer kept from before is not the group now shown, so code must fetch it again after such
  // a change.
  EXPECT_NE(Shop().ActiveOfferGroups().Elements()[1], packGroup);
}

// Offers end and come back all session: a group made anew has room to let
// its offers go, and the shop room to let the group go.
TEST_F(BM_GameShopTest, AGroupMadeAnewLetsItsOffersGoWithoutAskingForMemory) {
  Load();
  CreateModel();
  Offer("pack#1", "pack", 100, true);
  Offer("pack#2", "pack", 200, true);
  Offer("bundle", "bundle", 100, true);
  pdata::PDataGameBase doc;
  // The first pass sees groups made for the first time, the second groups made anew after
  // everything was removed.
  for (int visit = 0; visit < 2; ++visit) {
    ModelTest::SetSimpleTokens(doc, {0});
    ApplyAndFlush(doc, &offers);
    ASSERT_EQ(Groups(), "pack: pack#1 pack#2;bundle: bundle;");
    const auto pack = Shop().ActiveOfferGroups().Elements()[0];
    const auto bundle = Shop().ActiveOfferGroups().Elements()[1];
    // Counting starts after the groups are fetched, and the ids passed to Dynamic below are short
    // enough for common std::string implementations to hold without allocating.
    CoreGameTest::ScopedAllocationCounter allocations;
    Shop().RemoveOffersGroupElement(*bundle, Dynamic("bundle"));
    Shop().RemoveOffersGroupElement(*pack, Dynamic("pack#1"));
    // pack#2 is the last lot of its group, so this call also removes the group from the shop, as
    // the first call did with bundle.
    Shop().RemoveOffersGroupElement(*pack, Dynamic("pack#2"));
    // Read before Groups() is called again, because building that string may allocate.
    EXPECT_EQ(allocations.Count(), 0u) << "visit " << visit;
    ASSERT_EQ(Groups(), "");
    // The lots were taken out by hand while still available. Withdrawing the token makes them
    // unavailable, so that granting it in the next pass brings them back.
    ModelTest::SetSimpleTokens(doc, {});
    ApplyAndFlush(doc, &offers);
  }
}

TEST_F(BM_GameShopTest, UsingUpOneOfferOfASubGroupUsesUpTheOthers) {
  Load();
  CreateModel();
  uint32_t secondsLeft = 10;
  // The times grow from 20 to 60 seconds, so the sorted order is the order of this list. All five
  // share one icon and therefore one group.
  for (const char* id : {"deal#1", "deal#2", "deal#3", "gift#1", "plain"})
    Offer(id, "deals", secondsLeft += 10);
  pdata::PDataGameBase doc;
  ApplyAndFlush(doc, &offers);
  EXPECT_EQ(Groups(), "deals: deal#1 deal#2 deal#3 gift#1 plain;");

  Dynamic("deal#2")->SetWastedFlag();  // a purchase succeeded
  // The flag is set on one lot only; the others of its sub-group follow through a listener, and
  // the checks come after the flush that lets it run.
  Flush();
  for (const char* id : {"deal#1", "deal#2", "deal#3"})
    EXPECT_TRUE(Dynamic(id)->IsWasted().Value()) << id;
  // gift#1 shares the icon group with the deals but has another sub-group, so it stays usable.
  EXPECT_FALSE(Dynamic("gift#1")->IsWasted().Value());
  EXPECT_FALSE(Dynamic("plain")->IsWasted().Value());
  EXPECT_EQ(Groups(), "deals: gift#1 plain;");

  // Without a sub-group there is no used-up listener.
  Dynamic("plain")->SetWastedFlag();
  Flush();
  EXPECT_FALSE(Dynamic("gift#1")->IsWasted().Value());
  // plain leaves alone: an empty sub-group does not tie it to other lots.
  EXPECT_EQ(Groups(), "deals: gift#1;");

  // A payload with other content frees every offer again.
  offers.mutable_internallottypes(0)->mutable_content()->set_title("new");
  // Only the first offer's title differs, yet the used-up flags of all offers are cleared, and
  // plain returns along with the deals.
  ApplyAndFlush(doc, &offers);
  EXPECT_FALSE(Dynamic("deal#1")->IsWasted().Value());
  EXPECT_EQ(Groups(), "deals: deal#1 deal#2 deal#3 gift#1 plain;");
}

TEST_F(BM_GameShopTest, AnOfferLeavesItsGroupWhenItsTimeRunsOut) {
  Load();
  CreateModel();
  Offer("pack#1", "pack", 5);
  Offer("pack#2", "pack", 60);
  pdata::PDataGameBase doc;
  ApplyAndFlush(doc, &offers);
  EXPECT_EQ(Groups(), "pack: pack#1 pack#2;");
  // Six seconds is past the 5 of pack#1 and well within the 60 of pack#2. No payload is applied
  // here; the frame alone makes the expired offer leave.
  rt.Clock().AdvanceMs(6'000);
  rt.Frame();
  EXPECT_EQ(Groups(), "pack: pack#2;");
}

}  // namespace
