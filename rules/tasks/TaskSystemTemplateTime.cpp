/*
 * Works out when task templates release tasks: which start times are due now and when the next one
 * comes. ChargeTemplate and NextSpawnTime branch on the template's kind of life time and count
 * from the cached last charge. A charge does not write the cache in place but returns the new one
 * in its result; unless that is used for the next charge, the same starts are handed out again.
 * The two prediction functions squeeze the next spawn time into 32 bits in different ways, and the
 * functions near the end pick among caches that were charged before.
 */
#include "rules/tasks/TaskSystemTemplateTime.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "core/Exceptions.h"
#include "core/app/AppSinglePoint.h"
#include "engine/platform/Random.h"
#include "schemas/config_rules/TaskSystemKeyedIndex.h"

namespace ConfigRules {

namespace {

using config_game::TaskTemplateType;

constexpr int64_t kSecondsPerHour = 3600;

// Cuts the time line, moved by Shift, into pieces of Length seconds; EndOf gives the first second
// after the piece that holds t. With Length 86400 and Shift -21600, t = 100000 has index 78400 /
// 86400 = 0 and end 86400 + 21600 = 108000. The division rounds toward zero, so the numbering
// holds for t + Shift of 0 or more.
struct DailyPeriod {
  int64_t Length = 0;  // P
  int64_t Shift = 0;   // w
  int64_t IndexOf(int64_t t) const { return (t + Shift) / Length; }
  int64_t EndOf(int64_t t) const { return (IndexOf(t) + 1) * Length - Shift; }
};

DailyPeriod PeriodOf(const config_game::DailyWithOffset& daily, int64_t utcOffsetMinutes) {
  // A length of 0 would make IndexOf divide by zero.
  if (daily.dayhourlength() == 0) {
    throw CoreGame::ArgumentOutOfRangeException("DayHourLength",
                                                "A daily period must last at least 1 hour.");
  }
  DailyPeriod period;
  period.Length = static_cast<int64_t>(daily.dayhourlength()) * kSecondsPerHour;
  // The offset moves UTC to local time and the start hour moves the period's border to that hour.
  // Offset 120 and start hour 6 give 7200 - 21600 = -14400, so a 24-hour period begins at 04:00
  // UTC.
  period.Shift = utcOffsetMinutes * 60 - static_cast<int64_t>(daily.starthour()) * kSecondsPerHour;
  return period;
}

uint32_t SessionLength(const config_game::VisitorQueue& queue) {
  if (queue.sessionsperday() == 0) {
    throw CoreGame::ArgumentOutOfRangeException("SessionsPerDay",
                                                "A day needs at least 1 session.");
  }
  // The division rounds down: 7 sessions last 12342 seconds each, which leaves 6 seconds of the
  // day over, so session borders drift against the clock.
  return 86400u / queue.sessionsperday();
}

}  // namespace

TaskTemplateIndex MakeTaskTemplateIndex(const config_game::ConfigTaskTemplateTypes& config) {
  return TaskTemplateIndex(config.tasktemplatetypes(),
                           [](const TaskTemplateType& t) { return t.tasktemplateid(); });
}

uint32_t FinishTimeOf(const TaskTemplateType& taskTemplate,
                      uint32_t startTime,
                      Engine::IRandom& random) {
  const uint32_t min = taskTemplate.lifetimemin();
  const uint32_t max = taskTemplate.lifetimemax();
  // Must precede the draw, because the unsigned max - min would wrap to a huge span.
  if (max < min) {
    throw CoreGame::ArgumentOutOfRangeException("LifeTimeMax", "LifeTimeMax is below LifeTimeMin.");
  }
  uint64_t life = min;
  // Equal bounds skip the draw, so a fixed life time uses up no random number.
  if (max > min)
    life += static_cast<uint64_t>(random.Range64(0, static_cast<int64_t>(max - min)));
  return static_cast<uint32_t>(startTime + life);
}

TemplateCharge ChargeRandomLifeTime(const TaskTemplateType& taskTemplate,
                                    TemplateCacheTimes cache,
                                    uint32_t now,
                                    uint32_t freePlaces) {
  TemplateCharge charge;
  charge.Cache = cache;
  if (freePlaces < 1)
    return charge;
  const uint32_t last = cache.LastChargeTime;
  const uint32_t cooldown = taskTemplate.randomlifetime().chargecooldown();
  // Without this exit, a clock set back could reach the branch for a zero cooldown and move the
  // last charge into the past.
  if (now < last)
    return charge;
  // A first charge, or one without cooldown, fills the free places at once, counted from now. It
  // also keeps a cooldown of 0 away from the division below.
  if (cooldown == 0 || last == 0) {
    charge.StartTimes.assign(freePlaces, now);
    charge.Cache.LastChargeTime = now;
    return charge;
  }
  const int64_t nowS = now;
  if (nowS < static_cast<int64_t>(last) + cooldown)
    return charge;
  // The charge time advances by whole cooldowns, so time already waited toward the next one is
  // kept. Last 1000, cooldown 300 and now 1700 give 1000 + 2 * 300 = 1600, which makes the next
  // charge due at 1900 instead of 2000.
  const int64_t latest = last + (nowS - last) / cooldown * cooldown;
  for (uint32_t i = 0; i < freePlaces; ++i) {
    const int64_t start = latest - static_cast<int64_t>(i) * cooldown;
    // Starts run from the newest backwards, and the loop ends at the first whose longest life is
    // already over. Continuing the example with LifeTimeMax 250, start 1600 stays because 1850 is
    // not before 1700, while 1300 reaches just 1550 and stops the loop.
    if (start + static_cast<int64_t>(taskTemplate.lifetimemax()) < nowS)
      break;
    charge.StartTimes.push_back(static_cast<uint32_t>(start));
  }
  charge.Cache.LastChargeTime = static_cast<uint32_t>(latest);
  return charge;
}

TemplateCharge ChargeDailyWithOffset(const config_game::DailyWithOffset& daily,
                                     TemplateCacheTimes cache,
                                     uint32_t now,
                                     int64_t utcOffsetMinutes) {
  const DailyPeriod period = PeriodOf(daily, utcOffsetMinutes);
  TemplateCharge charge;
  charge.Cache = cache;
  // A clock set back to an earlier period gets nothing.
  if (cache.LastChargeTime != 0 && now < cache.LastChargeTime)
    return charge;
  // One charge per period: a last charge with the same index as now means this period has been
  // served.
  if (cache.LastChargeTime != 0 && period.IndexOf(cache.LastChargeTime) == period.IndexOf(now))
    return charge;
  const int64_t end = period.EndOf(now);
  const int64_t start = end - period.Length;
  // The period's start is stored, not now, so a late charge still begins and ends with its period.
  // For a 24-hour period with Shift -14400, now = 90000 gives start 14400 and end 100800.
  charge.Cache.LastChargeTime = static_cast<uint32_t>(start);
  charge.StartTimes.push_back(static_cast<uint32_t>(start));
  charge.PeriodEnd = static_cast<uint32_t>(end);
  return charge;
}

TemplateCharge ChargeVisitorQueue(const config_game::VisitorQueue& queue,
                                  TemplateCacheTimes cache,
                                  uint32_t now) {
  const uint32_t session = SessionLength(queue);
  TemplateCharge charge;
  charge.Cache = cache;
  // Before the last charge no delay has passed since it.
  if (now < cache.LastChargeTime)
    return charge;
  // The first charge makes now the start of a session: now 10000 with sessions of 3600 gives a
  // delta of 2800 and an elapsed time of 0. No delay lies below 0, so this charge starts no task
  // and just records the time.
  if (cache.LastChargeTime == 0)
    charge.Cache.InitialDeltaTime = now % session;
  const uint32_t delta = charge.Cache.InitialDeltaTime;
  const uint32_t elapsed = (now - delta) % session;
  const uint32_t current = (now - delta) / session;
  const uint32_t lastSession = (cache.LastChargeTime - delta) / session;
  const uint32_t lastOffset = (cache.LastChargeTime - delta) % session;

  uint32_t count = 0;
  for (uint32_t d : queue.delays()) {
    // Stopping at the first delay not yet passed requires the delays in ascending order. With
    // delta 2800, last charge 10000 and now 10700, elapsed is 700, so of the delays 60, 600 and
    // 900 the first two count.
    if (d >= elapsed)
      break;
    // Delays before the last charge's offset in the same session were counted then. In a later
    // session they count anew, but delays of sessions skipped in between are not made up for.
    if (current == lastSession && d < lastOffset)
      continue;
    ++count;
  }
  charge.Cache.LastChargeTime = now;
  // Gives the tasks separate start times one second apart, oldest first: a count of 2 at 10700
  // yields 10698 and 10699.
  for (uint32_t i = count; i > 0; --i)
    charge.StartTimes.push_back(now - i);
  return charge;
}

TemplateCharge ChargeTemplate(const TaskTemplateType& taskTemplate,
                              TemplateCacheTimes cache,
                              uint32_t now,
                              uint32_t freePlaces,
                              int64_t utcOffsetMinutes) {
  // Returning the cache unchanged leaves the charge due until a place is free.
  if (freePlaces < 1)
    return TemplateCharge{{}, std::nullopt, cache};
  switch (taskTemplate.LifeTimeDetails_case()) {
    case TaskTemplateType::kRandomLifeTime:
      return ChargeRandomLifeTime(taskTemplate, cache, now, freePlaces);
    case TaskTemplateType::kDailyWithOffset:
      return ChargeDailyWithOffset(taskTemplate.dailywithoffset(), cache, now, utcOffsetMinutes);
    case TaskTemplateType::kVisitorQueue:
      return ChargeVisitorQueue(taskTemplate.visitorqueue(), cache, now);
    case TaskTemplateType::kEnergyQueue:
    case TaskTemplateType::LIFETIMEDETAILS_NOT_SET:
      break;
  }
  return TemplateCharge{{}, std::nullopt, cache};
}

std::optional<int64_t> NextSpawnTime(const TaskTemplateType& taskTemplate,
                                     TemplateCacheTimes cache,
                                     uint32_t now,
                                     int64_t utcOffsetMinutes) {
  switch (taskTemplate.LifeTimeDetails_case()) {
    case TaskTemplateType::kRandomLifeTime:
      // May lie in the past, which means a charge is already due.
      return static_cast<int64_t>(cache.LastChargeTime) +
             taskTemplate.randomlifetime().chargecooldown();
    case TaskTemplateType::kDailyWithOffset:
      // A clock behind the last charge waits for the period after it.
      return PeriodOf(taskTemplate.dailywithoffset(), utcOffsetMinutes)
          .EndOf(std::max(now, cache.LastChargeTime));
    case TaskTemplateType::kVisitorQueue: {
      const auto& queue = taskTemplate.visitorqueue();
      const uint32_t session = SessionLength(queue);
      const uint32_t from = std::max(now, cache.LastChargeTime);
      const uint32_t elapsed = (from - cache.InitialDeltaTime) % session;
      for (uint32_t d : queue.delays()) {
        // A delay equal to elapsed is still ahead, matching ChargeVisitorQueue, which counts
        // delays below elapsed. Since from - elapsed is the session's start, from 10700 with
        // elapsed 700 and delay 900 gives 10900.
        if (d >= elapsed)
          return static_cast<int64_t>(from) - elapsed + d;
      }
      // Once the session's delays have passed there is no answer until the next session begins.
      return std::nullopt;
    }
    case TaskTemplateType::kEnergyQueue:
    case TaskTemplateType::LIFETIMEDETAILS_NOT_SET:
      break;
  }
  return std::nullopt;
}

uint32_t RulesSpawnPrediction(const TaskTemplateType* taskTemplate,
                              TemplateCacheTimes cache,
                              uint32_t runningTasks,
                              uint32_t now,
                              int64_t utcOffsetMinutes) {
  constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();
  // A template at its MaxCount predicts nothing, however near its next time is, since a charge
  // needs a free place.
  if (taskTemplate == nullptr || runningTasks >= taskTemplate->maxcount())
    return kNone;
  const auto next = NextSpawnTime(*taskTemplate, cache, now, utcOffsetMinutes);
  // Unsigned 32-bit arithmetic: the low 32 bits, two's complement.
  return next ? static_cast<uint32_t>(static_cast<uint64_t>(*next)) : kNone;
}

// Unlike RulesSpawnPrediction, this ignores how many tasks run, answers 0 for no prediction and
// clamps instead of cutting bits. A next time of 4294967301 becomes 4294967295 here and 5 there.
uint32_t ModelSpawnPrediction(const TaskTemplateType* taskTemplate,
                              TemplateCacheTimes cache,
                              uint32_t now,
                              int64_t utcOffsetMinutes) {
  if (taskTemplate == nullptr)
    return 0;
  const auto next = NextSpawnTime(*taskTemplate, cache, now, utcOffsetMinutes);
  return next ? static_cast<uint32_t>(
                    std::clamp<int64_t>(*next, 0, std::numeric_limits<uint32_t>::max()))
              : 0;
}

int64_t UtcOffsetMinutesFromHeader(const std::string& value) {
  int64_t minutes = 0;
  const char* begin = value.data();
  const char* end = begin + value.size();
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (begin != end && blank(*begin))
    ++begin;
  while (end != begin && blank(end[-1]))
    --end;
  // from_chars accepts a minus but no plus, so a plus is dropped by hand. The test after it
  // refuses "+-60", which would otherwise be read as -60.
  if (begin != end && *begin == '+') {
    ++begin;
    if (begin != end && *begin == '-')
      return 0;
  }
  const auto [ptr, ec] = std::from_chars(begin, end, minutes);
  // Text left after the number, an empty value and a number too large for 64 bits all end as 0, so
  // "+120" gives 120 and "12x" gives 0.
  if (ec != std::errc() || ptr != end)
    return 0;
  return minutes;
}

int64_t DeviceUtcOffsetMinutes() {
  const CoreGame::AppSinglePoint* app = CoreGame::AppSinglePoint::Instance();
  return app == nullptr ? 0 : UtcOffsetMinutesFromHeader(app->AppData().UTCOffset());
}

uint32_t WaitingAfterCompleteTime(bool useEatTimeFromTemplate,
                                  const TaskTemplateType* taskTemplate,
                                  uint32_t portionsEatTime) {
  // A missing template falls back to the portions' time even when the template's time is asked
  // for.
  if (useEatTimeFromTemplate && taskTemplate != nullptr)
    return taskTemplate->eattime();
  return portionsEatTime;
}

namespace {

// Filter shared by the two functions below: a null cache, one with charge time 0 or one whose
// template is not in the index gives nullptr.
const TaskTemplateType* ChargedTemplate(const pdata::TaskTemplateCache* cache,
                                        const TaskTemplateIndex& templates) {
  if (cache == nullptr || cache->lastchargetime() == 0)
    return nullptr;
  return templates.TryFind(cache->templatetypeid());
}

}  // namespace

const pdata::TaskTemplateCache* OldestChargedCache(
    std::span<const pdata::TaskTemplateCache* const> caches,
    const TaskTemplateIndex& templates) {
  const pdata::TaskTemplateCache* oldest = nullptr;
  for (const auto* cache : caches) {
    if (ChargedTemplate(cache, templates) == nullptr)
      continue;
    // The strict comparison keeps the first of several caches with equal charge times.
    if (oldest == nullptr || cache->lastchargetime() < oldest->lastchargetime())
      oldest = cache;
  }
  return oldest;
}

uint32_t LargestVisitorQueueMaxCount(std::span<const pdata::TaskTemplateCache* const> caches,
                                     const TaskTemplateIndex& templates) {
  uint32_t largest = 0;
  for (const auto* cache : caches) {
    const auto* found = ChargedTemplate(cache, templates);
    if (found != nullptr && found->has_visitorqueue())
      largest = std::max(largest, found->maxcount());
  }
  return largest;
}

bool IsPassiveRevenueDue(uint32_t latestChargeTime, uint32_t now) {
  // Due from the very second the interval is complete.
  return SecondsPassed(latestChargeTime, now) >= kPassiveRevenueIntervalSeconds;
}

}  // namespace ConfigRules
