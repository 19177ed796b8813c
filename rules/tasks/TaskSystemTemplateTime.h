#pragma once
// The time rules of task templates, as functions of the template, the group
// entry's template cache (LastChargeTime, InitialDeltaTime), the time and the
// random source. They say which tasks to make and where the cache moves; the
// caller applies that to the player data. All times are UTC seconds.
//
// - FinishTimeOf: start + LifeTimeMin + a uniform draw from
//   [0, LifeTimeMax - LifeTimeMin), or + LifeTimeMin when the two are equal.
//   LifeTimeMax below LifeTimeMin raises ArgumentOutOfRangeException.
// - ChargeRandomLifeTime: fills up to `freePlaces` tasks on a cooldown; start
//   times from the latest charge time back by whole cooldowns, stopping at
//   the first task that would be over before now.
// - A clock behind the last charge (a device clock set back, a run that
//   started earlier than the save's last) counts as no time passed: no kind
//   charges, nothing is due and no difference of times wraps. The clock
//   has to pass the last charge again first.
// - ChargeDailyWithOffset: one task per period of device-local time.
//   Periods are cut with signed 64-bit division toward zero.
// - ChargeVisitorQueue: the day in SessionsPerDay sessions, one task per
//   delay passed since the last charge; unsigned 32-bit arithmetic.
// - A DayHourLength or SessionsPerDay of 0 raises
//   ArgumentOutOfRangeException naming the field; nothing divides by zero.
// - Predictions: NextSpawnTime gives the time of the next spawn, or nothing
//   (EnergyQueue, no kind, a visitor queue with no delay left). The MaxCount
//   test is the caller's.
// - Passive revenue: its template id is tried with "_<seats>" for seats down
//   to 1 before the plain id; a task is due 1140 s after the latest charge.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "config_game/config_flow_grades.pb.h"
#include "config_game/config_task_template_types.pb.h"
#include "pdata/tasks_progress.pb.h"

#include "core/Exceptions.h"
#include "schemas/config_rules/TaskSystemKeyedIndex.h"

namespace Engine {
class IRandom;
}

namespace ConfigRules {

using TaskTemplateIndex = TaskSystemKeyedIndex<std::string, config_game::TaskTemplateType>;

// Keyed by TaskTemplateID; a repeated id fails.
TaskTemplateIndex MakeTaskTemplateIndex(const config_game::ConfigTaskTemplateTypes& config);

struct TemplateCacheTimes {
  uint32_t LastChargeTime = 0;
  uint32_t InitialDeltaTime = 0;
};

struct TemplateCharge {
  // Start times of the tasks to make, in making order.
  std::vector<uint32_t> StartTimes;
  // Set for a daily period: every task of the charge ends then.
  std::optional<uint32_t> PeriodEnd;
  // The cache after the pass (unchanged when nothing happens).
  TemplateCacheTimes Cache;
};

uint32_t FinishTimeOf(const config_game::TaskTemplateType& taskTemplate,
                      uint32_t startTime,
                      Engine::IRandom& random);

TemplateCharge ChargeRandomLifeTime(const config_game::TaskTemplateType& taskTemplate,
                                    TemplateCacheTimes cache,
                                    uint32_t now,
                                    uint32_t freePlaces);

// `utcOffsetMinutes`: the device's offset from UTC in whole minutes.
TemplateCharge ChargeDailyWithOffset(const config_game::DailyWithOffset& daily,
                                     TemplateCacheTimes cache,
                                     uint32_t now,
                                     int64_t utcOffsetMinutes);

TemplateCharge ChargeVisitorQueue(const config_game::VisitorQueue& queue,
                                  TemplateCacheTimes cache,
                                  uint32_t now);

// Dispatches on the lifetime kind; EnergyQueue, no kind or freePlaces 0
// make nothing.
TemplateCharge ChargeTemplate(const config_game::TaskTemplateType& taskTemplate,
                              TemplateCacheTimes cache,
                              uint32_t now,
                              uint32_t freePlaces,
                              int64_t utcOffsetMinutes);

std::optional<int64_t> NextSpawnTime(const config_game::TaskTemplateType& taskTemplate,
                                     TemplateCacheTimes cache,
                                     uint32_t now,
                                     int64_t utcOffsetMinutes);

// The template id to use for passive revenue with `seatPlaces` seats: the
// first "<id>_<n>" that exists for n = seatPlaces .. 1, else `templateTypeId`
// itself, which must exist (Find raises otherwise). `Templates` is any
// table with TryFind and Find by id (the config accessor's or an index).
template <class Templates>
const config_game::TaskTemplateType& FindPassiveRevenueTemplate(const Templates& templates,
                                                                const std::string& templateTypeId,
                                                                uint32_t seatPlaces) {
  for (uint32_t n = seatPlaces; n >= 1; --n) {
    if (const auto* found = templates.TryFind(templateTypeId + "_" + std::to_string(n)))
      return *found;
  }
  return templates.Find(templateTypeId);
}

// The game rules' prediction for one group entry: the largest 32-bit value
// for none (no template, MaxCount tasks running, or no spawn ahead);
// otherwise the time in unsigned 32-bit arithmetic (sums wrap).
uint32_t RulesSpawnPrediction(const config_game::TaskTemplateType* taskTemplate,
                              TemplateCacheTimes cache,
                              uint32_t runningTasks,
                              uint32_t now,
                              int64_t utcOffsetMinutes);

// The task model's prediction for a template cache: no MaxCount test, 0 for
// none.
uint32_t ModelSpawnPrediction(const config_game::TaskTemplateType* taskTemplate,
                              TemplateCacheTimes cache,
                              uint32_t now,
                              int64_t utcOffsetMinutes);

// The device offset as the "X-UTC-Offset" header carries it: whole minutes
// read as a decimal integer, 0 when the text does not read as one.
int64_t UtcOffsetMinutesFromHeader(const std::string& value);

// The offset of the application data (AppSinglePoint), read as above; 0
// while there is no application data.
int64_t DeviceUtcOffsetMinutes();

// The wait of a completed task before it ends: the template's EatTime when
// the group takes it and the task has a template, else the eating time of
// its order portions (WorldRecipeBook::EatTimeOf).
uint32_t WaitingAfterCompleteTime(bool useEatTimeFromTemplate,
                                  const config_game::TaskTemplateType* taskTemplate,
                                  uint32_t portionsEatTime);

// The passive-revenue template of a flow grade, from the first entry of its
// passive-revenue generator; nullptr without that generator. A generator
// without entries raises InvalidOperationException.
template <class Templates>
const config_game::TaskTemplateType* CurrentPassiveRevenueTemplate(
    const config_game::FlowGradeEntry& grade,
    const Templates& templates,
    uint32_t seatPlaces) {
  if (!grade.has_passiverevenuetasksgenerator())
    return nullptr;
  const auto& entries = grade.passiverevenuetasksgenerator().entries();
  if (entries.empty()) {
    throw CoreGame::InvalidOperationException("The passive-revenue generator has no entries.");
  }
  return &FindPassiveRevenueTemplate(templates, entries.Get(0).templatetypeid(), seatPlaces);
}

// For a combined group entry: among its sources' caches whose template
// exists and whose LastChargeTime is not 0, the one charged longest ago
// (the first of equals); nullptr when none qualifies.
const pdata::TaskTemplateCache* OldestChargedCache(
    std::span<const pdata::TaskTemplateCache* const> caches,
    const TaskTemplateIndex& templates);

// The largest MaxCount among the visitor-queue templates of those caches;
// 0 when there is none.
uint32_t LargestVisitorQueueMaxCount(std::span<const pdata::TaskTemplateCache* const> caches,
                                     const TaskTemplateIndex& templates);

inline constexpr uint32_t kPassiveRevenueIntervalSeconds = 1140;

// True when a passive-revenue task is due at `now`: at least 1140 s after
// latestChargeTime (never while now is before it).
bool IsPassiveRevenueDue(uint32_t latestChargeTime, uint32_t now);

// The seconds from `since` to `now`, 0 when now is before it.
constexpr uint32_t SecondsPassed(uint32_t since, uint32_t now) {
  return now > since ? now - since : 0;
}

}  // namespace ConfigRules
