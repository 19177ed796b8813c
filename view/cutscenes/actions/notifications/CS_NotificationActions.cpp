/*
 * Runs short cutscene steps against app-wide services: notifications, the rating request,
 * localised labels and the screen manager. Most actions do their work in OnEnterImpl and finish in
 * the same call; the video action can stay open until playback ends. Both scheduling actions
 * compute a delay and hand it to the shared Schedule, which resolves the texts. Missing managers
 * are treated in two ways: optional services are skipped and the action still finishes, while a
 * video without a UI throws.
 */
#include "view/cutscenes/actions/notifications/CS_NotificationActions.h"

#include <vector>

#include "core/Exceptions.h"
#include "engine/ui/TextLabel.h"
#include "model/subtasks/BM_SubTask_Wait.h"
#include "model/tasks/BM_Task.h"
#include "shell/localization/LocalizationManager.h"
#include "view/cutscenes/runtime/CS_GlobalGameState.h"
#include "view/cutscenes/runtime/CS_Manager.h"
#include "view/cutscenes/screens/UI_VideoScreen_Frame.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_ScreensControllerBase.h"
#include "view/world/services/ClientNotificationsManager.h"
#include "view/world/services/LocalNotificationsManager.h"
#include "view/world/services/RateRequestManager.h"

namespace CoreGame {

namespace {

using Notifications = Client::View::Notifications::ClientNotificationsManager;
using Local = KelvraLib::Impl::LocalNotificationsManager;

// Looks the key up at the moment of the call, so a scheduled notification carries the wording of
// the language in use when it was scheduled.
std::string Text(const Engine::Fsm::StringParam& key) {
  return Kelvra::Game::LocalizationManager::GetText(key.Get());
}

}  // namespace

void CS_InitLocalNotifications::OnEnterImpl() {
  Local::Initialize();
  Finish();
}

void CS_EnableLocalNotifications_Action::OnEnterImpl() {
  // IsAlive is tested first so that Instance is not reached without a manager. The switch is
  // written only when it is off, which spares its observers a needless set.
  if (Notifications::IsAlive() && !Notifications::Instance().IsEnabled().Value())
    Notifications::Instance().SetEnable(true);
  Finish();
}

void CS_LocalNotificationEnabled::OnEnterImpl() {
  // With no manager the result is written as false, so a value from an earlier run does not
  // remain.
  resultState.Set(Notifications::IsAlive() && Notifications::Instance().IsEnabled().Value());
  Finish();
}

// The id is what CS_CancelLocalNotification passes to withdraw the notification, so both actions
// must be given the same number.
void CS_NotificationTextsAction::Schedule(std::chrono::milliseconds delay) const {
  Local::ScheduleNotification(delay, notificationId.Get(), Text(notificationTitleKey),
                              Text(notificationBodyKey), std::string_view());
}

// Adds the four fields as one span from now, not as a calendar date. For 1 day, 2 hours, 30
// minutes and 15 seconds it gives 26 h 30 min 15 s, or 95,415,000 ms. A day is a fixed 24 hours,
// so a clock change shifts the local time of arrival.
std::chrono::milliseconds CS_SetupLocalNotification::Delay() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(hours(24 * addDays.Get()) + hours(addHours.Get()) +
                                     minutes(addMinutes.Get()) + seconds(addSeconds.Get()));
}

void CS_SetupLocalNotification::OnEnterImpl() {
  Schedule(Delay());
  Finish();
}

void CS_SetupLocalNotificationForWait::OnEnterImpl() {
  CS_Manager& manager = CS_Manager::Instance();
  GameModels::Base::Tasks::BM_Task* stageTask = manager.GetStageTask(Owner());
  ErrorChecker().IsNotNull(stageTask);
  // The wait task is looked up inside this branch, so a completed stage passes through even if it
  // has no wait task.
  if (!stageTask->IsCompletedNow()) {
    GameModels::Base::Tasks::BM_Task* waitTask = manager.GetWaitTaskFromStage(Owner());
    ErrorChecker().IsNotNull(waitTask);
    const GameModels::BM_SubTask_Wait* wait = nullptr;
    for (const auto& subTask : waitTask->SubTasksToUpdate().Elements()) {
      auto* candidate = dynamic_cast<const GameModels::BM_SubTask_Wait*>(subTask.get());
      // Takes the first mandatory wait in list order. Optional waits are passed over, and a task
      // holding nothing else ends in the null check below.
      if (candidate != nullptr && !candidate->IsOptional()) {
        wait = candidate;
        break;
      }
    }
    ErrorChecker().IsNotNull(wait);
    // The whole wait, from now: the reminder may come late, never early.
    Schedule(wait->WaitTime());
  }
  Finish();
}

void CS_CancelLocalNotification::OnEnterImpl() {
  Local::CancelNotification(notificationId.Get());
  Finish();
}

void CS_RateRequest_Action::OnEnterImpl() {
  if (RateRequestManager::IsAlive()) {
    // False is a request of its own: it postpones the rating prompt, and does not merely skip it.
    if (requestRate.Get())
      RateRequestManager::Instance().RequestRate(true);
    else
      RateRequestManager::Instance().PostponeRate();
  }
  Finish();
}

void CS_ChangeText::OnEnterImpl() {
  Engine::SceneObject* object = uiObject.Get();
  ErrorChecker().IsNotNull(object);
  std::vector<Engine::TextLabel*> labels;
  object->GetComponentsInChildren(labels, true);
  // Thrown before any label is touched, and with the object's name, so the wrong binding can be
  // found in the scene.
  if (labels.empty())
    throw NullReferenceException("'" + object->Name() + "' has no text.");
  if (labels.size() > 1)
    CS_Manager::Logger().Warn("State '" + StateName() + "': '" + object->Name() + "' has " +
                              std::to_string(labels.size()) + " texts; the first one changes.");
  labels.front()->SetText(Text(textKey));
  Finish();
}

std::optional<std::string> CS_PlayVideo::Validate() const {
  if (IsNullOrNone(clipName))
    return std::string("Invalid clip name!");
  return std::nullopt;
}

void CS_PlayVideo::OnEnterImpl() {
  if (!UI_Manager::IsAlive())
    throw NullReferenceException("UI_Manager");
  UI_ScreensControllerBase* controller = UI_Manager::Instance().ScreensController();
  if (controller == nullptr)
    throw NullReferenceException("The screens controller");
  // Read once and captured, so the callback and the end of this method agree even if the variable
  // changes while the screen loads. The clip, subtitles and autoHide are read later, when the
  // screen is ready.
  const bool waitForEnd = wait.Get();
  // The ready callback lives in the action's storage: it still plays the
  // clip after a non-waiting action has finished, and not after disposal.
  auto ready = WeakCallbacks().CreateDelegate<UI_Screen*>([this, waitForEnd](UI_Screen* screen) {
    auto* video = dynamic_cast<UI_VideoScreen_Frame*>(screen);
    if (video == nullptr) {
      CS_Manager::Logger().Error("State '" + StateName() + "', action '" + std::string(TypeName()) +
                                 "': the screen " + ToString(eScreenType::Video) +
                                 " is not the video frame.");
      return;
    }
    // The listener goes on before Play, so a completion raised during that call is not missed.
    if (waitForEnd)
      video->OnCompletePlay().AddListener(WeakCallbacks(), [this] {
        WeakCallbacks().Clear();
        if (!IsFinished())
          Finish();
      });
    video->Play(clipName.Get(), subtitlesId.Get(), autoHide.Get());
  });
  controller->ShowScreen(eScreenType::Video,
                         [ready](UI_Screen* screen) { ready.TryInvoke(screen); });
  if (!waitForEnd)
    Finish();
}

void CS_ShowPreviousScreen::OnEnterImpl() {
  // The mode is lifted before the screen is asked for, since it stands against opening screens. A
  // machine with no main owner uses its own owner as the key.
  if (CS_GlobalGameState* state = CS_GlobalGameState::Instance()) {
    Engine::SceneObject* main = MainFsmOwner();
    state->UpdateOpeningScreenDisabledMode(main != nullptr ? *main : Owner(), false);
  }
  if (UI_Manager::IsAlive())
    UI_Manager::Instance().ShowPreviousScreen();
  Finish();
}

}  // namespace CoreGame
