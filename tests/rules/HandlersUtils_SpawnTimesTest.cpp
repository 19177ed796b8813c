/*
 * Checks the times at which task containers next need a refresh: the next spawn of an entry, the
 * end of a running task, the passive revenue charge and the energy restore. Each source proposes a
 * time in seconds and the smallest one wins, with the largest 32-bit value standing for no
 * proposal. The fixture drives the server time from a manual clock, separate from the rule clock
 * that At() moves. Templates are configured before Install(), and entries are then created with
 * the last charge time a test needs.
 */
#include <string>

#include <gtest/gtest.h>

#include "config_game/config_competitions.pb.h"

#include "core/Exceptions.h"
#include "core/timing/TimeData.h"
#include "engine/platform/Clock.h"
#include "tests/rules/support/TaskRulesFixture.h"

namespace {

using CoreGameImpl::Requests::Handlers::HandlersUtils;
using RulesTest::kNow;
namespace cg = config_game;

// The largest uint32_t, so a minimum taken against it yields the other time.
constexpr uint32_t kNever = 4294967295u;

class SpawnTimesTest : public RulesTest::TaskRulesFixture {
 protected:
  // The manual clock is put in scope first, then the server time is set from it.
  SpawnTimesTest() : clockScope(clock) {
    CoreGame::TimeData::UpdateServerTime(clock.UtcNowMs());
    configs.global.mutable_energysettings()->set_energyrestoretime(300);
  }
  // This body runs before the members are destroyed, so the server time is set while the manual
  // clock is still in scope.
  ~SpawnTimesTest() override { CoreGame::TimeData::UpdateServerTime(clock.UtcNowMs()); }

  // An entry of the regular container with its template cache.
  pdata::TasksProgress& Entry(pdata::TaskSystemProgress& system,
                              const std::string& templateId,
                              uint32_t lastCharge) {
    pdata::TasksProgress& tasks =
        *HandlersUtils::CheckAndCreate(system, "Daily", "Regular", templateId)
             .mutable_tasksprogress();
    tasks.mutable_cache()->set_lastchargetime(lastCharge);
    return tasks;
  }

  // Declared before clockScope, which is built from it and must be destroyed first. The seconds
  // are widened to 64 bits before the multiplication so that the milliseconds cannot wrap.
  Engine::ManualClock clock{int64_t{kNow} * 1000};
  Engine::Time::Scoped clockScope;
};

TEST_F(SpawnTimesTest, PassiveRevenueIsDue1140SecondsAfterTheLatestVisitorOrRegularCharge) {
  configs.Install();
  EXPECT_EQ(HandlersUtils::CalcTasksMinRefreshTime(document), 1140u);  // never charged: at once

  Entry(*document.mutable_visitortasksprogress(), "", kNow - 50);
  Entry(*document.mutable_regulartasksprogress(), "", kNow - 10);
  // The later of the two charges counts, giving kNow + 1130. Counting from the visitor charge
  // would give kNow + 1090.
  EXPECT_EQ(HandlersUtils::CalcTasksMinRefreshTime(document), kNow - 10 + 1140);

  // Energy restoring since S proposes S + the restore time.
  document.mutable_energy()->set_startrestoretime(kNow - 900);
  // This is kNow - 600, already past but smaller than the passive revenue time, so it wins.
  EXPECT_EQ(HandlersUtils::CalcTasksMinRefreshTime(document), kNow - 900 + 300);
}

TEST_F(SpawnTimesTest, ACooldownEntryProposesItsNextChargeUntilItIsFull) {
  Template("R", 2).mutable_randomlifetime()->set_chargecooldown(600);
  configs.Install();
  pdata::TasksProgress& tasks = Entry(*document.mutable_phonetasksprogress(), "R", kNow);
  tasks.add_runningtasks()->set_finishtime(kNow + 5000);
  // The argument is both input and output, so it starts at kNever to let any proposal replace it.
  uint32_t minTime = kNever;
  HandlersUtils::CheckNearestRefreshTime(document.mutable_phonetasksprogress(), minTime);
  // One of two places is taken, so the entry may still spawn. Its next charge at kNow + 600 comes
  // before the running task's end at kNow + 5000.
  EXPECT_EQ(minTime, kNow + 600);

  // Full: no spawn, but the running tasks' ends still count; 0 is no end.
  tasks.add_runningtasks()->set_finishtime(0);
  EXPECT_EQ(HandlersUtils::GetNearestSpawnTime(&tasks), kNever);
  EXPECT_EQ(HandlersUtils::GetMinRemainingTaskTime(&tasks), kNow + 5000);
  tasks.add_runningtasks()->set_finishtime(kNow + 400);
  minTime = kNever;
  HandlersUtils::CheckNearestRefreshTime(&tasks, minTime);
  EXPECT_EQ(minTime, kNow + 400);
  EXPECT_EQ(HandlersUtils::GetMinRemainingTaskTime(nullptr), kNever);
}

TEST_F(SpawnTimesTest, ADailyEntryProposesTheNextPeriodOnTheServerClock) {
  cg::TaskTemplateType& daily = Template("D", 1);
  daily.mutable_dailywithoffset()->set_starthour(0);
  daily.mutable_dailywithoffset()->set_dayhourlength(24);
  configs.Install();
  pdata::TasksProgress& tasks = Entry(*document.mutable_regulartasksprogress(), "D", 1);
  // The rule clock plays no part here.
  At(1000);
  // Integer division drops the part of the day already gone. For example, 100000 / 86400 is 1, so
  // the next midnight is 2 * 86400 = 172800. A time exactly at midnight gives the following one.
  const uint32_t nextMidnight = (kNow / 86400 + 1) * 86400;
  EXPECT_EQ(HandlersUtils::GetNearestSpawnTime(&tasks), nextMidnight);
  clock.AdvanceMs(int64_t{86400} * 1000);
  EXPECT_EQ(HandlersUtils::GetNearestSpawnTime(&tasks), nextMidnight + 86400);
}

TEST_F(SpawnTimesTest, AVisitorQueuePastItsLastDelayProposesNothing) {
  cg::TaskTemplateType& queue = Template("V", 3);
  queue.mutable_visitorqueue()->set_sessionsperday(4);
  queue.mutable_visitorqueue()->add_delays(60);
  queue.mutable_visitorqueue()->add_delays(600);
  configs.Install();
  pdata::TasksProgress& tasks = Entry(*document.mutable_regulartasksprogress(), "V", kNow);
  // Four sessions a day last 86400 / 4 = 21600 seconds each, and this remainder shifts their start
  // onto kNow.
  tasks.mutable_cache()->set_initialdeltatime(kNow % 21600);  // a session starts now
  EXPECT_EQ(HandlersUtils::GetNearestSpawnTime(&tasks), kNow + 60);
  // At 601 seconds both delays, 60 and 600, have passed. The session still has hours to run, and
  // the start of the next one is not proposed.
  clock.AdvanceMs(601'000);
  EXPECT_EQ(HandlersUtils::GetNearestSpawnTime(&tasks), kNever);
}

TEST_F(SpawnTimesTest, ContainersOutsideTheScanAndEntriesWithoutTemplatesProposeNothing) {
  Template("R", 5).mutable_randomlifetime()->set_chargecooldown(600);
  configs.Install();
  // Visitors and passive revenue are not scanned for spawns or ends.
  Entry(*document.mutable_visitortasksprogress(), "R", 0).add_runningtasks()->set_finishtime(7);
  Entry(*document.mutable_passiverevenuetasksprogress(), "R", 0)
      .add_runningtasks()
      ->set_finishtime(7);
  // Had either container been scanned, its end at 7 or its next charge at 0 + 600 would have come
  // out below 1140.
  EXPECT_EQ(HandlersUtils::CalcTasksMinRefreshTime(document), 1140u);
  // The event container is.
  Entry(*document.mutable_eventsprogress()->mutable_tasksystemprogress(), "R", 0)
      .add_runningtasks()
      ->set_finishtime(7);
  EXPECT_EQ(HandlersUtils::CalcTasksMinRefreshTime(document), 7u);

  pdata::TasksProgress bare;
  EXPECT_EQ(HandlersUtils::GetNearestSpawnTime(&bare), kNever);
  // An entry without a template id proposes nothing, but an id that the configuration does not
  // know is an error.
  bare.mutable_cache()->set_templatetypeid("Gone");
  EXPECT_THROW(HandlersUtils::GetNearestSpawnTime(&bare), CoreGame::NullReferenceException);
}

TEST_F(SpawnTimesTest, TheLastChargeIsTheLatestOverEveryEntry) {
  pdata::TaskSystemProgress a;
  pdata::TaskSystemProgress b;
  Entry(a, "", 30);
  // This entry has never been charged and must not lower the result.
  HandlersUtils::CheckAndCreate(a, "Daily", "Other", "").mutable_tasksprogress();
  Entry(b, "", 70);
  // A null container in the list is skipped; the latest charge still comes from b behind it.
  const pdata::TaskSystemProgress* both[] = {&a, nullptr, &b};
  EXPECT_EQ(HandlersUtils::GetLastChargeTime(both), 70u);
  EXPECT_EQ(HandlersUtils::GetLastChargeTime(&a), 30u);
  EXPECT_EQ(
      HandlersUtils::GetLastChargeTime(static_cast<const pdata::TaskSystemProgress*>(nullptr)), 0u);
}

}  // namespace
