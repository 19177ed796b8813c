/*
 * Drives the HandlersUtils calls that drop, regenerate, retip and generate a player's running
 * tasks, and checks what is left in the player document. A test first fills the config builders,
 * then calls configs.Install(), and after that seeds tasks, dishes and tokens into the document by
 * hand. Task generation draws from a scripted random source, so the draws have to be queued before
 * the call. Outcomes are read back from the document as surviving task ids, token balances and
 * charge times, and in some tests from the refresh flag or the analytics log.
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
using RulesTest::PriceOf;
using RulesTest::TaskEntry;
using RulesTest::TokenCount;
namespace cg = config_game;

using RulesTest::kPhone;

class TaskRefreshTest : public RulesTest::TaskRulesFixture {
 protected:
  // Balances checked later are this 100 gold minus the prices paid, for example 90 after one
  // regeneration at 10.
  TaskRefreshTest() {
    configs.Token("gold");
    RulesTest::SetToken(document, "gold", 100);
  }

  // The returned entry is live: tests go on to set its finish time, flags and subtasks after it
  // has been added.
  pdata::TaskProgressEntry& Task(const std::string& group,
                                 const std::string& entry,
                                 uint32_t id,
                                 uint32_t container = kPhone) {
    return AddTask(container, group, entry, id);
  }

  // Reads the phone container only. Ids come back in stored order, so the expectations fix the
  // order of the tasks as well as which ones survive.
  std::vector<uint32_t> Ids(const std::string& group, const std::string& entry) const {
    std::vector<uint32_t> ids;
    for (const auto& task : Tasks(document.phonetasksprogress(), group, entry).runningtasks())
      ids.push_back(task.taskinvid());
    return ids;
  }

  // Leaves the task id unset, because a regeneration addresses a whole entry; an empty entry name
  // addresses the whole group.
  static tavrel::BaseTaskRequest Item(const std::string& group, const std::string& entry) {
    tavrel::BaseTaskRequest item;
    item.set_taskcontainerid(kPhone);
    item.set_grouptypeid(group);
    item.set_groupentrytypeid(entry);
    return item;
  }
};

TEST_F(TaskRefreshTest, EndedAndCompletedTasksGoButAFinishedOneWaitsForItsReward) {
  configs.Install();
  // Its subtask is complete and its reward still attached, so it must survive even though its
  // finish time passed 10 ago.
  pdata::TaskProgressEntry& finished = Task("Phone", "Regular", 1);
  AddSubTask(finished, pdata::SubTaskTypeEmpty, "", 0).set_iscompleted(true);
  *finished.mutable_reward() = RulesTest::TokensReward({{"gold", 5}});
  finished.set_finishtime(kNow - 10);
  Task("Phone", "Regular", 2).set_finishtime(kNow);  // ends exactly now
  // One past now is still running, while a finish time equal to now has ended: the end is
  // exclusive.
  Task("Phone", "Regular", 3).set_finishtime(kNow + 1);
  Task("Phone", "Regular", 4);  // no expiry, not completed
  Task("Phone", "Regular", 5).set_iscompleted(true);
  // The dish names task 2 by container, group, entry and id. When that task is dropped the dish
  // has to leave the hand too, or it would point to a task that no longer exists.
  auto* dish = document.mutable_hand()->add_cookingitems()->mutable_base();
  dish->set_taskcontainerid(kPhone);
  dish->set_grouptypeid("Phone");
  dish->set_groupentrytypeid("Regular");
  dish->set_taskinvid(2);

  HandlersUtils::RefreshActiveTasks(document.mutable_phonetasksprogress(), kPhone, document);
  EXPECT_EQ(Ids("Phone", "Regular"), (std::vector<uint32_t>{1, 3, 4}));
  EXPECT_EQ(document.hand().cookingitems_size(), 0);

  // Its reward taken, the finished task goes too.
  document.mutable_phonetasksprogress()
      ->mutable_groupsdata(0)
      ->mutable_groupentries(0)
      ->mutable_tasksprogress()
      ->mutable_runningtasks(0)
      ->clear_reward();
  // Only the reward was cleared in between, so it alone was holding task 1 back; tasks 3 and 4 are
  // untouched by the second pass.
  HandlersUtils::RefreshAllActiveTasks(document);
  EXPECT_EQ(Ids("Phone", "Regular"), (std::vector<uint32_t>{3, 4}));
}

TEST_F(TaskRefreshTest, RegeneratingClearsTheNamedEntryOrEveryEntryOfTheGroup) {
  *Group("Phone", {"A", "B"}).mutable_regenerationprice() = PriceOf({{"gold", 10}});
  configs.Install();
  // Both entries hold a task with the same id 1, so clearing has to go by entry and not by task
  // id.
  for (const char* entry : {"A", "B"})
    Task("Phone", entry, 1);
  // A charge time other than 0 in both entries makes the reset of B distinguishable from A's
  // untouched value.
  for (auto& entry :
       *document.mutable_phonetasksprogress()->mutable_groupsdata(0)->mutable_groupentries())
    entry.mutable_tasksprogress()->mutable_cache()->set_lastchargetime(kNow - 5);

  tavrel::RegenerateTasksRequest request;
  *request.add_groupsdata() = Item("Phone", "B");
  ASSERT_TRUE(HandlersUtils::TryRegenerateTasks(request, document));
  EXPECT_EQ(Ids("Phone", "A"), (std::vector<uint32_t>{1}));
  // B loses its tasks and its charge time, and the group's price of 10 is taken once: 100 - 10 =
  // 90.
  EXPECT_TRUE(Ids("Phone", "B").empty());
  EXPECT_EQ(Tasks(document.phonetasksprogress(), "Phone", "B").cache().lastchargetime(), 0u);
  EXPECT_EQ(Tasks(document.phonetasksprogress(), "Phone", "A").cache().lastchargetime(), kNow - 5);
  EXPECT_EQ(TokenCount(document, "gold"), 90u);
  EXPECT_TRUE(HandlersUtils::IsNeedRefreshGameState());

  // No entry named: all of them. Listed twice: paid twice.
  request.Clear();
  *request.add_groupsdata() = Item("Phone", "");
  *request.add_groupsdata() = Item("Phone", "");
  ASSERT_TRUE(HandlersUtils::TryRegenerateTasks(request, document));
  EXPECT_TRUE(Ids("Phone", "A").empty());
  EXPECT_EQ(TokenCount(document, "gold"), 70u);
  // The two items are reported as one spend with the summed price, 2 x 10 = 20, and the balance
  // after it, 90 - 20 = 70. The group and the empty entry name appear once per item.
  EXPECT_EQ(analytics.calls.back(),
            "all spend_virtual_currency currency_name=T:gold category=T:s_regenerate_tasks "
            "amount_spent=U:20 amount_remaining=U:70 detail_1=T:Phone detail_2=T: "
            "detail_3=T:Phone detail_4=T:");
}

TEST_F(TaskRefreshTest, ARegenerationWithAnyItemThatCannotBeRegeneratedChangesNothing) {
  *Group("Phone").mutable_regenerationprice() = PriceOf({{"gold", 10}});
  // Configured but without a regeneration price, which makes it refusable rather than free.
  Group("Daily");
  configs.Install();
  Task("Phone", "Regular", 1);
  Task("Daily", "Regular", 2);
  const struct {
    const char* group;
    const char* entry;
  } refused[] = {{"Daily", "Regular"},    // no regeneration price
                 {"Unknown", "Regular"},  // not configured
                 {"Phone", "Night"}};     // no such entry in the player data
  // The valid item stands first on purpose: a handler that paid or cleared while still checking
  // would have taken gold and dropped task 1 before it met the bad item.
  for (const auto& r : refused) {
    tavrel::RegenerateTasksRequest request;
    *request.add_groupsdata() = Item("Phone", "Regular");
    *request.add_groupsdata() = Item(r.group, r.entry);
    EXPECT_FALSE(HandlersUtils::TryRegenerateTasks(request, document)) << r.group;
  }
  EXPECT_EQ(TokenCount(document, "gold"), 100u);
  EXPECT_EQ(Ids("Phone", "Regular"), (std::vector<uint32_t>{1}));

  tavrel::RegenerateTasksRequest visitors;
  *visitors.add_groupsdata() = Item("Phone", "Regular");
  // The two container values fail differently: Visitors is refused with false, Groups throws.
  visitors.mutable_groupsdata(0)->set_taskcontainerid(pdata::TaskContainerType_Visitors);
  EXPECT_FALSE(HandlersUtils::TryRegenerateTasks(visitors, document));  // no such container
  visitors.mutable_groupsdata(0)->set_taskcontainerid(pdata::TaskContainerType_Groups);
  EXPECT_THROW(HandlersUtils::TryRegenerateTasks(visitors, document),
               CoreGame::NotImplementedException);

  // One gold short of the price of 10, so the request is refused although the item itself is
  // valid.
  RulesTest::SetToken(document, "gold", 9);
  tavrel::RegenerateTasksRequest poor;
  *poor.add_groupsdata() = Item("Phone", "Regular");
  EXPECT_FALSE(HandlersUtils::TryRegenerateTasks(poor, document));

  // An empty request succeeds: it has nothing to refuse and nothing to pay, so the 9 gold stay.
  ASSERT_TRUE(HandlersUtils::TryRegenerateTasks(tavrel::RegenerateTasksRequest(), document));
  EXPECT_EQ(TokenCount(document, "gold"), 9u);
  EXPECT_TRUE(HandlersUtils::IsNeedRefreshGameState());
}

TEST_F(TaskRefreshTest, ALevelUpReplacesTheRefreshableGroupsTasksButThoseInUse) {
  // Only Phone carries the flag. Daily sits in the same container without it, and its task 7 must
  // come through unchanged.
  Group("Phone").set_isrefreshordersonlevelup(true);
  Group("Daily");
  // Four is the room for running tasks in an entry. With two tasks kept, two more are generated.
  Template("T", 4).mutable_randomlifetime();
  cg::FlowGradeEntry& grade = *configs.flowGrades.add_flowgrades();
  PoolList(*grade.mutable_taskspool(), "Phone", "Regular", {TaskEntry(1, {EmptySub()})});
  // This generator is handed to the call directly and is not part of the installed grade; the pool
  // it draws from is.
  cg::TaskSystemGenerator phoneGenerator;
  GeneratorEntry(phoneGenerator, {"Phone"}, {"Regular"}, "T");
  configs.Install();
  for (uint32_t id : {1u, 2u, 3u})
    Task("Phone", "Regular", id);
  Task("Daily", "Regular", 7);
  auto& phone = *document.mutable_phonetasksprogress()
                     ->mutable_groupsdata(0)
                     ->mutable_groupentries(0)
                     ->mutable_tasksprogress();
  // The counter holds the last id used, so the new tasks become 4 and 5 and cannot collide with
  // the kept 2 and 3.
  phone.set_idcounter(3);
  // Charged just now, and still the free room is filled at once below: the refill does not wait
  // for time to pass since the last charge.
  phone.mutable_cache()->set_lastchargetime(kNow);
  // A task counts as in use in two ways: a dish being cooked names it, as here for 2, or the
  // caller lists it as served, as below for 3. Task 1 is neither and is replaced.
  auto* cooking = document.mutable_hand()->add_cookingitems()->mutable_base();
  cooking->set_grouptypeid("Phone");
  cooking->set_groupentrytypeid("Regular");
  cooking->set_taskinvid(2);
  google::protobuf::RepeatedPtrField<tavrel::BaseTaskRequest> served;
  tavrel::BaseTaskRequest* kept = served.Add();
  *kept = Item("Phone", "Regular");
  // Has to follow the assignment above, which overwrites the whole message and would reset the id.
  kept->set_taskinvid(3);

  // One draw for each of the two new tasks.
  random = TestSupport::ScriptedRandom{0, 0};
  HandlersUtils::RegenerateTasks(document, HandlersUtils::TaskSystemSlotOf(kPhone, document),
                                 &phoneGenerator, served);
  // 2 cooks, 3 is served; two new ones fill the template's room of 4.
  EXPECT_EQ(Ids("Phone", "Regular"), (std::vector<uint32_t>{2, 3, 4, 5}));
  EXPECT_EQ(Ids("Daily", "Regular"), (std::vector<uint32_t>{7}));
}

TEST_F(TaskRefreshTest, TipsFollowTheNewBeautyGradeInGroupsThatRefreshThem) {
  Group("Phone").set_isrefreshtipsonlevelup(true);
  Group("Daily");
  // Read as a percentage: 20% of a recipe reward of 50 is 10 per portion, and two portions make
  // 20.
  configs.BeautyGrade(1).set_tips(20);
  configs.Install();
  document.mutable_stats()->set_beautylevel(1);
  for (const char* group : {"Phone", "Daily"}) {
    pdata::SubTaskProgressEntry& order =
        AddSubTask(Task(group, "Regular", 1), pdata::SubTaskTypeOrder, "", 0);
    // One served and one open portion. If just one of them counted, the new tips would be 10, the
    // same as the old ones.
    for (bool served : {true, false}) {
      pdata::OrderTask* portion = order.mutable_order()->add_ordertasks();
      portion->set_requiredcount(1);
      portion->set_issatisfied(served);
      *portion->mutable_rewardforrecipe() = RulesTest::TokensReward({{"gold", 50}});
    }
    *order.mutable_order()->mutable_tips() = RulesTest::TokensReward({{"gold", 10}});
  }
  HandlersUtils::RegenerateAllTasksTips(document);
  auto tips = [&](const std::string& group) {
    return Tasks(document.phonetasksprogress(), group, "Regular")
        .runningtasks(0)
        .subtasks(0)
        .order()
        .tips()
        .tokens(0)
        .count();
  };
  EXPECT_EQ(tips("Phone"), 20u);  // 0.2 x 50 per portion, served or not
  EXPECT_EQ(tips("Daily"), 10u);

  // Mail has player data but no configured group, and that makes the call throw instead of
  // skipping it.
  Task("Mail", "Regular", 1);
  EXPECT_THROW(HandlersUtils::RegenerateAllTasksTips(document), CoreGame::NullReferenceException);
}

TEST_F(TaskRefreshTest, AResetPaysForTheMissingEnergyAndTheServerRoleTurnsItIntoVisitors) {
  // The player has 3 of 10 energy, yet the default price is multiplied by the full 10 and not by
  // the missing 7, so the restore costs 10 gold.
  configs.beautyGrades.mutable_beautylevelgrades(0)->set_maxenergy(10);
  *configs.global.mutable_energysettings()->mutable_defaultrestoreprice() = PriceOf({{"gold", 1}});
  Group("Visitors");
  cg::FlowGradeEntry& grade = *configs.flowGrades.add_flowgrades();
  PoolList(*grade.mutable_taskspool(), "Visitors", "Regular", {TaskEntry(1, {EmptySub()})});
  // This queue serves resets with isspecial set; its index 0 points at the one task of the pool
  // list above.
  auto* position = grade.mutable_visitortasksgenerator()->add_specialenergygenerationqueue();
  position->set_grouptypeid("Visitors");
  position->set_entrytypeid("Regular");
  position->add_tasksindices(0);
  configs.Install();
  // Calling the mutable accessor creates the energy section, which is absent from a new protobuf
  // message.
  document.mutable_energy();
  RulesTest::SetToken(document, "energy", 3);

  tavrel::ResetTaskGenerationRequest reset;
  reset.set_isspecial(true);
  // The special price is not configured: an error, not a free restore.
  EXPECT_THROW(HandlersUtils::TryResetTaskGeneration(reset, document),
               CoreGame::NullReferenceException);
  reset.set_isspecial(false);
  ASSERT_TRUE(HandlersUtils::TryResetTaskGeneration(reset, document));
  EXPECT_EQ(TokenCount(document, "energy"), 10u);
  EXPECT_EQ(TokenCount(document, "gold"), 90u);                          // 1 x the maximum of 10
  EXPECT_FALSE(HandlersUtils::TryResetTaskGeneration(reset, document));  // already full

  reset.set_isspecial(true);
  // One draw per visitor: the 10 energy restored above become 10 tasks.
  for (int i = 0; i < 10; ++i)
    random.Push(0);
  // Succeeds with isspecial set where TryResetTaskGeneration threw, so this path does not depend
  // on the special price.
  ASSERT_TRUE(HandlersUtils::TryResetTaskGeneration_FakeServ(reset, document));
  EXPECT_EQ(document.visitortasksprogress()
                .groupsdata(0)
                .groupentries(0)
                .tasksprogress()
                .runningtasks_size(),
            10);
  EXPECT_TRUE(HandlersUtils::IsNeedRefreshGameState());
}

TEST_F(TaskRefreshTest, AllContainersAreGeneratedWithPassiveRevenueReadingTheChargesBefore) {
  Group("Visitors");
  Group("Phone");
  Group("Daily");
  Group("PassiveRevenue");
  Template("T", 1).mutable_randomlifetime();
  cg::FlowGradeEntry& grade = *configs.flowGrades.add_flowgrades();
  cg::TaskSystemPool& pool = *grade.mutable_taskspool();
  for (const char* group : {"Visitors", "Phone", "Daily", "PassiveRevenue"})
    PoolList(pool, group, "Regular", {TaskEntry(1, {EmptySub()})});
  // One energy is turned into one visitor through the default queue, which is separate from the
  // special one.
  auto* position = grade.mutable_visitortasksgenerator()->add_defaultenergygenerationqueue();
  position->set_grouptypeid("Visitors");
  position->set_entrytypeid("Regular");
  position->add_tasksindices(0);
  // Regular generators form a list, while phone and passive revenue have a single generator each.
  GeneratorEntry(*grade.add_regulartasksgenerators(), {"Daily"}, {"Regular"}, "T");
  GeneratorEntry(*grade.mutable_phonetasksgenerator(), {"Phone"}, {"Regular"}, "T");
  GeneratorEntry(*grade.mutable_passiverevenuetasksgenerator(), {"PassiveRevenue"}, {"Regular"},
                 "T");
  configs.Install();
  document.mutable_energy();
  RulesTest::SetToken(document, "energy", 1);
  for (int i = 0; i < 4; ++i)
    random.Push(0);

  HandlersUtils::GenerateAllTasks(document);
  EXPECT_EQ(document.visitortasksprogress()
                .groupsdata(0)
                .groupentries(0)
                .tasksprogress()
                .runningtasks_size(),
            1);
  EXPECT_EQ(Tasks(document.regulartasksprogress(), "Daily", "Regular").runningtasks_size(), 1);
  EXPECT_EQ(Ids("Phone", "Regular"), (std::vector<uint32_t>{1}));
  // Nothing was charged before this run (0), however this run charged now.
  const pdata::TasksProgress& passive =
      Tasks(document.passiverevenuetasksprogress(), "PassiveRevenue", "Regular");
  EXPECT_EQ(passive.runningtasks_size(), 1);
  EXPECT_EQ(passive.cache().lastchargetime(), 0u);
  // Four tasks were generated and the four queued draws are used up, so no container drew more
  // than expected.
  EXPECT_TRUE(random.Exhausted());
}

}  // namespace
