/*
 * Checks how HandlersUtils finds tasks in the player document and moves their sub-tasks forward.
 * Tests add tasks to named containers, call one handler and read the result through references
 * they kept; these stay valid while more are added, because protobuf stores each repeated message
 * separately. For counted sub-tasks entrycount is what is still missing, so progress lowers it
 * towards 0, while for a running wait it is the end time in milliseconds.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tavrel/tavrel.pb.h"

#include "core/Exceptions.h"
#include "tests/rules/support/RulesFixture.h"

namespace {

using RulesTest::HandlersUtils;
using RulesTest::kNowMs;

class TaskLookupsTest : public RulesTest::RulesFixture {
 protected:
  // Chair and bench share the tag "seat" and lamp has none, so counting by type and counting by
  // tag give different results.
  TaskLookupsTest() {
    configs.Object("chair").add_tags("seat");
    configs.Object("bench").add_tags("seat");
    configs.Object("lamp");
    configs.Install();
  }

  // Adds the object straight to the document and updates no task progress, so a test decides when
  // the recount takes place.
  void Place(const std::string& type, uint32_t id) {
    auto* o = document.mutable_environments()->add_placedobjects();
    o->set_envobjtypeid(type);
    o->set_envobjinvid(id);
  }
};

// The open chair sub-task holds the wait back, while the Empty one does not. A refused start must
// leave the wait and the task's finish time untouched.
TEST_F(TaskLookupsTest, AWaitStartsOnlyAsTheLastOpenSubTask) {
  auto& task = AddTask(pdata::TaskContainerType_Visitors, "Visitors", "Regular", 1);
  task.set_finishtime(RulesTest::kNow + 600);
  auto& place = AddSubTask(task, pdata::SubTaskTypePlaceObjects, "chair", 1);
  AddSubTask(task, pdata::SubTaskTypeEmpty, "", 0);
  auto& wait = AddSubTask(task, pdata::SubTaskTypeWait, "", 0);
  wait.set_entrycount(30'000);

  EXPECT_FALSE(HandlersUtils::TryRunWaitSubTask(task));
  EXPECT_EQ(wait.startentrycount(), 0);
  EXPECT_EQ(task.finishtime(), RulesTest::kNow + 600);

  place.set_iscompleted(true);
  EXPECT_TRUE(HandlersUtils::TryRunWaitSubTask(task));
  EXPECT_EQ(wait.startentrycount(), kNowMs);
  // Before the start entrycount holds the length, 30000 ms; afterwards it holds the moment the
  // wait ends. Starting twice would add the clock time again, so a start count that is already set
  // blocks it.
  EXPECT_EQ(wait.entrycount(), kNowMs + 30'000);
  // Once the wait runs the task no longer expires, so its finish time is cleared.
  EXPECT_EQ(task.finishtime(), 0u);
  // A running wait is not started twice.
  EXPECT_FALSE(HandlersUtils::TryRunWaitSubTask(task));
}

// One "Phone" completion is reported to sub-tasks that differ in a single condition each: key,
// sub-task type, acceptance or container. An empty list of entry types matches every key, so the
// sub-task without one moves from 3 to 2, as does the one that lists "Phone".
TEST_F(TaskLookupsTest, ProgressReachesAcceptedTasksWhoseKeysMatch) {
  auto& a = AddTask(pdata::TaskContainerType_RegularMissions, "Daily", "Regular", 1);
  auto& any = AddSubTask(a, pdata::SubTaskTypeCompleteTasks, "", 3);
  auto& listed = AddSubTask(a, pdata::SubTaskTypeCompleteTasks, "", 3);
  listed.add_entrytypeids("Phone");
  auto& other = AddSubTask(a, pdata::SubTaskTypeCompleteTasks, "", 3);
  other.add_entrytypeids("Courier");
  auto& gold = AddSubTask(a, pdata::SubTaskTypeGetResources, "gold", 5);

  auto& notAccepted = AddTask(pdata::TaskContainerType_PhoneMissions, "Phone", "Regular", 2);
  notAccepted.set_isaccepted(false);
  auto& idle = AddSubTask(notAccepted, pdata::SubTaskTypeCompleteTasks, "", 3);
  auto& competition = AddTask(pdata::TaskContainerType_Competitions, "Comp", "Regular", 3);
  // The task in the competitions container is not reached by this update, matching ForEachTask,
  // which leaves that container out as well.
  auto& far = AddSubTask(competition, pdata::SubTaskTypeCompleteTasks, "", 3);

  HandlersUtils::UpdateSubTaskProgress(document, pdata::SubTaskTypeCompleteTasks, "Phone", 1,
                                       false);
  EXPECT_EQ(any.entrycount(), 2);
  EXPECT_EQ(listed.entrycount(), 2);
  EXPECT_EQ(other.entrycount(), 3);
  EXPECT_EQ(gold.entrycount(), 5);
  EXPECT_EQ(idle.entrycount(), 3);
  EXPECT_EQ(far.entrycount(), 3);

  // More than is missing takes it to 0, never below.
  HandlersUtils::UpdateSubTaskProgress(document, pdata::SubTaskTypeGetResources, "gold", 9, false);
  // Five were missing and nine arrive, so the count stops at 0, and a further nine keep it there.
  EXPECT_EQ(gold.entrycount(), 0);
  HandlersUtils::UpdateSubTaskProgress(document, pdata::SubTaskTypeGetResources, "gold", 9, false);
  EXPECT_EQ(gold.entrycount(), 0);
}

// Object sub-tasks are counted from what is placed and not from the reported amount, so the update
// passes an empty key and 0. Two chairs leave 3 - 2 = 1 missing, and with the bench there are
// three seats, which leaves 4 - 3 = 1.
TEST_F(TaskLookupsTest, ObjectCountsAreRecountedAndNeverGiveProgressBack) {
  auto& task = AddTask(pdata::TaskContainerType_Visitors, "Visitors", "Regular", 1);
  auto& chairs = AddSubTask(task, pdata::SubTaskTypeHasEnvObjects, "chair", 3);
  auto& seats = AddSubTask(task, pdata::SubTaskTypeHasEnvObjectsByTypeTag, "seat", 4);
  Place("chair", 10);
  Place("chair", 11);
  Place("bench", 12);
  Place("ghost", 13);  // a type the config lacks counts for no tag

  HandlersUtils::UpdateSubTaskProgress(document, pdata::SubTaskTypeHasEnvObjects, "", 0, false);
  EXPECT_EQ(chairs.entrycount(), 1);
  EXPECT_EQ(seats.entrycount(), 1);

  // Removing objects lowers the count, but the recount takes the smaller.
  document.mutable_environments()->clear_placedobjects();
  HandlersUtils::UpdateSubTaskProgress(document, pdata::SubTaskTypePlaceObjects, "lamp", 1, false);
  // With nothing placed a fresh count would give 3 and 4 missing; the smaller stored value of 1 is
  // kept.
  EXPECT_EQ(chairs.entrycount(), 1);
  EXPECT_EQ(seats.entrycount(), 1);
}

// Tasks are added in a different order from the one expected, which shows that the walk follows a
// fixed order of containers. The competition task is never visited, and the events task comes last
// once it exists.
TEST_F(TaskLookupsTest, LookupsFindTasksByAddressAndWalkTheContainersInOrder) {
  AddTask(pdata::TaskContainerType_Narrative, "Narrative", "Main", 4).set_uniqueid("n");
  AddTask(pdata::TaskContainerType_Visitors, "Visitors", "Regular", 7).set_uniqueid("v");
  AddTask(pdata::TaskContainerType_PassiveRevenue, "PassiveRevenue", "Regular", 1)
      .set_uniqueid("p");
  AddTask(pdata::TaskContainerType_PhoneMissions, "Phone", "Regular", 2).set_uniqueid("ph");
  AddTask(pdata::TaskContainerType_Competitions, "Comp", "Regular", 3).set_uniqueid("c");

  std::vector<std::string> walked;
  auto walk = [&](const std::string& group, const std::string&, pdata::TaskProgressEntry& t) {
    walked.push_back(group + ":" + t.uniqueid());
  };
  HandlersUtils::ForEachTask(document, walk);
  EXPECT_EQ(walked, (std::vector<std::string>{"Visitors:v", "Phone:ph", "Narrative:n",
                                              "PassiveRevenue:p"}));
  AddTask(pdata::TaskContainerType_Events, "Event", "Regular", 5).set_uniqueid("e");
  walked.clear();
  HandlersUtils::ForEachTask(document, walk);
  EXPECT_EQ(walked.back(), "Event:e");

  tavrel::BaseTaskRequest address;
  address.set_taskcontainerid(pdata::TaskContainerType_Visitors);
  address.set_grouptypeid("Visitors");
  address.set_groupentrytypeid("Regular");
  address.set_taskinvid(7);
  ASSERT_NE(HandlersUtils::GetTaskProgressByRequest(address, document), nullptr);
  EXPECT_EQ(HandlersUtils::GetTaskProgressByRequest(address, document)->uniqueid(), "v");
  // A wrong task id or entry type in a known container gives null, so callers have to check the
  // result. A container type that the lookup does not handle throws instead.
  address.set_taskinvid(8);
  EXPECT_EQ(HandlersUtils::GetTaskProgressByRequest(address, document), nullptr);
  address.set_groupentrytypeid("Other");
  EXPECT_EQ(HandlersUtils::GetTasksProgressByRequest(address, document), nullptr);

  address.set_taskcontainerid(pdata::TaskContainerType_Groups);
  EXPECT_THROW(HandlersUtils::GetTaskProgressByRequest(address, document),
               CoreGame::NotImplementedException);
  EXPECT_THROW(HandlersUtils::GetTaskSystemByType(42, document), CoreGame::NotImplementedException);
}

// Repeated calls return the same entry and add no second group. The empty template id of the
// second call leaves the cached "tpl" in place.
TEST_F(TaskLookupsTest, CheckAndCreateMakesMissingGroupsEntriesAndTheTemplateCache) {
  pdata::TaskSystemProgress system;
  auto& entry = HandlersUtils::CheckAndCreate(system, "Visitors", "Regular", "tpl");
  EXPECT_EQ(entry.tasksprogress().cache().templatetypeid(), "tpl");
  auto& again = HandlersUtils::CheckAndCreate(system, "Visitors", "Regular", "");
  EXPECT_EQ(&again, &entry);
  EXPECT_EQ(system.groupsdata_size(), 1);

  entry.mutable_tasksprogress()->add_runningtasks();
  entry.mutable_tasksprogress()->mutable_cache()->set_lastchargetime(99);
  HandlersUtils::RemoveRunningRTasksAndClearCache(*entry.mutable_tasksprogress());
  EXPECT_EQ(entry.tasksprogress().runningtasks_size(), 0);
  EXPECT_EQ(entry.tasksprogress().cache().lastchargetime(), 0u);
  // Clearing the list resets the charge time but keeps the template id, so the entry still knows
  // which template it belongs to.
  EXPECT_EQ(entry.tasksprogress().cache().templatetypeid(), "tpl");
}

}  // namespace
