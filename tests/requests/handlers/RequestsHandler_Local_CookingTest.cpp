/*
 * Sends cooking requests through the prepared local handler and checks the answer code together
 * with the change in the document. The constructor sets up a matching world: a recipe, an oven
 * that is placed and cooling down, gold to pay with and a task that wants the dish. Each Run
 * prepares the handler anew on the same document, so the steps of a test build on one another and
 * their order matters.
 */
#include <string>

#include <gtest/gtest.h>

#include "pdata/pdata_shared.pb.h"
#include "tavrel/tavrel.pb.h"

#include "requests/handlers/RequestsHandler_Local.h"
#include "tests/rules/support/RulesFixture.h"

namespace {

using CoreGame::Requests::ResponsePtr;
using CoreGameImpl::Requests::Handlers::RequestsHandler_Local;
using RulesTest::kNowMs;

class CookingHandlers : public RulesTest::RulesFixture {
 protected:
  CookingHandlers() {
    for (const char* token : {"a", "b"})
      configs.Token(token, config_game::TokenGroupID_Ingredient);
    configs.Token("gold");
    configs.Recipe(1, "soup", {"a", "b"}).set_cookingtime(20);
    auto& oven = *configs.Object("oven").mutable_prod();
    oven.set_defaultcookingslotcount(1);
    // One slot is open and two are allowed, so exactly one more can be bought, for the single
    // price listed.
    oven.set_maxcookingslotcount(2);
    *oven.add_cookingslotprices() = RulesTest::PriceOf({{"gold", 10}});
    auto* interval = oven.mutable_skipcooldownprice()->add_intervals();
    // The skip price is set per interval: 10 gold for 10'000 ms, and a shorter time costs a share
    // of it.
    interval->set_intervalvalue(10'000);
    *interval->mutable_intervalprice() = RulesTest::PriceOf({{"gold", 10}});
    configs.Install();

    RulesTest::SetToken(document, "gold", 100);
    auto* placed = document.mutable_environments()->add_placedobjects();
    placed->set_envobjinvid(50);
    placed->set_envobjtypeid("oven");
    placed->set_cookingslotcount(1);
    auto* production = document.mutable_production()->add_list();
    // The id 50 links this cooldown record, the placed oven and the items in the hand; all of them
    // must use the same one.
    production->set_envobjinvid(50);
    production->set_finishcooldowntimems(kNowMs + 5000);
    auto& task = AddTask(pdata::TaskContainerType_Visitors, "Visitors", "Regular", 4);
    auto* portion =
        AddSubTask(task, pdata::SubTaskTypeOrder, "", 0).mutable_order()->add_ordertasks();
    portion->set_resulttokentypeid("soup");
    portion->set_requiredcount(1);
  }

  int32_t Run(const google::protobuf::Message& request) {
    handler.Prepare(document, shared, kNowMs, true, 3);
    // Stays -1 if the handler never answers, which matches none of the expected codes.
    int32_t code = -1;
    handler.HandleRequest(request, [&](int32_t c, ResponsePtr response) {
      code = c;
      EXPECT_EQ(response, nullptr);
    });
    return code;
  }

  // Replaces the items only. Dishes already cooking are kept in a separate list of the hand and
  // survive the call.
  void Hand(std::initializer_list<const char*> tokens) {
    document.mutable_hand()->clear_items();
    for (const char* token : tokens) {
      auto* item = document.mutable_hand()->add_items();
      item->set_tokentypeid(token);
      item->set_count(1);
      item->set_envobjinvid(50);
    }
  }

  // The group, entry and task number repeat those of the task added in the constructor. The
  // cooking item id 8 is chosen by the request and is what the later skip refers to.
  static tavrel::StartCookingRequest Start() {
    tavrel::StartCookingRequest start;
    auto* base = start.mutable_base();
    base->set_grouptypeid("Visitors");
    base->set_groupentrytypeid("Regular");
    base->set_taskinvid(4);
    start.set_cookingitemid(8);
    return start;
  }

  RequestsHandler_Local handler;
  pdata::PDataShared shared;
};

TEST_F(CookingHandlers, TheCookingRoadRunsThroughTheHandlers) {
  Hand({"a"});
  EXPECT_EQ(Run(Start()), 400);  // the hand does not hold the recipe
  // The refused start must not use up the ingredient it was given.
  EXPECT_EQ(document.hand().items_size(), 1);
  // The reverse of the recipe's order, to show that the order in the hand does not matter.
  Hand({"b", "a"});
  EXPECT_EQ(Run(Start()), 200);
  ASSERT_EQ(document.hand().cookingitems_size(), 1);
  EXPECT_EQ(document.hand().cookingitems(0).finishtime(), RulesTest::kNow + 20);

  tavrel::SkipCookingRequest skip;
  skip.set_cookingitemid(8);
  EXPECT_EQ(Run(skip), 400);  // no remaining time sent

  tavrel::OpenCookingSlotRequest slot;
  slot.set_envobjinvid(50);
  EXPECT_EQ(Run(slot), 200);
  // Both allowed slots are open by now, so the second request is refused and charges nothing: gold
  // goes from 100 to 90 once.
  EXPECT_EQ(Run(slot), 400);
  EXPECT_EQ(RulesTest::TokenCount(document, "gold"), 90u);

  Hand({"a", "b"});
  // Without entries the request empties the whole hand. With an entry it needs a valid index, and
  // index 0 is already out of range in an empty hand.
  tavrel::RemoveItemFromHandRequest remove;
  EXPECT_EQ(Run(remove), 200);
  EXPECT_EQ(document.hand().items_size(), 0);
  remove.add_itementries()->set_itemidx(0);
  EXPECT_EQ(Run(remove), 400);
}

TEST_F(CookingHandlers, ACooldownSkipIsPricedByTheRemainingTimeTheClientSends) {
  tavrel::SkipEnvObjCooldownRequest skip;
  skip.set_envobjinvid(50);
  // The document itself still has 5000 ms to go, which would cost 5 gold. The 2500 sent costs 10 *
  // 2500 / 10'000 = 2.5, charged as 3, so 97 remain.
  skip.set_remainingcooldowntimems(2500);  // a quarter of the interval
  EXPECT_EQ(Run(skip), 200);
  EXPECT_EQ(RulesTest::TokenCount(document, "gold"), 97u);
  // The cooldown ends at the current time even though the time sent was shorter than what the
  // document had left.
  EXPECT_EQ(document.production().list(0).finishcooldowntimems(), kNowMs);
  EXPECT_TRUE(handler.IsRegistered<tavrel::RemoveItemFromHandRequest>());
  EXPECT_TRUE(handler.IsRegistered<tavrel::ChangeStyleEnvLevelRequest>());
}

}  // namespace
