/*
 * Checks when task templates spawn their tasks, when those tasks end, and which template a passive
 * revenue task uses. Templates are built in memory and the clock is passed in as plain seconds, so
 * no result depends on real time. A charge takes a template, its cache and the current time, and
 * answers the start times together with the cache to use next; a series of passes is only
 * meaningful when each one is given the cache of an earlier one. NextSpawnTime predicts from the
 * same template and cache, so several tests check it beside the charges. Random draws are
 * scripted, which makes finish times exact.
 */
#include <vector>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "rules/tasks/TaskSystemTemplateTime.h"
#include "tests/support/ScriptedRandom.h"

namespace {

using namespace config_game;
using ConfigRules::TemplateCacheTimes;
using TestSupport::ScriptedRandom;

constexpr uint32_t T = 1'700'000'000;  // a charge time well inside 32 bits

// Builds a template of the random lifetime kind. Only the maximum life is set, so lifetimemin
// stays at its default of 0; the charge tests depend on the maximum alone.
TaskTemplateType RandomTemplate(uint32_t maxCount, uint32_t cooldown, uint32_t lifeMax) {
  TaskTemplateType t;
  t.set_maxcount(maxCount);
  t.set_lifetimemax(lifeMax);
  t.mutable_randomlifetime()->set_chargecooldown(cooldown);
  return t;
}

TEST(TaskTemplateTime, RandomLifeTimeStartsBackFromTheLatestChargeTime) {
  const auto t = RandomTemplate(3, 600, 1000);
  // Cooldowns of 600 s put charge times at T + 600, T + 1200 and T + 1800. With a life of at most
  // 1000 s, the one at T + 1200 can last until T + 2200 and still counts at T + 1900. So only two
  // of the three free places are filled, newest first.
  const auto charge = ConfigRules::ChargeRandomLifeTime(t, {T, 0}, T + 1900, 3);
  // One starting at T + 600 would be over at T + 1600.
  EXPECT_EQ(charge.StartTimes, (std::vector<uint32_t>{T + 1800, T + 1200}));
  // The cache moves to the latest charge time and not to the current T + 1900, so the 100 s
  // already waited count towards the next cooldown.
  EXPECT_EQ(charge.Cache.LastChargeTime, T + 1800);
  EXPECT_FALSE(charge.PeriodEnd);
}

TEST(TaskTemplateTime, RandomLifeTimeWaitsForItsCooldown) {
  const auto t = RandomTemplate(3, 600, 1000);
  // One second short of the cooldown gives nothing, and neither does a clock one second behind the
  // last charge, where an unsigned difference would wrap to a huge elapsed time.
  EXPECT_TRUE(ConfigRules::ChargeRandomLifeTime(t, {T, 0}, T + 599, 3).StartTimes.empty());
  EXPECT_TRUE(ConfigRules::ChargeRandomLifeTime(t, {T, 0}, T - 1, 3).StartTimes.empty());
  // A pass that charges nothing must leave LastChargeTime at T. If it moved to the current time,
  // frequent passes would keep pushing the cooldown away.
  EXPECT_EQ(ConfigRules::ChargeRandomLifeTime(t, {T, 0}, T + 599, 3).Cache.LastChargeTime, T);
  // Never charged: all free places at once.
  const auto first = ConfigRules::ChargeRandomLifeTime(t, {0, 0}, T, 3);
  EXPECT_EQ(first.StartTimes, (std::vector<uint32_t>{T, T, T}));
  EXPECT_EQ(first.Cache.LastChargeTime, T);
  // A completion at C moves the next charge to C + cooldown.
  EXPECT_EQ(ConfigRules::NextSpawnTime(t, {T + 50, 0}, T + 60, 0), T + 650);
  // No cooldown: every pass charges.
  const auto every = RandomTemplate(2, 0, 10);
  EXPECT_EQ(ConfigRules::ChargeRandomLifeTime(every, {T, 0}, T + 1, 2).StartTimes.size(), 2u);
}

TEST(TaskTemplateTime, DailyPeriodsFollowTheDeviceOffset) {
  DailyWithOffset daily;
  daily.set_starthour(6);
  daily.set_dayhourlength(24);
  const int64_t offset = 180;            // UTC+3: periods begin at 03:00 UTC
  const uint32_t day = 20000u * 86400u;  // a UTC midnight
  const uint32_t at10 = day + 10 * 3600;

  // A LastChargeTime of 0 stands for never charged. The pass at 10:00 UTC still gets the task of
  // the period already running, dated to the period's start at 03:00 UTC and not to the time of
  // the pass.
  const auto charge = ConfigRules::ChargeDailyWithOffset(daily, {0, 0}, at10, offset);
  ASSERT_EQ(charge.StartTimes.size(), 1u);
  EXPECT_EQ(charge.StartTimes[0], day + 3 * 3600);
  EXPECT_EQ(charge.PeriodEnd, day + 86400 + 3 * 3600);
  EXPECT_EQ(charge.Cache.LastChargeTime, day + 3 * 3600);

  // Another pass that day makes none; the first after 03:00 next day does.
  EXPECT_TRUE(
      ConfigRules::ChargeDailyWithOffset(daily, charge.Cache, day + 86400 + 3 * 3600 - 1, offset)
          .StartTimes.empty());
  // The period's end is exclusive: one second before 03:00 the old period still holds, and at
  // 03:00 exactly the new one charges. Both calls start from the same cache, so the empty pass
  // before has no part in this result.
  const auto next =
      ConfigRules::ChargeDailyWithOffset(daily, charge.Cache, day + 86400 + 3 * 3600, offset);
  ASSERT_EQ(next.StartTimes.size(), 1u);
  EXPECT_EQ(next.StartTimes[0], day + 86400 + 3 * 3600);

  TaskTemplateType t;
  *t.mutable_dailywithoffset() = daily;
  EXPECT_EQ(ConfigRules::NextSpawnTime(t, charge.Cache, at10, offset), day + 86400 + 3 * 3600);
}

// Runs four passes over one queue, each fed the cache of the pass before. Four sessions a day make
// 86400 / 4 = 21600 s each, and a delay spawns once the time since the session's start has passed
// it.
TEST(TaskTemplateTime, VisitorQueueSpawnsAtTheDelaysOfEachSession) {
  VisitorQueue q;
  q.set_sessionsperday(4);  // 21600 s
  for (uint32_t d : {60u, 600u, 3600u})
    q.add_delays(d);
  TaskTemplateType t;
  *t.mutable_visitorqueue() = q;

  // The first pass spawns nothing and only anchors the sessions: InitialDeltaTime keeps T % 21600
  // = 15200, so later sessions start at T, T + 21600 and so on, not at multiples of 21600.
  auto pass = ConfigRules::ChargeVisitorQueue(q, {0, 0}, T);
  EXPECT_TRUE(pass.StartTimes.empty());
  EXPECT_EQ(pass.Cache.InitialDeltaTime, T % 21600);
  EXPECT_EQ(pass.Cache.LastChargeTime, T);

  // The delays of 60 s and 600 s both fell due since T. Their tasks are not dated T + 60 and T +
  // 600 but to the last seconds before the pass, in rising order, so two tasks of one pass get
  // different start times.
  pass = ConfigRules::ChargeVisitorQueue(q, pass.Cache, T + 700);
  EXPECT_EQ(pass.StartTimes, (std::vector<uint32_t>{T + 698, T + 699}));

  pass = ConfigRules::ChargeVisitorQueue(q, pass.Cache, T + 4000);
  EXPECT_EQ(pass.StartTimes, (std::vector<uint32_t>{T + 3999}));
  // From T + 3601 to the end of the session nothing is predicted.
  EXPECT_FALSE(ConfigRules::NextSpawnTime(t, pass.Cache, T + 4000, 0));
  EXPECT_FALSE(ConfigRules::NextSpawnTime(t, pass.Cache, T + 3601, 0));

  // The second session began at T + 21600, so its 60 s delay fell due at T + 21660 and gives one
  // task. The next delay is 600 s, which predicts T + 21600 + 600 = T + 22200.
  pass = ConfigRules::ChargeVisitorQueue(q, pass.Cache, T + 21700);
  EXPECT_EQ(pass.StartTimes, (std::vector<uint32_t>{T + 21699}));
  EXPECT_EQ(ConfigRules::NextSpawnTime(t, pass.Cache, T + 21700, 0), T + 22200);
}

// Leaves sessionsperday and dayhourlength unset, so both read as 0. Charging and predicting must
// each refuse such a template with an exception, because an integer division by zero is undefined
// behaviour in C++ and cannot be caught.
TEST(TaskTemplateTime, ZeroDivisorsAreRefusedNotDividedBy) {
  VisitorQueue q;
  q.add_delays(5);
  EXPECT_THROW(ConfigRules::ChargeVisitorQueue(q, {0, 0}, T),
               CoreGame::ArgumentOutOfRangeException);
  DailyWithOffset daily;
  daily.set_starthour(3);
  EXPECT_THROW(ConfigRules::ChargeDailyWithOffset(daily, {0, 0}, T, 0),
               CoreGame::ArgumentOutOfRangeException);
  TaskTemplateType t;
  *t.mutable_visitorqueue() = q;
  EXPECT_THROW(ConfigRules::NextSpawnTime(t, {0, 0}, T, 0), CoreGame::ArgumentOutOfRangeException);
  *t.mutable_dailywithoffset() = daily;
  EXPECT_THROW(ConfigRules::NextSpawnTime(t, {0, 0}, T, 0), CoreGame::ArgumentOutOfRangeException);
}

TEST(TaskTemplateTime, EnergyQueueAndNoKindNeverSpawn) {
  TaskTemplateType t;
  t.set_maxcount(5);
  EXPECT_FALSE(ConfigRules::NextSpawnTime(t, {T, 0}, T, 0));
  EXPECT_TRUE(ConfigRules::ChargeTemplate(t, {T, 0}, T, 5, 0).StartTimes.empty());
  t.mutable_energyqueue();
  EXPECT_FALSE(ConfigRules::NextSpawnTime(t, {T, 0}, T, 0));
  EXPECT_TRUE(ConfigRules::ChargeTemplate(t, {0, 0}, T, 5, 0).StartTimes.empty());
  // No free place: nothing happens to the cache either.
  const auto full = ConfigRules::ChargeTemplate(RandomTemplate(1, 0, 10), {T, 0}, T + 9, 0, 0);
  EXPECT_TRUE(full.StartTimes.empty());
  EXPECT_EQ(full.Cache.LastChargeTime, T);
}

TEST(TaskTemplateTime, LifeIsDrawnBelowTheMaximumUnlessBothBoundsMeet) {
  TaskTemplateType t;
  t.set_lifetimemin(300);
  t.set_lifetimemax(300);
  // The script is empty because equal bounds leave nothing to draw: the life is exactly 300 s and
  // the source must not be called. Drawing anyway would shift the sequence for later users of the
  // same source.
  ScriptedRandom none;
  EXPECT_EQ(ConfigRules::FinishTimeOf(t, T, none), T + 300);
  EXPECT_EQ(none.Calls(), 0);

  t.set_lifetimemax(360);
  // The draw runs over 360 - 300 = 60 values, 0 to 59, and is added to the minimum. The lives
  // therefore reach from 300 to 359 s, and the maximum of 360 itself is not drawn.
  ScriptedRandom random{0, 59};
  EXPECT_EQ(ConfigRules::FinishTimeOf(t, T, random), T + 300);
  EXPECT_EQ(ConfigRules::FinishTimeOf(t, T, random), T + 359);
  EXPECT_EQ(random.LastMaxExclusive(), 60);

  // A maximum below the minimum would give a negative range, so it is refused.
  t.set_lifetimemax(299);
  EXPECT_THROW(ConfigRules::FinishTimeOf(t, T, none), CoreGame::ArgumentOutOfRangeException);
}

TEST(TaskTemplateTime, PassiveRevenueTriesSeatSuffixesDownToOne) {
  ConfigTaskTemplateTypes config;
  for (const char* id : {"Rev", "Rev_1", "Rev_3"})
    config.add_tasktemplatetypes()->set_tasktemplateid(id);
  const auto index = ConfigRules::MakeTaskTemplateIndex(config);
  // Seat 5 tries Rev_5 and Rev_4, finds neither and takes Rev_3. Seat 2 must not look upwards to
  // Rev_3, so it ends at Rev_1, and seat 0 uses the plain id without a suffix.
  EXPECT_EQ(ConfigRules::FindPassiveRevenueTemplate(index, "Rev", 5).tasktemplateid(), "Rev_3");
  EXPECT_EQ(ConfigRules::FindPassiveRevenueTemplate(index, "Rev", 2).tasktemplateid(), "Rev_1");
  EXPECT_EQ(ConfigRules::FindPassiveRevenueTemplate(index, "Rev", 0).tasktemplateid(), "Rev");
  EXPECT_THROW(ConfigRules::FindPassiveRevenueTemplate(index, "Other", 2),
               CoreGame::NullReferenceException);

  // The limit is inclusive: revenue is due once exactly 1140 s have passed, not one second
  // earlier.
  EXPECT_FALSE(ConfigRules::IsPassiveRevenueDue(T, T + 1139));
  EXPECT_TRUE(ConfigRules::IsPassiveRevenueDue(T, T + 1140));
}

// A clock set back behind the last charge (a device clock turned back, a run
// started before the save's last moment): no kind charges, nothing is due,
// the cache stays, and no prediction falls before the last charge. Nothing
// wraps, however far back.
TEST(TaskTemplateTime, AClockSetBackBehindTheLastChargeGetsNothing) {
  DailyWithOffset daily;
  daily.set_starthour(6);
  daily.set_dayhourlength(24);
  const uint32_t dayStart = 20000u * 86400u + 6 * 3600;  // a period's start, offset 0
  TaskTemplateType dailyTemplate;
  dailyTemplate.set_maxcount(1);
  *dailyTemplate.mutable_dailywithoffset() = daily;

  VisitorQueue queue;
  queue.set_sessionsperday(4);  // 21600 s
  for (uint32_t d : {60u, 600u, 3600u})
    queue.add_delays(d);
  TaskTemplateType visitorTemplate;
  visitorTemplate.set_maxcount(5);
  *visitorTemplate.mutable_visitorqueue() = queue;
  // A queue charged at T + 700, with the two delays before it served.
  const TemplateCacheTimes queueCache{T + 700, T % 21600};

  const auto randomTemplate = RandomTemplate(3, 600, 1000);
  // Each row pairs a template with a cache that has already been charged. The template is held by
  // reference, so the templates must be declared before this table and outlive it.
  const struct {
    const char* kind;
    const TaskTemplateType& t;
    TemplateCacheTimes cache;
  } kinds[] = {
      {"random lifetime", randomTemplate, {T, 0}},
      {"daily", dailyTemplate, {dayStart, 0}},
      {"visitor queue", visitorTemplate, queueCache},
  };
  // Runs from one second to the whole of T. Each row's last charge is at or after T, so the
  // subtraction below stays at 0 or above; for the random lifetime row the clock lands exactly on
  // 0.
  const uint32_t setBacks[] = {1, 59, 600, 1140, 3600, 86400, 40u * 86400u, T};
  for (const auto& kind : kinds)
    for (const uint32_t back : setBacks) {
      SCOPED_TRACE(::testing::Message() << kind.kind << ", " << back << " s back");
      const uint32_t last = kind.cache.LastChargeTime;
      const uint32_t now = last - back;
      const auto charge = ConfigRules::ChargeTemplate(kind.t, kind.cache, now, 3, 0);
      EXPECT_TRUE(charge.StartTimes.empty());
      EXPECT_EQ(charge.Cache.LastChargeTime, last);
      EXPECT_EQ(charge.Cache.InitialDeltaTime, kind.cache.InitialDeltaTime);
      const auto next = ConfigRules::NextSpawnTime(kind.t, kind.cache, now, 0);
      // A kind may predict nothing here, which is allowed; a prediction that is given must not lie
      // before the last charge.
      if (next) {
        EXPECT_GE(*next, static_cast<int64_t>(last));
      }
      // The model writes 0 for no prediction, so a clock set back must still yield a time for all
      // three kinds.
      EXPECT_NE(ConfigRules::ModelSpawnPrediction(&kind.t, kind.cache, now, 0), 0u);
      EXPECT_FALSE(ConfigRules::IsPassiveRevenueDue(last, now));
      EXPECT_EQ(ConfigRules::SecondsPassed(last, now), 0u);
    }

  // Once the clock has passed the last charge again, time counts from it.
  EXPECT_TRUE(ConfigRules::IsPassiveRevenueDue(T, T + 1140));
  EXPECT_EQ(ConfigRules::ChargeVisitorQueue(queue, queueCache, T + 4000).StartTimes,
            (std::vector<uint32_t>{T + 3999}));
  // The period starting at dayStart is already charged, so a clock one day behind is told dayStart
  // + 86400. Answering dayStart would promise a task that no charge will give.
  EXPECT_EQ(ConfigRules::NextSpawnTime(dailyTemplate, {dayStart, 0}, dayStart - 86400, 0),
            dayStart + 86400);
}

TEST(TaskTemplateTime, RepeatedTemplateIdDoesNotLoad) {
  ConfigTaskTemplateTypes config;
  config.add_tasktemplatetypes()->set_tasktemplateid("A");
  config.add_tasktemplatetypes()->set_tasktemplateid("A");
  try {
    ConfigRules::MakeTaskTemplateIndex(config);
    // Reached only if no exception came, so a silently accepted duplicate fails the test. The text
    // is compared as well as the type, since it names the repeated key.
    FAIL();
  } catch (const CoreGame::DuplicateKeyException& e) {
    EXPECT_STREQ(e.what(), "An item with the same key has already been added. Key: A");
  }
}

TEST(TaskTemplateTime, RulesAndModelMarkNoneDifferently) {
  const auto t = RandomTemplate(2, 600, 1000);
  // The third argument is the number of tasks already present: 1 of 2 leaves room and gives T +
  // 600, while 2 of 2 gives the marker for none.
  EXPECT_EQ(ConfigRules::RulesSpawnPrediction(&t, {T, 0}, 1, T + 10, 0), T + 600);
  EXPECT_EQ(ConfigRules::RulesSpawnPrediction(&t, {T, 0}, 2, T + 10, 0),
            0xFFFFFFFFu);  // MaxCount reached
  EXPECT_EQ(ConfigRules::RulesSpawnPrediction(nullptr, {T, 0}, 0, T + 10, 0), 0xFFFFFFFFu);
  EXPECT_EQ(ConfigRules::ModelSpawnPrediction(&t, {T, 0}, T + 10, 0), T + 600);  // no MaxCount test
  EXPECT_EQ(ConfigRules::ModelSpawnPrediction(nullptr, {T, 0}, T + 10, 0), 0u);
  TaskTemplateType energy;
  energy.set_maxcount(3);
  energy.mutable_energyqueue();
  EXPECT_EQ(ConfigRules::RulesSpawnPrediction(&energy, {T, 0}, 0, T, 0), 0xFFFFFFFFu);
  EXPECT_EQ(ConfigRules::ModelSpawnPrediction(&energy, {T, 0}, T, 0), 0u);
  // The rules' sums wrap at 32 bits.
  EXPECT_EQ(ConfigRules::RulesSpawnPrediction(&t, {0xFFFFFF00u, 0}, 0, T, 0), 0x258u - 0x100u);
}

// An optional single sign and surrounding spaces are accepted. The whole text must be an integer,
// so "3h" gives 0 and not 3, and bad text is not reported as an error.
TEST(TaskTemplateTime, OffsetHeaderReadsAsAnIntegerOrZero) {
  const struct {
    const char* text;
    int64_t minutes;
  } cases[] = {{"180", 180}, {"-300", -300}, {"+60", 60}, {" 30 ", 30},
               {"", 0},      {"3h", 0},      {"1.5", 0},  {"+-5", 0}};
  for (const auto& c : cases)
    EXPECT_EQ(ConfigRules::UtcOffsetMinutesFromHeader(c.text), c.minutes) << c.text;
}

TEST(TaskTemplateTime, WaitAfterCompletionComesFromTheTemplateOnlyWhenTheGroupSaysSo) {
  TaskTemplateType t;
  t.set_eattime(120);
  // The template's 120 s are used only if the flag is true and a template is present. In the other
  // two cases the caller's own 75 s stand, so a null template is valid input.
  EXPECT_EQ(ConfigRules::WaitingAfterCompleteTime(true, &t, 75), 120u);
  EXPECT_EQ(ConfigRules::WaitingAfterCompleteTime(false, &t, 75), 75u);
  EXPECT_EQ(ConfigRules::WaitingAfterCompleteTime(true, nullptr, 75), 75u);
}

TEST(TaskTemplateTime, CurrentPassiveRevenueTemplateComesFromTheFirstGeneratorEntry) {
  ConfigTaskTemplateTypes config;
  for (const char* id : {"Rev", "Rev_1"})
    config.add_tasktemplatetypes()->set_tasktemplateid(id);
  const auto index = ConfigRules::MakeTaskTemplateIndex(config);
  FlowGradeEntry grade;
  // A grade without a generator answers null, while a generator without entries is an error, so
  // callers must handle the two cases differently.
  EXPECT_EQ(ConfigRules::CurrentPassiveRevenueTemplate(grade, index, 2), nullptr);
  grade.mutable_passiverevenuetasksgenerator();
  EXPECT_THROW(ConfigRules::CurrentPassiveRevenueTemplate(grade, index, 2),
               CoreGame::InvalidOperationException);
  grade.mutable_passiverevenuetasksgenerator()->add_entries()->set_templatetypeid("Rev");
  grade.mutable_passiverevenuetasksgenerator()->add_entries()->set_templatetypeid("Other");
  // Seat 2 finds no Rev_2 and falls to Rev_1. The second entry names an id absent from the index,
  // which shows that it plays no part.
  EXPECT_EQ(ConfigRules::CurrentPassiveRevenueTemplate(grade, index, 2)->tasktemplateid(), "Rev_1");
  EXPECT_EQ(ConfigRules::CurrentPassiveRevenueTemplate(grade, index, 0)->tasktemplateid(), "Rev");
}

TEST(TaskTemplateTime, CombinedEntriesReadTheirSourcesChargedCaches) {
  ConfigTaskTemplateTypes config;
  auto* queue = config.add_tasktemplatetypes();
  queue->set_tasktemplateid("Queue");
  queue->set_maxcount(4);
  queue->mutable_visitorqueue()->set_sessionsperday(1);
  auto* bigQueue = config.add_tasktemplatetypes();
  bigQueue->set_tasktemplateid("BigQueue");
  bigQueue->set_maxcount(9);
  bigQueue->mutable_visitorqueue()->set_sessionsperday(1);
  auto* charged = config.add_tasktemplatetypes();
  // Has the largest maxcount of all but is not a visitor queue, so it must not count towards the
  // largest queue size.
  charged->set_tasktemplateid("Charged");
  charged->set_maxcount(20);
  charged->mutable_randomlifetime();
  const auto index = ConfigRules::MakeTaskTemplateIndex(config);

  auto cache = [](const char* id, uint32_t last) {
    pdata::TaskTemplateCache c;
    c.set_templatetypeid(id);
    c.set_lastchargetime(last);
    return c;
  };
  const auto never = cache("BigQueue", 0);  // never charged: left out
  const auto missing = cache("Gone", 10);   // no such template: left out
  const auto newer = cache("Queue", 500);
  const auto older = cache("Charged", 300);
  const std::vector<const pdata::TaskTemplateCache*> sources = {&never, &missing, &newer, &older};
  // The answer is one of the pointers passed in, compared by address, so the caches must outlive
  // it. 300 is older than 500; the cache at 0 would be the oldest if being uncharged did not rule
  // it out.
  EXPECT_EQ(ConfigRules::OldestChargedCache(sources, index), &older);
  // BigQueue's 9 is dropped because its cache was never charged and Charged's 20 because of its
  // kind, which leaves Queue's 4.
  EXPECT_EQ(ConfigRules::LargestVisitorQueueMaxCount(sources, index), 4u);
  const std::vector<const pdata::TaskTemplateCache*> none = {&never, &missing};
  EXPECT_EQ(ConfigRules::OldestChargedCache(none, index), nullptr);
  EXPECT_EQ(ConfigRules::LargestVisitorQueueMaxCount(none, index), 0u);
}

}  // namespace
