/*
 * Checks how task addresses are built, copied and resolved. The form tests compare the wire bytes
 * and fields of addresses made by the helper functions, and need no document. The fixture tests
 * fill a document with equal task trees, resolve an address against it under a chosen form, and
 * check either the records found or the first level at which the search stopped. Start times
 * differ between containers, which shows which one was selected. Several tests also check that
 * resolving with a mutable document does not create records that were absent.
 */
#include <string>

#include <gtest/gtest.h>

#include "schemas/tavrel_rules/TaskAddress.h"
#include "schemas/tavrel_rules/TaskAddressResolver.h"

namespace {

using namespace tavrel;
using namespace TavrelRules;

// One document with every container holding the same small tree:
// group "Phone" (entries "Phone", ""), group "phone" (entry "Phone"),
// tasks 12 and 13 in "Phone"/"Phone"; task 12 has an order sub-task with two
// portions and a wait sub-task without an order.
class TaskAddressFixture : public testing::Test {
 protected:
  // The marker becomes the start time of task 12 in the first entry. The trees are otherwise
  // equal, so this value alone tells a test which container an address led to.
  static void FillContainer(pdata::TaskSystemProgress& system, std::uint32_t marker) {
    pdata::TaskSystemGroupData* group = system.add_groupsdata();
    group->set_grouptypeid("Phone");
    pdata::TaskSystemEntryData* entry = group->add_groupentries();
    entry->set_entrytypeid("Phone");
    pdata::TasksProgress* tasks = entry->mutable_tasksprogress();
    pdata::TaskProgressEntry* task = tasks->add_runningtasks();
    task->set_taskinvid(12);
    task->set_starttime(marker);
    pdata::SubTaskProgressEntry* order = task->add_subtasks();
    order->set_tasktype(pdata::SubTaskTypeOrder);
    order->mutable_order()->add_ordertasks()->set_requiredcount(1);
    order->mutable_order()->add_ordertasks()->set_requiredcount(2);
    // Sub-task 1 has no order message at all, so a portion address that points at it must fail
    // instead of reading, or creating, an empty order.
    task->add_subtasks()->set_tasktype(pdata::SubTaskTypeWait);
    // Task 13 has no sub-tasks, which makes even sub-task index 0 out of range for it.
    tasks->add_runningtasks()->set_taskinvid(13);
    tasks->set_idcounter(13);

    pdata::TaskSystemEntryData* unnamed = group->add_groupentries();
    unnamed->set_entrytypeid("");
    // The entry with the empty name has its own task 12, so an address with an empty entry name
    // can resolve completely rather than merely fail later.
    unnamed->mutable_tasksprogress()->add_runningtasks()->set_taskinvid(12);

    // A later group of the same key is never reached; a lowercase one is another key.
    pdata::TaskSystemGroupData* lower = system.add_groupsdata();
    lower->set_grouptypeid("phone");
    // This entry has no tasks. An address for group "phone" therefore ends at NoTask, which proves
    // that the lowercase group was chosen; falling back to "Phone" would have found task 12.
    lower->add_groupentries()->set_entrytypeid("Phone");
  }

  void SetUp() override {
    FillContainer(*document.mutable_visitortasksprogress(), 100);
    FillContainer(*document.mutable_regulartasksprogress(), 101);
    FillContainer(*document.mutable_narrativetasksprogress(), 102);
    FillContainer(*document.mutable_phonetasksprogress(), 103);
    FillContainer(*document.mutable_eventsprogress()->mutable_tasksystemprogress(), 104);
    // The groups container is filled as well, although its id 5 must not resolve. A failure for id
    // 5 then cannot come from missing data.
    FillContainer(*document.mutable_groupprogress()->mutable_tasksystemprogress(), 105);
    FillContainer(*document.mutable_passiverevenuetasksprogress(), 106);
    FillContainer(*document.mutable_competitionsprogress()->mutable_tasksystemprogress(), 107);
  }

  pdata::PDataGameBase document;
};

TEST(TaskAddressForms, EachFormSetsOnlyItsFields) {
  // Each tag byte is the field number times 8 plus the wire type: 08 03 is field 1 with container
  // 3, 10 0C is field 2 with task 12, and 2A and 32 are fields 5 and 6, each followed by length 5.
  // Fields 3 and 4 must not appear.
  EXPECT_EQ(MakeTaskAddress(3, 12, "Phone", "Phone").SerializeAsString(),
            std::string("\x08\x03\x10\x0C\x2A\x05Phone\x32\x05Phone"));

  const BaseTaskRequest subTask = MakeSubTaskAddress(3, 12, "Phone", "Phone", 2);
  EXPECT_EQ(subTask.subtaskinvid(), 2u);
  EXPECT_EQ(subTask.ordersubtaskid(), 0u);

  const BaseTaskRequest portion = MakePortionAddress(3, 12, "Phone", "Phone", 0, 1);
  // Sub-task index 0 is the default value and leaves no bytes, so field 3 is missing here and an
  // index of 0 looks the same as an unset one. The bytes 20 01 are field 4 with portion 1.
  EXPECT_EQ(portion.SerializeAsString(),
            std::string("\x08\x03\x10\x0C\x20\x01\x2A\x05Phone\x32\x05Phone"));

  const BaseTaskRequest group = MakeGroupAddress(1, "DailyTask");
  // The literal is split after \x09 because the D and a of "DailyTask" are hex digits and would be
  // taken into the escape.
  EXPECT_EQ(group.SerializeAsString(), std::string("\x08\x01\x2A\x09"
                                                   "DailyTask"));
}

TEST(TaskAddressForms, StoredCopyCarriesAllSixFields) {
  // All six values are non-default and the four numbers differ, so a field that is dropped or
  // swapped in the copy changes the serialized bytes.
  const BaseTaskRequest portion = MakePortionAddress(7, 12, "Comp", "E", 3, 4);
  const pdata::BaseTask stored = ToBaseTask(portion);
  // Same numbers and types: the stored twin writes the same bytes.
  EXPECT_EQ(stored.SerializeAsString(), portion.SerializeAsString());
  EXPECT_EQ(stored.ordersubtaskid(), 4u);
}

TEST(TaskAddressForms, FlowLevelUpKeepsTasksByGroupEntryAndId) {
  LevelUpRequest request;
  request.set_type(LevelUpTypeFlow);
  EXPECT_FALSE(
      IsNonRefreshableTask(request, "Visitors", "Main", 4));  // an empty list keeps nothing

  // Container, sub-task and portion of the listed address are not compared.
  *request.add_nonrefreshabletasks() = MakePortionAddress(6, 4, "Visitors", "Main", 2, 3);
  EXPECT_TRUE(IsNonRefreshableTask(request, "Visitors", "Main", 4));
  // Each of these three queries differs from the listed address in just one compared part: the id,
  // then the entry, then the group. One mismatch is enough for the task not to be kept.
  EXPECT_FALSE(IsNonRefreshableTask(request, "Visitors", "Main", 5));
  EXPECT_FALSE(IsNonRefreshableTask(request, "Visitors", "Side", 4));
  EXPECT_FALSE(IsNonRefreshableTask(request, "Phone", "Main", 4));
}

TEST_F(TaskAddressFixture, EveryClientContainerSelectsItsTaskSystem) {
  const struct {
    std::uint32_t Container;
    std::uint32_t Marker;
  } cases[] = {{0, 100}, {1, 101}, {2, 102}, {3, 103}, {4, 104}, {6, 106}, {7, 107}};
  for (const auto& c : cases) {
    // The cast to a const reference selects the result type with read-only pointers; passing the
    // fixture's document as it is gives the mutable one.
    const ConstTaskAddressTarget target = ResolveTaskAddress(
        static_cast<const pdata::PDataGameBase&>(document),
        MakeTaskAddress(c.Container, 12, "Phone", "Phone"), eTaskAddressForm::Task);
    ASSERT_TRUE(target.IsResolved()) << c.Container;
    EXPECT_EQ(target.Task->starttime(), c.Marker) << c.Container;
    EXPECT_TRUE(HasClientTaskContainer(c.Container));
  }
}

TEST_F(TaskAddressFixture, GroupsContainerAndUnknownIdsResolveNothing) {
  // Id 5 has data but is not a client container, 8 is the first id after the last valid one, and
  // 0xFFFFFFFF would become -1 if the id were turned into a signed int.
  for (std::uint32_t container : {5u, 8u, 0xFFFFFFFFu}) {
    EXPECT_FALSE(HasClientTaskContainer(container));
    EXPECT_EQ(FindTaskSystem(document, container), nullptr);
    const TaskAddressTarget target = ResolveTaskAddress(
        document, MakeTaskAddress(container, 12, "Phone", "Phone"), eTaskAddressForm::Task);
    EXPECT_EQ(target.Failure, eTaskAddressFailure::NoTaskSystem) << container;
    EXPECT_EQ(target.Task, nullptr);
  }
}

TEST_F(TaskAddressFixture, AbsentContainerRecordsResolveNothingAndStayAbsent) {
  // The records are removed at different depths: events loses its whole parent message, while
  // competitions keeps the parent and loses only the nested task system. Both must end in
  // NoTaskSystem.
  document.clear_eventsprogress();
  document.mutable_competitionsprogress()->clear_tasksystemprogress();
  document.clear_phonetasksprogress();
  for (std::uint32_t container : {3u, 4u, 7u}) {
    const TaskAddressTarget target = ResolveTaskAddress(
        document, MakeTaskAddress(container, 12, "Phone", "Phone"), eTaskAddressForm::Task);
    EXPECT_EQ(target.Failure, eTaskAddressFailure::NoTaskSystem) << container;
  }
  // The document was passed as mutable, so a resolver that walked it through mutable_ accessors
  // would have created these messages. The presence checks would catch that, even if the messages
  // were empty.
  EXPECT_FALSE(document.has_eventsprogress());
  EXPECT_FALSE(document.competitionsprogress().has_tasksystemprogress());
  EXPECT_FALSE(document.has_phonetasksprogress());
}

TEST_F(TaskAddressFixture, EachLevelIsTheFirstExactMatch) {
  struct Case {
    const char* Name;
    BaseTaskRequest Address;
    eTaskAddressForm Form;
    eTaskAddressFailure Failure;
  };
  // Rows pair an address and a form with the level where the search stops. Index 0x80000000 is
  // negative as a signed int, so the range check has to happen before any conversion. In
  // GroupFormAsTask the unset entry name matches the entry named "", but the unset task id is 0
  // and that entry only holds task 12, hence NoTask instead of NoEntry.
  const Case cases[] = {
      {"Task", MakeTaskAddress(3, 12, "Phone", "Phone"), eTaskAddressForm::Task,
       eTaskAddressFailure::None},
      {"GroupCaseSensitive", MakeTaskAddress(3, 12, "PHONE", "Phone"), eTaskAddressForm::Task,
       eTaskAddressFailure::NoGroup},
      {"OtherKeyGroupHasNoTasks", MakeTaskAddress(3, 12, "phone", "Phone"), eTaskAddressForm::Task,
       eTaskAddressFailure::NoTask},
      {"NoEntry", MakeTaskAddress(3, 12, "Phone", "Daily"), eTaskAddressForm::Task,
       eTaskAddressFailure::NoEntry},
      {"EmptyEntryMatchesEmptyEntryOnly", MakeTaskAddress(3, 12, "Phone", ""),
       eTaskAddressForm::Task, eTaskAddressFailure::None},
      {"NoTask", MakeTaskAddress(3, 14, "Phone", "Phone"), eTaskAddressForm::Task,
       eTaskAddressFailure::NoTask},
      {"SubTask", MakeSubTaskAddress(3, 12, "Phone", "Phone", 1), eTaskAddressForm::SubTask,
       eTaskAddressFailure::None},
      {"SubTaskPastEnd", MakeSubTaskAddress(3, 12, "Phone", "Phone", 2), eTaskAddressForm::SubTask,
       eTaskAddressFailure::SubTaskOutOfRange},
      {"SubTaskHuge", MakeSubTaskAddress(3, 12, "Phone", "Phone", 0x80000000u),
       eTaskAddressForm::SubTask, eTaskAddressFailure::SubTaskOutOfRange},
      {"TaskWithoutSubTasks", MakeSubTaskAddress(3, 13, "Phone", "Phone", 0),
       eTaskAddressForm::SubTask, eTaskAddressFailure::SubTaskOutOfRange},
      {"Portion", MakePortionAddress(3, 12, "Phone", "Phone", 0, 1), eTaskAddressForm::Portion,
       eTaskAddressFailure::None},
      {"PortionPastEnd", MakePortionAddress(3, 12, "Phone", "Phone", 0, 2),
       eTaskAddressForm::Portion, eTaskAddressFailure::PortionOutOfRange},
      {"PortionOfSubTaskWithoutOrder", MakePortionAddress(3, 12, "Phone", "Phone", 1, 0),
       eTaskAddressForm::Portion, eTaskAddressFailure::PortionOutOfRange},
      {"GroupFormWholeGroup", MakeGroupAddress(3, "Phone"), eTaskAddressForm::Group,
       eTaskAddressFailure::None},
      {"GroupFormMissingGroup", MakeGroupAddress(3, "Daily"), eTaskAddressForm::Group,
       eTaskAddressFailure::NoGroup},
      // Read as a task form, a group-form address names no task.
      {"GroupFormAsTask", MakeGroupAddress(3, "Phone"), eTaskAddressForm::Task,
       eTaskAddressFailure::NoTask},
  };
  for (const Case& c : cases) {
    const ConstTaskAddressTarget target =
        ResolveTaskAddress(static_cast<const pdata::PDataGameBase&>(document), c.Address, c.Form);
    EXPECT_EQ(target.Failure, c.Failure) << c.Name;
  }
}

TEST_F(TaskAddressFixture, ResolvedPointersNameTheRecords) {
  pdata::TaskSystemProgress& phone = *document.mutable_phonetasksprogress();
  const TaskAddressTarget target = ResolveTaskAddress(
      document, MakePortionAddress(3, 12, "Phone", "Phone", 0, 1), eTaskAddressForm::Portion);
  ASSERT_TRUE(target.IsResolved());
  // Addresses are compared, not contents, because the other containers hold nearly equal trees and
  // a copy would also have equal contents.
  EXPECT_EQ(target.TaskSystem, &phone);
  EXPECT_EQ(target.Group, &phone.groupsdata(0));
  EXPECT_EQ(target.Entry, &phone.groupsdata(0).groupentries(0));
  EXPECT_EQ(target.Task, &phone.groupsdata(0).groupentries(0).tasksprogress().runningtasks(0));
  EXPECT_EQ(target.SubTask, &target.Task->subtasks(0));
  EXPECT_EQ(target.Portion, &target.SubTask->order().ordertasks(1));
  // The mutable result writes into the document.
  target.Portion->set_progressvalue(1);
  EXPECT_EQ(phone.groupsdata(0)
                .groupentries(0)
                .tasksprogress()
                .runningtasks(0)
                .subtasks(0)
                .order()
                .ordertasks(1)
                .progressvalue(),
            1u);
}

TEST_F(TaskAddressFixture, GroupFormWithEntryNarrowsToThatEntry) {
  // In group form an empty entry name means the whole group, so Entry stays null even though this
  // group has an entry named "". In task form the same empty name is matched literally.
  BaseTaskRequest address = MakeGroupAddress(1, "Phone");
  ConstTaskAddressTarget whole = ResolveTaskAddress(
      static_cast<const pdata::PDataGameBase&>(document), address, eTaskAddressForm::Group);
  ASSERT_TRUE(whole.IsResolved());
  EXPECT_EQ(whole.Entry, nullptr);

  address.set_groupentrytypeid("Phone");
  const ConstTaskAddressTarget narrowed = ResolveTaskAddress(
      static_cast<const pdata::PDataGameBase&>(document), address, eTaskAddressForm::Group);
  ASSERT_TRUE(narrowed.IsResolved());
  ASSERT_NE(narrowed.Entry, nullptr);
  EXPECT_EQ(narrowed.Entry->entrytypeid(), "Phone");
  // The group form stops at the entry; no task is looked up.
  EXPECT_EQ(narrowed.Task, nullptr);
}

TEST_F(TaskAddressFixture, FailedResolutionLeavesTheDocumentUnchanged) {
  // An entry without task progress and a sub-task without an order must not be created by reading.
  document.mutable_visitortasksprogress()
      ->mutable_groupsdata(0)
      ->mutable_groupentries(0)
      ->clear_tasksprogress();
  // The snapshot also reveals an empty message created by accident, since a sub-message that is
  // present but empty still writes its tag and a zero length.
  const std::string before = document.SerializeAsString();
  EXPECT_EQ(
      ResolveTaskAddress(document, MakeTaskAddress(0, 12, "Phone", "Phone"), eTaskAddressForm::Task)
          .Failure,
      eTaskAddressFailure::NoTask);
  // Container 1 was not altered above, so the search gets as far as sub-task 1, the wait sub-task,
  // and fails only because that has no order.
  EXPECT_EQ(ResolveTaskAddress(document, MakePortionAddress(1, 12, "Phone", "Phone", 1, 0),
                               eTaskAddressForm::Portion)
                .Failure,
            eTaskAddressFailure::PortionOutOfRange);
  EXPECT_EQ(document.SerializeAsString(), before);
}

}  // namespace
