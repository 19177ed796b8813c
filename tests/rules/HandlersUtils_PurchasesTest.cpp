/*
 * Checks the operations in which a player gives something up to get something else: buying lots,
 * opening chests, exchanging tokens, opening recipes, and turning unallocated spices into tokens
 * or buying boxes for them. Two fixtures install small configs and stock the document; small
 * helpers build requests and stored state. Tests then call a Try function of HandlersUtils and
 * compare its answer with the balances, sub-task progress and analytics it leaves. Ordinary
 * refusals come back as false, while broken configs or absent parts of the document throw, and the
 * tests pin down which case is which.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config_game/config_reward.pb.h"
#include "config_game/config_shop.pb.h"
#include "tavrel/tavrel.pb.h"

#include "core/Exceptions.h"
#include "schemas/value_rules/RewardListJson.h"
#include "shell/settings/AppSettings.h"
#include "tests/rules/support/RulesFixture.h"

namespace {

using RulesTest::HandlersUtils;
using RulesTest::PriceOf;
using RulesTest::TokenCount;
using RulesTest::TokensReward;
using TestSupport::ScriptedRandom;

using Entries = google::protobuf::RepeatedPtrField<tavrel::ExchangeTokensRequest_Entry>;

// Builds exchange entries from pairs of exchange id and wanted result count. The count is what the
// player wants to receive, not what is paid.
Entries Wants(std::initializer_list<std::pair<uint32_t, uint32_t>> wants) {
  Entries entries;
  for (const auto& [id, count] : wants) {
    auto* e = entries.Add();
    e->set_exchangetypeid(id);
    e->set_resulttokencount(count);
  }
  return entries;
}

class PurchasesTest : public RulesTest::RulesFixture {
 protected:
  PurchasesTest() {
    configs.Token("gold");
    configs.Token("gems");
    configs.Token("xp");
    // An internal lot is bought with tokens. This one has a price and no reward, so a purchase
    // shows as a payment and as sub-task progress.
    auto* lot = configs.shop.add_internallottypes();
    lot->set_lottypeid("crate");
    *lot->mutable_price() = PriceOf({{"gold", 40}});
    auto* bank = configs.shop.add_externallottypes();
    bank->set_lottypeid("bank_1");  // a real-money lot has no price
    *bank->mutable_reward() = TokensReward({{"gems", 100}});
    auto& group = (*configs.chests.mutable_rewardgrouptypes())[1];
    *group.add_lots() = TokensReward({{"xp", 5}});
    // Both chest types have one roll over one group with one lot. Drawing their contents takes two
    // random numbers, one for the group and one for the lot, and yields 5 xp.
    for (uint32_t id : {9u, 10u}) {
      auto& chest = (*configs.chests.mutable_chesttypes())[id];
      (*chest.mutable_rewardgroups())[1].set_likelihood(1);
      chest.add_rolls()->set_rollcount(1);
    }
    // Three gold buy two gems per batch, so odd wanted counts show how batches are rounded.
    configs.Exchange(1, "gold", 3, "gems", 2);
    configs.Exchange(2, "gold", 1, "xp", 0);
    configs.Exchange(3, "", 1, "xp", 1);
    // Recipes 1 and 2 need the same ingredients in a different order, and recipe 3 needs one more.
    // This tells apart matching by content, by order and by part of the hand.
    configs.Recipe(1, "soup", {"b", "a"});
    configs.Recipe(2, "stew", {"a", "b"});
    configs.Recipe(3, "pie", {"a", "b", "c"});
    configs.Install();
    RulesTest::SetToken(document, "gold", 100);
    document.mutable_chests();
  }

  // Stores the contents as JSON text, once per entry and not once per chest: with a count of 2,
  // the text is the contents of the next chest to be opened.
  void StoreChest(uint32_t type, uint32_t count, const config_game::RewardList& contents) {
    auto* entry = document.mutable_chests()->add_chests();
    entry->set_chesttypeid(type);
    entry->set_count(count);
    entry->set_rewards(ValueRules::RewardListToJson(contents));
  }

  // Replaces the whole hand. Without the Clear, tokens of an earlier call would stay and spoil the
  // exact match.
  void Hand(std::vector<std::string> tokens) {
    auto* items = document.mutable_hand()->mutable_items();
    items->Clear();
    for (auto& t : tokens)
      items->Add()->set_tokentypeid(t);
  }
};

TEST_F(PurchasesTest, BuyingALotPaysGrantsAndCountsForBuyLotSubTasks) {
  auto& task = AddTask(pdata::TaskContainerType_Visitors, "Visitors", "Regular", 1);
  // The entry count is what remains to be done, so one purchase takes it from 2 to 1.
  auto& buy = AddSubTask(task, pdata::SubTaskTypeBuyLot, "", 2);
  buy.add_entrytypeids("crate");
  EXPECT_TRUE(HandlersUtils::TryBuy(document, "crate"));
  EXPECT_EQ(TokenCount(document, "gold"), 60u);
  EXPECT_EQ(buy.entrycount(), 1);
  EXPECT_EQ(analytics.calls.front(),
            "all spend_virtual_currency currency_name=T:gold category=T:s_shop amount_spent=U:40 "
            "amount_remaining=U:60 detail_1=T:crate");

  // An unknown lot and a lot without a token price are both refused with false, not with an
  // exception.
  EXPECT_FALSE(HandlersUtils::TryBuy(document, "nothing"));
  EXPECT_FALSE(HandlersUtils::TryBuy(document, "bank_1"));
  // One gold short of the price of 40: neither the balance nor the sub-task may move.
  RulesTest::SetToken(document, "gold", 39);
  EXPECT_FALSE(HandlersUtils::TryBuy(document, "crate"));
  EXPECT_EQ(TokenCount(document, "gold"), 39u);
  EXPECT_EQ(buy.entrycount(), 1);
}

TEST_F(PurchasesTest, OpeningAChestGrantsItsStoredContentsAndAnswersThem) {
  auto& task = AddTask(pdata::TaskContainerType_Visitors, "Visitors", "Regular", 1);
  auto& opened = AddSubTask(task, pdata::SubTaskTypeOpenChests, "", 3);
  // The sub-task names chest types by their number written as text.
  opened.add_entrytypeids("9");
  config_game::RewardList contents;
  *contents.add_rewards() = TokensReward({{"gems", 3}});
  auto* inner = contents.add_rewards()->add_chests();
  inner->set_chesttypeid(10);
  inner->set_count(1);
  StoreChest(9, 2, contents);
  // Two numbers are enough: the opened chest has stored contents, so just the chest granted from
  // inside it is drawn.
  ScriptedRandom draws({0, 0});
  HandlersUtils::SetRndOverride(&draws);

  std::unique_ptr<tavrel::OpenChestResponse> response;
  ASSERT_TRUE(HandlersUtils::TryOpenChest(document, 9, response));
  ASSERT_NE(response, nullptr);
  // The answer carries the contents as serialized protobuf, while the document keeps them as JSON,
  // so they are parsed and serialized again before comparing.
  config_game::RewardList answered;
  ASSERT_TRUE(answered.ParseFromString(response->rewards()));
  EXPECT_EQ(answered.SerializeAsString(), contents.SerializeAsString());
  EXPECT_EQ(TokenCount(document, "gems"), 3u);
  EXPECT_EQ(opened.entrycount(), 2);
  const auto& chests = document.chests().chests();
  ASSERT_EQ(chests.size(), 2);
  // Two chests become one, and the used contents are cleared so that the remaining chest cannot
  // give the same reward again.
  EXPECT_EQ(chests[0].count(), 1u);
  EXPECT_TRUE(chests[0].rewards().empty());
  // The chest inside the contents was granted with freshly drawn contents.
  EXPECT_EQ(chests[1].chesttypeid(), 10u);
  EXPECT_FALSE(chests[1].rewards().empty());
  EXPECT_EQ(analytics.calls.front(),
            "all earn_virtual_currency currency_name=T:gems category=T:e_chest amount_earned=U:3 "
            "amount_remaining=U:3 detail_1=U:9");

  // Online, the next chest of the type waits for contents from the back end.
  EXPECT_FALSE(HandlersUtils::TryOpenChest(document, 9, response));
  // The response still held the first answer; a refused call resets it to null.
  EXPECT_EQ(response, nullptr);
  EXPECT_EQ(log.Events().back().Msg(),
            "Error trying to open chest entry with empty Rewards string; Rewards string should be "
            "generated beforehand when chest reward added to inventory");
}

TEST_F(PurchasesTest, OfflineAChestWithoutContentsDrawsThemWhenOpened) {
  CoreGame::AppSettings::Instance().SetTransportType(CoreGame::eTransportTypes::Offline);
  // The transport type lives in a singleton and would leak into later tests. The destructor puts
  // it back however this test ends.
  struct Online {
    ~Online() {
      CoreGame::AppSettings::Instance().SetTransportType(CoreGame::eTransportTypes::Kelvra);
    }
  } restore;
  config_game::RewardList contents;
  *contents.add_rewards() = TokensReward({{"gems", 1}});
  // The first chest uses the stored gem and needs no draw; the second finds no contents and uses
  // both draws for its 5 xp.
  StoreChest(9, 2, contents);
  ScriptedRandom draws({0, 0});
  HandlersUtils::SetRndOverride(&draws);
  std::unique_ptr<tavrel::OpenChestResponse> response;
  EXPECT_TRUE(HandlersUtils::TryOpenChest(document, 9, response));
  EXPECT_TRUE(HandlersUtils::TryOpenChest(document, 9, response));
  EXPECT_EQ(TokenCount(document, "xp"), 5u);
  EXPECT_EQ(document.chests().chests(0).count(), 0u);
  // None left: the entry stays with 0.
  EXPECT_FALSE(HandlersUtils::TryOpenChest(document, 9, response));
  EXPECT_EQ(document.chests().chests_size(), 1);

  // A count of 1 is needed to get past the check for remaining chests; then the cut-off JSON
  // throws instead of counting as a refusal.
  document.mutable_chests()->mutable_chests(0)->set_count(1);
  document.mutable_chests()->mutable_chests(0)->set_rewards("{\"Rewards\":[");
  EXPECT_THROW(HandlersUtils::TryOpenChest(document, 9, response), CoreGame::Exception);
}

TEST_F(PurchasesTest, ExchangesPayWholeBatchesAndGiveExactlyTheWantedCount) {
  // Five gems need 3 batches of 2, so 9 gold are paid and 100 becomes 91. The sixth gem of the
  // last batch is not given.
  EXPECT_TRUE(HandlersUtils::TryExchangeTokens(Wants({{1, 5}}), document));
  EXPECT_EQ(TokenCount(document, "gold"), 91u);
  EXPECT_EQ(TokenCount(document, "gems"), 5u);
  // Four gems are exactly 2 batches: 6 gold, so 91 becomes 85.
  EXPECT_TRUE(HandlersUtils::TryExchangeTokens(Wants({{1, 4}}), document));
  EXPECT_EQ(TokenCount(document, "gold"), 85u);

  // A wanted count of 0 is skipped, whatever its id.
  EXPECT_TRUE(HandlersUtils::TryExchangeTokens(Wants({{77, 0}}), document));
  // With a count above 0 the unknown id matters and the request is refused.
  EXPECT_FALSE(HandlersUtils::TryExchangeTokens(Wants({{77, 1}}), document));
  EXPECT_FALSE(HandlersUtils::TryExchangeTokens(Wants({{3, 1}}), document));
  // The first entry stays applied when a later one cannot be paid.
  EXPECT_FALSE(HandlersUtils::TryExchangeTokens(Wants({{1, 2}, {1, 1000}}), document));
  // The entry for 2 gems cost one batch of 3 gold, 85 to 82. The entry for 1000 gems would need
  // 500 batches, or 1500 gold. Callers that need all or nothing cannot rely on a false result to
  // mean that nothing changed.
  EXPECT_EQ(TokenCount(document, "gold"), 82u);
  // A rate that yields nothing per batch prices nothing: an error.
  EXPECT_THROW(HandlersUtils::TryExchangeTokens(Wants({{2, 1}}), document),
               CoreGame::InvalidOperationException);
}

TEST_F(PurchasesTest, ARecipeOpensWhenTheHandHoldsExactlyItsIngredients) {
  document.mutable_recipes()->add_list()->set_recipetypeid(1);
  Hand({"a", "b"});
  // Recipe 1 ({b, a}) is known, so 2 ({a, b}) opens; the asked id plays no part.
  EXPECT_TRUE(HandlersUtils::TryOpenRecipe(document, 3));
  ASSERT_EQ(document.recipes().list_size(), 2);
  EXPECT_EQ(document.recipes().list(1).recipetypeid(), 2u);
  EXPECT_EQ(document.hand().items_size(), 2);  // the hand is left as it is
  // Recipes 1 and 2 are now both known and recipe 3 does not match the hand, so nothing is left to
  // open.
  EXPECT_FALSE(HandlersUtils::TryOpenRecipe(document, 2));

  Hand({"a", "a"});
  EXPECT_FALSE(HandlersUtils::TryOpenRecipe(document, 1));
  // A hand without a match gives false, but a document with no hand at all throws.
  document.clear_hand();
  EXPECT_THROW(HandlersUtils::TryOpenRecipe(document, 1), CoreGame::NullReferenceException);
}

class SpiceBoxesTest : public RulesTest::RulesFixture {
 protected:
  SpiceBoxesTest() {
    configs.Token("gold");
    configs.Token("dust");
    configs.Token("pepper", config_game::TokenGroupID_Spices);
    configs.Exchange(5, "pepper", 3, "dust", 1);
    // A batch that takes 0 pepper has no batch count to compute; the rate is there for the error
    // case.
    configs.Exchange(6, "pepper", 0, "dust", 1);
    auto& boxes = *configs.boxes.mutable_boxessettings();
    // Prices are keyed by the number of the box to be opened, not by how many are owned.
    boxes.set_maxspicesboxescount(4);
    (*boxes.mutable_openspicesboxprices())[3] = PriceOf({{"gold", 10}});
    (*boxes.mutable_openspicesboxprices())[4] = PriceOf({{"gold", 25}});
    configs.Install();
    // Unallocated spices sit in a pool of their own under the boxes, apart from the token
    // balances.
    auto* pool = document.mutable_boxes()->add_unallocatedspices();
    pool->set_tokentypeid("pepper");
    pool->set_count(7);
    RulesTest::SetToken(document, "gold", 100);
  }

  using Entries =
      google::protobuf::RepeatedPtrField<tavrel::DispersionUnallocatedSpicesRequest_Entry>;

  // Here the count is the amount of spice given up, the opposite of the wanted result count in
  // Wants.
  static Entries Disperse(std::initializer_list<std::pair<uint32_t, uint32_t>> entries) {
    Entries out;
    for (const auto& [id, count] : entries) {
      auto* e = out.Add();
      e->set_exchangetypeid(id);
      e->set_count(count);
    }
    return out;
  }

  // Adds boxes with ids from 1 and sets the counter to the last id used, since the next box takes
  // its id from the counter.
  void Boxes(uint32_t count) {
    for (uint32_t i = 0; i < count; ++i)
      document.mutable_boxes()->add_list()->set_boxinvid(i + 1);
    document.mutable_boxes()->set_boxidcounter(count);
  }
};

TEST_F(SpiceBoxesTest, DispersedSpicesYieldWholeBatchesAndAreTakenInFull) {
  auto& task = AddTask(pdata::TaskContainerType_Visitors, "Visitors", "Regular", 1);
  auto& gathered = AddSubTask(task, pdata::SubTaskTypeGetResources, "dust", 10);
  // Seven pepper make 7 / 3 = 2 whole batches, so 2 dust. The odd pepper is taken as well, which
  // empties the pool and removes its entry.
  EXPECT_TRUE(HandlersUtils::TryDispersionUnallocatedSpices(Disperse({{5, 7}}), document));
  EXPECT_EQ(TokenCount(document, "dust"), 2u);
  EXPECT_EQ(document.boxes().unallocatedspices_size(), 0);
  EXPECT_EQ(gathered.entrycount(), 8);
  EXPECT_EQ(analytics.calls.front(),
            "all earn_virtual_currency currency_name=T:dust category=T:e_atomize "
            "amount_earned=U:2 amount_remaining=U:2 detail_1=T:pepper");
}

TEST_F(SpiceBoxesTest, EntriesBeyondThePoolAreRefusedBeforeAnythingChanges) {
  // Each entry fits the pool on its own; together they ask for 8 of 7.
  EXPECT_FALSE(HandlersUtils::TryDispersionUnallocatedSpices(Disperse({{5, 4}, {5, 4}}), document));
  EXPECT_FALSE(HandlersUtils::TryDispersionUnallocatedSpices(Disperse({{5, 8}}), document));
  EXPECT_EQ(document.boxes().unallocatedspices(0).count(), 7u);
  EXPECT_FALSE(RulesTest::HasTokenEntry(document, "dust"));

  // An unknown exchange id throws here, while TryExchangeTokens returns false for one.
  EXPECT_THROW(HandlersUtils::TryDispersionUnallocatedSpices(Disperse({{99, 1}}), document),
               CoreGame::NullReferenceException);
  EXPECT_THROW(HandlersUtils::TryDispersionUnallocatedSpices(Disperse({{6, 1}}), document),
               CoreGame::InvalidOperationException);
}

TEST_F(SpiceBoxesTest, TheNextBoxCostsThePriceUnderItsNumber) {
  // With three boxes owned, the next is number 4 and costs 25, which leaves 75 of the 100 gold.
  Boxes(3);
  EXPECT_TRUE(HandlersUtils::TryOpenSpicesBox(document));
  EXPECT_EQ(document.boxes().list_size(), 4);
  EXPECT_EQ(document.boxes().list(3).boxinvid(), 4u);
  EXPECT_EQ(document.boxes().boxidcounter(), 4u);
  EXPECT_EQ(TokenCount(document, "gold"), 75u);
  EXPECT_EQ(analytics.calls.back(),
            "all spend_virtual_currency currency_name=T:gold category=T:s_open_spice_box "
            "amount_spent=U:25 amount_remaining=U:75 detail_1=U:4");
  EXPECT_FALSE(HandlersUtils::TryOpenSpicesBox(document));  // 4 of at most 4

  pdata::PDataGameBase poor;
  poor.mutable_boxes()->add_list();
  poor.mutable_boxes()->add_list();
  EXPECT_FALSE(HandlersUtils::TryOpenSpicesBox(poor));  // the price for box 3 is not held
  pdata::PDataGameBase noStorage;
  EXPECT_THROW(HandlersUtils::TryOpenSpicesBox(noStorage), CoreGame::NullReferenceException);
}

}  // namespace
