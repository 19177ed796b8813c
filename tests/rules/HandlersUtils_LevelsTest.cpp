/*
 * Checks how rewards for reached levels are granted: a handler compares the level with the last
 * rewarded one, moves the rewarded level up by one and pays. The tests cover the flow, account,
 * beauty and event variants, the offline start that grants all pending steps together, a preset
 * progress, and the server role that also generates tasks. Grants can run the level updates, so
 * paying one reward may raise another level. The reward amounts differ per grade, so the gold
 * total shows which grades were paid.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config_game/config_competitions.pb.h"
#include "tavrel/tavrel.pb.h"

#include "core/Exceptions.h"
#include "tests/rules/support/TaskRulesFixture.h"

namespace {

using CoreGameImpl::Requests::Handlers::HandlersUtils;
using RulesTest::EmptySub;
using RulesTest::kNow;
using RulesTest::TaskEntry;
using RulesTest::TokenCount;
using RulesTest::TokensReward;
namespace cg = config_game;

// Account grades 1 to 4 pay 10 to 40 gold and flow grades 0 to 3 pay 100 to 103. The account
// grades have no condition, so updates cannot raise the account level, while the flow grades ask
// for no tokens, so an update takes the flow level straight to 3.
class LevelsTest : public RulesTest::TaskRulesFixture {
 protected:
  LevelsTest() {
    configs.Token("gold");
    configs.Token("xp");
    auto& grades = *configs.levelGrades.mutable_levelgrades();
    for (uint32_t level = 1; level <= 4; ++level)
      *grades[level].mutable_reward() = TokensReward({{"gold", level * 10}});
    for (uint32_t level = 0; level <= 3; ++level) {
      cg::FlowGradeEntry* flow = configs.flowGrades.add_flowgrades();
      flow->set_flowgradetypeid(level);
      *flow->mutable_reward() = TokensReward({{"gold", 100 + level}});
    }
  }

  // Lists the running tasks' ids in document order, which shows both which tasks survived and how
  // new ones were numbered.
  std::vector<uint32_t> Ids(const pdata::TaskSystemProgress& system) const {
    std::vector<uint32_t> ids;
    for (const auto& group : system.groupsdata())
      for (const auto& entry : group.groupentries())
        for (const auto& task : entry.tasksprogress().runningtasks())
          ids.push_back(task.taskinvid());
    return ids;
  }

  // Empty unless a test fills it, so by default it names no task to be kept.
  tavrel::LevelUpRequest request;
};

TEST_F(LevelsTest, AFlowLevelUpRewardsTheGradeReachedOneStepAtATime) {
  configs.Install();
  document.mutable_stats()->set_flowlevel(3);
  // Two steps are pending, 2 and 3. Both pay the 103 gold of the grade currently reached, while
  // detail_1 reports the step.
  document.mutable_stats()->set_rewardedflowlevel(1);
  document.mutable_energy()->set_generationindex(4);

  ASSERT_TRUE(HandlersUtils::RewardedLvlUp_Flow(document, request));
  EXPECT_EQ(TokenCount(document, "gold"), 103u);
  EXPECT_EQ(analytics.calls.back(),
            "all earn_virtual_currency currency_name=T:gold category=T:e_flow_level_up "
            "amount_earned=U:103 amount_remaining=U:103 detail_1=U:2");
  // A flow level-up also sets the energy generation index, 4 before the call, back to 0.
  EXPECT_EQ(document.energy().generationindex(), 0u);
  ASSERT_TRUE(HandlersUtils::RewardedLvlUp_Flow(document, request));
  EXPECT_EQ(TokenCount(document, "gold"), 206u);  // grade 3 again
  EXPECT_NE(analytics.calls.back().find("detail_1=U:3"), std::string::npos);
  // The rewarded level has caught up with the flow level, so there is nothing left to pay.
  EXPECT_FALSE(HandlersUtils::RewardedLvlUp_Flow(document, request));
  EXPECT_EQ(document.stats().rewardedflowlevel(), 3u);
}

TEST_F(LevelsTest, AFlowLevelUpKeepsOnlyTheTasksBeingServed) {
  configs.Install();
  document.mutable_stats()->set_flowlevel(1);
  document.mutable_energy();
  for (uint32_t id : {1u, 2u})
    AddTask(pdata::TaskContainerType_Visitors, "Visitors", "Regular", id);
  // The phone and daily tasks share id 2 with the served visitor. The phone task still goes, since
  // the request names group, entry and id together; the daily task stays without being named.
  AddTask(pdata::TaskContainerType_PhoneMissions, "Phone", "Regular", 2);
  AddTask(pdata::TaskContainerType_RegularMissions, "Daily", "Regular", 2);
  tavrel::BaseTaskRequest* served = request.add_nonrefreshabletasks();
  served->set_grouptypeid("Visitors");
  served->set_groupentrytypeid("Regular");
  served->set_taskinvid(2);
  ASSERT_TRUE(HandlersUtils::RewardedLvlUp_Flow(document, request));
  EXPECT_EQ(Ids(document.visitortasksprogress()), (std::vector<uint32_t>{2}));
  EXPECT_TRUE(Ids(document.phonetasksprogress()).empty());
  EXPECT_EQ(Ids(document.regulartasksprogress()), (std::vector<uint32_t>{2}));

  document.clear_energy();
  // Leaves a further step pending, so the call gets as far as needing the energy message that was
  // just cleared.
  document.mutable_stats()->set_flowlevel(2);
  EXPECT_THROW(HandlersUtils::RewardedLvlUp_Flow(document, request),
               CoreGame::NullReferenceException);
}

TEST_F(LevelsTest, AccountAndBeautyRewardsFollowTheirLevels) {
  // The grade's tips value of 20 is applied to the order's recipe reward of 50 further down and
  // gives 10, one fifth.
  configs.BeautyGrade(1).set_tips(20);
  *configs.beautyGrades.mutable_beautylevelgrades(1)->mutable_reward() =
      TokensReward({{"gold", 7}});
  // Lets the level-up recompute the tips of orders in this group.
  Group("Phone").set_isrefreshtipsonlevelup(true);
  configs.Install();
  document.mutable_stats()->set_accountlevel(1);
  ASSERT_TRUE(HandlersUtils::RewardedLvlUp_Account(document, request));
  EXPECT_EQ(TokenCount(document, "gold"), 10u);
  EXPECT_NE(analytics.calls.back().find("category=T:e_level_up"), std::string::npos);
  // Account level 1 is rewarded by now, so a second call has no step to take.
  EXPECT_FALSE(HandlersUtils::RewardedLvlUp_Account(document, request));

  // A grade that is missing refuses after the rewarded level moved on.
  document.mutable_stats()->set_accountlevel(9);
  // The step goes from 6 to 7, above the four account grades that are configured.
  document.mutable_stats()->set_rewardedaccountlevel(6);
  EXPECT_FALSE(HandlersUtils::RewardedLvlUp_Account(document, request));
  EXPECT_EQ(document.stats().rewardedaccountlevel(), 7u);

  pdata::SubTaskProgressEntry& order =
      AddSubTask(AddTask(pdata::TaskContainerType_PhoneMissions, "Phone", "Regular", 1),
                 pdata::SubTaskTypeOrder, "", 0);
  pdata::OrderTask* portion = order.mutable_order()->add_ordertasks();
  portion->set_requiredcount(1);
  *portion->mutable_rewardforrecipe() = TokensReward({{"gold", 50}});
  document.mutable_stats()->set_beautylevel(1);
  ASSERT_TRUE(HandlersUtils::RewardedLvlUp_Beauty(document, request));
  // The 10 gold from the account reward plus the 7 of beauty grade 1.
  EXPECT_EQ(TokenCount(document, "gold"), 17u);
  EXPECT_NE(analytics.calls.back().find("category=T:e_beauty_level_up"), std::string::npos);
  EXPECT_EQ(order.order().tips().tokens(0).count(), 10u);  // the new grade's tips
}

TEST_F(LevelsTest, AnEventStageIsRewardedOnlyWhileAStageFollows) {
  cg::EventType& event = (*configs.events.mutable_eventtypes())["fair"];
  // The stages 0, 1 and 2 pay 1, 2 and 3 gold.
  for (uint32_t stage = 0; stage < 3; ++stage)
    *event.add_stagetypes()->mutable_reward() = TokensReward({{"gold", stage + 1}});
  configs.Install();
  pdata::ActiveEvent* active = document.mutable_eventsprogress()->add_activeevents();
  active->set_eventtypeid("fair");
  active->set_finishtime(kNow + 10);
  active->set_stagelevel(2);
  // One step is pending, from 1 to 2, and stage 2 exists to pay for it. After that the rewarded
  // stage equals the stage reached.
  active->set_rewardedstagelevel(1);
  ASSERT_TRUE(HandlersUtils::RewardedLvlUp_Event(document, request));
  EXPECT_EQ(TokenCount(document, "gold"), 3u);  // stage 2's reward
  EXPECT_EQ(analytics.calls.back(),
            "all earn_virtual_currency currency_name=T:gold category=T:e_event_level_up "
            "amount_earned=U:3 amount_remaining=U:3 detail_1=T:fair detail_2=U:2");
  EXPECT_FALSE(HandlersUtils::RewardedLvlUp_Event(document, request));

  active->set_finishtime(kNow);  // over
  // Makes steps pending again, so the refusal is due to the event being over.
  active->set_rewardedstagelevel(0);
  EXPECT_FALSE(HandlersUtils::RewardedLvlUp_Event(document, request));
}

TEST_F(LevelsTest, PendingRewardsAreGrantedAtOnceAtAnOfflineStart) {
  configs.Install();
  document.mutable_stats()->set_accountlevel(4);
  document.mutable_stats()->set_rewardedaccountlevel(1);
  // Unlike the single flow call above, this pays the reward of the grade belonging to each step,
  // 396 gold in all.
  HandlersUtils::UpdateAllRewardLevels(document);
  // Grades 2, 3 and 4; their grants run the level updates, which take the
  // flow level to 3, so flow grades 1 to 3 are rewarded too.
  EXPECT_EQ(TokenCount(document, "gold"), 20u + 30 + 40 + 101 + 102 + 103);
  EXPECT_EQ(document.stats().rewardedaccountlevel(), 4u);
  EXPECT_EQ(document.stats().rewardedflowlevel(), 3u);
  EXPECT_TRUE(analytics.calls.empty());  // no earn details

  // No beauty grades are configured in this test, so the pending beauty steps have no grade to
  // read.
  document.mutable_stats()->set_beautylevel(3);
  EXPECT_THROW(HandlersUtils::UpdateAllRewardLevels(document), CoreGame::NullReferenceException);
}

TEST_F(LevelsTest, APresetProgressWithoutAFlowGradeLeavesTheLevelsAlone) {
  auto& grades = *configs.levelGrades.mutable_levelgrades();
  grades[1].mutable_requiredcondition();  // no tokens: met at once
  *grades[2].mutable_requiredcondition() = RulesTest::PriceOf({{"xp", 5}});
  configs.Install();
  // No flow grade is set in this state: its reward is granted, but the account level stays 0
  // although 50 xp would meet grades 1 and 2.
  cg::GameProgressState state;
  *state.mutable_reward() = TokensReward({{"xp", 50}});
  HandlersUtils::ApplyGameProgress(document, state);
  EXPECT_EQ(TokenCount(document, "xp"), 50u);
  EXPECT_EQ(document.stats().accountlevel(), 0u);

  state.set_flowgradetypeid(2);
  // The xp from the first call stays in the document, so the reward is not needed again for
  // account grade 2, which asks for 5.
  state.clear_reward();
  HandlersUtils::ApplyGameProgress(document, state);
  // Set to 2, then the updates run: flow grade 3 asks for no tokens, account
  // grade 3 has no condition.
  EXPECT_EQ(document.stats().flowlevel(), 3u);
  EXPECT_EQ(document.stats().accountlevel(), 2u);
}

TEST_F(LevelsTest, TheServerRoleRefillsVisitorsAndRegeneratesPhoneTasks) {
  Group("Visitors");
  Group("Phone").set_isrefreshordersonlevelup(true);
  Template("T", 1).mutable_randomlifetime();
  cg::FlowGradeEntry& grade = *configs.flowGrades.mutable_flowgrades(1);
  for (const char* group : {"Visitors", "Phone"})
    PoolList(*grade.mutable_taskspool(), group, "Regular", {TaskEntry(1, {EmptySub()})});
  // The queue has a single position, pointing at the only task in the visitors' pool; both new
  // visitors come from it.
  auto* position = grade.mutable_visitortasksgenerator()->add_defaultenergygenerationqueue();
  position->set_grouptypeid("Visitors");
  position->set_entrytypeid("Regular");
  position->add_tasksindices(0);
  GeneratorEntry(*grade.mutable_phonetasksgenerator(), {"Phone"}, {"Regular"}, "T");
  configs.Install();
  document.mutable_stats()->set_flowlevel(1);
  document.mutable_energy();
  // Two energy, and two visitor tasks are expected after the refill.
  RulesTest::SetToken(document, "energy", 2);
  // Not accepted and not named by the request, so it is dropped; the new visitors are numbered
  // from 1. The phone task with id 9 is replaced in the same way.
  AddTask(pdata::TaskContainerType_Visitors, "Visitors", "Regular", 9).set_isaccepted(false);
  AddTask(pdata::TaskContainerType_PhoneMissions, "Phone", "Regular", 9);
  random = TestSupport::ScriptedRandom{0, 0, 0};

  ASSERT_TRUE(HandlersUtils::RewardedLvlUp_Flow_FakeServ(document, request));
  EXPECT_EQ(Ids(document.visitortasksprogress()), (std::vector<uint32_t>{1, 2}));
  EXPECT_EQ(Ids(document.phonetasksprogress()), (std::vector<uint32_t>{1}));
  // The three queued draws must all be used, so a change in how many draws the generation makes
  // fails here.
  EXPECT_TRUE(random.Exhausted());

  // The server role needs the visitors' task system to be present and throws when it is missing.
  document.clear_visitortasksprogress();
  EXPECT_THROW(HandlersUtils::RewardedLvlUp_Flow_FakeServ(document, request),
               CoreGame::NullReferenceException);
}

}  // namespace
