/*
 * Keeps the local-notification switch in step with the service and, while it is on, keeps a daily
 * reminder and a set of timed messages planned. A request to turn on only starts the service; its
 * report comes back through OnNotificationsInitialized, which clears old entries and then lets
 * SetEnableImpl store the state and start the schedulers. Turning off takes the same last step
 * directly. Times are milliseconds on the device's local clock, so spawn times given in UTC are
 * shifted before use.
 */
#include "view/world/services/ClientNotificationsManager.h"

#include <chrono>

#include "config_game/config_game.pb.h"

#include "core/app/AppState.h"
#include "core/logging/LogManager.h"
#include "core/timing/TimeData.h"
#include "engine/assets/Prefs.h"
#include "engine/platform/Device.h"
#include "engine/platform/Random.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/tasks/BM_CombinedTaskGroup.h"
#include "model/tasks/BM_Tasks.h"
#include "shell/analytics/FolvanoAnalytics.h"
#include "shell/config/GameConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"
#include "view/world/services/ILocalNotifications.h"
#include "view/world/services/LocalNotificationsManager.h"

namespace Client::View::Notifications {

namespace {

using KelvraLib::Impl::LocalNotificationsManager;
constexpr int64_t kMinute = 60 * 1000;
constexpr int64_t kHour = 60 * kMinute;
constexpr int64_t kDay = 24 * kHour;

CoreGame::ILog& ClientNotificationsManagerLog() {
  static const auto log = CoreGame::LogManager::GetLogger("ClientNotificationsManager");
  return *log;
}

int64_t OffsetMs() {
  return int64_t{Engine::Device::UtcOffsetMinutes()} * kMinute;
}

// The second modulo keeps the remainder non-negative for times before 1970: for -1 the inner
// remainder is -1, the outer one kDay - 1, and the result -kDay, the start of the previous day.
int64_t Midnight(int64_t localMs) {
  return localMs - (((localMs % kDay) + kDay) % kDay);
}

}  // namespace

ClientNotificationsManager::ClientNotificationsManager() = default;

ClientNotificationsManager::~ClientNotificationsManager() = default;

void ClientNotificationsManager::InitialPrepare() {
  Singleton::InitialPrepare();
  if (CoreGame::IWeakEventArgs0* initialized = LocalNotificationsManager::OnInitialized())
    initialized->AddListener(serviceCallbacks, [this] { OnNotificationsInitialized(); });
  // The stored choice must be read before the checks below, because OnNotificationsInitialized
  // decides by playerSwitch. With no stored key it stays empty: a report then turns the switch on,
  // but this manager does not start the service by itself.
  Engine::Prefs& prefs = Engine::Prefs::Shared();
  if (prefs.HasKey(cSettingsPopertyName_Enabled))
    playerSwitch = prefs.GetInt(cSettingsPopertyName_Enabled, 0) > 0;
  // The lobby starts the service before the main part's components prepare:
  // a report made before we listened counts as heard now.
  if (LocalNotificationsManager::IsInitialized())
    OnNotificationsInitialized();
  else if (playerSwitch.value_or(false))  // the stored choice, as the player's
    SetEnable(true);
}

// The listeners capture this, so they are dropped before the base class tears down. Notifications
// already planned are left with the service.
void ClientNotificationsManager::ClearBeforeDespawn() {
  serviceCallbacks.Clear();
  shedulerCallbacks.Clear();
  dailyFollower.Stop();
  Singleton::ClearBeforeDespawn();
}

void ClientNotificationsManager::SetEnable(bool enable) {
  // Recorded before the early return, so turning off while a start is still pending is remembered
  // and the later report leaves the switch off.
  playerSwitch = enable;
  if (enable == isEnabled.Value())
    return;
  if (!enable)
    SetEnableImpl(false);
  else
    LocalNotificationsManager::Initialize();
}

void ClientNotificationsManager::OnNotificationsInitialized() {
  const bool initialized = LocalNotificationsManager::IsInitialized();
  // Cancelling has to come before the schedulers start, or it would also remove a reminder they
  // had just planned.
  if (initialized)
    CancelNotifications();
  SetEnableImpl(initialized && playerSwitch.value_or(true));
}

void ClientNotificationsManager::SetEnableImpl(bool enable) {
  if (enable == isEnabled.Value())
    return;
  Engine::Prefs& prefs = Engine::Prefs::Shared();
  // The old stored value is read before it is overwritten and decides the analytics. A cold start
  // with 1 stored goes from false to true here yet sends nothing; a first run with no key reads 0
  // and sends the "on" event.
  const int32_t stored = prefs.GetInt(cSettingsPopertyName_Enabled, 0);
  if (stored < 1 && enable)
    CoreGame::FolvanoAnalytics::LocalNotificationsOn();
  if (stored > 0 && !enable)
    CoreGame::FolvanoAnalytics::LocalNotificationsOff();
  isEnabled.SetValue(enable);
  prefs.WriteOrReport([enable](Engine::Prefs& p) {
    p.SetInt(cSettingsPopertyName_Enabled, enable ? 1 : 0);
    p.Save();
  });
  UpdateShedulersState(enable);
}

void ClientNotificationsManager::UpdateShedulersState(bool started) {
  if (started == isShedulersStarted)
    return;
  isShedulersStarted = started;
  if (started)
    StartShedulers();
  else
    StopShedulers();
}

void ClientNotificationsManager::StartShedulers() {
  // A switch stored on starts the schedulers before any model or config
  // exists; the reminder and the timers wait for the main part then.
  GameModels::GameModelsRoot* models = GameModels::GameModelsRoot::Instance();
  // RegisterTimerNotifications and GetDaySettings use the config accessor without a null check, so
  // this test is their precondition on the immediate path.
  if (models != nullptr && models->BaseModelRoot().Value() != nullptr &&
      CoreGameImpl::GameConfigsAccessor::Instance() != nullptr) {
    dailyFollower.Follow([this] { FollowDailyGroup(); });
    RegisterTimerNotifications();
    return;
  }
  // Held in shedulerCallbacks, so StopShedulers also withdraws a start that is still waiting.
  CoreGame::AppState::StateMainPartLoadingEvent().AddListener(
      shedulerCallbacks, [this](CoreGame::AppState*) {
        dailyFollower.Follow([this] { FollowDailyGroup(); });
        RegisterTimerNotifications();
      });
}

void ClientNotificationsManager::FollowDailyGroup() {
  auto& group = GameModels::GameModelsRoot::BaseRoot().Tasks().FindTasksGroup("DailyTask");
  group.NextTaskNearestSpawnTime().ChangeEvent().AddListener(
      dailyFollower.Callbacks(), [this](auto* time) { ScheduleDailyReminder(time->Value()); },
      false);
}

void ClientNotificationsManager::StopShedulers() {
  // Subscriptions go first so that no callback can plan anything after the cancel, which also
  // covers the timer ids that CancelNotifications spares.
  shedulerCallbacks.Clear();
  dailyFollower.Stop();
  LocalNotificationsManager::CancelAllNotifications();
}

void ClientNotificationsManager::CancelNotifications() {
  CoreGame::ILocalNotifications* service = CoreGame::ILocalNotifications::Instance();
  const std::vector<CoreGame::LocalNotification>* scheduled =
      service != nullptr ? service->Scheduled() : nullptr;
  if (scheduled == nullptr)
    return;
  // Ids are collected first because cancelling may change the service's list while it is being
  // walked.
  std::vector<int32_t> ids;
  // Integer division tests the whole range at once: 220 to 229 give 22 and stay, while 0 and 230
  // give 0 and 23 and are cancelled.
  for (const CoreGame::LocalNotification& n : *scheduled)
    if (n.id / 10 != 22)
      ids.push_back(n.id);
  for (int32_t id : ids)
    LocalNotificationsManager::CancelNotification(id);
}

int64_t ClientNotificationsManager::ReminderTime(uint32_t spawnUtcSeconds) {
  int64_t local = int64_t{spawnUtcSeconds} * 1000 + OffsetMs();
  // The server's clock is compared as if it were local time.
  const int64_t serverAsLocal = CoreGame::TimeData::ServerUnixTimeNowMs();
  if (local < serverAsLocal + 15 * kMinute)
    local = LocalNotificationsManager::LocalNowMs() + 15 * kMinute;
  // Runs after the 15-minute minimum so that it covers its result too. With a zero offset and both
  // clocks at 23:50, a spawn at 23:55 becomes 00:05 and then 07:00 of that new day.
  const int64_t sinceMidnight = local - Midnight(local);
  if (sinceMidnight < 7 * kHour)
    local = Midnight(local) + 7 * kHour;
  return local;
}

void ClientNotificationsManager::ScheduleDailyReminder(uint32_t spawnUtcSeconds) {
  // Zero plans nothing and leaves a reminder planned earlier in place.
  if (spawnUtcSeconds == 0)
    return;
  LocalNotificationsManager::ScheduleNotificationAt(
      ReminderTime(spawnUtcSeconds), static_cast<int32_t>(eShedulersType::DailyQuests),
      Kelvra::Game::LocalizationManager::GetText("push_notification_daily_tasks_name"),
      Kelvra::Game::LocalizationManager::GetText("push_notification_daily_tasks_desc"), "");
}

const config_game::LocalNotificationDay* ClientNotificationsManager::GetDaySettings(
    int daysCount) const {
  const auto* global = CoreGameImpl::GameConfigsAccessor::Instance()->GlobalSettings();
  if (global == nullptr)
    return nullptr;
  const int64_t days = Midnight(LocalNotificationsManager::LocalNowMs()) / kDay;
  // 1970-01-01 was a Thursday (4, with Sunday 0).
  int weekDay = static_cast<int>((((days + 4) % 7) + 7) % 7);
  // Weekdays in the config run from 1 for Monday to 7 for Sunday. From Saturday (6), one day ahead
  // gives 7 % 7 = 0, which becomes 7.
  weekDay = (weekDay + daysCount) % 7;
  if (weekDay == 0)
    weekDay = 7;
  for (const auto& day : global->localnotificationsettings().weeknotifications())
    if (static_cast<int>(day.weekday()) == weekDay)
      return &day;
  return nullptr;
}

void ClientNotificationsManager::RegisterTimerNotifications() {
  const auto* global = CoreGameImpl::GameConfigsAccessor::Instance()->GlobalSettings();
  if (global == nullptr)
    return;
  const config_game::LocalNotificationSettings& settings = global->localnotificationsettings();
  CoreGame::ILocalNotifications* service = CoreGame::ILocalNotifications::Instance();
  // A copy, since the loop cancels and schedules while reading it. Entries planned during this run
  // are not in it.
  const std::vector<CoreGame::LocalNotification> scheduled =
      service != nullptr && service->Scheduled() != nullptr
          ? *service->Scheduled()
          : std::vector<CoreGame::LocalNotification>{};
  Engine::Prefs& prefs = Engine::Prefs::Shared();
  // Read once before the loop and written after it, so every one-time message of the first
  // planning sees 0.
  const int32_t activated = prefs.GetInt(cLocalTimeNotificationsActivated, 0);
  for (const config_game::LocalNotificationMessages& message : settings.notificationmessages()) {
    // Compared while still unsigned, so a huge offset cannot turn negative in the cast below.
    // Offset 9 gives id 229 and passes; 10 is refused.
    if (message.dayoffset() > static_cast<uint32_t>(cLocalIdLast - cLocalIdBase)) {
      ClientNotificationsManagerLog().ErrorFormat(
          "Timer notification with day offset {0} refused: its id would leave {1}-{2}.",
          {message.dayoffset(), cLocalIdBase, cLocalIdLast});
      continue;
    }
    const int32_t id = cLocalIdBase + static_cast<int32_t>(message.dayoffset());
    const int64_t now = LocalNotificationsManager::LocalNowMs();
    const int64_t targetDay = Midnight(now) + int64_t{message.dayoffset()} * kDay;
    bool keep = false;
    for (const CoreGame::LocalNotification& n : scheduled) {
      if (n.id != id)
        continue;
      // An entry is kept while its day is no earlier than the target day. With offset 2, one
      // planned on Monday for Wednesday survives another start on Monday; on Tuesday the target is
      // Thursday, so it is cancelled and planned anew, unless it is a one-time message already
      // used.
      if (targetDay > Midnight(n.deliveryLocalMs) + kHour) {
        LocalNotificationsManager::CancelNotification(id);
      } else {
        keep = true;
      }
      break;
    }
    if (keep)
      continue;
    if (message.onlyoneusage() && activated != 0)
      continue;
    const config_game::LocalNotificationDay* day =
        GetDaySettings(static_cast<int>(message.dayoffset()));
    if (day == nullptr)
      continue;
    if (message.notificationphrases_size() == 0) {
      ClientNotificationsManagerLog().WarnFormat("Timer notification {0} has no phrases; skipped.",
                                                 {id});
      continue;
    }
    const int32_t phrase = Engine::Random::Range(0, message.notificationphrases_size());
    const std::string& titleId = message.title().empty() ? settings.basetitle() : message.title();
    // An empty or reversed window falls back to its start, so the random draw always gets a valid
    // range. Values are seconds after midnight: 36000 means 10:00.
    const int64_t seconds =
        day->starttime() >= day->endtime()
            ? int64_t{day->starttime()}
            : Engine::Random::Source().Range64(int64_t{day->starttime()}, int64_t{day->endtime()});
    const int64_t delivery = targetDay + seconds * 1000;
    LocalNotificationsManager::ScheduleNotification(
        std::chrono::milliseconds(delivery - now), id,
        Kelvra::Game::LocalizationManager::GetText(titleId),
        Kelvra::Game::LocalizationManager::GetText(message.notificationphrases(phrase)), "");
  }
  // Set even if every message was skipped, but not when the settings were missing, since that
  // returns earlier.
  prefs.WriteOrReport([](Engine::Prefs& p) { p.SetInt(cLocalTimeNotificationsActivated, 1); });
}

}  // namespace Client::View::Notifications
