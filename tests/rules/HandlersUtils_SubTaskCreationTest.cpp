/*
 * Builds sub-tasks, orders and task rewards through the static HandlersUtils methods and compares
 * the resulting progress messages with worked values. A test first extends the fixture's
 * configuration, then calls configs.Install(), and where a choice is random it queues the draw
 * with random.Push before the call. The creation calls return a new message, while
 * MergeSubTasksAndReward and GenerateSubTasks append to a task passed in. The recorded bounds of
 * the draws show which weights were in play.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config_game/config_competitions.pb.h"

#include "core/Exceptions.h"
#include "tests/rules/support/TaskRulesFixture.h"

namespace {

using CoreGameImpl::Requests::Handlers::HandlersUtils;
using RulesTest::EmptySub;
using RulesTest::OrderSub;
using RulesTest::TaskEntry;
using RulesTest::WaitSub;
namespace cg = config_game;

class SubTaskCreationTest : public RulesTest::TaskRulesFixture {
 protected:
  // Install is left to the tests, because several of them still add groups or order types that
  // have to be there when the configuration is installed.
  SubTaskCreationTest() {
    configs.Token("gold");
    Dish(1, "soup", 20, 50);
    Dish(2, "salad", 30, 30);
    OrderType("lunch", {{"soup", 2}, {"salad", 1}});
    // Acts as 10 percent per required portion: a lunch asks for two soups at 50 and one salad at
    // 30, so the tips are 20 percent of 50 plus 10 percent of 30, which is 10 + 3 = 13.
    configs.BeautyGrade(1).set_tips(10);
    configs.SimpleToken("x", 0);
  }
};

TEST_F(SubTaskCreationTest, KindsStartWithTheirCountsAndIdsAndShareTheCommonFields) {
  configs.Install();
  // The config gives the wait in seconds and the progress entry holds milliseconds, so 90 becomes
  // 90000. The start stays 0 until the wait is run.
  cg::SubTask wait = WaitSub(90);
  *wait.mutable_subtaskskipprice() = RulesTest::PriceOf({{"gold", 8}});
  *wait.mutable_reward() = RulesTest::TokensReward({{"gold", 1}});
  wait.set_isoptional(true);
  wait.set_isautocomplete(true);
  const pdata::SubTaskProgressEntry w = HandlersUtils::CreateSubTask(wait, document);
  EXPECT_EQ(w.tasktype(), pdata::SubTaskTypeWait);
  EXPECT_EQ(w.entrycount(), 90000);
  EXPECT_EQ(w.startentrycount(), 0);
  EXPECT_FALSE(w.iscompleted());
  EXPECT_EQ(w.subtaskskipprice().tokens(0).count(), 8u);
  EXPECT_EQ(w.reward().tokens(0).count(), 1u);
  EXPECT_TRUE(w.isoptional());
  EXPECT_TRUE(w.isautocomplete());

  cg::SubTask areas;
  areas.mutable_hasareas()->add_areatypeids("hall");
  areas.mutable_hasareas()->add_areatypeids("yard");
  const pdata::SubTaskProgressEntry a = HandlersUtils::CreateSubTask(areas, document);
  EXPECT_EQ(a.tasktype(), pdata::SubTaskTypeHasAreas);
  EXPECT_EQ(std::vector<std::string>(a.entrytypeids().begin(), a.entrytypeids().end()),
            (std::vector<std::string>{"hall", "yard"}));
  EXPECT_EQ(a.entrycount(), 0);
  EXPECT_EQ(a.startentrycount(), 0);

  const pdata::SubTaskProgressEntry e = HandlersUtils::CreateSubTask(EmptySub(), document);
  EXPECT_EQ(e.tasktype(), pdata::SubTaskTypeEmpty);
  EXPECT_TRUE(e.entrytypeid().empty());
  EXPECT_EQ(e.entrycount(), 0);
  // Presence is checked rather than content: a price or reward the config lacks must stay unset in
  // the entry, not turn into an empty message.
  EXPECT_FALSE(e.has_subtaskskipprice());
  EXPECT_FALSE(e.has_reward());

  try {
    HandlersUtils::CreateSubTask(cg::SubTask(), document);
    FAIL() << "a sub-task without a kind was made";
  } catch (const CoreGame::NotImplementedException& error) {
    EXPECT_STREQ(error.what(), "None");
  }
}

TEST_F(SubTaskCreationTest, AnOrderHasOnePortionPerDishAndTipsOfTheBeautyGrade) {
  document.mutable_stats()->set_beautylevel(1);
  configs.Install();
  random.Push(0);
  const pdata::OrderEntry order = HandlersUtils::CreateOrder(OrderSub({"lunch"}).order(), document);
  ASSERT_EQ(order.ordertasks_size(), 2);
  EXPECT_EQ(order.ordertasks(0).resulttokentypeid(), "soup");
  EXPECT_EQ(order.ordertasks(0).requiredcount(), 2u);
  EXPECT_EQ(order.ordertasks(0).progressvalue(), 0u);
  EXPECT_FALSE(order.ordertasks(0).issatisfied());
  EXPECT_EQ(order.ordertasks(0).rewardforrecipe().tokens(0).count(), 50u);
  EXPECT_EQ(order.ordertasks(1).resulttokentypeid(), "salad");
  EXPECT_EQ(order.ordertasks(1).requiredcount(), 1u);
  EXPECT_EQ(order.ordertasks(1).rewardforrecipe().tokens(0).count(), 30u);
  EXPECT_FALSE(order.issatisfied());
  // 0.2 x 50 + 0.1 x 30.
  ASSERT_EQ(order.tips().tokens_size(), 1);
  EXPECT_EQ(order.tips().tokens(0).tokentypeid(), "gold");
  EXPECT_EQ(order.tips().tokens(0).count(), 13u);
}

TEST_F(SubTaskCreationTest, TheOrderTypeIsDrawnUniformlyFromTheRequestStream) {
  OrderType("dinner", {{"salad", 3}});
  configs.Install();
  // The repeated name is not merged: the draw runs over three positions, so lunch has two chances
  // in three, and position 1 is dinner with its single portion of three salads.
  const cg::SubTask sub = OrderSub({"lunch", "dinner", "lunch"});
  random.Push(1);
  EXPECT_EQ(HandlersUtils::CreateOrder(sub.order(), document).ordertasks(0).requiredcount(), 3u);
  EXPECT_EQ(random.LastMaxExclusive(), 3);

  // An order of no type and an unknown type are errors, not a guess.
  EXPECT_THROW(HandlersUtils::CreateOrder(cg::SubTaskDetails_Order(), document),
               CoreGame::ArgumentOutOfRangeException);
  random.Push(0);
  try {
    HandlersUtils::CreateOrder(OrderSub({"brunch"}).order(), document);
    FAIL();
  } catch (const CoreGame::NullReferenceException& error) {
    EXPECT_STREQ(error.what(), "Element with brunch not found.");
  }
}

TEST_F(SubTaskCreationTest, TheSubTaskCountSumsTheSharesWhoseTokensAreHeld) {
  cg::TaskSystem_Group& group = Group("Phone");
  // A share without required tokens counts at once, while the second adds its 1 only when x is
  // held: 2 before the bit is set, 2 + 1 = 3 after.
  group.add_subtaskcounttocreate()->set_counttocreate(2);
  auto* locked = group.add_subtaskcounttocreate();
  locked->set_counttocreate(1);
  locked->add_requiredsimpletokens("x");
  configs.Install();
  const cg::TaskSystem_Group& installed =
      CoreGameImpl::GameConfigsAccessor::Instance()->TaskSystemGroups().Find("Phone");
  EXPECT_EQ(HandlersUtils::CalculateSubTaskCountToCreate(document, installed), 2);
  SetSimpleTokenBits({0});
  EXPECT_EQ(HandlersUtils::CalculateSubTaskCountToCreate(document, installed), 3);
  EXPECT_EQ(HandlersUtils::CalculateSubTaskCountToCreate(document, cg::TaskSystem_Group()), 0);
}

TEST_F(SubTaskCreationTest, MergesUseEveryEntryOnceBeforeAnyRepeats) {
  Group("Phone").add_subtaskcounttocreate()->set_counttocreate(3);
  configs.Install();
  google::protobuf::RepeatedPtrField<cg::TasksEntry> pool;
  *pool.Add() = TaskEntry(1, {EmptySub()});
  *pool.Add() = TaskEntry(1, {WaitSub(5)});
  const auto entries = Entries(pool);
  const auto& group =
      CoreGameImpl::GameConfigsAccessor::Instance()->TaskSystemGroups().Find("Phone");

  pdata::TaskProgressEntry task;
  *task.add_subtasks() = HandlersUtils::CreateSubTask(pool.Get(0).subtasks(0), document);
  // Holds the pool indexes of entries already merged. Entry 0 is in it because its sub-task was
  // copied into the task by hand above, so the first draw must leave it out.
  std::vector<int> used{0};
  // The first merge can only be entry 1 (one draw over its weight alone);
  // the second may repeat either.
  random.Push(0);
  random.Push(0);
  HandlersUtils::GenerateSubTasks(task, entries, group, &used, document);
  EXPECT_EQ(task.subtasks_size(), 3);
  // Once entry 1 is merged the pool is used up, so the next draw takes in both entries again. Its
  // bound is the weight sum 1 + 1 = 2, and 0 lands on entry 0, whose index is appended a second
  // time.
  EXPECT_EQ(used, (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(random.Bounds(), (std::vector<int64_t>{1, 2}));
  EXPECT_EQ(task.subtasks(1).tasktype(), pdata::SubTaskTypeWait);
  EXPECT_EQ(task.subtasks(2).tasktype(), pdata::SubTaskTypeEmpty);

  // A task that already has the count gets nothing more.
  HandlersUtils::GenerateSubTasks(task, entries, group, nullptr, document);
  EXPECT_EQ(task.subtasks_size(), 3);
}

// Entries are merged whole. The task starts with two of the three wanted sub-tasks, entry 1 brings
// two more, and the result is four, because nothing is cut back to the count.
TEST_F(SubTaskCreationTest, AMergeOvershootsTheCountByWholeEntries) {
  Group("Phone").add_subtaskcounttocreate()->set_counttocreate(3);
  configs.Install();
  google::protobuf::RepeatedPtrField<cg::TasksEntry> pool;
  *pool.Add() = TaskEntry(1, {EmptySub(), EmptySub()});
  *pool.Add() = TaskEntry(1, {EmptySub(), EmptySub()});
  const auto& group =
      CoreGameImpl::GameConfigsAccessor::Instance()->TaskSystemGroups().Find("Phone");
  pdata::TaskProgressEntry task;
  HandlersUtils::MergeSubTasksAndReward(document, task, pool.Get(0));
  random.Push(0);
  std::vector<int> used{0};
  HandlersUtils::GenerateSubTasks(task, Entries(pool), group, &used, document);
  EXPECT_EQ(task.subtasks_size(), 4);
}

// Generation has to end even when no merge can bring the task closer to its count; both cases
// expect an exception in place of an endless loop.
TEST_F(SubTaskCreationTest, ACountTheEntriesCannotReachStopsWithAnError) {
  Group("Phone").add_subtaskcounttocreate()->set_counttocreate(3);
  configs.Install();
  const auto& group =
      CoreGameImpl::GameConfigsAccessor::Instance()->TaskSystemGroups().Find("Phone");
  {
    // Every entry used, none of them adds a sub-task.
    google::protobuf::RepeatedPtrField<cg::TasksEntry> pool;
    *pool.Add() = TaskEntry(1, {});
    pdata::TaskProgressEntry task;
    std::vector<int> used{0};
    EXPECT_THROW(HandlersUtils::GenerateSubTasks(task, Entries(pool), group, &used, document),
                 CoreGame::InvalidOperationException);
  }
  {
    // The only unused entry can never be drawn.
    google::protobuf::RepeatedPtrField<cg::TasksEntry> pool;
    *pool.Add() = TaskEntry(1, {EmptySub()});
    *pool.Add() = TaskEntry(0, {EmptySub(), EmptySub()});
    pdata::TaskProgressEntry task;
    *task.add_subtasks() = HandlersUtils::CreateSubTask(EmptySub(), document);
    // Entry 1 is unused but weighs 0. As repeats wait until every entry has been used, entry 0 may
    // not come back either, and the task is stuck at one of three sub-tasks.
    std::vector<int> used{0};
    EXPECT_THROW(HandlersUtils::GenerateSubTasks(task, Entries(pool), group, &used, document),
                 CoreGame::InvalidOperationException);
  }
}

// Each merge appends its sub-tasks, but a reward is taken over only while the task has none. The
// first merge leaves the field unset, the second sets 7, and the 99 of the third is ignored.
TEST_F(SubTaskCreationTest, TheTaskKeepsTheFirstRewardAMergeBrings) {
  configs.Install();
  cg::TasksEntry plain = TaskEntry(1, {EmptySub()});
  cg::TasksEntry paying = TaskEntry(1, {EmptySub()});
  *paying.mutable_reward() = RulesTest::TokensReward({{"gold", 7}});
  cg::TasksEntry other = TaskEntry(1, {EmptySub()});
  *other.mutable_reward() = RulesTest::TokensReward({{"gold", 99}});

  pdata::TaskProgressEntry task;
  HandlersUtils::MergeSubTasksAndReward(document, task, plain);
  EXPECT_FALSE(task.has_reward());
  HandlersUtils::MergeSubTasksAndReward(document, task, paying);
  HandlersUtils::MergeSubTasksAndReward(document, task, other);
  EXPECT_EQ(task.reward().tokens(0).count(), 7u);
  EXPECT_EQ(task.subtasks_size(), 3);
}

TEST_F(SubTaskCreationTest, AMergedRewardKeepsOneOneOfTokenByLikelihood) {
  configs.Install();
  cg::TasksEntry entry = TaskEntry(1, {});
  auto add = [&](const char* id, const char* strategy, uint32_t likelihood) {
    auto* t = entry.mutable_reward()->add_tokens();
    t->set_tokentypeid(id);
    t->set_count(1);
    t->set_strategytypeid(strategy);
    t->set_strategylikelihood(likelihood);
  };
  // A and B compete as OneOf tokens with weights 1 and 3, which makes the bound of the draw 4. C
  // has no strategy and is kept besides the winner.
  add("A", "OneOf", 1);
  add("B", "OneOf", 3);
  add("C", "", 0);
  std::map<std::string, int> kept;
  // Running through each possible draw once turns chance into exact counts: one of the four values
  // keeps A and three keep B.
  for (int64_t r = 0; r < 4; ++r) {
    random.Push(r);
    // A fresh task for each draw, since a task that already has a reward would not take another.
    pdata::TaskProgressEntry task;
    HandlersUtils::MergeSubTasksAndReward(document, task, entry);
    ASSERT_EQ(task.reward().tokens_size(), 2);
    EXPECT_EQ(task.reward().tokens(1).tokentypeid(), "C");
    kept[task.reward().tokens(0).tokentypeid()]++;
    EXPECT_EQ(random.LastMaxExclusive(), 4);
  }
  EXPECT_EQ(kept["A"], 1);
  EXPECT_EQ(kept["B"], 3);
}

}  // namespace
