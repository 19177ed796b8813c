/*
 * Checks the player's account: levels, the experience and beauty needed for the next grade, flow
 * grades and the level-up requests the model sends by itself. A document carries a reached level
 * and a rewarded level, and a pass that finds the reached one ahead queues a request. The tests
 * pop that request, complete it and apply further documents to see when the next one goes out. The
 * later tests look at the tasks tied to flow grades, both those sent along with a level-up and
 * those shown for a narrative stage.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tavrel/tavrel.pb.h"

#include "core/Exceptions.h"
#include "engine/scene/LifeToken.h"
#include "model/commerce/BM_RewardList.h"
#include "model/state/BM_Account.h"
#include "model/state/ILevelCharactersTasks.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_Tasks.h"
#include "tests/model/support/ModelFixture.h"

namespace {

using GameModels::BM_Account;
using ModelTest::ModelFixture;

class BM_AccountTest : public ModelFixture {
 protected:
  BM_Account& Account() { return Root().Account(); }

  // The order is reached before rewarded, account before beauty. The model's levels follow the
  // rewarded numbers, so a test that wants account level 1 without a request passes 0 and 1.
  static pdata::PDataGameBase Stats(uint32_t account,
                                    uint32_t rewardedAccount,
                                    uint32_t beauty,
                                    uint32_t rewardedBeauty) {
    pdata::PDataGameBase doc;
    doc.mutable_stats()->set_accountlevel(account);
    doc.mutable_stats()->set_rewardedaccountlevel(rewardedAccount);
    doc.mutable_stats()->set_beautylevel(beauty);
    doc.mutable_stats()->set_rewardedbeautylevel(rewardedBeauty);
    return doc;
  }

  // The returned pointer doesn't own the request. A caller that wants to complete it passes held
  // and gets a share in it.
  const tavrel::LevelUpRequest* PopLevelUp(
      std::shared_ptr<CoreGame::Requests::Request>* held = nullptr) {
    auto request = PopRequest();
    if (held != nullptr)
      *held = request;
    return As<tavrel::LevelUpRequest>(request);
  }
};

TEST_F(BM_AccountTest, OneLevelUpInFlightAccountBeforeBeauty) {
  Load();
  CreateModel();
  // Both levels are one ahead of their rewards, so two level-ups are due at once. The account goes
  // first, and beauty has to wait until that request is done.
  pdata::PDataGameBase doc = Stats(1, 0, 1, 0);
  ApplyAndFlush(doc);
  std::shared_ptr<CoreGame::Requests::Request> sent;
  const tavrel::LevelUpRequest* levelUp = PopLevelUp(&sent);
  ASSERT_NE(levelUp, nullptr);
  EXPECT_EQ(levelUp->type(), tavrel::LevelUpTypeAccount);
  EXPECT_TRUE(levelUp->eventtypeid().empty());
  EXPECT_EQ(PopRequest(), nullptr);

  ApplyAndFlush(doc);  // still pending: nothing more
  EXPECT_EQ(PopRequest(), nullptr);

  // The lobby applies the level-up's document before completing it.
  doc.mutable_stats()->set_rewardedaccountlevel(1);
  ApplyAndFlush(doc);
  // The reward has arrived, yet the request still counts as in flight. Beauty isn't sent until the
  // completion and one more pass.
  EXPECT_EQ(PopRequest(), nullptr);
  sent->Complete(200, nullptr);
  ApplyAndFlush(doc);
  levelUp = PopLevelUp(&sent);
  ASSERT_NE(levelUp, nullptr);
  EXPECT_EQ(levelUp->type(), tavrel::LevelUpTypeBeauty);

  // A refused request is forgotten too: the next pass sends it again.
  sent->Complete(400, nullptr);
  ApplyAndFlush(doc);
  levelUp = PopLevelUp();
  ASSERT_NE(levelUp, nullptr);
  EXPECT_EQ(levelUp->type(), tavrel::LevelUpTypeBeauty);
}

TEST_F(BM_AccountTest, NextGradesAndTheLastGrade) {
  Load();
  CreateModel();
  // Account level 1 starts at 100 and the next grade needs 250. Beauty level 2 is the last grade,
  // so there is no next one and the amount needed is 0 instead of an error.
  ApplyAndFlush(Stats(0, 1, 2, 2));
  EXPECT_EQ(Account().AccountLevel().Value(), 1u);
  EXPECT_EQ(Account().PreviousStepExp().Value(), 100u);
  ASSERT_NE(Account().NextLevelGrade(), nullptr);
  EXPECT_EQ(Account().ExpForNextLvl().Value(), 250u);
  EXPECT_EQ(Account().BeautyLevel().Value(), 2u);
  EXPECT_EQ(Account().PreviousStepBeauty().Value(), 120u);
  EXPECT_EQ(Account().NextBeautyLevelGrade(), nullptr);  // the last beauty grade
  EXPECT_EQ(Account().BeautyForNextLvl().Value(), 0u);
  EXPECT_EQ(Account().NextFlowGrade(), nullptr);

  // The other way round: the account is at its last grade, while beauty is at level 1 and needs
  // 120 for the next.
  ApplyAndFlush(Stats(0, 2, 0, 1));
  EXPECT_EQ(Account().NextLevelGrade(), nullptr);
  EXPECT_EQ(Account().ExpForNextLvl().Value(), 0u);
  EXPECT_EQ(Account().BeautyForNextLvl().Value(), 120u);
}

TEST_F(BM_AccountTest, TheLastGradeIsCountedNotKeyed) {
  // The default grades are dropped, which leaves exactly levels 0 to 9 with steps of 10. Level 8
  // still has a next grade at 90; level 9 is the last of the ten.
  configs.accountGrades.clear();
  for (uint32_t level = 0; level < 10; ++level)
    configs.AddAccountGrade(level, level * 10);
  Load();
  CreateModel();
  ApplyAndFlush(Stats(0, 8, 0, 0));
  ASSERT_NE(Account().NextLevelGrade(), nullptr);
  EXPECT_EQ(Account().ExpForNextLvl().Value(), 90u);
  ApplyAndFlush(Stats(0, 9, 0, 0));
  EXPECT_EQ(Account().NextLevelGrade(), nullptr);
  EXPECT_EQ(Account().ExpForNextLvl().Value(), 0u);
}

TEST_F(BM_AccountTest, ADocumentWithoutStatsChangesNothing) {
  Load();
  CreateModel();
  ApplyAndFlush(Stats(0, 1, 0, 1));
  // A document with tokens but no stats part. The levels must keep their values and not fall back
  // to 0, and no level-up may be sent.
  pdata::PDataGameBase none;
  ModelTest::SetToken(none, "gold", 1);
  ApplyAndFlush(none);
  EXPECT_EQ(Account().AccountLevel().Value(), 1u);
  EXPECT_EQ(Account().BeautyLevel().Value(), 1u);
  EXPECT_EQ(PopRequest(), nullptr);
}

TEST_F(BM_AccountTest, MissingGradesAndConditionsAreLookupErrors) {
  configs.accountGrades.clear();
  configs.AddAccountGrade(0, 0);
  configs.AddAccountGrade(1, 0);  // no "xp" entry
  Load();
  CreateModel();
  struct Case {
    pdata::PDataGameBase doc;
    const char* message;
  };
  // The cases fail on a missing condition, a missing account grade and a missing beauty grade. In
  // the last one 7 is the beauty level, as account level 1 exists.
  const Case cases[] = {
      {Stats(0, 0, 0, 0), "Element with xp not found."},
      {Stats(0, 5, 0, 0), "Element with 5 not found."},
      {Stats(0, 1, 0, 7), "Element with 7 not found."},
  };
  for (const Case& c : cases) {
    try {
      // The broken grades don't stop CreateModel(); the error comes from the pass that looks them
      // up. The same model is used for the next case after the exception.
      Apply(c.doc);
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const CoreGame::NullReferenceException& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST_F(BM_AccountTest, XpFollowsTheTokenAtTheFlushAndTheUiValues) {
  Load();
  CreateModel();
  pdata::PDataGameBase doc = Stats(0, 1, 0, 0);
  ModelTest::SetToken(doc, "xp", 150);
  Apply(doc);
  EXPECT_EQ(Account().AccountXp().Value(), 0);  // still the previous amount
  Flush();
  EXPECT_EQ(Account().AccountXp().Value(), 150);
  // At level 1 the values are counted from the step at 100: 150 - 100 gives 50, and 250 - 100
  // gives 150 for the next level.
  EXPECT_EQ(Account().GetCurrentXpUiValue(), 50);
  EXPECT_EQ(Account().GetNextLevelXpUiValue(), 150u);

  // Below the step the count starts from the amount itself, so the current value is 0 and not -20,
  // and the rest is 250 - 80 = 170.
  ModelTest::SetToken(doc, "xp", 80);  // below the current step
  ApplyAndFlush(doc);
  EXPECT_EQ(Account().GetCurrentXpUiValue(), 0);
  EXPECT_EQ(Account().GetNextLevelXpUiValue(), 170u);
  EXPECT_EQ(Account().GetCurrentBeautyUiValue(), 0);
  EXPECT_EQ(Account().GetNextLevelBeautyUiValue(), 50u);
}

TEST_F(BM_AccountTest, FlowGradeViewDataAndItsRewards) {
  // Adds to the flow grade that the configs already hold, so that there is a grade to move to. The
  // objects are put on grade 0 and none on grade 1.
  config_game::FlowGradeEntry& second = configs.flowGrades.emplace_back();
  second.set_flowgradetypeid(1);
  auto& view = (*configs.flowGradesView.mutable_flowgrades())[0];
  for (const char* object : {"oven", "chair"}) {
    configs.AddEnvObject(object).mutable_decor();  // an object reward shows its view data
    view.add_unlockedenvobject(object);
  }
  Load();
  CreateModel();
  // Read before any document is applied: the rewards and the static data of grade 0 are ready once
  // the model is created. The progress is a fraction from 0 to 1, not a number up to 100.
  EXPECT_FLOAT_EQ(Account().GetFlowLevelProgressPercent(), 0.0f);
  ASSERT_NE(Account().FlowLevelRewards(), nullptr);
  const auto& objects = Account().FlowLevelRewards()->RewardsEnvObjects();
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0]->ItemTypeId(), "oven");
  EXPECT_EQ(objects[1]->ItemTypeId(), "chair");
  ASSERT_NE(Account().FlowLevelStaticData().Value(), nullptr);

  pdata::PDataGameBase doc;
  // Reached and rewarded level are raised together, so the grade changes without a level-up being
  // due.
  doc.mutable_stats()->set_flowlevel(1);
  doc.mutable_stats()->set_rewardedflowlevel(1);
  ApplyAndFlush(doc);
  EXPECT_FLOAT_EQ(Account().GetFlowLevelProgressPercent(), 1.0f);
  // Grade 1 has no objects in the view data. The reward list still exists and is empty, so callers
  // needn't expect a null here.
  EXPECT_TRUE(Account().FlowLevelRewards()->RewardsEnvObjects().empty());
  EXPECT_EQ(Account().FlowLevelStaticData().Value()->flowgradetypeid(), 1u);
}

// The level's characters and the tasks they carry.
class FakeLevel final : public Engine::WeakReferenceable, public GameModels::ILevelCharactersTasks {
 public:
  // Returns a copy of the list, so the test fills tasks before the pass that asks for them.
  TaskList GetAllCharactersTasks() override { return tasks; }
  TaskList tasks;
};

TEST_F(BM_AccountTest, AFlowLevelUpKeepsTheTasksTheCharactersCarry) {
  Load();
  CreateModel();
  pdata::PDataGameBase doc;
  ModelTest::AddTask(*doc.mutable_visitortasksprogress(), "Visitors", "Regular", 7);
  ModelTest::AddTask(*doc.mutable_visitortasksprogress(), "Visitors", "Regular", 9);
  ApplyAndFlush(doc);
  FakeLevel level;
  const auto& tasks = Root().Tasks().FindTasksEntry("Visitors", "Regular").EntryTasks().Elements();
  ASSERT_EQ(tasks.size(), 2u);
  // Given in reverse on purpose: the request must list 9 before 7, the order of the characters and
  // not that of the document.
  level.tasks = {tasks[1], tasks[0]};
  GameModels::ILevelCharactersTasks::SetInstance(&level);

  doc.mutable_stats()->set_flowlevel(1);
  ApplyAndFlush(doc);
  // The instance is a global pointer to a local object. It is reset before the next ASSERT, which
  // could leave the test early and let the pointer outlive the level.
  GameModels::ILevelCharactersTasks::SetInstance(nullptr);
  const tavrel::LevelUpRequest* levelUp = PopLevelUp();
  ASSERT_NE(levelUp, nullptr);
  EXPECT_EQ(levelUp->type(), tavrel::LevelUpTypeFlow);
  ASSERT_EQ(levelUp->nonrefreshabletasks_size(), 2);
  EXPECT_EQ(levelUp->nonrefreshabletasks(0).taskinvid(), 9u);
  EXPECT_EQ(levelUp->nonrefreshabletasks(0).grouptypeid(), "Visitors");
  EXPECT_EQ(levelUp->nonrefreshabletasks(0).groupentrytypeid(), "Regular");
  EXPECT_EQ(levelUp->nonrefreshabletasks(1).taskinvid(), 7u);
}

class FlowGradeTasksTest : public BM_AccountTest {
 protected:
  // Unlike in the base fixture, the model is created here, because the stages must be configured
  // first. Tests of this class start with a document right away.
  void SetUp() override {
    configs.AddNarrativeStage("flow_1").set_grouptype(config_game::NarrativeStageType::FlowGrade);
    configs.AddNarrativeStage("story_1");
    Load();
    CreateModel();
  }
  // Adds a narrative task whose unique id names the stage it belongs to. The stage's group type
  // then decides whether the task appears among the flow tasks.
  static pdata::TaskProgressEntry& Stage(pdata::PDataGameBase& doc,
                                         uint32_t id,
                                         const std::string& stage) {
    pdata::TaskProgressEntry& task =
        ModelTest::AddTask(*doc.mutable_narrativetasksprogress(), "Narrative", "Regular", id);
    task.set_uniqueid(stage);
    task.set_tasksourcetypeid(pdata::TaskSourceType_Narrative);
    return task;
  }
  std::vector<uint32_t> FlowTasks() {
    std::vector<uint32_t> ids;
    for (const auto& task : Account().FlowLevelTasks().Elements())
      ids.push_back(task->TaskInvId());
    return ids;
  }
};

TEST_F(FlowGradeTasksTest, OnlyFlowGradeStagesBringTheirTasks) {
  pdata::PDataGameBase doc;
  Stage(doc, 1, "flow_1");
  Stage(doc, 2, "story_1");
  ApplyAndFlush(doc);
  EXPECT_EQ(FlowTasks(), (std::vector<uint32_t>{1}));

  // The flow stage leaves and story_1 stays, so the list must become empty although the document
  // still has a narrative task.
  doc.clear_narrativetasksprogress();
  Stage(doc, 2, "story_1");
  ApplyAndFlush(doc);
  EXPECT_TRUE(FlowTasks().empty());
}

// Two tasks carrying one stage: removing one removes the stage and both from
// the list, but the task the document still lists stays a live model object.
TEST_F(FlowGradeTasksTest, TheListNeverDisposesATaskTheDocumentStillLists) {
  pdata::PDataGameBase doc;
  Stage(doc, 1, "flow_1");
  ApplyAndFlush(doc);
  // The stage is already known from the first task. The second one has to join the list all the
  // same, behind the first.
  Stage(doc, 2, "flow_1");
  ApplyAndFlush(doc);
  EXPECT_EQ(FlowTasks(), (std::vector<uint32_t>{1, 2}));

  // Stage() puts its tasks in one group with one entry, hence the index 0 twice. Deleting one item
  // from position 0 removes task 1 and leaves task 2 running.
  doc.mutable_narrativetasksprogress()
      ->mutable_groupsdata(0)
      ->mutable_groupentries(0)
      ->mutable_tasksprogress()
      ->mutable_runningtasks()
      ->DeleteSubrange(0, 1);
  ApplyAndFlush(doc);
  EXPECT_TRUE(FlowTasks().empty());
  const auto& entryTasks =
      Root().Tasks().FindTasksEntry("Narrative", "Regular").EntryTasks().Elements();
  // The entry's own list is what decides whether a task lives. Task 2 has left the flow list, but
  // it must still be usable here.
  ASSERT_EQ(entryTasks.size(), 1u);
  EXPECT_EQ(entryTasks[0]->TaskInvId(), 2u);
  EXPECT_FALSE(entryTasks[0]->IsDisposed());
}

}  // namespace
