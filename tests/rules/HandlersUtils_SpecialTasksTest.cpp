/*
 * Checks the task generators with rules of their own: visitors bought by energy, passive revenue,
 * the tasks of an active event, and also the price and amount of an energy restore. Each fixture
 * builds a small configuration, which Install() must publish before the handlers run and again
 * after a later edit. Random draws are scripted, and the bounds they were asked for show which
 * tasks took part. The generators write into the document's task containers, where the tests read
 * the results.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config_game/config_competitions.pb.h"

#include "core/Exceptions.h"
#include "tests/rules/support/TaskRulesFixture.h"

namespace {

using CoreGameImpl::Requests::Handlers::HandlersUtils;
using RulesTest::EmptySub;
using RulesTest::kNow;
using RulesTest::TaskEntry;
namespace cg = config_game;

// The queue is a ring of positions, each naming a group, an entry and indices into that entry's
// pool list. The document's energy record keeps the position at which the next run starts.
class EnergyQueueTest : public RulesTest::TaskRulesFixture {
 protected:
  EnergyQueueTest() {
    Group("Visitors", {"Regular", "Vip"}).set_istasksautoaccepted(true);
    // The Vip entry needs this token and the tests here do not set it, so Vip positions count as
    // locked.
    configs.SimpleToken("vip", 1);
    (*configs.taskSystem.mutable_groups())["Visitors"]
        .mutable_entries()
        ->at("Vip")
        .add_requiredsimpletokens("vip");
    // The first number of a task is its weight. Position 0 of the queue offers the task of weight
    // 2, and position 1 those of weights 3 and 4.
    PoolList(pool, "Visitors", "Regular",
             {TaskEntry(2, {EmptySub()}), TaskEntry(3, {EmptySub()}), TaskEntry(4, {EmptySub()})});
    PoolList(pool, "Visitors", "Vip", {TaskEntry(1, {EmptySub()})});
    Position("Regular", {0});
    Position("Regular", {1, 2});
  }

  void Position(const std::string& entry, std::initializer_list<uint32_t> indices) {
    cg::TaskSystemGenerator_QueueEntryData* item = queue.Add();
    item->set_grouptypeid("Visitors");
    item->set_entrytypeid(entry);
    for (uint32_t i : indices)
      item->add_tasksindices(i);
  }

  // Adds visitors not yet accepted, which count against the energy. Their ids start at 100, well
  // away from the ids 1, 2, 3 that generated tasks receive.
  void Waiting(int count) {
    for (int i = 0; i < count; ++i)
      AddTask(pdata::TaskContainerType_Visitors, "Visitors", "Regular",
              static_cast<uint32_t>(100 + i))
          .set_isaccepted(false);
  }

  // Looks up the container slot on each call, so a test may change the document between runs.
  pdata::TaskSystemProgress* Generate() {
    return HandlersUtils::GenerateTasks_EnegryQueue(
        HandlersUtils::TaskSystemSlotOf(pdata::TaskContainerType_Visitors, document), &queue, &pool,
        pdata::TaskSourceType_Regular, document);
  }

  const pdata::TasksProgress& Regular() const {
    return Tasks(document.visitortasksprogress(), "Visitors", "Regular");
  }

  HandlersUtils::GenerationQueue queue;
  cg::TaskSystemPool pool;
};

TEST_F(EnergyQueueTest, EnergyAboveTheWaitingVisitorsBringsThatManyMore) {
  configs.Install();
  RulesTest::SetToken(document, "energy", 5);
  document.mutable_energy()->set_generationindex(1);
  Waiting(2);
  // Three draws for three new visitors: 5 energy less 2 already waiting.
  random = TestSupport::ScriptedRandom{6, 0, 0};
  ASSERT_NE(Generate(), nullptr);
  ASSERT_EQ(Regular().runningtasks_size(), 5);
  for (int i = 0; i < 3; ++i) {
    const pdata::TaskProgressEntry& visitor = Regular().runningtasks(2 + i);
    // Visitors of one run start one second apart, in the order they were made.
    EXPECT_EQ(visitor.starttime(), kNow + static_cast<uint32_t>(i));
    EXPECT_EQ(visitor.finishtime(), 0u);  // no expiry
    EXPECT_FALSE(visitor.isaccepted());   // whatever the group says
    EXPECT_EQ(visitor.taskinvid(), static_cast<uint32_t>(i + 1));
  }
  // Positions 1, 0, 1: draws over tasks 1 and 2 (weights 3 + 4), task 0 alone.
  EXPECT_EQ(random.Bounds(), (std::vector<int64_t>{7, 2, 7}));
  // The stored position moves on by one for each visitor and wraps at the end of the queue, so the
  // next run carries on from there.
  EXPECT_EQ(document.energy().generationindex(), 0u);  // (1 + 3) mod 2
  EXPECT_EQ(Regular().cache().lastchargetime(), kNow);
  EXPECT_TRUE(Regular().cache().templatetypeid().empty());
  EXPECT_EQ(RulesTest::TokenCount(document, "energy"), 5u);  // nothing is spent
}

TEST_F(EnergyQueueTest, NoEnergyAboveTheWaitingVisitorsBringsNone) {
  configs.Install();
  // Energy 2 against 3 waiting visitors is a shortfall of one. It must count as zero new visitors,
  // not wrap round to a huge unsigned number.
  RulesTest::SetToken(document, "energy", 2);
  document.mutable_energy()->set_generationindex(1);
  Waiting(3);
  Generate();
  EXPECT_EQ(Regular().runningtasks_size(), 3);
  EXPECT_EQ(document.energy().generationindex(), 1u);
  EXPECT_EQ(random.Calls(), 0);

  document.clear_energy();
  RulesTest::SetToken(document, "energy", 9);
  Generate();  // no Energy record: nothing at all
  EXPECT_EQ(Regular().runningtasks_size(), 3);
}

TEST_F(EnergyQueueTest, IndicesBeyondThePoolEntryAreLeftOut) {
  queue.Clear();
  // The pool list has three tasks, so index 7 matches none while index 0 remains usable.
  Position("Regular", {0, 7});
  configs.Install();
  RulesTest::SetToken(document, "energy", 1);
  document.mutable_energy();
  random.Push(1);
  Generate();
  EXPECT_EQ(random.Bounds(), (std::vector<int64_t>{2}));  // task 0's weight alone
}

TEST_F(EnergyQueueTest, LockedPositionsArePassedOverAndALockedQueueEndsTheRun) {
  queue.Clear();
  Position("Vip", {0});
  Position("Regular", {0});
  configs.Install();
  RulesTest::SetToken(document, "energy", 2);
  document.mutable_energy();
  // Two draws are enough, because a locked position is passed without one.
  random = TestSupport::ScriptedRandom{0, 0};
  Generate();
  EXPECT_EQ(Regular().runningtasks_size(), 2);
  // Passing over a locked position must not create its entry in the document either.
  EXPECT_EQ(document.visitortasksprogress().groupsdata(0).groupentries_size(), 1);  // no Vip
  EXPECT_EQ(document.energy().generationindex(), 0u);  // 0 -> 1 -> 0 -> 1 -> 0

  queue.Clear();
  Position("Vip", {0});
  document.mutable_energy()->set_generationindex(0);
  RulesTest::SetToken(document, "energy", 5);
  // Three visitors are wanted, 5 energy less 2 waiting, but the one position is locked. The run
  // has to end after finding nothing open, or it would circle the queue forever.
  Generate();
  EXPECT_EQ(Regular().runningtasks_size(), 2);
}

TEST_F(EnergyQueueTest, PositionsTheQueueOrThePoolCannotServeAreErrors) {
  configs.Install();
  RulesTest::SetToken(document, "energy", 1);
  document.mutable_energy()->set_generationindex(2);  // the queue has 2 positions
  EXPECT_THROW(Generate(), CoreGame::ArgumentOutOfRangeException);

  queue.Clear();
  // With its sole index out of range the position has no task left to draw from. That is an error,
  // unlike a position where some index is still good.
  Position("Regular", {9});
  document.mutable_energy()->set_generationindex(0);
  EXPECT_THROW(Generate(), CoreGame::InvalidOperationException);

  queue.Clear();
  cg::TaskSystemGenerator_QueueEntryData* item = queue.Add();
  // The pool has no list for this group.
  item->set_grouptypeid("Couriers");
  item->set_entrytypeid("Regular");
  EXPECT_THROW(Generate(), CoreGame::NullReferenceException);
}

// A single entry uses the template T unless a variant for the seat count exists. Each chair gives
// one seat, so the number of placed chairs is the seat count.
class PassiveRevenueTest : public RulesTest::TaskRulesFixture {
 protected:
  PassiveRevenueTest() {
    Group("PassiveRevenue");
    PoolList(pool, "PassiveRevenue", "Regular", {TaskEntry(1, {EmptySub()})});
    GeneratorEntry(generator, {"PassiveRevenue"}, {"Regular"}, "T");
    // Both lifetime bounds are 60, so the finish time is fixed without a scripted draw for it.
    Template("T", 3, 60, 60).mutable_energyqueue();
    configs.Object("chair").mutable_decor()->set_seatplacescount(1);
  }

  void Seats(int count) {
    document.mutable_environments()->clear_placedobjects();
    for (int i = 0; i < count; ++i)
      document.mutable_environments()->add_placedobjects()->set_envobjtypeid("chair");
  }

  // The last charge time is passed in by the caller; it is not read from the passive revenue
  // entry.
  void Generate(uint32_t lastChargeTime) {
    HandlersUtils::GenerateTasks_PassiveRevenue(
        HandlersUtils::TaskSystemSlotOf(pdata::TaskContainerType_PassiveRevenue, document),
        &generator, &pool, pdata::TaskSourceType_Regular, document, lastChargeTime);
  }

  const pdata::TasksProgress& Entry() const {
    return Tasks(document.passiverevenuetasksprogress(), "PassiveRevenue", "Regular");
  }

  cg::TaskSystemGenerator generator;
  cg::TaskSystemPool pool;
};

TEST_F(PassiveRevenueTest, ATaskComesOnce1140SecondsPassedSinceTheLastCharge) {
  configs.Install();
  // At kNow only 1139 seconds have passed since T, one short of the limit; T + 1140 is kNow + 1.
  constexpr uint32_t T = kNow - 1139;
  Generate(T);
  EXPECT_EQ(Entry().runningtasks_size(), 0);
  At(T + 1140);
  random.Push(0);
  Generate(T);
  ASSERT_EQ(Entry().runningtasks_size(), 1);
  EXPECT_EQ(Entry().runningtasks(0).starttime(), T + 1140);
  EXPECT_EQ(Entry().runningtasks(0).finishtime(), T + 1140 + 60);  // its lifetime kind aside
  EXPECT_EQ(Entry().cache().lastchargetime(), T);                  // the argument, not now
  EXPECT_EQ(Entry().cache().templatetypeid(), "T");
}

// The visitors' last charge ahead of the clock (a clock set back, a run
// started before the save's last moment) is no time passed: no pass makes a
// task, however far back the clock stands.
TEST_F(PassiveRevenueTest, AClockBehindTheLastChargeMakesNoTask) {
  configs.Install();
  // Unsigned subtraction would turn one second back into 4294967295 seconds passed, far above
  // 1140. The last value puts the clock at 0.
  for (const uint32_t back : {1u, 1140u, 86400u, kNow}) {
    SCOPED_TRACE(back);
    At(kNow - back);
    Generate(kNow);
    EXPECT_EQ(Entry().runningtasks_size(), 0);
  }
  // The earlier passes must not have blocked the entry: once 1140 seconds really have passed, a
  // task comes.
  At(kNow + 1140);
  random.Push(0);
  Generate(kNow);
  EXPECT_EQ(Entry().runningtasks_size(), 1);
}

TEST_F(PassiveRevenueTest, TheTemplateFollowsTheSeatCountDownwards) {
  Template("T_4", 3).mutable_energyqueue();
  Template("T_7", 3).mutable_energyqueue();
  configs.Install();
  // Six seats try T_6, then T_5, then find T_4. T_7 asks for more seats than there are and is not
  // considered.
  Seats(6);
  random.Push(0);
  Generate(0);
  EXPECT_EQ(Entry().cache().templatetypeid(), "T_4");
  EXPECT_EQ(HandlersUtils::CalcSeatPlacesCount(document), 6u);
}

TEST_F(PassiveRevenueTest, TheCurrentTemplateComesFromTheFlowGrade) {
  Template("T_2", 3);
  configs.flowGrades.add_flowgrades()->set_flowgradetypeid(0);
  configs.Install();
  // The flow grade exists but has no passive revenue generator yet, which gives null and no
  // exception.
  EXPECT_EQ(HandlersUtils::GetCurrentPassiveRevenueTemplate(document), nullptr);
  *configs.flowGrades.mutable_flowgrades(0)->mutable_passiverevenuetasksgenerator() = generator;
  configs.Install();
  // There is no T_3, so the search goes down to T_2.
  Seats(3);
  EXPECT_EQ(HandlersUtils::GetCurrentPassiveRevenueTemplate(document)->tasktemplateid(), "T_2");
}

// The default restore has a unit price of 2 and a full price of 100 coins. The special one has
// just a full price of 1. Beauty level 1 sets the energy maximum to 20.
class RestorePriceTest : public RulesTest::TaskRulesFixture {
 protected:
  RestorePriceTest() {
    configs.Token("coins");
    configs.BeautyGrade(1, 0, 20);
    cg::EnergySettings& energy = *configs.global.mutable_energysettings();
    *energy.mutable_defaultrestoreprice() = RulesTest::PriceOf({{"coins", 2}});
    *energy.mutable_defaultfullrestoreprice() = RulesTest::PriceOf({{"coins", 100}});
    *energy.mutable_specialfullrestoreprice() = RulesTest::PriceOf({{"coins", 1}});
    document.mutable_stats()->set_beautylevel(1);
  }
};

TEST_F(RestorePriceTest, TheFullPriceWhenAffordableElseTheUnitTimesTheMaximum) {
  configs.Install();
  RulesTest::SetToken(document, "coins", 100);
  EXPECT_EQ(HandlersUtils::CalculateRestoreEnergyPrice(document, false).tokens(0).count(), 100u);
  // One coin short of the full price switches to the unit price.
  RulesTest::SetToken(document, "coins", 99);
  const cg::Price unit = HandlersUtils::CalculateRestoreEnergyPrice(document, false);
  ASSERT_EQ(unit.tokens_size(), 1);
  EXPECT_EQ(unit.tokens(0).count(), 40u);  // 2 x 20, not x the energy missing
  // The special full price is affordable; without it, its unit price is
  // missing, which is an error, not a free restore.
  EXPECT_EQ(HandlersUtils::CalculateRestoreEnergyPrice(document, true).tokens(0).count(), 1u);
  configs.global.mutable_energysettings()->clear_specialfullrestoreprice();
  configs.Install();
  EXPECT_THROW(HandlersUtils::CalculateRestoreEnergyPrice(document, true),
               CoreGame::NullReferenceException);
}

TEST_F(RestorePriceTest, TheRestoreCountIsWhatIsMissingToTheMaximum) {
  configs.BeautyGrade(2, 0, 10);
  configs.Install();
  document.mutable_stats()->set_beautylevel(2);
  // Energy may stand above the maximum: 12 of 10 gives 0 and not a wrapped negative number, while
  // 3 of 10 gives 7.
  RulesTest::SetToken(document, "energy", 12);
  EXPECT_EQ(HandlersUtils::CalculateEnergyCountForRestore(document), 0u);
  RulesTest::SetToken(document, "energy", 3);
  EXPECT_EQ(HandlersUtils::CalculateEnergyCountForRestore(document), 7u);
}

class EventTasksTest : public RulesTest::TaskRulesFixture {
 protected:
  EventTasksTest() {
    Group("Event", {"A", "B"});
    Template("E", 1).mutable_randomlifetime();
    cg::EventType& event = (*configs.events.mutable_eventtypes())["fair"];
    // Each stage serves a different entry, so the entry that receives a task shows which stage was
    // used.
    for (const char* entry : {"A", "B"}) {
      cg::StageType* stage = event.add_stagetypes();
      GeneratorEntry(*stage->mutable_tasksgenerator(), {"Event"}, {entry}, "E");
      PoolList(*stage->mutable_taskspool(), "Event", entry, {TaskEntry(1, {EmptySub()})});
    }
  }

  pdata::ActiveEvent& Active(uint32_t stageLevel) {
    pdata::ActiveEvent* active = document.mutable_eventsprogress()->add_activeevents();
    active->set_eventtypeid("fair");
    active->set_finishtime(kNow + 100);
    active->set_stagelevel(stageLevel);
    return *active;
  }
};

TEST_F(EventTasksTest, TheActiveStagesGeneratorAndPoolMakeEventTasks) {
  configs.Install();
  HandlersUtils::GenerateActiveEventTasks(document);  // no active event
  // Without an active event the run must not even create the events record.
  EXPECT_FALSE(document.has_eventsprogress());

  // The stage level counts from 0, so level 1 is the second stage, the one with entry B.
  Active(1);
  random.Push(0);
  HandlersUtils::GenerateActiveEventTasks(document);
  const pdata::TaskSystemProgress& events = document.eventsprogress().tasksystemprogress();
  ASSERT_EQ(events.groupsdata(0).groupentries_size(), 1);
  EXPECT_EQ(events.groupsdata(0).groupentries(0).entrytypeid(), "B");
  EXPECT_EQ(Tasks(events, "Event", "B").runningtasks(0).tasksourcetypeid(),
            pdata::TaskSourceType_Events);

  document.mutable_eventsprogress()->mutable_activeevents(0)->set_stagelevel(2);
  EXPECT_THROW(HandlersUtils::GenerateActiveEventTasks(document),
               CoreGame::ArgumentOutOfRangeException);
  // A finish time equal to now already counts as over. The level is still the invalid 2, so the
  // missing exception shows that the stage of a finished event is not looked up.
  document.mutable_eventsprogress()->mutable_activeevents(0)->set_finishtime(kNow);  // over
  HandlersUtils::GenerateActiveEventTasks(document);
}

}  // namespace
