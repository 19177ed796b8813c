#pragma once
// ClientNotificationsManager: the player's switch for local notifications
// and the game's two schedulers (a scene singleton of the lobby scene).
//
// The switch ("cSettings_ClientNotificationsEnabled" in the preferences, 1
// or 0) turns on only when the service reports it is initialised, and off at
// once. The player's choice holds: a report of initialisation that someone
// else asked for (the lobby at start-up, a cutscene, the console) turns the
// switch on only while the player has not turned it off (nothing stored yet,
// or stored on). Each change sends "local_notifications_on" / "_off" when it
// differs from what was stored, and starts or stops the schedulers once.
// Every report of initialisation cancels what is scheduled except the timer
// notifications (ids 220 to 229).
// A service already initialised when the manager prepares (the lobby starts
// it just before the main part's components prepare) counts as a report.
//
// Schedulers:
// - the daily-task reminder (id 0) follows the later changes of the
//   "DailyTask" group's next spawn time: the local time of that spawn, no
//   earlier than 15 minutes after the server's clock read as local time (the
//   device's offset is not added to it: kept as the game has it), and moved
//   from 00:00-06:59 to 07:00 of the same day;
// - the timer notifications, planned whenever the schedulers start, one per
//   configured message (id 220 + day offset) on the target day's weekday
//   window, at a random second of it, with a random phrase. A message
//   whose id would fall outside 220-229 is refused with a log line (it would
//   be cancelled as a foreign one at the next start), and a message without
//   phrases is skipped; a one-time message only in the first planning ever.
// Stopping drops the reminder's subscription and cancels everything; the
// initialised event stays subscribed, so the switch can come back on.
// Without a game model yet (the switch stored on at a cold start) the
// reminder follows the daily group once the main part has loaded, and it
// follows the group of each model a desync reload builds.
// Its scene-singleton record is the settings screen's
// IClientNotificationsManager slot, from the moment it is added to the
// scene until it goes. Main thread only.
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/app/ModelFollower.h"
#include "core/components/SceneComponentSingleton.h"
#include "core/events/WeakCallbacksStorage.h"
#include "core/properties/EventedProperty.h"
#include "view/world/services/IClientNotificationsManager.h"

namespace config_game {
class LocalNotificationDay;
}

namespace Client::View::Notifications {

class ClientNotificationsManager
    : public CoreGame::SceneComponentSingleton<ClientNotificationsManager,
                                               CoreGame::GameBehaviour,
                                               CoreGame::IClientNotificationsManager>,
      public CoreGame::IClientNotificationsManager {
 public:
  static constexpr std::string_view cSettingsPopertyName_Enabled =
      "cSettings_ClientNotificationsEnabled";
  static constexpr std::string_view cLocalTimeNotificationsActivated =
      "cSettings_TimeNotificationsActivated";
  static constexpr int32_t cLocalIdBase = 220;
  static constexpr int32_t cLocalIdLast = 229;
  enum class eShedulersType : int32_t { DailyQuests = 0 };

  using Singleton = CoreGame::SceneComponentSingleton<ClientNotificationsManager,
                                                      CoreGame::GameBehaviour,
                                                      CoreGame::IClientNotificationsManager>;
  // The scene singleton read from the seam's slot.
  using Singleton::Instance;

  ClientNotificationsManager();
  ~ClientNotificationsManager() override;

  CoreGame::IEventedProperty<Engine::Object, bool>& IsEnabled() override { return isEnabled; }
  bool IsShedulersStarted() const { return isShedulersStarted; }
  void SetEnable(bool enable) override;

  // The daily reminder's delivery time (local ms) for a spawn time (UTC s).
  static int64_t ReminderTime(uint32_t spawnUtcSeconds);

 protected:
  void InitialPrepare() override;
  void ClearBeforeDespawn() override;

  virtual void StartShedulers();
  virtual void StopShedulers();
  virtual void CancelNotifications();
  void RegisterTimerNotifications();

 private:
  void OnNotificationsInitialized();
  void SetEnableImpl(bool enable);
  void UpdateShedulersState(bool started);
  void FollowDailyGroup();
  void ScheduleDailyReminder(uint32_t spawnUtcSeconds);
  const config_game::LocalNotificationDay* GetDaySettings(int daysCount) const;

  CoreGame::EventedProperty<Engine::Object, bool> isEnabled{false, this};
  bool isShedulersStarted = false;
  // What the player chose; none until they did (or a stored value says).
  std::optional<bool> playerSwitch;
  CoreGame::WeakCallbacksStorage shedulerCallbacks;
  // The daily group of the model in place, while the schedulers run.
  CoreGame::ModelFollower dailyFollower;
  CoreGame::WeakCallbacksStorage serviceCallbacks;
};

}  // namespace Client::View::Notifications
