/*
 * Drives a counter's timer label, progress fill and paid skip from task models it holds weakly.
 * MountModel clears the old state, binds the skip button and ends in MountCountdown, which also
 * runs by itself when the template's data changes. Listeners are split by lifetime:
 * dynamicCallbacks lasts for one mount, countdownCallbacks for one TimeStamp. A data change can
 * therefore replace the countdown without clearing the storage its own listener runs from.
 */
#include "view/ui/hud/UI_EnvObjDeliveryStandHUD.h"

#include <algorithm>

#include "core/timing/TimeStamp.h"
#include "engine/scene/FieldVisitor.h"
#include "model/commerce/M_AbstractOperationData.h"
#include "model/tasks/BM_CombinedTaskGroup.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_TasksTemplateCache.h"
#include "requests/IRequest.h"
#include "shell/localization/LocalizationManager.h"
#include "view/world/ui/IUI_Notifications.h"

namespace CoreGame {

namespace Tasks = GameModels::Base::Tasks;

// Constructor and destructor are defined here because the header only forward-declares TimeStamp,
// and unique_ptr needs the complete type to delete it.
UI_EnvObjDeliveryStandHUD::UI_EnvObjDeliveryStandHUD() = default;

UI_EnvObjDeliveryStandHUD::~UI_EnvObjDeliveryStandHUD() {
  KillLifeToken();
}

void UI_EnvObjDeliveryStandHUD::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget::Describe(visitor);
  visitor.Field("canvasGroupControl", canvasGroupControl);
  visitor.Field("timerLabel", timerLabel);
  visitor.Field("progressFill", progressFill);
  visitor.Field("skipButton", skipButton);
  visitor.Field("mainButton", mainButton);
  visitor.Field("skipButtonStayTime", skipButtonStayTime);
}

void UI_EnvObjDeliveryStandHUD::InitialPrepare() {
  UI_Widget::InitialPrepare();
  // Hidden before the rule is attached, so a state the rule reports is not undone by this call.
  if (UI_CanvasGroupControl* group = canvasGroupControl.Get())
    group->Hide(true);
  if (UI_Button* button = mainButton.Get())
    button->TapClickEvent().AddListener(WeakCallbacks(),
                                        {this, [this](IUI_TapHandler*) { OnMainButton(); }});
  enableRule.Attach([this](bool enabled) { OnEnableChanged(enabled); });
}

void UI_EnvObjDeliveryStandHUD::OnEnableChanged(bool enabled) {
  UI_CanvasGroupControl* group = canvasGroupControl.Get();
  if (group == nullptr)
    return;
  if (enabled)
    group->Show();
  else
    group->Hide(false);
}

// Works on a HUD with nothing mounted too, as both MountModel and ClearBeforeDespawn rely on.
void UI_EnvObjDeliveryStandHUD::ClearModel() {
  dynamicCallbacks.Clear();
  DropCountdown();
  taskGroupModel = {};
  taskGroupEntryModel = {};
  DropSkipButton();
}

void UI_EnvObjDeliveryStandHUD::DropSkipButton() {
  if (UI_BuyStateButton* skip = skipButton.Get()) {
    skip->ClearModel();
    skip->Hide(true);
  }
}

void UI_EnvObjDeliveryStandHUD::MountModel(Tasks::BM_CombinedTaskGroup* group,
                                           Tasks::BM_CombinedTaskGroupEntry* entry) {
  ClearModel();
  // A null group or entry thus serves as an unmount.
  if (group == nullptr || entry == nullptr)
    return;
  taskGroupModel = WeakRef<Tasks::BM_CombinedTaskGroup>(group);
  taskGroupEntryModel = WeakRef<Tasks::BM_CombinedTaskGroupEntry>(entry);
  // A group without a price gets no skip binding and no regeneration listener, but its countdown
  // still runs.
  if (GameModels::BM_PriceList_InGame* price = group->RegenerationPrice()) {
    GameModels::M_AbstractOperationData& regenerate =
        Tasks::BM_CombinedTaskGroup::GetOperationData_RegenerateTasks(group->TaskGroupId(),
                                                                      cTaskContainer);
    if (UI_BuyStateButton* skip = skipButton.Get())
      skip->MountModel(price, &regenerate, std::nullopt, std::nullopt);
    regenerate.RequestCompletedEvent().AddListener(
        dynamicCallbacks,
        {this, [this](Requests::IRequest& request) {
           // A refused regeneration sends no courier: say
           // nothing and keep the skip for another try.
           if (!request.IsSuccess())
             return;
           if (IUI_Notifications* notes = IUI_Notifications::Instance())
             notes->ShowTextNotification(
                 Kelvra::Game::LocalizationManager::GetText(std::string(cOnTheWayText)),
                 eNotificationStyleType::Notification_Default);
           // Only the skip is dropped. The countdown is left to the template's data-change
           // listener.
           DropSkipButton();
         }});
  }
  // A regeneration starts the courier's round again: the countdown follows
  // the template's new charge instead of running to the old end.
  if (Tasks::BM_TasksTemplateCache* nearest = entry->GetNearestSpawnTemplate())
    nearest->OnDataChanges().AddListener(dynamicCallbacks, {this, [this]() { MountCountdown(); }});
  MountCountdown();
}

void UI_EnvObjDeliveryStandHUD::DropCountdown() {
  // The listener goes before the TimeStamp is disposed, so no update reaches UpdateTimer during
  // the teardown.
  countdownCallbacks.Clear();
  if (tasksRefreshTimeStamp != nullptr) {
    tasksRefreshTimeStamp->Dispose();
    tasksRefreshTimeStamp.reset();
  }
}

// Asks the entry for its nearest template afresh on each run, so it follows the entry's present
// state and not the one at mount time.
void UI_EnvObjDeliveryStandHUD::MountCountdown() {
  DropCountdown();
  Tasks::BM_CombinedTaskGroupEntry* entry = taskGroupEntryModel.Target();
  const Tasks::BM_TasksTemplateCache* nearest =
      entry != nullptr ? entry->GetNearestSpawnTemplate() : nullptr;
  if (nearest == nullptr) {
    SetTimerText({});
    SetFill(1.0f);
    return;
  }
  const uint32_t start = nearest->LastChargeTime();
  const uint32_t end = entry->GetNearestSpawnTime();
  // The times are unsigned, so an end before the start must not be subtracted: start 1000 and end
  // 900 give a length of 0 instead of wrapping to 4294967196. With end 1300 the length is 300.
  tasksRefreshTimeStamp = std::make_unique<TimeStamp>(start, end > start ? end - start : 0u);
  tasksRefreshTimeStamp->TimeUpdatedEvent().AddListener(
      countdownCallbacks, {this, [this](TimeStamp* countdown) { UpdateTimer(*countdown); }});
  // A countdown already over reports no update to a late listener.
  UpdateTimer(*tasksRefreshTimeStamp);
}

void UI_EnvObjDeliveryStandHUD::UpdateTimer(TimeStamp& countdown) {
  const Duration left = countdown.RemainingTime();
  // Repeating this on each update is cheap, since SetTimerText stops at an unchanged text.
  if (left < std::chrono::seconds{1}) {
    SetTimerText(std::string());
  } else {
    // The text is made of the whole seconds alone: it is built only when
    // they (or the language) change.
    const int64_t seconds = left.count() / 1000;
    const std::string& language = Kelvra::Game::LocalizationManager::CurrentLanguageCode();
    // With 61400 ms left the key is 61; an update at 61050 ms gives 61 again and skips the
    // formatting, and 60990 ms gives 60 and rebuilds the text.
    if (shownTimerSeconds != seconds || shownTimerLanguage != language) {
      Kelvra::Game::LocalizationManager::FormatTimeString(timerText, left);
      SetTimerText(timerText);
      // Stored after SetTimerText, which resets the seconds; the other way round, the text would
      // be rebuilt on each update.
      shownTimerSeconds = seconds;
      shownTimerLanguage = language;
    }
  }
  SetFill(std::clamp(countdown.ProgressPercent(), 0.0f, 1.0f));
}

void UI_EnvObjDeliveryStandHUD::SetTimerText(const std::string& text) {
  // Forgets the seconds first, so after an empty or foreign text the next UpdateTimer formats
  // again, even for the same second.
  shownTimerSeconds.reset();
  // shownTimer starts out empty, so comparing alone would skip a first empty text and leave
  // whatever the label held; timerWritten lets that first write through.
  if (timerWritten && text == shownTimer)
    return;
  timerWritten = true;
  shownTimer = text;
  if (Engine::TextLabel* label = timerLabel.Get()) {
    label->SetText(text);
    ++labelWrites;
  }
}

void UI_EnvObjDeliveryStandHUD::SetFill(float fill) {
  if (Engine::Image* image = progressFill.Get())
    image->SetFillAmount(fill);
}

void UI_EnvObjDeliveryStandHUD::OnMainButton() {
  Tasks::BM_CombinedTaskGroup* group = taskGroupModel.Target();
  UI_BuyStateButton* skip = skipButton.Get();
  // A press while the skip is visible is ignored and does not extend its stay. The operation check
  // rejects presses after DropSkipButton has unbound the button.
  if (group == nullptr || group->RegenerationPrice() == nullptr || skip == nullptr ||
      skip->IsVisible() || skip->OperationData() == nullptr)
    return;
  skip->ShowTemporary(skipButtonStayTime, false);
}

void UI_EnvObjDeliveryStandHUD::ClearBeforeDespawn() {
  // The model is cleared while the callback storages are still usable, then they are disposed.
  // Detach undoes the Attach made in InitialPrepare.
  ClearModel();
  UI_Widget::ClearBeforeDespawn();
  dynamicCallbacks.Dispose();
  countdownCallbacks.Dispose();
  enableRule.Detach();
}

}  // namespace CoreGame
