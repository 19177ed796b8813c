/*
 * Checks what a task group and its entries report once tasks from the player document are
 * combined: the best task, the next spawn, the accepted tasks and the active state. Tests edit one
 * `doc`, apply it again and read the same group and entry references, so they also show that these
 * objects outlive an update pass. A spawn prediction is the cache's last charge plus the cooldown
 * of its template, and a group holds the smallest prediction of its entries. Derived values may
 * lag until Flush, which is why most checks follow ApplyAndFlush.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tavrel/tavrel.pb.h"

#include "model/commerce/M_AbstractOperationData.h"
#include "model/tasks/BM_CombinedTaskGroup.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_CombinedTaskGroups.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_Tasks.h"
#include "model/tasks/BM_TasksTemplateCache.h"
#include "tests/model/support/ModelFixture.h"

namespace {

using GameModels::Base::Tasks::BM_CombinedTaskGroup;
using GameModels::Base::Tasks::BM_CombinedTaskGroupEntry;
using ModelTest::AddTask;
using ModelTest::kNow;

// The largest uint32_t. It is what the first-spawn time holds once the entry has a task, so there
// is nothing left to wait for.
constexpr uint32_t kNoTime = 4294967295u;

// Configs are complete before Load() and the model is made after it, all in the constructor, so a
// test body starts with a ready model and only supplies documents.
class CombinedGroupsTest : public ModelTest::ModelFixture {
 protected:
  CombinedGroupsTest() {
    configs.AddTaskGroup("Couriers", {"A", "B"});
    // Configs refer to the token by name, but the player document carries its number, here 1.
    configs.AddSimpleToken("night", 1);
    config_game::TaskSystem_Group& gated = configs.AddTaskGroup("Night", {"Late"});
    (*gated.mutable_entries())["Late"].add_requiredsimpletokens("night");
    for (auto [id, cooldown] :
         {std::pair<const char*, uint32_t>{"cool_100", 100}, {"cool_5000", 5000}}) {
      config_game::TaskTemplateType& timed = configs.templates.emplace_back();
      timed.set_tasktemplateid(id);
      timed.mutable_randomlifetime()->set_chargecooldown(cooldown);
    }
    configs.templates.emplace_back().set_tasktemplateid("energy");
    // Taking the mutable submessage is enough to mark it as present, even with no field set.
    configs.templates.back().mutable_energyqueue();
    Load();
    CreateModel();
  }
  GameModels::Base::Tasks::BM_Tasks& Tasks() { return Root().Tasks(); }
  // Finds the group and entry or adds them, then overwrites the cache. Repeated calls for one
  // entry therefore move its charge or template and leave its running tasks alone, which the
  // prediction tests depend on.
  static void Cache(pdata::TaskSystemProgress& progress,
                    const std::string& group,
                    const std::string& entry,
                    const std::string& templateId,
                    uint32_t lastCharge) {
    pdata::TaskSystemGroupData* groupData = nullptr;
    for (auto& g : *progress.mutable_groupsdata())
      if (g.grouptypeid() == group)
        groupData = &g;
    if (groupData == nullptr) {
      groupData = progress.add_groupsdata();
      groupData->set_grouptypeid(group);
    }
    pdata::TaskSystemEntryData* entryData = nullptr;
    for (auto& e : *groupData->mutable_groupentries())
      if (e.entrytypeid() == entry)
        entryData = &e;
    if (entryData == nullptr) {
      entryData = groupData->add_groupentries();
      entryData->set_entrytypeid(entry);
    }
    auto* cache = entryData->mutable_tasksprogress()->mutable_cache();
    cache->set_templatetypeid(templateId);
    cache->set_lastchargetime(lastCharge);
  }
  // Searches the first group of the record only. `index` is the position in the running list, not
  // the task's id, and it is not checked; a missing entry throws, so a wrong setup fails the test
  // at once.
  pdata::TaskProgressEntry& Running(pdata::TaskSystemProgress& progress,
                                    const std::string& entry,
                                    int index) {
    for (auto& e : *progress.mutable_groupsdata(0)->mutable_groupentries()) {
      if (e.entrytypeid() == entry)
        return *e.mutable_tasksprogress()->mutable_runningtasks(index);
    }
    throw std::logic_error("no entry");
  }

  pdata::PDataGameBase doc;
};

// Entries are asked in config order (A, then B), and the first one with an available task supplies
// the group's best.
TEST_F(CombinedGroupsTest, TheBestTaskFollowsTheConfigOrderOfEntries) {
  auto& progress = *doc.mutable_regulartasksprogress();
  AddTask(progress, "Couriers", "B", 1);  // older, in the second entry
  AddTask(progress, "Couriers", "A", 2);
  AddTask(progress, "Couriers", "A", 3);
  ApplyAndFlush(doc);
  BM_CombinedTaskGroup& group = Tasks().FindTasksGroup("Couriers");
  ASSERT_NE(group.BestAvailableTask().Value(), nullptr);
  // Task 1 is older and was added first, but it sits in B, so A's first task, 2, wins.
  EXPECT_EQ(group.BestAvailableTask().Value()->TaskInvId(), 2u);
  EXPECT_TRUE(group.IsHaveAnyTask());

  // With task 2 completed, A's best becomes 3. The group still shows 2 after Apply alone and moves
  // on only when Flush delivers the change.
  Running(progress, "A", 0).set_iscompleted(true);
  Apply(doc);
  EXPECT_EQ(group.BestAvailableTask().Value()->TaskInvId(), 2u);
  Flush();
  EXPECT_EQ(group.FindTasksEntry("A").BestAvailableTask().Value()->TaskInvId(), 3u);
  EXPECT_EQ(group.BestAvailableTask().Value()->TaskInvId(), 3u);
  // A completed task is passed over as the best but stays in the entry's list until the document
  // drops it.
  EXPECT_EQ(group.FindTasksEntry("A").EntryTasks().Elements().size(), 2u);
}

TEST_F(CombinedGroupsTest, SpawnPredictionsOfEntriesAndGroups) {
  // The clock takes milliseconds while charges and predictions are in seconds, hence 900 * 1000.
  rt.Clock().SetUtcNowMs(int64_t{900} * 1000);
  auto& progress = *doc.mutable_regulartasksprogress();
  Cache(progress, "Couriers", "A", "cool_100", 900);  // predicts 1000
  Cache(progress, "Couriers", "B", "cool_5000", 0);   // not charged yet: not valid
  ApplyAndFlush(doc);
  BM_CombinedTaskGroupEntry& a = Tasks().FindTasksEntry("Couriers", "A");
  // 900 + 100 = 1000. The entry has no task yet, so the first spawn and the next spawn are the
  // same moment.
  EXPECT_EQ(a.NextTaskNearestSpawnTime().Value(), 1000u);
  EXPECT_EQ(a.FirstTaskNearestSpawnTime().Value(), 1000u);
  BM_CombinedTaskGroup& group = Tasks().FindTasksGroup("Couriers");
  // An entry without a valid charge counts as 0 and still takes part in the minimum, so min(1000,
  // 0) gives 0.
  EXPECT_EQ(group.NextTaskNearestSpawnTime().Value(), 0u);  // B predicts nothing

  // A change of the cache alone (B's first charge) moves the predictions of
  // its entry and group; a task's arrival ends the first spawn's wait.
  Cache(progress, "Couriers", "B", "cool_5000", 0 + 1);
  ApplyAndFlush(doc);
  BM_CombinedTaskGroupEntry& b = Tasks().FindTasksEntry("Couriers", "B");
  // 1 + 5000 = 5001. Now that both entries predict, the group takes min(1000, 5001) = 1000.
  EXPECT_EQ(b.NextTaskNearestSpawnTime().Value(), 5001u);
  EXPECT_EQ(b.FirstTaskNearestSpawnTime().Value(), 5001u);
  EXPECT_EQ(group.NextTaskNearestSpawnTime().Value(), 1000u);
  AddTask(progress, "Couriers", "A", 1);
  AddTask(progress, "Couriers", "B", 2);
  ApplyAndFlush(doc);
  // Only the first-spawn time reacts to the new task; the next-spawn time depends on the cache and
  // stays at 1000.
  EXPECT_EQ(a.FirstTaskNearestSpawnTime().Value(), kNoTime);
  EXPECT_EQ(b.NextTaskNearestSpawnTime().Value(), 5001u);
  EXPECT_EQ(a.NextTaskNearestSpawnTime().Value(), 1000u);
  EXPECT_EQ(group.NextTaskNearestSpawnTime().Value(), 1000u);
}

// The entry's wait follows its cache while no task comes or goes: a new
// charge, then another template (as a flow grade or a regeneration's first
// charge leaves it), each without a task of the entry changing.
TEST_F(CombinedGroupsTest, TheSpawnPredictionFollowsTheCacheWithoutATaskChange) {
  rt.Clock().SetUtcNowMs(int64_t{900} * 1000);
  auto& progress = *doc.mutable_regulartasksprogress();
  Cache(progress, "Couriers", "A", "cool_100", 900);
  Cache(progress, "Couriers", "B", "cool_100", 900);
  ApplyAndFlush(doc);
  BM_CombinedTaskGroupEntry& a = Tasks().FindTasksEntry("Couriers", "A");
  BM_CombinedTaskGroup& group = Tasks().FindTasksGroup("Couriers");
  ASSERT_EQ(a.NextTaskNearestSpawnTime().Value(), 1000u);
  ASSERT_EQ(group.NextTaskNearestSpawnTime().Value(), 1000u);

  // One change of A's cache with the predictions expected after it.
  struct Step {
    const char* templateId;
    uint32_t lastCharge;
    uint32_t entryPredicts;
    uint32_t groupPredicts;  // B stays at 1000
  };
  // The steps give 950 + 100 = 1050, 950 + 5000 = 5950 and 850 + 100 = 950. Only the last is below
  // B's 1000, so only there does the group move. It also sets the charge back, showing that a
  // prediction can fall as well as rise.
  for (const Step& step : {Step{"cool_100", 950, 1050, 1000}, Step{"cool_5000", 950, 5950, 1000},
                           Step{"cool_100", 850, 950, 950}}) {
    Cache(progress, "Couriers", "A", step.templateId, step.lastCharge);
    ApplyAndFlush(doc);
    EXPECT_EQ(a.NextTaskNearestSpawnTime().Value(), step.entryPredicts) << step.templateId;
    EXPECT_EQ(a.FirstTaskNearestSpawnTime().Value(), step.entryPredicts) << step.templateId;
    EXPECT_EQ(group.NextTaskNearestSpawnTime().Value(), step.groupPredicts) << step.templateId;
  }
  // Confirms that no task ever arrived, so the cache alone drove the changes above.
  EXPECT_TRUE(a.EntryTasks().Elements().empty());
}

// One entry can be fed by several records, here the regular and the phone tasks, each with its own
// cache. The oldest charge decides, not the earliest spawn: 200 + 5000 = 5200 is later than 300 +
// 100 = 400, yet the cache charged at 200 is chosen.
TEST_F(CombinedGroupsTest, TheOldestChargedCachePredicts) {
  Cache(*doc.mutable_regulartasksprogress(), "Couriers", "A", "cool_100", 300);
  Cache(*doc.mutable_phonetasksprogress(), "Couriers", "A", "cool_5000", 200);
  ApplyAndFlush(doc);
  BM_CombinedTaskGroupEntry& a = Tasks().FindTasksEntry("Couriers", "A");
  ASSERT_EQ(a.SourceTasksProgresses().size(), 2u);
  ASSERT_NE(a.GetNearestSpawnTemplate(), nullptr);
  EXPECT_EQ(a.GetNearestSpawnTemplate()->LastChargeTime(), 200u);
  EXPECT_EQ(*a.GetNearestSpawnTemplate()->TemplateTypeId(), "cool_5000");

  // Both charges are now 200, and the regular record comes before the phone record.
  Cache(*doc.mutable_regulartasksprogress(), "Couriers", "A", "cool_100", 200);
  ApplyAndFlush(doc);
  EXPECT_EQ(*a.GetNearestSpawnTemplate()->TemplateTypeId(), "cool_100");  // the first of equals
}

TEST_F(CombinedGroupsTest, AcceptedTasksOfEntriesAndGroups) {
  auto& progress = *doc.mutable_regulartasksprogress();
  AddTask(progress, "Couriers", "A", 1);
  ApplyAndFlush(doc);
  BM_CombinedTaskGroup& group = Tasks().FindTasksGroup("Couriers");
  // The task is present but not accepted, so it does not count as active.
  EXPECT_TRUE(group.ActiveTasks().Elements().empty());
  Running(progress, "A", 0).set_isaccepted(true);
  ApplyAndFlush(doc);
  ASSERT_EQ(group.ActiveTasks().Elements().size(), 1u);
  EXPECT_EQ(group.FindTasksEntry("A").ActiveTasks().Elements().size(), 1u);
  ApplyAndFlush(doc);  // the same acceptance again adds nothing
  EXPECT_EQ(group.ActiveTasks().Elements().size(), 1u);
  // The group and the entry stay listed and only the tasks go; the accepted task must leave both
  // active lists.
  progress.mutable_groupsdata(0)
      ->mutable_groupentries(0)
      ->mutable_tasksprogress()
      ->clear_runningtasks();
  ApplyAndFlush(doc);
  EXPECT_TRUE(group.ActiveTasks().Elements().empty());
  EXPECT_TRUE(group.FindTasksEntry("A").ActiveTasks().Elements().empty());
}

TEST_F(CombinedGroupsTest, TheRegenerateOperation) {
  // No document is applied, as the operation is static and needs only the group id and the
  // container number. Both go into the uid and then into the request, where the 0 returns as the
  // container id.
  auto& operation = BM_CombinedTaskGroup::GetOperationData_RegenerateTasks("Visitors", 0);
  EXPECT_EQ(operation.Uid(), "RegenerateGroupTasks:Visitors:0");
  // Creating the request puts it on the queue, from which PopRequest takes it.
  operation.CreateRequest();
  const auto* request = As<tavrel::RegenerateTasksRequest>(PopRequest());
  ASSERT_NE(request, nullptr);
  ASSERT_EQ(request->groupsdata_size(), 1);
  EXPECT_EQ(request->groupsdata(0).grouptypeid(), "Visitors");
  EXPECT_EQ(request->groupsdata(0).taskcontainerid(), 0u);
  EXPECT_EQ(request->groupsdata(0).taskinvid(), 0u);
}

TEST_F(CombinedGroupsTest, EntriesAreActiveByTheirTokens) {
  // A requires no token, so it is active before any document arrives. Late requires "night" and
  // stays inactive until the document carries token 1.
  EXPECT_TRUE(Tasks().FindTasksEntry("Couriers", "A").IsActive().Value());
  BM_CombinedTaskGroupEntry& late = Tasks().FindTasksEntry("Night", "Late");
  EXPECT_FALSE(late.IsActive().Value());
  ModelTest::SetSimpleTokens(doc, {1});
  ApplyAndFlush(doc);
  EXPECT_TRUE(late.IsActive().Value());
}

// The Find methods throw with the missing keys in the message; the TryFind methods return null for
// the same keys.
TEST_F(CombinedGroupsTest, LookupErrors) {
  try {
    Tasks().FindTasksGroup("Nobody");
    // FAIL() returns from the test, so a lookup that does not throw cannot pass unnoticed.
    FAIL();
  } catch (const CoreGame::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "Not found tasks group! Group: 'Nobody'");
  }
  try {
    Tasks().FindTasksEntry("Couriers", "C");
    FAIL();
  } catch (const CoreGame::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "Not found tasks group entry! Group: 'Couriers', Entry: 'C'");
  }
  EXPECT_EQ(Tasks().TryFindTasksEntry("Couriers", "C"), nullptr);
  EXPECT_EQ(Tasks().TryFindTasksGroup("Nobody"), nullptr);
}

TEST_F(CombinedGroupsTest, TheNearestTimeToUpdateTasks) {
  rt.Clock().SetUtcNowMs(int64_t{900} * 1000);
  // Groups whose entries predict nothing hold 0, and 0 is the smallest time.
  EXPECT_EQ(Tasks().GetNearestTimeToUpdateTasks(), 0u);
  auto& progress = *doc.mutable_regulartasksprogress();
  pdata::TaskProgressEntry& task = AddTask(progress, "Couriers", "A", 1);
  task.set_isaccepted(true);
  task.set_starttime(900);
  task.set_finishtime(950);
  Cache(progress, "Couriers", "A", "cool_100", 900);
  Cache(progress, "Couriers", "B", "cool_100", 901);
  ApplyAndFlush(doc);
  // A predicts 900 + 100 = 1000 and B 901 + 100 = 1001, so the group takes 1000.
  EXPECT_EQ(Tasks().FindTasksGroup("Couriers").NextTaskNearestSpawnTime().Value(), 1000u);
  EXPECT_EQ(Tasks().GetNearestTimeToUpdateTasks(), 0u);  // still the other groups' 0
  // The despawn time of the best task is its finish time, whatever the spawn predictions are.
  EXPECT_EQ(Tasks().FindTasksEntry("Couriers", "A").BestTaskDespawnTime().Value(), 950u);
}

}  // namespace
