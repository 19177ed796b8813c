/*
 * Drives HandlersUtils::GenerateTasks and GenerateTask with a scripted clock and scripted random
 * draws, then checks the tasks, ids, times and cache values left in the player document. Templates
 * and groups are set up before configs.Install, because the handlers look them up in the installed
 * config, while generators and pools are passed in directly. A typical test then sets the time
 * with At, queues the draws it expects to be used and runs the generator. The document carries its
 * state from one run to the next, so later steps of a test rest on earlier ones.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config_game/config_competitions.pb.h"

#include "core/Exceptions.h"
#include "core/app/AppSinglePoint.h"
#include "tests/rules/support/TaskRulesFixture.h"

namespace {

using CoreGameImpl::Requests::Handlers::HandlersUtils;
using RulesTest::EmptySub;
using RulesTest::OrderSub;
using RulesTest::TaskEntry;
using RulesTest::WaitSub;
namespace cg = config_game;

// Gives the code under test a chosen UTC offset and empty values elsewhere. Accessors that return
// references need a member to refer to, so the unused strings share text_ and the offset has its
// own field.
class FakeAppData final : public CoreGame::IAppData {
 public:
  explicit FakeAppData(std::string utcOffset) : utcOffset_(std::move(utcOffset)) {}
  const std::string& Language() const override { return text_; }
  CoreGame::eRegionEnum Region() const override { return {}; }
  const std::string& Version() const override { return text_; }
  const std::string& DeviceId() const override { return text_; }
  const std::string& UserAgent() const override { return text_; }
  const std::string& UTCOffset() const override { return utcOffset_; }
  std::string ABTag() const override { return {}; }
  const DeviceInfoMap& DeviceInfo() const override { return info_; }

 private:
  std::string utcOffset_;
  std::string text_;
  DeviceInfoMap info_;
};

// Needed because AppSinglePoint::Create takes a network factory next to the app data. It offers no
// addresses: the list is a null pointer and the strings are empty.
class FakeNetworkFactory final : public CoreGame::INetworkFactory {
 public:
  const std::string& ServerAddress() const override { return text_; }
  const std::vector<std::string>* IpAddresses() const override { return nullptr; }
  const std::string& Host() const override { return text_; }
  std::string WebSocketAddress() const override { return {}; }

 private:
  std::string text_;
};

// Installs the fakes as the application-wide app data. The offset is text in minutes, so "+180"
// means local time runs three hours ahead of UTC. Daily periods are worked out from it, so a test
// sets it before it generates.
void SetDeviceUtcOffset(const std::string& minutes) {
  CoreGame::AppSinglePoint::Create(std::make_unique<FakeAppData>(minutes),
                                   std::make_unique<FakeNetworkFactory>());
}

class TaskGenerationTest : public RulesTest::TaskRulesFixture {
 protected:
  // Gives both entry types of the Phone group a pool with a single task of weight 1, so a draw of
  // 0 settles the choice. Install is left to the tests, since each adds its own templates or group
  // changes first.
  TaskGenerationTest() {
    configs.Token("gold");
    Group("Phone", {"Regular", "Extra"});
    PoolList(pool, "Phone", "Regular", {TaskEntry(1, {EmptySub()})});
    PoolList(pool, "Phone", "Extra", {TaskEntry(1, {EmptySub()})});
  }

  // Passes the same value as shortest and longest life, so no life draw is used and a task costs
  // exactly one random value. The caller still has to install the config afterwards.
  cg::TaskTemplateType& Cooldown(uint32_t maxCount, uint32_t cooldown, uint32_t lifeMax) {
    cg::TaskTemplateType& t = Template("T", maxCount, lifeMax, lifeMax);
    t.mutable_randomlifetime()->set_chargecooldown(cooldown);
    return t;
  }

  // Without an argument the slot holds no container, and the lambda creates it in the document
  // when the handler asks for one. Later runs pass the existing container instead, which makes the
  // handler continue from the stored tasks and charge times.
  pdata::TaskSystemProgress* Generate(pdata::TaskSystemProgress* system = nullptr) {
    HandlersUtils::TaskSystemSlot slot{system, [this]() -> pdata::TaskSystemProgress& {
                                         return *document.mutable_phonetasksprogress();
                                       }};
    return HandlersUtils::GenerateTasks(slot, &generator, &pool, pdata::TaskSourceType_Regular,
                                        document);
  }

  // Finds the list through the const lookup and casts the const away, which is allowed because the
  // document itself is not const. The reference points into the document, so changes made through
  // it are seen by the next Generate.
  pdata::TasksProgress& Entry(const std::string& entry = "Regular") {
    return const_cast<pdata::TasksProgress&>(Tasks(document.phonetasksprogress(), "Phone", entry));
  }

  // Each task takes one task-entry draw (one entry: in [0, 1)) and, with
  // lives that differ, one life draw.
  void Draws(int tasks) {
    // Zero is the one value a draw in [0, 1) can give.
    for (int i = 0; i < tasks; ++i)
      random.Push(0);
  }

  cg::TaskSystemGenerator generator;
  cg::TaskSystemPool pool;
};

// The container must not be created merely because a run was tried. The same empty slot is used
// for a run with no generator and for a run whose pool has no entries; both return null, and the
// document still has no phone container at the end.
TEST_F(TaskGenerationTest, NothingWithoutAGeneratorOrAPoolAndAnAbsentContainerStaysAbsent) {
  configs.Install();
  HandlersUtils::TaskSystemSlot slot =
      HandlersUtils::TaskSystemSlotOf(pdata::TaskContainerType_PhoneMissions, document);
  EXPECT_EQ(
      HandlersUtils::GenerateTasks(slot, nullptr, &pool, pdata::TaskSourceType_Regular, document),
      nullptr);
  // A generator entry whose pool serves nothing leaves it absent too.
  RulesTest::TaskRulesFixture::GeneratorEntry(generator, {"Phone"}, {"Regular"}, "T");
  Template("T", 1).mutable_randomlifetime();
  configs.Install();
  EXPECT_EQ(HandlersUtils::GenerateTasks(slot, &generator, &cg::TaskSystemPool::default_instance(),
                                         pdata::TaskSourceType_Regular, document),
            nullptr);
  EXPECT_FALSE(document.has_phonetasksprogress());
}

// With a cooldown of 0 a charge is due on every run, so the number of free places alone decides
// how many tasks are made. The test goes through a first fill of three, a refill of one and a run
// with no room.
TEST_F(TaskGenerationTest, ARandomLifeTimeChargeFillsOnlyTheFreeRoom) {
  GeneratorEntry(generator, {"Phone"}, {"Regular"}, "T");
  Cooldown(3, 0, 100);
  configs.Install();
  Draws(3);
  ASSERT_NE(Generate(), nullptr);
  EXPECT_EQ(Entry().runningtasks_size(), 3);  // the first charge fills it at once
  EXPECT_EQ(Entry().cache().lastchargetime(), RulesTest::kNow);
  EXPECT_EQ(Entry().cache().templatetypeid(), "T");
  for (const auto& task : Entry().runningtasks()) {
    EXPECT_EQ(task.starttime(), RulesTest::kNow);
    EXPECT_EQ(task.finishtime(), RulesTest::kNow + 100);
  }

  // Frees one of the three places. The refill therefore takes a single draw, and the new task
  // lands at index 2 with id 4, because ids 1 to 3 were already handed out even though id 3 is
  // gone.
  Entry().mutable_runningtasks()->RemoveLast();
  At(RulesTest::kNow + 50);
  Draws(1);
  Generate(document.mutable_phonetasksprogress());
  EXPECT_EQ(Entry().runningtasks_size(), 3);
  EXPECT_EQ(Entry().runningtasks(2).taskinvid(), 4u);  // ids never repeat
  EXPECT_EQ(Entry().cache().lastchargetime(), RulesTest::kNow + 50);

  // Full: nothing happens and the charge time stays.
  At(RulesTest::kNow + 90);
  Generate(document.mutable_phonetasksprogress());
  EXPECT_EQ(Entry().cache().lastchargetime(), RulesTest::kNow + 50);
  // Shows that each queued draw was used: three for the first fill, one for the refill and none
  // for the full run.
  EXPECT_TRUE(random.Exhausted());
}

// Charges fall on multiples of the cooldown after the last one. From 1000 to 2900 there are 1900
// s, which is three whole cooldowns, so the latest charge is 1000 + 3 * 600 = 2800. Earlier
// charges are added going back in steps of 600 while their tasks would still be alive at 2900.
TEST_F(TaskGenerationTest, MissedCooldownChargesAreMadeUpNewestFirstWhileTheyCouldStillRun) {
  // Cooldown 600, charged at 1000, now 2900: the charge is 2800.
  const struct {
    uint32_t lifeMax;
    // Expected start times, newest first. With a life of 1000 the charge at 2200 would end at 3200
    // and is made, but the one at 1600 would have ended at 2600 and is dropped. With 500, even
    // 2200 ends too early, at 2700.
    std::vector<uint32_t> starts;
  } cases[] = {{1400, {2800, 2200, 1600}}, {1000, {2800, 2200}}, {500, {2800}}};
  for (const auto& c : cases) {
    // The three cases share one fixture, so templates, generator and document are emptied each
    // time. Without the document reset, ids would run on from the previous case and the check that
    // they begin at 1 would fail.
    configs.templates.Clear();
    generator.Clear();
    GeneratorEntry(generator, {"Phone"}, {"Regular"}, "T");
    Cooldown(3, 600, c.lifeMax);
    configs.Install();
    document.Clear();
    auto& entry = HandlersUtils::CheckAndCreate(*document.mutable_phonetasksprogress(), "Phone",
                                                "Regular", "T");
    // Plants an earlier charge. Without it the run would count as the first charge, which fills
    // the list at once with the current time as the start.
    entry.mutable_tasksprogress()->mutable_cache()->set_lastchargetime(1000);
    At(2900);
    Draws(static_cast<int>(c.starts.size()));
    Generate(document.mutable_phonetasksprogress());
    std::vector<uint32_t> starts;
    std::vector<uint32_t> ids;
    for (const auto& task : Entry().runningtasks()) {
      starts.push_back(task.starttime());
      ids.push_back(task.taskinvid());
    }
    EXPECT_EQ(starts, c.starts) << c.lifeMax;
    // Ids follow the order of creation, not of start time: the task that starts at 2800 gets id 1,
    // and the oldest one gets the highest id.
    EXPECT_EQ(ids.front(), 1u);
    EXPECT_EQ(ids.back(), c.starts.size());
    // The stored time is the charge moment 2800 and not the clock's 2900, so the next charge stays
    // on the 600 s grid and falls at 3400.
    EXPECT_EQ(Entry().cache().lastchargetime(), 2800u);
  }
}

// Checks the last second before a charge is due: 1000 + 600 = 1600, and the clock stands at 1599.
// The entry exists and has three free places, yet no draw is taken and the charge time is not
// moved.
TEST_F(TaskGenerationTest, ACooldownNotYetOverLeavesTheCacheAsItWas) {
  GeneratorEntry(generator, {"Phone"}, {"Regular"}, "T");
  Cooldown(3, 600, 1000);
  configs.Install();
  auto& entry = HandlersUtils::CheckAndCreate(*document.mutable_phonetasksprogress(), "Phone",
                                              "Regular", "T");
  entry.mutable_tasksprogress()->mutable_cache()->set_lastchargetime(1000);
  At(1599);
  Generate(document.mutable_phonetasksprogress());
  EXPECT_EQ(Entry().runningtasks_size(), 0);
  EXPECT_EQ(Entry().cache().lastchargetime(), 1000u);
  EXPECT_EQ(random.Calls(), 0);
}

// A daily template makes one task per entry type and period, although its maximum is 5. The task's
// times come from the period itself and not from the template's life of 10 s.
TEST_F(TaskGenerationTest, DailyTasksLiveForTheLocalPeriodAndOnePeriodServesTheGroupOnce) {
  SetDeviceUtcOffset("+180");
  GeneratorEntry(generator, {"Phone"}, {"Regular", "Extra"}, "D");
  cg::TaskTemplateType& daily = Template("D", 5, 10, 10);
  daily.mutable_dailywithoffset()->set_starthour(5);
  daily.mutable_dailywithoffset()->set_dayhourlength(24);
  configs.Install();
  // 2023-11-15 12:00 UTC; periods begin at 02:00 UTC (05:00 at +3 h).
  constexpr uint32_t kNoon = 1'700'049'600;
  // Ten hours before noon UTC is 02:00, the start of the period that noon falls in. The three-hour
  // offset turns this into the configured start hour of 5 in local time.
  constexpr uint32_t kTwo = kNoon - 10 * 3600;
  At(kNoon);
  // One draw for Regular and one for Extra; the equal lives need none.
  Draws(2);
  Generate();
  for (const char* entry : {"Regular", "Extra"}) {
    ASSERT_EQ(Entry(entry).runningtasks_size(), 1) << entry;
    EXPECT_EQ(Entry(entry).runningtasks(0).starttime(), kTwo);
    EXPECT_EQ(Entry(entry).runningtasks(0).finishtime(), kTwo + 86400);
    EXPECT_EQ(Entry(entry).cache().lastchargetime(), kTwo);
  }

  // The same period: nothing, and the group's later entry types are not
  // looked at either (its charge time stays even once cleared).
  Entry("Extra").mutable_cache()->set_lastchargetime(0);
  At(kNoon + 3600);
  Generate(document.mutable_phonetasksprogress());
  EXPECT_EQ(Entry("Regular").runningtasks_size(), 1);
  EXPECT_EQ(Entry("Extra").runningtasks_size(), 1);
  EXPECT_EQ(Entry("Extra").cache().lastchargetime(), 0u);

  // The moment one period ends already belongs to the next, so both entry types get a new task.
  // Regular now holds two, since generation does not remove the task whose finish time has just
  // been reached.
  At(kTwo + 86400);
  Draws(2);
  Generate(document.mutable_phonetasksprogress());
  EXPECT_EQ(Entry("Regular").runningtasks_size(), 2);
  EXPECT_EQ(Entry("Regular").runningtasks(1).starttime(), kTwo + 86400);
  // The offset is shared application state, so it is put back to zero for the tests that run after
  // this one.
  SetDeviceUtcOffset("0");
}

// Four sessions a day last 86400 / 4 = 21600 s each, and the delays are moments within a session.
// A run makes one task for each delay that has passed since the run before it.
TEST_F(TaskGenerationTest, VisitorQueueSessionsCountTheDelaysPassedSinceTheLastRun) {
  GeneratorEntry(generator, {"Phone"}, {"Regular"}, "V");
  cg::TaskTemplateType& queue = Template("V", 1, 100, 100);
  queue.mutable_visitorqueue()->set_sessionsperday(4);  // sessions of 21600 s
  for (uint32_t d : {0u, 600u, 1200u})
    queue.mutable_visitorqueue()->add_delays(d);
  configs.Install();
  constexpr uint32_t T0 = 1'700'010'000;
  At(T0);
  Generate();
  EXPECT_EQ(Entry().runningtasks_size(), 0);  // the first run fixes the phase
  // The remainder, 3600 here, is where sessions begin relative to multiples of 21600, so this
  // player's sessions start at T0, T0 + 21600 and so on.
  EXPECT_EQ(Entry().cache().initialdeltatime(), T0 % 21600);

  const struct {
    uint32_t at;
    int made;
  } runs[] = {{T0 + 700, 2}, {T0 + 1300, 1}, {T0 + 21600 + 650, 2}};
  // At T0 + 700 the delays 0 and 600 have passed, which gives two tasks. At T0 + 1300 only 1200 is
  // new. At T0 + 21600 + 650 the next session has reached its own 0 and 600, which gives two
  // again.
  int total = 0;
  for (const auto& run : runs) {
    At(run.at);
    Draws(run.made);
    Entry().clear_runningtasks();  // one free place is all a pass needs
    Generate(document.mutable_phonetasksprogress());
    ASSERT_EQ(Entry().runningtasks_size(), run.made) << run.at;
    for (int i = 0; i < run.made; ++i) {
      const auto& task = Entry().runningtasks(i);
      // Tasks of one run get start times one second apart, just before the run. For two tasks made
      // at T0 + 700 these are T0 + 698 and T0 + 699, so their order can be told from the times.
      EXPECT_EQ(task.starttime(),
                run.at - static_cast<uint32_t>(run.made) + static_cast<uint32_t>(i));
      EXPECT_EQ(task.finishtime(), run.at + 100);  // life counts from the run
    }
    EXPECT_EQ(Entry().cache().lastchargetime(), run.at);
    total += run.made;
  }
  // The counter reaches 2 + 1 + 2 = 5 although the running tasks were cleared between runs,
  // because it is stored apart from them.
  EXPECT_EQ(Entry().idcounter(), static_cast<uint32_t>(total));
}

// The generator names the template "R", yet with a four-seat bench placed the handler uses "R_2".
// The template id kept in the cache shows which one was picked.
TEST_F(TaskGenerationTest, PassiveRevenueTemplatesAreChosenBySeatCount) {
  Group("PassiveRevenue");
  PoolList(pool, "PassiveRevenue", "Regular", {TaskEntry(1, {EmptySub()})});
  GeneratorEntry(generator, {"PassiveRevenue"}, {"Regular"}, "R");
  Template("R", 1).mutable_randomlifetime();
  Template("R_2", 1).mutable_randomlifetime();
  configs.Object("bench").mutable_decor()->set_seatplacescount(4);
  configs.Install();
  auto* placed = document.mutable_environments()->add_placedobjects();
  placed->set_envobjtypeid("bench");
  ASSERT_EQ(HandlersUtils::CalcSeatPlacesCount(document), 4u);
  Draws(1);
  Generate();
  EXPECT_EQ(
      Tasks(document.phonetasksprogress(), "PassiveRevenue", "Regular").cache().templatetypeid(),
      "R_2");
  // Removes both the bench and the cached entry, so the second run starts with no seats and falls
  // back to the plain "R".
  document.Clear();
  Draws(1);
  Generate();
  EXPECT_EQ(
      Tasks(document.phonetasksprogress(), "PassiveRevenue", "Regular").cache().templatetypeid(),
      "R");
}

// Extra needs the simple token "open", which is registered with bit 2. While the bit is missing,
// the entry type is skipped before anything is created for it, so the group holds one entry and
// one draw is enough.
TEST_F(TaskGenerationTest, EntryTypesWhoseTokensAreNotHeldGetNothing) {
  configs.SimpleToken("open", 2);
  (*configs.taskSystem.mutable_groups())["Phone"]
      .mutable_entries()
      ->at("Extra")
      .add_requiredsimpletokens("open");
  GeneratorEntry(generator, {"Phone"}, {"Regular", "Extra"}, "T");
  Cooldown(1, 0, 10);
  configs.Install();
  Draws(1);
  Generate();
  EXPECT_EQ(Entry().runningtasks_size(), 1);
  EXPECT_EQ(document.phonetasksprogress().groupsdata(0).groupentries_size(), 1);
  // With the bit set, Extra gets its task. Regular is already at its maximum of 1, so the single
  // new draw goes to Extra.
  SetSimpleTokenBits({2});
  Draws(1);
  Generate(document.mutable_phonetasksprogress());
  EXPECT_EQ(Entry("Extra").runningtasks_size(), 1);
}

// Ids in a generator that the config does not know raise an error instead of being skipped. "Mail"
// and "Night" have no pool either, but the failed config lookup is reported rather than the quiet
// null result that a missing pool gives.
TEST_F(TaskGenerationTest, MissingGroupsEntriesAndTemplatesAreLookupErrors) {
  const struct {
    const char* group;
    const char* entry;
    const char* templateId;
    const char* message;
  } cases[] = {{"Mail", "Regular", "T", "Element with Mail not found."},
               {"Phone", "Night", "T", "Element with Night not found."},
               {"Phone", "Regular", "Q", "Element with Q not found."}};
  Cooldown(1, 0, 10);
  configs.Install();
  for (const auto& c : cases) {
    generator.Clear();
    GeneratorEntry(generator, {c.group}, {c.entry}, c.templateId);
    try {
      Generate();
      ADD_FAILURE() << c.message;
    } catch (const CoreGame::NullReferenceException& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

class GenerateTaskTest : public RulesTest::TaskRulesFixture {
 protected:
  // Sets up two dishes with eat times of 20 and 30 and an order type for each, so the sum of a
  // task that orders both can be told from either one alone.
  GenerateTaskTest() {
    configs.Token("gold");
    Dish(1, "soup", 20, 5);
    Dish(2, "salad", 30, 5);
    OrderType("soup", {{"soup", 1}});
    OrderType("salad", {{"salad", 1}});
    configs.Object("oven");
    Group("Phone");
  }

  // Installs the current config and looks the group up in it. Call it again after changing a group
  // or template, and take references to the installed objects afresh.
  const cg::TaskSystem_Group& InstalledGroup(const std::string& id) {
    configs.Install();
    return CoreGameImpl::GameConfigsAccessor::Instance()->TaskSystemGroups().Find(id);
  }

  // Creates the Phone list on first use and returns the same one later, so tasks from several
  // GenerateTask calls gather in it.
  pdata::TasksProgress& List() {
    return *HandlersUtils::CheckAndCreate(*document.mutable_phonetasksprogress(), "Phone",
                                          "Regular", "")
                .mutable_tasksprogress();
  }
};

TEST_F(GenerateTaskTest, TheWaitAfterCompletionSumsTheOrdersEatTimesUnlessTheTemplateGivesIt) {
  cg::TaskSystem_Group& group = Group("Phone");
  google::protobuf::RepeatedPtrField<cg::TasksEntry> tasks;
  *tasks.Add() = TaskEntry(1, {OrderSub({"soup"}), OrderSub({"salad"})});
  cg::TaskTemplateType& t = Template("T", 5, 300, 360);
  t.set_eattime(120);
  const cg::TaskSystem_Group& installed = InstalledGroup("Phone");
  const cg::TaskTemplateType& tmpl =
      CoreGameImpl::GameConfigsAccessor::Instance()->TasksGeneratingTemplates().Find("T");
  // The draws go to the task entry, the two orders and the life, in that order. The final 59 is
  // the highest value below the bound of 60, so the finish time is 5000 + 300 + 59 = 5359.
  random = TestSupport::ScriptedRandom{0, 0, 0, 59};
  pdata::TaskProgressEntry& task =
      HandlersUtils::GenerateTask(1, &tmpl, 5000, List(), Entries(tasks), "Phone", installed,
                                  pdata::TaskSourceType_Events, true, false, false, document);
  // The eat times of soup and salad add up, 20 + 30 = 50. The template's 120 is ignored until the
  // group asks for it.
  EXPECT_EQ(task.waitingaftercompletetasktime(), 50u);
  EXPECT_EQ(task.starttime(), 5000u);
  EXPECT_EQ(task.finishtime(), 5000u + 300 + 59);
  EXPECT_EQ(random.Bounds().back(), 60);  // lives of 300 to 359 s
  EXPECT_EQ(task.tasksourcetypeid(), pdata::TaskSourceType_Events);
  EXPECT_TRUE(task.istaskautocomplete());
  EXPECT_FALSE(task.isaccepted());
  EXPECT_FALSE(task.has_skipprice());
  EXPECT_TRUE(task.uniqueid().empty());

  group.set_isuseeattimefromtemplate(true);
  const cg::TaskSystem_Group& eating = InstalledGroup("Phone");
  const cg::TaskTemplateType& tmpl2 =
      CoreGameImpl::GameConfigsAccessor::Instance()->TasksGeneratingTemplates().Find("T");
  random = TestSupport::ScriptedRandom{0, 0, 0, 0};
  EXPECT_EQ(HandlersUtils::GenerateTask(2, &tmpl2, 5000, List(), Entries(tasks), "Phone", eating,
                                        pdata::TaskSourceType_Regular, false, false, true, document)
                .waitingaftercompletetasktime(),
            120u);
  // Without a template: no expiry, and the eat times again.
  random = TestSupport::ScriptedRandom{0, 0, 0};
  pdata::TaskProgressEntry& visitor =
      HandlersUtils::GenerateTask(3, nullptr, 5000, List(), Entries(tasks), "Phone", eating,
                                  pdata::TaskSourceType_Regular, false, false, true, document);
  EXPECT_EQ(visitor.finishtime(), 0u);
  EXPECT_EQ(visitor.waitingaftercompletetasktime(), 50u);
  EXPECT_EQ(List().runningtasks_size(), 3);
}

// Starting a wait sets the task's finish time to 0. The template's life therefore has to be
// applied after the automatic acceptance; in the other order the expiry at kNow + 100 would be
// wiped out.
TEST_F(GenerateTaskTest, AnAutoAcceptedTaskStartsItsWaitBeforeItsFinishTimeIsSet) {
  google::protobuf::RepeatedPtrField<cg::TasksEntry> tasks;
  cg::TasksEntry& entry = *tasks.Add();
  entry = TaskEntry(1, {WaitSub(30)});
  *entry.mutable_skipprice() = RulesTest::PriceOf({{"gold", 1}});
  *entry.mutable_acceptedprice() = RulesTest::PriceOf({{"gold", 2}});
  Template("T", 5, 100, 100);
  const cg::TaskSystem_Group& installed = InstalledGroup("Phone");
  const cg::TaskTemplateType& tmpl =
      CoreGameImpl::GameConfigsAccessor::Instance()->TasksGeneratingTemplates().Find("T");
  random.Push(0);
  pdata::TaskProgressEntry& task = HandlersUtils::GenerateTask(
      1, &tmpl, RulesTest::kNow, List(), Entries(tasks), "Phone", installed,
      pdata::TaskSourceType_Regular, false, true, false, document);
  EXPECT_TRUE(task.isaccepted());
  EXPECT_EQ(task.subtasks(0).startentrycount(), RulesTest::kNowMs);
  // A running wait stores its end time in entrycount, in milliseconds: the 30 s become 30000 on
  // top of the start.
  EXPECT_EQ(task.subtasks(0).entrycount(), RulesTest::kNowMs + 30000);
  EXPECT_EQ(task.finishtime(), RulesTest::kNow + 100);
  EXPECT_EQ(task.acceptedprice().tokens(0).count(), 2u);
  EXPECT_FALSE(task.has_skipprice());  // the entry's skip price is not carried
}

// Three ovens are asked for and two already stand in the restaurant, so one is left to place. The
// recount happens as part of GenerateTask, with no separate progress update.
TEST_F(GenerateTaskTest, NewObjectSubTasksStartWithWhatIsPlaced) {
  Group("Phone").set_istasksautoaccepted(true);
  google::protobuf::RepeatedPtrField<cg::TasksEntry> tasks;
  *tasks.Add() = TaskEntry(1, {RulesTest::HasObjectsSub("oven", 3)});
  const cg::TaskSystem_Group& installed = InstalledGroup("Phone");
  for (int i = 0; i < 2; ++i)
    document.mutable_environments()->add_placedobjects()->set_envobjtypeid("oven");
  random.Push(0);
  pdata::TaskProgressEntry& task = HandlersUtils::GenerateTask(
      1, nullptr, RulesTest::kNow, List(), Entries(tasks), "Phone", installed,
      pdata::TaskSourceType_Regular, false, true, false, document);
  EXPECT_EQ(task.subtasks(0).entrycount(), 1);
}

// A weighted choice needs a total above zero. A pool whose one task has weight 0 and a pool with
// no tasks both throw, and they do so before a task is added to the list.
TEST_F(GenerateTaskTest, APoolOfNoWeightIsAnError) {
  google::protobuf::RepeatedPtrField<cg::TasksEntry> tasks;
  *tasks.Add() = TaskEntry(0, {EmptySub()});
  const cg::TaskSystem_Group& installed = InstalledGroup("Phone");
  EXPECT_THROW(
      HandlersUtils::GenerateTask(1, nullptr, 0, List(), Entries(tasks), "Phone", installed,
                                  pdata::TaskSourceType_Regular, false, false, false, document),
      CoreGame::InvalidOperationException);
  EXPECT_THROW(
      HandlersUtils::GenerateTask(1, nullptr, 0, List(), {}, "Phone", installed,
                                  pdata::TaskSourceType_Regular, false, false, false, document),
      CoreGame::InvalidOperationException);
  EXPECT_EQ(List().runningtasks_size(), 0);
}

// Both pool entries serve Extra, and the first match wins. The Try form returns null for an
// unknown group or a null pool, while FindTasksPool throws with both ids in the message.
TEST_F(GenerateTaskTest, PoolsAreFoundByGroupAndEntry) {
  cg::TaskSystemPool pool;
  PoolList(pool, "Phone", "Regular", {}).add_entrytypeids("Extra");
  PoolList(pool, "Phone", "Extra", {TaskEntry(1, {})});
  EXPECT_EQ(HandlersUtils::TryFindTasksPool(&pool, "Phone", "Extra"), &pool.entries(0));
  EXPECT_EQ(HandlersUtils::TryFindTasksPool(&pool, "Mail", "Extra"), nullptr);
  EXPECT_EQ(HandlersUtils::TryFindTasksPool(nullptr, "Phone", "Extra"), nullptr);
  try {
    HandlersUtils::FindTasksPool(&pool, "Mail", "Extra");
    FAIL();
  } catch (const CoreGame::NullReferenceException& error) {
    EXPECT_STREQ(error.what(), "Not found tasks pool. GroupTypeId: 'Mail', EntryTypeId: 'Extra'.");
  }
}

}  // namespace

namespace {

class GenerationRunTest : public RulesTest::TaskRulesFixture {};

// Two tasks that each ask for three ovens see the two placed ones and end with one missing. The
// second half makes sure that a run ended by an exception does not hold back the recount of a task
// generated later on its own.
TEST_F(GenerationRunTest, ARunRecountsItsTasksObjectSubTasksOnceAtItsEnd) {
  Group("Phone").set_istasksautoaccepted(true);
  configs.Object("oven");
  cg::TaskSystemPool pool;
  PoolList(pool, "Phone", "Regular", {TaskEntry(1, {RulesTest::HasObjectsSub("oven", 3)})});
  cg::TaskSystemGenerator generator;
  GeneratorEntry(generator, {"Phone"}, {"Regular"}, "T");
  Template("T", 2).mutable_randomlifetime();
  configs.Install();
  for (int i = 0; i < 2; ++i)
    document.mutable_environments()->add_placedobjects()->set_envobjtypeid("oven");
  random = TestSupport::ScriptedRandom{0, 0};
  HandlersUtils::GenerateTasks(
      HandlersUtils::TaskSystemSlotOf(pdata::TaskContainerType_PhoneMissions, document), &generator,
      &pool, pdata::TaskSourceType_Regular, document);
  const pdata::TasksProgress& tasks = Tasks(document.phonetasksprogress(), "Phone", "Regular");
  ASSERT_EQ(tasks.runningtasks_size(), 2);
  for (const auto& task : tasks.runningtasks())
    EXPECT_EQ(task.subtasks(0).entrycount(), 1);

  // A run left by an error leaves nothing put off: the next task outside a
  // run is recounted at once.
  generator.mutable_entries(0)->set_templatetypeid("Gone");
  EXPECT_THROW(
      HandlersUtils::GenerateTasks(
          HandlersUtils::TaskSystemSlotOf(pdata::TaskContainerType_PhoneMissions, document),
          &generator, &pool, pdata::TaskSourceType_Regular, document),
      CoreGame::NullReferenceException);
  random.Push(0);
  const cg::TaskSystem_Group& group =
      CoreGameImpl::GameConfigsAccessor::Instance()->TaskSystemGroups().Find("Phone");
  pdata::TaskProgressEntry& alone =
      HandlersUtils::GenerateTask(3, nullptr, RulesTest::kNow,
                                  *document.mutable_phonetasksprogress()
                                       ->mutable_groupsdata(0)
                                       ->mutable_groupentries(0)
                                       ->mutable_tasksprogress(),
                                  Entries(pool.entries(0).tasks()), "Phone", group,
                                  pdata::TaskSourceType_Regular, false, true, false, document);
  EXPECT_EQ(alone.subtasks(0).entrycount(), 1);
}

}  // namespace
