/*
 * Checks the kinds of sub task one by one: how each takes its progress from the wallet, the
 * account level, the areas, the simple tokens or the clock, and how that progress reads as text.
 * The fixture loads the configs and creates the model once. A test adds a sub task to a single
 * visitor task in the shared document, applies it and fetches the model through Kind. Some kinds
 * read state that the same pass changes later, so those tests apply the document twice.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tavrel/tavrel.pb.h"

#include "model/commerce/BM_PriceList_InGame.h"
#include "model/commerce/M_AbstractOperationData.h"
#include "model/subtasks/BM_SubTask_GetAccountLevel.h"
#include "model/subtasks/BM_SubTask_HasAreas.h"
#include "model/subtasks/BM_SubTask_HasResources.h"
#include "model/subtasks/BM_SubTask_HasSimpleTokens.h"
#include "model/subtasks/BM_SubTask_SpendResources.h"
#include "model/subtasks/BM_SubTask_Wait.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_Tasks.h"
#include "tests/model/support/ModelFixture.h"

namespace {

using ModelTest::kNowMs;

class SubTaskKindsTest : public ModelTest::ModelFixture {
 protected:
  SubTaskKindsTest() {
    configs.tokensView.emplace_back("gold", client_view_data::ViewData_Token());
    configs.tokensView.back().second.set_textname("gold_name");
    configs.tokensView.emplace_back("gems", client_view_data::ViewData_Token());
    // Grades 3 to 5 are needed because the level test shows one level more than the stored one: 4
    // reads as 5.
    for (int level = 3; level <= 5; ++level)
      configs.AddAccountGrade(static_cast<uint32_t>(level), static_cast<uint32_t>(1000 * level));
    for (const char* area : {"hall", "terrace", "garden"})
      configs.structures.emplace_back(area, config_game::EnvStructureType())
          .second.mutable_areadetails();
    configs.AddSimpleToken("a", 1);
    configs.AddSimpleToken("b", 2);
    Load();
    CreateModel();
  }
  // The first call creates the accepted task and later calls return the same one, so a test can
  // add and edit sub tasks without keeping a reference.
  pdata::TaskProgressEntry& TaskEntry() {
    auto& running = *doc.mutable_visitortasksprogress();
    if (running.groupsdata_size() == 0)
      ModelTest::AddTask(running, "Visitors", "Regular", 1).set_isaccepted(true);
    return *running.mutable_groupsdata(0)
                ->mutable_groupentries(0)
                ->mutable_tasksprogress()
                ->mutable_runningtasks(0);
  }
  // Start and current count both begin at the target, which means that nothing has been done yet.
  // Kinds that work from a list of ids leave the target at 0.
  pdata::SubTaskProgressEntry& Add(pdata::SubTaskType type, int64_t target = 0) {
    pdata::SubTaskProgressEntry* sub = TaskEntry().add_subtasks();
    sub->set_tasktype(type);
    sub->set_startentrycount(target);
    sub->set_entrycount(target);
    return *sub;
  }
  // The cast is to a reference, so a sub task of another kind throws std::bad_cast instead of
  // giving null. The index follows the order of the document's sub tasks, and at() throws when
  // there are too few.
  template <class T>
  T& Kind(size_t i = 0) {
    auto& task =
        *Root().Tasks().FindTasksEntry("Visitors", "Regular").EntryTasks().Elements().at(0);
    return dynamic_cast<T&>(*task.SubTasksToUpdate().Elements().at(i));
  }

  pdata::PDataGameBase doc;
};

TEST_F(SubTaskKindsTest, AWaitRunsFromItsStartAndSkipsForLess) {
  pdata::SubTaskProgressEntry& wait = Add(pdata::SubTaskTypeWait);
  // Before the start the count is a plain length, 30,000 ms with a start of 0. Once started, both
  // fields are points in time, and their difference gives the same 30,000 ms.
  wait.set_entrycount(30'000);
  auto* price = wait.mutable_subtaskskipprice()->add_tokens();
  price->set_tokentypeid("gems");
  price->set_count(10);
  ApplyAndFlush(doc);
  auto& model = Kind<GameModels::BM_SubTask_Wait>();
  EXPECT_EQ(model.WaitTime(), std::chrono::milliseconds(30'000));
  EXPECT_FALSE(model.IsStartedNow());

  TaskEntry().mutable_subtasks(0)->set_startentrycount(kNowMs);
  TaskEntry().mutable_subtasks(0)->set_entrycount(kNowMs + 30'000);
  ApplyAndFlush(doc);
  EXPECT_TRUE(model.IsStartedNow());
  EXPECT_EQ(model.WaitTime(), std::chrono::milliseconds(30'000));
  EXPECT_FALSE(model.IsReadyForCompleteNow());
  // Half of the wait is over, so the price of 10 gems should fall to 5. The frame has to run after
  // the clock is set, before the price is read.
  rt.Clock().SetUtcNowMs(kNowMs + 15'000);
  rt.Frame();
  EXPECT_EQ(model.SkipPrice()->InGamePrice(0).ScaledAmount(), 5);
  model.GetOperationData_SkipSubTask(nullptr, {}).CreateRequest();
  const auto* skip = As<tavrel::SkipSubTaskRequest>(PopRequest());
  ASSERT_NE(skip, nullptr);
  // The frame moved the clock on by its own length.
  EXPECT_EQ(skip->milliseconds(), kNowMs + 30'000 - rt.Clock().UtcNowMs());
  // The remaining time is worked out when the request is made, not when the price was read, so it
  // lies slightly under 15,000 ms.
  EXPECT_LT(skip->milliseconds(), 15'000u);
  EXPECT_GT(skip->milliseconds(), 14'900u);
  rt.Clock().SetUtcNowMs(kNowMs + 30'000);
  rt.Frame();
  EXPECT_TRUE(model.IsReadyForCompleteNow());

  // Completion ends the wait for good: it no longer counts as started, its timer is off and the
  // progress is full.
  TaskEntry().mutable_subtasks(0)->set_iscompleted(true);
  ApplyAndFlush(doc);
  EXPECT_FALSE(model.IsStartedNow());
  EXPECT_FALSE(model.CompleteWaitTime().IsCocked());
  EXPECT_EQ(model.GetUiProgressPercent(), 1.0f);
}

TEST_F(SubTaskKindsTest, HasResourcesFollowsTheWallet) {
  // The wallet is filled one pass before the sub task appears, so the model is built with the 250
  // gold already there.
  ModelTest::SetToken(doc, "gold", 250);
  ApplyAndFlush(doc);
  Add(pdata::SubTaskTypeHasResources, 100).set_entrytypeid("gold");
  ApplyAndFlush(doc);
  auto& model = Kind<GameModels::BM_SubTask_HasResources>();
  // 250 are held but only 100 are asked for; progress stops at the target.
  EXPECT_EQ(model.ProgressValueNow(), 100u);
  EXPECT_TRUE(model.IsReadyForCompleteNow());
  EXPECT_EQ(model.GetUiSubjectName(), "gold_name");
  ModelTest::SetToken(doc, "gold", 40);
  ApplyAndFlush(doc);
  EXPECT_EQ(model.ProgressValueNow(), 40u);
  EXPECT_FALSE(model.IsReadyForCompleteNow());
  EXPECT_EQ(model.GetUiProgressValue(), "0.40");  // gold counts hundredths
  // The target of 100 hundredths is one whole gold, shown without decimals.
  EXPECT_EQ(model.GetUiProgressMax(), "1");
}

TEST_F(SubTaskKindsTest, AccountLevelsReadOneHigher) {
  // The model's account level is the rewarded one.
  doc.mutable_stats()->set_accountlevel(4);
  doc.mutable_stats()->set_rewardedaccountlevel(4);
  Add(pdata::SubTaskTypeGetAccountLevel, 4);
  ApplyAndFlush(doc);
  auto& model = Kind<GameModels::BM_SubTask_GetAccountLevel>();
  EXPECT_TRUE(model.IsReadyForCompleteNow());
  // Both the value and the target are raised by one for display, from 4 of 4 to 5 of 5.
  EXPECT_EQ(model.GetUiProgress(), "5/5");
  EXPECT_EQ(model.GetUiSubjectName(), "Account Level");
  EXPECT_FLOAT_EQ(model.GetUiProgressPercent(), 1.0f);
  // Only the rewarded level drops while accountlevel stays 4, so this shows which of the two is
  // read. The percentage uses the raised numbers: 4 / 5 = 0.8.
  doc.mutable_stats()->set_rewardedaccountlevel(3);
  ApplyAndFlush(doc);
  EXPECT_FALSE(model.IsReadyForCompleteNow());
  EXPECT_FLOAT_EQ(model.GetUiProgressPercent(), 0.8f);
}

TEST_F(SubTaskKindsTest, HasAreasCountsTheOpenedOnes) {
  pdata::SubTaskProgressEntry& areas = Add(pdata::SubTaskTypeHasAreas);
  for (const char* area : {"hall", "terrace", "garden"})
    areas.add_entrytypeids(area);
  for (const char* open : {"hall", "garden"}) {
    auto* entry = doc.mutable_environments()->add_areas();
    entry->set_areatypeid(open);
    entry->add_gridinvids(1);
  }
  ApplyAndFlush(doc);
  // By the second pass the areas are already open from the first, so the count can't depend on
  // which of them updates first.
  ApplyAndFlush(doc);
  auto& model = Kind<GameModels::BM_SubTask_HasAreas>();
  // The 3 is the number of listed ids; the target given to Add is 0 here.
  EXPECT_EQ(model.GetUiProgress(), "2/3");
  EXPECT_FALSE(model.IsReadyForCompleteNow());
}

TEST_F(SubTaskKindsTest, HasSimpleTokensCountsTheSetOnes) {
  pdata::SubTaskProgressEntry& tokens = Add(pdata::SubTaskTypeHasSimpleTokens);
  tokens.add_entrytypeids("a");
  tokens.add_entrytypeids("b");
  // The tasks update before the inventory's simple tokens: a rebuild shows
  // the tokens of the one before it.
  ModelTest::SetSimpleTokens(doc, {2});
  ApplyAndFlush(doc);
  ApplyAndFlush(doc);
  EXPECT_EQ(Kind<GameModels::BM_SubTask_HasSimpleTokens>().GetUiProgress(), "1/2");
  ModelTest::SetSimpleTokens(doc, {1, 2});
  ApplyAndFlush(doc);
  // Both tokens are in the document now, but this pass still counts those of the previous one, so
  // the sub task becomes ready one pass later.
  EXPECT_FALSE(Kind<GameModels::BM_SubTask_HasSimpleTokens>().IsReadyForCompleteNow());
  ApplyAndFlush(doc);
  EXPECT_TRUE(Kind<GameModels::BM_SubTask_HasSimpleTokens>().IsReadyForCompleteNow());
}

TEST_F(SubTaskKindsTest, SpendResourcesIsCompletedByPaying) {
  Add(pdata::SubTaskTypeSpendResources, 300).set_entrytypeid("gold");
  ApplyAndFlush(doc);
  auto& model = Kind<GameModels::BM_SubTask_SpendResources>();
  // Nothing is gathered here: progress stays at 0 until the server marks the sub task completed,
  // and then jumps to full.
  EXPECT_FALSE(model.IsReadyForCompleteNow());
  EXPECT_EQ(model.ProgressMaxNow(), 300u);
  EXPECT_EQ(model.GetUiProgressValue(), "0");
  EXPECT_EQ(model.GetUiProgressMax(), "3");
  // The price keeps raw units, 300, while the text above divides by 100 and shows 3.
  EXPECT_EQ(model.SpendPrice().AmountOf("gold"), 300);
  TaskEntry().mutable_subtasks(0)->set_iscompleted(true);
  ApplyAndFlush(doc);
  EXPECT_EQ(model.GetUiProgress(), "3/3");
}

}  // namespace
