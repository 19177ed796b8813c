/*
 * Runs level-up, shop, recipe, chest, task and event requests through the prepared local handler
 * and checks the code, the response and the gold that remains. The constructor installs a one-lot
 * shop and a single flow grade and gives the player 100 gold, the base for the expected amounts.
 * Run keeps the last response in the fixture, so a test can look at it after the call.
 */
#include <string>

#include <gtest/gtest.h>

#include "pdata/pdata_shared.pb.h"
#include "tavrel/tavrel.pb.h"

#include "core/Exceptions.h"
#include "requests/handlers/RequestsHandler_Local.h"
#include "tests/rules/support/TaskRulesFixture.h"

namespace {

using CoreGame::Requests::ResponsePtr;
using CoreGameImpl::Requests::Handlers::RequestsHandler_Local;
using RulesTest::kNowMs;
using RulesTest::TokenCount;

class EconomyHandlers : public RulesTest::TaskRulesFixture {
 protected:
  EconomyHandlers() {
    configs.Token("gold");
    auto* lot = configs.shop.add_internallottypes();
    lot->set_lottypeid("crate");
    *lot->mutable_price() = RulesTest::PriceOf({{"gold", 40}});
    *lot->mutable_reward() = RulesTest::TokensReward({{"gold", 1}});
    auto* grade = configs.flowGrades.add_flowgrades();
    grade->set_flowgradetypeid(1);
    *grade->mutable_reward() = RulesTest::TokensReward({{"gold", 8}});
    configs.Install();
    RulesTest::SetToken(document, "gold", 100);
  }

  // The response is replaced only when the handler answers. If a rule throws, Run passes the
  // exception on and the response from the previous call remains.
  int32_t Run(const google::protobuf::Message& request) {
    handler.Prepare(document, shared, kNowMs, true, 3);
    int32_t code = -1;
    handler.HandleRequest(request, [&](int32_t c, ResponsePtr r) {
      code = c;
      response = std::move(r);
    });
    return code;
  }

  RequestsHandler_Local handler;
  pdata::PDataShared shared;
  ResponsePtr response;
};

// Every registered type against the call list:
// tests/requests/handlers/TavrelCallListTest.cpp.
TEST_F(EconomyHandlers, EveryLocalRequestTypeButTheExternalPurchaseIsRegistered) {
  EXPECT_FALSE(handler.IsRegistered<tavrel::MakeExternalPurchaseRequest>());
  EXPECT_TRUE(handler.IsRegistered<tavrel::AddRewardRequest>());
  EXPECT_TRUE(handler.IsRegistered<tavrel::OpenSpicesBoxRequest>());
}

TEST_F(EconomyHandlers, UpdateTasksAnswers200WithNothingToDo) {
  EXPECT_EQ(Run(tavrel::UpdateTasksRequest()), 200);
  EXPECT_EQ(response, nullptr);
  // The starting amount, so the request neither paid nor charged anything.
  EXPECT_EQ(TokenCount(document, "gold"), 100u);
}

TEST_F(EconomyHandlers, LevelUpsGoToTheRuleOfTheirTypeAndAnUnknownTypeIsAnError) {
  // Level 1 matches the configured flow grade, whose reward of 8 turns 100 gold into 108 below.
  // The refused account level-up before it leaves the gold unchanged.
  document.mutable_stats()->set_flowlevel(1);
  document.mutable_energy();
  tavrel::LevelUpRequest levelUp;
  levelUp.set_type(tavrel::LevelUpTypeAccount);
  EXPECT_EQ(Run(levelUp), 400);  // nothing to reward
  levelUp.set_type(tavrel::LevelUpTypeFlow);
  EXPECT_EQ(Run(levelUp), 200);
  EXPECT_EQ(TokenCount(document, "gold"), 108u);
  EXPECT_EQ(response, nullptr);

  // The cast is needed because the number has no enumerator to name it. Such a type is raised as
  // an exception and not answered with a 400, so callers must be ready for both.
  levelUp.set_type(static_cast<tavrel::LevelUpType>(4));
  EXPECT_THROW(Run(levelUp), CoreGame::ArgumentOutOfRangeException);
}

TEST_F(EconomyHandlers, AnUnknownRecipeStillLeavesTheRecipesRecordBehind) {
  // The record must be absent at first, or its presence after the refused request would prove
  // nothing. A 400 therefore does not mean that the document is unchanged.
  ASSERT_FALSE(document.has_recipes());
  document.mutable_hand();  // empty: no recipe matches it
  tavrel::TryOpenRecipeRequest open;
  open.set_recipetypeid(77);
  EXPECT_EQ(Run(open), 400);
  EXPECT_TRUE(document.has_recipes());
}

TEST_F(EconomyHandlers, PurchasesAnswerWithoutAResponseAndOnlyAChestOpeningCarriesOne) {
  tavrel::MakeInGamePurchaseRequest buy;
  buy.set_lottypeid("crate");
  EXPECT_EQ(Run(buy), 200);
  EXPECT_EQ(response, nullptr);
  // The price is taken and the reward added: 100 - 40 + 1 = 61.
  EXPECT_EQ(TokenCount(document, "gold"), 61u);

  tavrel::OpenChestRequest chest;
  chest.set_chesttypeid(9);
  EXPECT_EQ(Run(chest), 400);  // not held
  // A refused opening brings no response, so callers must check the code before they read one.
  EXPECT_EQ(response, nullptr);
}

TEST_F(EconomyHandlers, RegenerationAndResetAnswerByTheirRules) {
  tavrel::RegenerateTasksRequest regenerate;
  EXPECT_EQ(Run(regenerate), 200);  // nothing to regenerate, nothing to pay
  // The same request is reused with one entry added, so the change from 200 to 400 comes from that
  // entry alone.
  tavrel::BaseTaskRequest* item = regenerate.add_groupsdata();
  item->set_grouptypeid("Phone");
  EXPECT_EQ(Run(regenerate), 400);  // no such group configured

  tavrel::OpenEventRequest event;
  event.set_eventtypeid("fair");
  EXPECT_EQ(Run(event), 400);
}

}  // namespace
