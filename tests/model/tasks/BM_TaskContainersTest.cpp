/*
 * Checks the tree that holds tasks by source: containers hold collections, which hold groups,
 * entries and finally tasks. Each container reads its own record of the player document, so equal
 * group ids in two records do not meet. Groups and entries, once made, stay the same objects when
 * their data disappears; only their contents are emptied. A removed task leaves in two steps, one
 * during Apply and one during Flush.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_TaskContainers.h"
#include "model/tasks/BM_TaskGroup.h"
#include "model/tasks/BM_TaskGroupCollection.h"
#include "model/tasks/BM_TaskGroupEntry.h"
#include "model/tasks/BM_TasksProgress.h"
#include "model/tasks/BM_TasksTemplateCache.h"
#include "tests/model/support/ModelFixture.h"

namespace {

using GameModels::Base::Tasks::BM_Task;
using GameModels::Base::Tasks::BM_TaskContainers;
using GameModels::Base::Tasks::BM_TaskGroup;
using GameModels::Base::Tasks::BM_TaskGroupCollection;
using GameModels::Base::Tasks::BM_TaskGroupEntry;
using ModelTest::AddTask;

// The added template is the one that the cache in the entry reset test names.
class TaskContainersTest : public ModelTest::ModelFixture {
 protected:
  TaskContainersTest() {
    config_game::TaskTemplateType& regular = configs.templates.emplace_back();
    regular.set_tasktemplateid("visitor_template");
    Load();
    CreateModel();
  }
  BM_TaskContainers& Containers() { return Root().TaskContainers(); }
  // Returns null for an unknown group so that a test can assert on it, while Entry throws
  // std::out_of_range. Both hand out shared pointers, which lets a test compare object identity
  // before and after an update.
  static std::shared_ptr<BM_TaskGroup> Group(BM_TaskGroupCollection& collection,
                                             const std::string& id) {
    const auto& groups = collection.TaskGroups().Elements();
    auto it = groups.find(id);
    return it == groups.end() ? nullptr : it->second;
  }
  static std::shared_ptr<BM_TaskGroupEntry> Entry(BM_TaskGroup& group, const std::string& id) {
    return group.TaskEntries().Elements().at(id);
  }
  CoreGame::WeakCallbacksStorage listener;
};

// No document is needed, since the containers exist as soon as the model does. The order is fixed
// but not sorted: 3 comes before 2, and there is no 5.
TEST_F(TaskContainersTest, ForEachVisitsInItsOwnOrder) {
  std::vector<int32_t> ids;
  Containers().ForEach(
      [&](BM_TaskGroupCollection& collection) { ids.push_back(collection.TaskContainerId()); });
  EXPECT_EQ(ids, (std::vector<int32_t>{0, 1, 3, 2, 4, 6, 7}));
}

// A group is identified by its container and its id together. "Visitors" from the visitor record
// lands in container 0 and "Visitors" from the events record in container 4, as two separate
// objects.
TEST_F(TaskContainersTest, OneGroupIdInTwoContainersMakesTwoGroups) {
  pdata::PDataGameBase doc;
  AddTask(*doc.mutable_visitortasksprogress(), "Visitors", "Regular", 1);
  AddTask(*doc.mutable_eventsprogress()->mutable_tasksystemprogress(), "Visitors", "Regular", 2);
  ApplyAndFlush(doc);
  auto visitors = Group(Containers().VisitorsCollection(), "Visitors");
  auto events = Group(Containers().EventsCollection(), "Visitors");
  ASSERT_NE(visitors, nullptr);
  ASSERT_NE(events, nullptr);
  EXPECT_NE(visitors, events);
  EXPECT_EQ(visitors->TaskContainerId(), 0);
  EXPECT_EQ(events->TaskContainerId(), 4);
  EXPECT_EQ(visitors->ParentGroupCollection(), &Containers().VisitorsCollection());
}

TEST_F(TaskContainersTest, AnAbsentEventsRecordKeepsGroupsAndDropsTasks) {
  pdata::PDataGameBase doc;
  AddTask(*doc.mutable_eventsprogress()->mutable_tasksystemprogress(), "Visitors", "Regular", 2);
  ApplyAndFlush(doc);
  auto group = Group(Containers().EventsCollection(), "Visitors");
  ASSERT_NE(group, nullptr);
  auto entry = Entry(*group, "Regular");
  // Makes sure that the task did arrive; otherwise the empty list at the end would prove nothing.
  ASSERT_EQ(entry->TasksProgress().Tasks().Elements().size(), 1u);

  // This document has no events record at all, which counts as a record without tasks and not as
  // "leave things as they are".
  ApplyAndFlush(pdata::PDataGameBase());
  EXPECT_EQ(Group(Containers().EventsCollection(), "Visitors"), group);
  EXPECT_EQ(Entry(*group, "Regular"), entry);
  EXPECT_TRUE(entry->TasksProgress().Tasks().Elements().empty());
}

TEST_F(TaskContainersTest, ALeavingTaskIsAnnouncedThenDisposed) {
  pdata::PDataGameBase doc;
  AddTask(*doc.mutable_visitortasksprogress(), "Visitors", "Regular", 1);
  AddTask(*doc.mutable_visitortasksprogress(), "Visitors", "Regular", 2);
  ApplyAndFlush(doc);
  auto entry = Entry(*Group(Containers().VisitorsCollection(), "Visitors"), "Regular");
  auto& tasks = entry->TasksProgress().Tasks();
  // Tasks are keyed by their inventory id. The shared pointer keeps task 2 alive after the
  // collection drops it, so its disposed state can still be read.
  std::shared_ptr<BM_Task> leaving = tasks.Elements().at(2);
  std::vector<std::string> journal;
  // Both listeners note the disposed flag at the moment they are called, so the journal records
  // the order of events as well as the task's state.
  tasks.InstantRemoveEvent().AddListener(listener, [&](auto&&...) {
    journal.push_back(std::string("instant, disposed=") + (leaving->IsDisposed() ? "1" : "0"));
  });
  tasks.RemoveEvent().AddListener(listener, [&](auto&&...) {
    journal.push_back(std::string("deferred, disposed=") + (leaving->IsDisposed() ? "1" : "0"));
  });
  // Task 2 was added last, so RemoveLast takes exactly the one held in `leaving`.
  doc.mutable_visitortasksprogress()
      ->mutable_groupsdata(0)
      ->mutable_groupentries(0)
      ->mutable_tasksprogress()
      ->mutable_runningtasks()
      ->RemoveLast();
  Apply(doc);
  // Apply alone raises only the instant event; the deferred one waits for Flush.
  EXPECT_EQ(journal, std::vector<std::string>{"instant, disposed=0"});
  Flush();
  EXPECT_EQ(journal, (std::vector<std::string>{"instant, disposed=0", "deferred, disposed=0"}));
  // Disposal comes after the deferred listeners have run, so they can still use the leaving task.
  EXPECT_TRUE(leaving->IsDisposed());
  EXPECT_EQ(tasks.Elements().size(), 1u);
}

TEST_F(TaskContainersTest, AnEntryNoLongerListedKeepsItsObjectEmptyAndReset) {
  pdata::PDataGameBase doc;
  auto& task = AddTask(*doc.mutable_visitortasksprogress(), "Visitors", "Regular", 1);
  (void)task;
  auto* cache = doc.mutable_visitortasksprogress()
                    ->mutable_groupsdata(0)
                    ->mutable_groupentries(0)
                    ->mutable_tasksprogress()
                    ->mutable_cache();
  cache->set_templatetypeid("visitor_template");
  // A nonzero charge makes the cache a filled one, so the reset further down is visible.
  cache->set_lastchargetime(ModelTest::kNow - 10);
  ApplyAndFlush(doc);
  auto entry = Entry(*Group(Containers().VisitorsCollection(), "Visitors"), "Regular");
  EXPECT_EQ(entry->TasksProgress().TasksCacheValue().TemplateTypeId(),
            std::optional<std::string>("visitor_template"));

  // The group stays listed but has no entries, so the model gets no data for "Regular" and has to
  // clear it by itself.
  doc.mutable_visitortasksprogress()->mutable_groupsdata(0)->clear_groupentries();
  ApplyAndFlush(doc);
  EXPECT_EQ(Entry(*Group(Containers().VisitorsCollection(), "Visitors"), "Regular"), entry);
  EXPECT_TRUE(entry->TasksProgress().Tasks().Elements().empty());
  // The cache is reset along with the tasks: its template id goes back to no value, not to an
  // empty string.
  EXPECT_EQ(entry->TasksProgress().TasksCacheValue().TemplateTypeId(), std::nullopt);
}

TEST_F(TaskContainersTest, AGroupTheConfigLacksFailsTheUpdate) {
  pdata::PDataGameBase doc;
  AddTask(*doc.mutable_visitortasksprogress(), "Unknown", "Regular", 1);
  // An unknown group is not skipped: the exception leaves Apply before the pass is finished, so
  // nothing is read from the model afterwards.
  EXPECT_THROW(Apply(doc), CoreGame::NullReferenceException);
}

}  // namespace
