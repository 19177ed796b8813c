/*
 * Checks the cooking rules: filling and emptying the hand, starting a dish for a task's order,
 * paying to shorten cooking or a cooldown, buying slots and clearing dishes whose task has ended.
 * Each fixture builds configs and a player document in its constructor, and the tests call
 * HandlersUtils on that document and then look at the document, the analytics calls or the log.
 * Items lie in the hand until a start turns them into a cooking item, which stays tied to its task
 * by container, group, entry and task id. Refusals come back as false, while a token without a
 * config throws.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tavrel/tavrel.pb.h"

#include "core/Exceptions.h"
#include "tests/rules/support/RulesFixture.h"

namespace {

using RulesTest::HandlersUtils;
using RulesTest::kNow;
using RulesTest::PriceOf;
using RulesTest::TokenCount;

using ItemEntries = google::protobuf::RepeatedPtrField<tavrel::RemoveItemFromHandRequest_ItemEntry>;

// Each pair is a position in the hand and the amount to give back to storage if that item is a
// spice.
ItemEntries Remove(std::initializer_list<std::pair<uint32_t, uint32_t>> entries) {
  ItemEntries out;
  for (const auto& [index, count] : entries) {
    auto* e = out.Add();
    e->set_itemidx(index);
    e->set_count(count);
  }
  return out;
}

// A price with a single interval. The charge is scaled by the time left: with 6 tokens per 60'000
// ms, 30'000 ms cost 3.
config_game::DynamicPrice OneInterval(int64_t length, const char* token, uint32_t count) {
  config_game::DynamicPrice price;
  auto* interval = price.add_intervals();
  interval->set_intervalvalue(length);
  *interval->mutable_intervalprice() = PriceOf({{token, count}});
  return price;
}

// Sets up a hand limited to three items, two plain ingredients and one spice. Pepper has a storage
// box and goes back there when removed, whereas the ingredients are simply dropped.
class HandTest : public RulesTest::RulesFixture {
 protected:
  HandTest() {
    configs.Token("a", config_game::TokenGroupID_Ingredient);
    configs.Token("b", config_game::TokenGroupID_Ingredient);
    configs.Token("pepper", config_game::TokenGroupID_Spices);
    configs.global.mutable_gamesettings()->set_maxobjectsinhand(3);
    configs.Install();
    document.mutable_boxes()->set_boxescapacity(10);
    document.mutable_boxes()->add_list()->set_boxinvid(1);
  }

  std::vector<std::string> HandNow() const {
    std::vector<std::string> out;
    for (const auto& item : document.hand().items())
      out.push_back(item.tokentypeid());
    return out;
  }

  uint32_t StoredPepper() const { return document.boxes().list(0).count(); }
};

TEST_F(HandTest, TheHandHoldsAtMostItsLimitAndAddsAtTheEnd) {
  pdata::PDataGameBase bare;
  // A document without a hand or inventory is accepted, and the missing inventory is created on
  // the way.
  EXPECT_TRUE(HandlersUtils::AddTokenToHand("a", 0, bare));
  EXPECT_TRUE(bare.has_inventory());

  for (const char* token : {"a", "pepper", "b"})
    ASSERT_TRUE(HandlersUtils::AddTokenToHand(token, 7, document));
  EXPECT_FALSE(HandlersUtils::AddTokenToHand("a", 0, document));
  // Frees position 0, so the refused token fits now. It must go behind pepper and b, not into the
  // gap.
  ASSERT_TRUE(HandlersUtils::RemoveTokenFromHand(Remove({{0, 1}}), document));
  ASSERT_TRUE(HandlersUtils::AddTokenToHand("a", 0, document));
  EXPECT_EQ(HandNow(), (std::vector<std::string>{"pepper", "b", "a"}));
  EXPECT_EQ(document.hand().items(0).envobjinvid(), 7u);
  EXPECT_EQ(document.hand().items(0).count(), 1u);

  configs.global.mutable_gamesettings()->set_maxobjectsinhand(0);
  configs.Install();
  pdata::PDataGameBase none;
  EXPECT_FALSE(HandlersUtils::AddTokenToHand("a", 0, none));
}

TEST_F(HandTest, RemovingByPositionKeepsTheOrderOfTheRest) {
  for (const char* token : {"a", "pepper", "b"})
    HandlersUtils::AddTokenToHand(token, 0, document);
  // Positions 2 and 0 are b and a. Neither is a spice, so storage still holds nothing when the
  // next call returns 3.
  EXPECT_TRUE(HandlersUtils::RemoveTokenFromHand(Remove({{2, 1}, {0, 1}}), document));
  EXPECT_EQ(HandNow(), (std::vector<std::string>{"pepper"}));
  // The entry's count goes back to the storage, not the item's 1.
  EXPECT_TRUE(HandlersUtils::RemoveTokenFromHand(Remove({{0, 3}}), document));
  EXPECT_EQ(StoredPepper(), 3u);
  EXPECT_TRUE(HandNow().empty());
}

TEST_F(HandTest, EveryPositionIsCheckedBeforeAnythingIsRemoved) {
  for (const char* token : {"a", "pepper", "b"})
    HandlersUtils::AddTokenToHand(token, 0, document);
  // Position 1 is valid but 3 is one past the end. The pepper and the storage stay untouched, so a
  // refusal leaves nothing half done.
  EXPECT_FALSE(HandlersUtils::RemoveTokenFromHand(Remove({{1, 2}, {3, 1}}), document));
  EXPECT_EQ(HandNow(), (std::vector<std::string>{"a", "pepper", "b"}));
  EXPECT_EQ(StoredPepper(), 0u);

  // One position named twice returns its spice twice and goes once.
  EXPECT_TRUE(HandlersUtils::RemoveTokenFromHand(Remove({{1, 2}, {1, 2}}), document));
  // 2 + 2. Both entries mean position 1 of the hand as it stood before the call; looking it up
  // again after the first removal would have taken b as well.
  EXPECT_EQ(StoredPepper(), 4u);
  EXPECT_EQ(HandNow(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(HandTest, AnEmptyListEmptiesTheHandAndReturnsItsSpices) {
  for (const char* token : {"pepper", "a", "pepper"})
    HandlersUtils::AddTokenToHand(token, 0, document);
  EXPECT_TRUE(HandlersUtils::RemoveTokenFromHand(Remove({}), document));
  EXPECT_TRUE(HandNow().empty());
  EXPECT_EQ(StoredPepper(), 2u);

  pdata::PDataGameBase noHand;
  EXPECT_FALSE(HandlersUtils::RemoveTokenFromHand(Remove({}), noHand));
  // Adding does not look the token up, but removal does, and a token without a config fails there.
  HandlersUtils::AddTokenToHand("ghost", 0, document);
  EXPECT_THROW(HandlersUtils::RemoveTokenFromHand(Remove({}), document),
               CoreGame::NullReferenceException);
}

// Soup (recipe 1) needs a and b and takes 30 s; salad (recipe 2) has no ingredients. Appliance 50
// is an oven with two slots open, 51 a grill, 52 a chair, and task 4 orders both dishes. Start()
// and Cook() build requests against these ids, so a change here must be carried over to them.
class CookingTest : public RulesTest::RulesFixture {
 protected:
  CookingTest() {
    for (const char* token : {"a", "b", "c"})
      configs.Token(token, config_game::TokenGroupID_Ingredient);
    configs.Token("gold");
    configs.Token("gems");
    auto& soup = configs.Recipe(1, "soup", {"a", "b"});
    soup.set_cookingtime(30);
    *soup.mutable_skipcookingprice() = OneInterval(60'000, "gems", 6);
    configs.Recipe(2, "salad", {});
    auto& oven = *configs.Object("oven").mutable_prod();
    // Slot prices are indexed by open slots minus the default of 1: going from 1 to 2 costs 10
    // gold, from 2 to 3 costs 20, and 3 is the maximum.
    oven.set_maxcookingslotcount(3);
    oven.set_defaultcookingslotcount(1);
    *oven.add_cookingslotprices() = PriceOf({{"gold", 10}});
    *oven.add_cookingslotprices() = PriceOf({{"gold", 20}});
    *oven.mutable_skipcooldownprice() = OneInterval(1000, "gold", 5);
    // The grill lacks a skip price and the chair has no production part at all; the cooldown test
    // needs both kinds of gap.
    configs.Object("grill").mutable_prod();
    configs.Object("chair").mutable_decor();
    configs.Install();

    RulesTest::SetToken(document, "gold", 100);
    RulesTest::SetToken(document, "gems", 100);
    Appliance(50, "oven", 2);
    Appliance(51, "grill", 0);
    Appliance(52, "chair", 0);
    auto& task = AddTask(pdata::TaskContainerType_Visitors, "Visitors", "Regular", 4);
    auto& sub = AddSubTask(task, pdata::SubTaskTypeOrder, "", 0);
    auto* portion = sub.mutable_order()->add_ordertasks();
    portion->set_resulttokentypeid("soup");
    // With one of three done, at most two soup dishes may be cooking at a time.
    portion->set_requiredcount(3);
    portion->set_progressvalue(1);
    auto* salad = sub.mutable_order()->add_ordertasks();
    salad->set_resulttokentypeid("salad");
    salad->set_requiredcount(5);
  }

  void Appliance(uint32_t id, const std::string& type, uint32_t slots) {
    auto* o = document.mutable_environments()->add_placedobjects();
    o->set_envobjinvid(id);
    o->set_envobjtypeid(type);
    o->set_cookingslotcount(slots);
  }

  // Replaces the hand directly instead of going through AddTokenToHand(), so no limit applies and
  // the origin can be chosen; 0 stands for no appliance.
  void Hand(std::vector<std::string> tokens, uint32_t from = 50) {
    auto* items = document.mutable_hand()->mutable_items();
    items->Clear();
    for (auto& t : tokens) {
      auto* item = items->Add();
      item->set_tokentypeid(t);
      item->set_count(1);
      item->set_envobjinvid(from);
    }
  }

  // The portion is the index into the order's entries, 0 for soup and 1 for salad. The subtask
  // index is left at its default of 0.
  tavrel::StartCookingRequest Start(uint32_t dishId, uint32_t slot, uint32_t portion = 0) {
    tavrel::StartCookingRequest request;
    auto* base = request.mutable_base();
    base->set_taskcontainerid(pdata::TaskContainerType_Visitors);
    base->set_grouptypeid("Visitors");
    base->set_groupentrytypeid("Regular");
    base->set_taskinvid(4);
    base->set_ordersubtaskid(portion);
    request.set_envobjslotidx(slot);
    request.set_cookingitemid(dishId);
    return request;
  }

  // Refills the hand before each try, so the outcome of an earlier start cannot affect the
  // ingredients. The order b, a is the reverse of the recipe, which must not matter.
  bool Cook(uint32_t dishId, uint32_t slot, uint32_t from = 50) {
    Hand({"b", "a"}, from);
    return HandlersUtils::TryStartCooking(Start(dishId, slot), document);
  }

  tavrel::SkipCookingRequest Skip(uint32_t dishId, int64_t remainingMs) {
    tavrel::SkipCookingRequest request;
    request.set_cookingitemid(dishId);
    request.set_remainingcookingtimems(remainingMs);
    return request;
  }
};

TEST_F(CookingTest, ADishStartsWhenTheHandHoldsExactlyTheRecipe) {
  Hand({"b", "a"});
  ASSERT_TRUE(HandlersUtils::TryStartCooking(Start(100, 0), document));
  const auto& dish = document.hand().cookingitems(0);
  EXPECT_EQ(dish.id(), 100u);
  EXPECT_EQ(dish.starttime(), kNow);
  EXPECT_EQ(dish.finishtime(), kNow + 30);
  EXPECT_EQ(dish.envobjinvid(), 50u);
  EXPECT_EQ(dish.recipetypeid(), 1u);
  ASSERT_EQ(dish.items_size(), 2);
  // The dish itself carries appliance 50, and the items inside it lose their own appliance id.
  EXPECT_EQ(dish.items(0).envobjinvid(), 0u);
  EXPECT_EQ(document.hand().items_size(), 0);

  for (const std::vector<std::string>& wrong :
       {std::vector<std::string>{"a", "b", "c"}, {"a"}, {"a", "a"}}) {
    Hand(wrong);
    // Id 101 and slot 1 are free and the portion still has room, so the hand alone decides: one
    // item too many, one too few, or a second a in place of b.
    EXPECT_FALSE(HandlersUtils::TryStartCooking(Start(101, 1), document)) << wrong.size();
    EXPECT_EQ(document.hand().items_size(), static_cast<int>(wrong.size()));
  }
  // A recipe without ingredients takes any hand.
  Hand({"c"}, 0);
  EXPECT_TRUE(HandlersUtils::TryStartCooking(Start(102, 0, 1), document));
}

TEST_F(CookingTest, ASecondDishNeverTakesAnIdInUse) {
  ASSERT_TRUE(Cook(100, 0));
  // Slot 1 is free and the order needs another dish, so the repeated id is the sole reason to
  // refuse.
  EXPECT_FALSE(Cook(100, 1));
  EXPECT_EQ(document.hand().cookingitems_size(), 1);
  EXPECT_EQ(document.hand().items_size(), 2);  // the hand stays
  EXPECT_TRUE(Cook(101, 1));
}

TEST_F(CookingTest, SlotsOfTheApplianceAndThePortionsNeedLimitDishes) {
  ASSERT_TRUE(Cook(1, 0));
  EXPECT_FALSE(Cook(2, 0));  // slot 0 is taken
  EXPECT_TRUE(Cook(3, 5));   // the slot index is not compared with the count
  // Two dishes for the portion, which misses 3 - 1.
  document.mutable_environments()->mutable_placedobjects(0)->set_cookingslotcount(3);
  // A third oven slot was opened first, so the order's need is what refuses here, not the oven.
  EXPECT_FALSE(Cook(4, 1));

  // Ingredients from spice boxes name no appliance: no slot check.
  document.mutable_hand()->clear_cookingitems();
  document.mutable_environments()->mutable_placedobjects(0)->set_cookingslotcount(1);
  ASSERT_TRUE(Cook(5, 0));
  EXPECT_FALSE(Cook(6, 1));  // the oven's one slot is busy
  // Ingredients without an appliance skip the oven check, so a dish starts on slot 0 while dish 5
  // holds that slot.
  ASSERT_TRUE(Cook(7, 0, 0));
  EXPECT_EQ(document.hand().cookingitems(1).envobjinvid(), 0u);
  EXPECT_FALSE(HandlersUtils::TrySkipCooking(Skip(7, 1000), document));
  EXPECT_FALSE(Cook(8, 0, 999));  // an appliance that is not placed
}

TEST_F(CookingTest, TheTaskMustBeAcceptedOpenAndTheAddressInRange) {
  auto* task = document.mutable_visitortasksprogress()
                   ->mutable_groupsdata(0)
                   ->mutable_groupentries(0)
                   ->mutable_tasksprogress()
                   ->mutable_runningtasks(0);
  task->set_isaccepted(false);
  EXPECT_FALSE(Cook(1, 0));
  task->set_isaccepted(true);
  // Portion 2 is one past the two entries of the order.
  auto request = Start(1, 0, 2);
  Hand({"a", "b"});
  EXPECT_FALSE(HandlersUtils::TryStartCooking(request, document));
  request.mutable_base()->set_ordersubtaskid(0);
  request.mutable_base()->set_subtaskinvid(1);
  EXPECT_FALSE(HandlersUtils::TryStartCooking(request, document));
  // The satisfied flag closes the portion on its own, even with 1 of 3 done.
  task->mutable_subtasks(0)->mutable_order()->mutable_ordertasks(0)->set_issatisfied(true);
  EXPECT_FALSE(Cook(1, 0));
}

TEST_F(CookingTest, SkippingCookingPaysByTheClientsRemainingTime) {
  ASSERT_TRUE(Cook(100, 0));
  EXPECT_FALSE(HandlersUtils::TrySkipCooking(Skip(100, 0), document));
  EXPECT_EQ(TokenCount(document, "gems"), 100u);
  // Half of the 60'000 ms interval costs half of the 6 gems, so 100 becomes 97.
  EXPECT_TRUE(HandlersUtils::TrySkipCooking(Skip(100, 30'000), document));
  EXPECT_EQ(TokenCount(document, "gems"), 97u);
  // One second before now, so the finish time already lies in the past at the current clock.
  EXPECT_EQ(document.hand().cookingitems(0).finishtime(), kNow - 1);
  EXPECT_EQ(analytics.calls.back(),
            "all spend_virtual_currency currency_name=T:gems category=T:s_skip_cooking "
            "amount_spent=U:3 amount_remaining=U:97 detail_1=T:oven detail_2=T:soup");
  EXPECT_FALSE(HandlersUtils::TrySkipCooking(Skip(555, 30'000), document));
  RulesTest::SetToken(document, "gems", 1);
  EXPECT_FALSE(HandlersUtils::TrySkipCooking(Skip(100, 30'000), document));
}

TEST_F(CookingTest, CookingSlotsAreBoughtOneAtATimeAtTheirListedPrice) {
  tavrel::OpenCookingSlotRequest request;
  request.set_envobjinvid(50);
  // The fixture opens two slots; one is the oven's default and so the start of the price list.
  document.mutable_environments()->mutable_placedobjects(0)->set_cookingslotcount(1);
  EXPECT_TRUE(HandlersUtils::TryOpenCookingSlot(request, document));
  EXPECT_EQ(TokenCount(document, "gold"), 90u);
  EXPECT_TRUE(HandlersUtils::TryOpenCookingSlot(request, document));
  EXPECT_EQ(TokenCount(document, "gold"), 70u);
  EXPECT_EQ(document.environments().placedobjects(0).cookingslotcount(), 3u);
  EXPECT_FALSE(HandlersUtils::TryOpenCookingSlot(request, document));
  EXPECT_EQ(analytics.calls.back(),
            "all spend_virtual_currency currency_name=T:gold category=T:s_open_cooking_slot "
            "amount_spent=U:20 amount_remaining=U:70 detail_1=T:oven detail_2=U:3");

  // Fewer slots than the default has no price: refused, not a negative index.
  document.mutable_environments()->mutable_placedobjects(0)->set_cookingslotcount(0);
  EXPECT_FALSE(HandlersUtils::TryOpenCookingSlot(request, document));
  request.set_envobjinvid(52);
  EXPECT_FALSE(HandlersUtils::TryOpenCookingSlot(request, document));
}

TEST_F(CookingTest, ACooldownSkipEndsTheCooldownNowAndLogsConfigIssues) {
  auto* production = document.mutable_production()->add_list();
  production->set_envobjinvid(50);
  production->set_chargescount(2);
  production->set_finishcooldowntimems(RulesTest::kNowMs + 800);
  EXPECT_FALSE(HandlersUtils::TrySkipEnvObjCooldown(document, 50, 0));
  // 800 of 1000 ms at 5 gold costs 4, which leaves 96.
  EXPECT_TRUE(HandlersUtils::TrySkipEnvObjCooldown(document, 50, 800));
  // The cooldown ends at the current millisecond, not one step before it as a skipped dish does,
  // and the skip does not refill the charges.
  EXPECT_EQ(production->finishcooldowntimems(), RulesTest::kNowMs);
  EXPECT_EQ(production->chargescount(), 2u);
  EXPECT_EQ(TokenCount(document, "gold"), 96u);

  EXPECT_FALSE(HandlersUtils::TrySkipEnvObjCooldown(document, 52, 800));
  EXPECT_EQ(log.Events().back().Msg(),
            "config issue, pls, check .json, not found 'Prod'; EnvObjTypeID=chair");
  EXPECT_FALSE(HandlersUtils::TrySkipEnvObjCooldown(document, 51, 800));
  EXPECT_EQ(log.Events().back().Msg(),
            "config issue, pls, check .json, not found 'SkipCooldownPrice'; EnvObjTypeID=grill");
  RulesTest::SetToken(document, "gold", 1);
  EXPECT_FALSE(HandlersUtils::TrySkipEnvObjCooldown(document, 50, 800));
  EXPECT_EQ(log.Events().back().Msg(), "Can't Subtract price for skip cooldown");

  // An appliance never used has no production entry: the price is taken and
  // the rule refuses (the caller drops the working document).
  RulesTest::SetToken(document, "gold", 100);
  document.mutable_production()->clear_list();
  EXPECT_FALSE(HandlersUtils::TrySkipEnvObjCooldown(document, 50, 800));
  EXPECT_EQ(TokenCount(document, "gold"), 96u);
  EXPECT_FALSE(HandlersUtils::TrySkipEnvObjCooldown(document, 999, 800));
}

TEST_F(CookingTest, DishesOfEndedTasksAreCleanedUpPerContainer) {
  ASSERT_TRUE(Cook(1, 0));
  // A task with the same address in another container.
  AddTask(pdata::TaskContainerType_RegularMissions, "Visitors", "Regular", 4);
  // Same group, entry and task id as dish 1, so the container is the only part of the address that
  // tells them apart.
  auto* foreign = document.mutable_hand()->add_cookingitems();
  foreign->set_id(2);
  foreign->mutable_base()->set_taskcontainerid(pdata::TaskContainerType_RegularMissions);
  foreign->mutable_base()->set_grouptypeid("Visitors");
  foreign->mutable_base()->set_groupentrytypeid("Regular");
  foreign->mutable_base()->set_taskinvid(4);

  EXPECT_TRUE(HandlersUtils::TaskHasCookingItems(document, "Visitors", "Regular", 4));
  HandlersUtils::CleanupTaskCookingItems(pdata::TaskContainerType_RegularMissions, "Visitors",
                                         "Regular", 4, document);
  ASSERT_EQ(document.hand().cookingitems_size(), 1);
  EXPECT_EQ(document.hand().cookingitems(0).id(), 1u);

  // A running task without a deadline keeps its dishes until completed.
  HandlersUtils::CleanupAllTasksCookingItems(document);
  EXPECT_EQ(document.hand().cookingitems_size(), 1);
  auto* visitor = document.mutable_visitortasksprogress()
                      ->mutable_groupsdata(0)
                      ->mutable_groupentries(0)
                      ->mutable_tasksprogress()
                      ->mutable_runningtasks(0);
  visitor->set_finishtime(kNow + 1);
  HandlersUtils::CleanupAllTasksCookingItems(document);
  EXPECT_EQ(document.hand().cookingitems_size(), 1);
  // A deadline equal to now already counts as over; at kNow + 1 the dish was kept.
  visitor->set_finishtime(kNow);
  HandlersUtils::CleanupAllTasksCookingItems(document);
  EXPECT_EQ(document.hand().cookingitems_size(), 0);
  EXPECT_FALSE(HandlersUtils::TaskHasCookingItems(document, "Visitors", "Regular", 4));
}

}  // namespace
