/*
 * Shows the energy and its restore countdown in a HUD widget, and on a tap opens a panel with task
 * counts and a campaign button. The widget gets input events from listeners added in PrepareWidget
 * and model events from those added in MountModel; both end in small update methods that compare
 * with the last shown values before rewriting a text. The panel does its wiring in OnStartShowing
 * and undoes it in OnStartHiding. The two meet at the timer view, which gives way to the open
 * panel: the widget reads the panel's active state and listens to its hiding event.
 */
#include "view/ui/widgets/UI_VisitorsFlowWidget.h"

#include <chrono>
#include <string>

#include "core/components/GameTagsManager.h"
#include "core/text/CompositeFormatter.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "model/state/BM_Energy.h"
#include "model/state/BM_Root.h"
#include "model/tasks/BM_Tasks.h"
#include "shell/localization/LocalizationManager.h"
#include "view/ui/framework/UiHelpers.h"
#include "view/ui/hud/UI_AdvertisingCampaignHUD.h"
#include "view/ui/spices/UI_SpiceStorageScreen_Frame.h"
#include "view/world/input/V_LobbyGameControl.h"
#include "view/world/ui/IUI_Manager.h"
#include "view/world/ui/IUI_Notifications.h"
#include "view/world/visual/V_VisualSystem.h"

namespace Client::View::UI::Widgets::VisitorsFlow {

namespace {

using Kelvra::Game::LocalizationManager;

// Gives null when the control is not alive, so each caller tests the result before using it.
V_LobbyGameControl* LobbyControl() {
  return V_LobbyGameControl::IsAlive() ? &V_LobbyGameControl::Instance() : nullptr;
}

using CoreGame::UiHelpers::CurrentScreen;

}  // namespace

// ---- the details panel ----

UI_VisitorsFlowDetailsWidget::~UI_VisitorsFlowDetailsWidget() {
  MarkDestroyed();
}

void UI_VisitorsFlowDetailsWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_NotificationWidget::Describe(visitor);
  visitor.Field("fillerVisitorsCount", fillerVisitorsCount);
  visitor.Field("commonVisitorsCount", commonVisitorsCount);
  visitor.Field("specialVisitorsCount", specialVisitorsCount);
  visitor.Field("gotoCompanyBtn", gotoCompanyBtn);
}

// Each link may be absent: no manager, a frame of another type, or a frame without content. All of
// these count as not atomizing. The current screen is tested first, so the frame is looked up only
// when the spice storage is in front.
bool UI_VisitorsFlowDetailsWidget::IsAtomizing() const {
  if (CurrentScreen() != CoreGame::eScreenType::SpiceStorage)
    return false;
  CoreGame::IUI_Manager* ui = CoreGame::IUI_Manager::Instance();
  // A dynamic_cast of a null pointer gives null, so a missing manager and a frame of another type
  // fall into the same branch.
  auto* frame = dynamic_cast<CoreGame::UI_SpiceStorageScreen_Frame*>(
      ui != nullptr ? ui->GetScreenFrame(CoreGame::eScreenType::SpiceStorage) : nullptr);
  CoreGame::UI_SpiceStorageScreen* screen = frame != nullptr ? frame->Content().Value() : nullptr;
  return screen != nullptr && screen->IsAtomizeModeActive();
}

void UI_VisitorsFlowDetailsWidget::UpdateGoToCompanyButton() {
  CoreGame::UI_StateButton* button = gotoCompanyBtn.Get();
  if (button == nullptr)
    return;
  // The HUD is held weakly; if there is none, it counts as not blocked and only atomizing can
  // disable the button.
  CoreGame::UI_AdvertisingCampaignHUD* hud = advertisingCampaignHud.Target();
  const bool blocked =
      hud != nullptr && static_cast<CoreGame::UI_Widget&>(*hud).IsBlocked().Value();
  // The state also selects the click handler: OnStartShowing binds Normal to OpenCampaign and
  // Custom to ToastUnavailable.
  button->EnableCustomState(IsAtomizing() || blocked);
}

void UI_VisitorsFlowDetailsWidget::OnStartShowing(bool isInstant) {
  UI_NotificationWidget::OnStartShowing(isInstant);
  // Listeners left from an earlier showing are dropped first, so two showings without a hiding
  // between them do not leave doubled handlers.
  shownCallbacks.Clear();
  // Presses on the panel itself must not count as global taps, because the widget answers a global
  // tap by closing the panel. OnStartHiding takes this back by passing null.
  if (V_LobbyGameControl* control = LobbyControl())
    control->SetIgnoringObjectForGlobalTapEvent(&GetSceneObject());
  CoreGame::IUI_Manager* ui = CoreGame::IUI_Manager::Instance();
  // IsAtomizing depends on which screen is current, so each change of screen recomputes the
  // button.
  if (auto* current = ui != nullptr ? ui->CurrentScreen() : nullptr)
    current->ChangeEvent().AddListener(shownCallbacks,
                                       {this, [this](auto*) { UpdateGoToCompanyButton(); }}, false);
  // Cleared before the lookup, so that without a tags manager no HUD from an earlier showing
  // remains in use.
  advertisingCampaignHud.Reset();
  if (CoreGame::GameTagsManager* tags = CoreGame::GameTagsManager::ExistingInstance())
    advertisingCampaignHud = CoreGame::WeakRef<CoreGame::UI_AdvertisingCampaignHUD>(
        tags->TryFindEntity<CoreGame::UI_AdvertisingCampaignHUD>(cCampaignHudTag, true));
  if (CoreGame::UI_AdvertisingCampaignHUD* hud = advertisingCampaignHud.Target())
    static_cast<CoreGame::UI_Widget&>(*hud).IsBlocked().ChangeEvent().AddListener(
        shownCallbacks, {this, [this](auto*) { UpdateGoToCompanyButton(); }}, false);
  // Sets the first state; it has to follow the HUD lookup because it reads advertisingCampaignHud.
  UpdateGoToCompanyButton();
  // The task counts hang on shownModel's own callbacks rather than on shownCallbacks, so they end
  // with the mounted model as well as with the panel's hiding.
  shownModel.Start([this](GameModels::BM_Root& root) { MountTaskGroups(root); }, {});
  if (CoreGame::UI_StateButton* button = gotoCompanyBtn.Get()) {
    button->AddListener_OnClick(static_cast<int>(CoreGame::eStateButtonViewState::Normal),
                                shownCallbacks,
                                {this, [this](CoreGame::UI_Button*) { OpenCampaign(); }});
    button->AddListener_OnClick(static_cast<int>(CoreGame::eStateButtonViewState::Custom),
                                shownCallbacks,
                                {this, [this](CoreGame::UI_Button*) { ToastUnavailable(); }});
  }
}

void UI_VisitorsFlowDetailsWidget::OnStartHiding(bool isInstant) {
  UI_NotificationWidget::OnStartHiding(isInstant);
  // Mirrors OnStartShowing: the screen and HUD listeners go with shownCallbacks, the task counts
  // with shownModel, and the two click handlers are removed state by state below.
  shownCallbacks.Clear();
  shownModel.Stop();
  if (CoreGame::UI_StateButton* button = gotoCompanyBtn.Get()) {
    button->RemoveListener_OnClick(static_cast<int>(CoreGame::eStateButtonViewState::Normal),
                                   shownCallbacks);
    button->RemoveListener_OnClick(static_cast<int>(CoreGame::eStateButtonViewState::Custom),
                                   shownCallbacks);
  }
  if (V_LobbyGameControl* control = LobbyControl())
    control->SetIgnoringObjectForGlobalTapEvent(nullptr);
}

void UI_VisitorsFlowDetailsWidget::MountTaskGroups(GameModels::BM_Root& root) {
  // Pairs each task group with its label; note that "Idlers" feeds fillerVisitorsCount and
  // "Visitors" feeds commonVisitorsCount. A label that is not set stays null here and is ignored
  // by UpdateCountLabel.
  const std::pair<const char*, Engine::TextLabel*> groups[] = {
      {"Idlers", fillerVisitorsCount.Get()},
      {"Visitors", commonVisitorsCount.Get()},
      {"SpecialVisitors", specialVisitorsCount.Get()}};
  for (const auto& [group, label] : groups)
    SubscribeOnGroupTasksSizeChange(label, root.Tasks().FindTasksEntry(group, "Regular"));
}

void UI_VisitorsFlowDetailsWidget::SubscribeOnGroupTasksSizeChange(
    Engine::TextLabel* label,
    GameModels::Base::Tasks::BM_CombinedTaskGroupEntry& group) {
  auto& tasks = group.EntryTasks();
  // The subscription belongs to the model mount, not to the label, so the closure holds the label
  // weakly and looks it up again at each event.
  CoreGame::WeakRef<Engine::TextLabel> weakLabel(label);
  // Serves both events and ignores their argument: the count is read afresh from the list each
  // time, so no running total can drift.
  const auto update = [weakLabel, &tasks](const auto&) {
    UpdateCountLabel(weakLabel.Target(), tasks.Count());
  };
  // The capture of the model's list ends with the mount's subscriptions.
  tasks.AddedEvent().AddListener(shownModel.Callbacks(), {this, update}, false);
  tasks.RemoveEvent().AddListener(shownModel.Callbacks(), {this, update}, false);
  // The events report only later changes, so the present count is written once here.
  UpdateCountLabel(label, tasks.Count());
}

void UI_VisitorsFlowDetailsWidget::UpdateCountLabel(Engine::TextLabel* label, size_t count) {
  if (label == nullptr)
    return;
  // The leading space is part of the text: a count of 7 gives " 7".
  std::string text = CoreGame::CompositeFormatter::Format(" {0}", {CoreGame::TextValue(count)});
  // Skips the label when its text is already right, for example when the panel is shown again with
  // unchanged counts.
  if (label->Text() != text)
    label->SetText(std::move(text));
}

void UI_VisitorsFlowDetailsWidget::OpenCampaign() {
  // The panel is told to hide before the new screen is requested, and hides even if there is no
  // manager.
  ShowWidget(false);
  if (CoreGame::IUI_Manager* ui = CoreGame::IUI_Manager::Instance())
    ui->ShowScreen(CoreGame::eScreenType::AdvertisingCampaign);
}

void UI_VisitorsFlowDetailsWidget::ToastUnavailable() {
  CoreGame::IUI_Notifications* notifications = CoreGame::IUI_Notifications::Instance();
  if (notifications == nullptr)
    return;
  // Atomizing takes precedence: when the storage atomizes and the campaign HUD is blocked too, the
  // storage message is shown.
  const char* key = IsAtomizing() ? "notification_msg_cant_close_spice_storage_active_atomization"
                                  : "advertising_campaign_not_available";
  notifications->ShowTextNotification(LocalizationManager::GetText(key),
                                      CoreGame::eNotificationStyleType::Notification_Default);
}

// ---- the widget ----

UI_VisitorsFlowWidget::~UI_VisitorsFlowWidget() {
  MarkDestroyed();
}

void UI_VisitorsFlowWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget::Describe(visitor);
  visitor.Field("uiButton", uiButton);
  visitor.Field("attentionElement", attentionElement);
  visitor.Field("energyLabel", energyLabel);
  visitor.Field("progress", progress);
  visitor.Field("showAttentionBtnPercentLimit", showAttentionBtnPercentLimit);
  visitor.Field("detailsPopupWidget", detailsPopupWidget);
  visitor.Field("timerLabel", timerLabel);
  visitor.Field("timerView", timerView);
  visitor.Field("energyEffectHolder", energyEffectHolder);
}

// Goes by the scene object's active state, so a panel that has begun to hide counts as open for as
// long as its object stays active.
bool UI_VisitorsFlowWidget::DetailsOpen() const {
  const UI_VisitorsFlowDetailsWidget* details = detailsPopupWidget.Get();
  return details != nullptr && details->GetSceneObject().ActiveSelf();
}

void UI_VisitorsFlowWidget::ShowTimerView(bool show) {
  if (Engine::Transform* view = timerView.Get())
    view->GetSceneObject().SetActive(show);
}

void UI_VisitorsFlowWidget::PrepareWidget() {
  if (V_LobbyGameControl* control = LobbyControl())
    control->GlobalTapEvent().AddListener(WeakCallbacks(),
                                          {this, [this] {
                                             if (auto* details = detailsPopupWidget.Get())
                                               details->ShowWidget(false);
                                           }});
  // OnTapped puts the timer view away when it opens the panel; this listener brings it back
  // however the panel was closed.
  if (UI_VisitorsFlowDetailsWidget* details = detailsPopupWidget.Get())
    // The panel's own hiding event: a notification widget raises no base one.
    details->OnStartHidding().AddListener(
        WeakCallbacks(),
        {this,
         [this] {
           // The energy is null while no model is mounted. DetailsOpen() is left out of the
           // condition because the panel's object may still be active when its hiding starts.
           if (energy != nullptr && energy->RestoreCooldown().Running())
             ShowTimerView(true);
         }},
        false);
  if (CoreGame::UI_Button* button = uiButton.Get())
    button->TapClickEvent().AddListener(WeakCallbacks(),
                                        {this, [this](::IUI_TapHandler*) { OnTapped(); }});
}

void UI_VisitorsFlowWidget::MountModel(GameModels::BM_Root& root) {
  // Points into the mounted model, so it may be used only until ReleaseModel sets it back to null.
  energy = &root.Energy();
  // Both baselines start at the current amount, before any listener is added, so the first drawing
  // shows no difference and mounting does not count as a loss.
  lastAmount = amountBefore = energy->Amount().Value();
  CoreGame::TimeStamp& cooldown = energy->RestoreCooldown();
  // The timer view and its text are handled together here: a countdown that starts behind an open
  // panel still gets its text, while the view stays down.
  cooldown.IsRunning().ChangeEvent().AddListener(
      ModelCallbacks(), {this, [this](auto* running) {
                           ShowTimerView(running->Value() && !DetailsOpen());
                           if (running->Value())
                             UpdateTimer();
                         }});
  cooldown.TimeUpdatedEvent().AddListener(ModelCallbacks(),
                                          {this, [this](CoreGame::TimeStamp*) { UpdateTimer(); }});
  // Covers a countdown that was already running when the model was mounted.
  if (cooldown.Running())
    UpdateTimer();
  ShowTimerView(cooldown.Running() && !DetailsOpen());
  energy->MaxAmount().ChangeEvent().AddListener(ModelCallbacks(),
                                                {this, [this](auto*) { UpdateEnergyView(); }});
  // The old amount comes from amountBefore, not lastAmount, because a change of the maximum
  // redraws the bar and moves lastAmount forward before this handler runs.
  energy->Amount().ChangeEvent().AddListener(
      ModelCallbacks(),
      {this, [this](auto* amount) { OnAmountChanged(amount->Value(), amountBefore); }}, false);
  // Draws the first state; shownEnergy is empty for a newly mounted model, so the label is written
  // whatever the values are.
  UpdateEnergyView();
}

void UI_VisitorsFlowWidget::ReleaseModel() {
  // With the pointer null, UpdateEnergyView, UpdateAttentionButtonStatus and UpdateTimer return at
  // once until the next MountModel.
  energy = nullptr;
  // The next model's texts are composed again, in its language.
  shownEnergy.reset();
  // If the old value stayed, a new model with the same seconds left would compare equal and keep
  // the old text on the label.
  shownSeconds.reset();
}

void UI_VisitorsFlowWidget::OnTapped() {
  UI_VisitorsFlowDetailsWidget* details = detailsPopupWidget.Get();
  if (details == nullptr || DetailsOpen())
    return;
  details->ShowWidget(true);
  // The hiding listener set in PrepareWidget shows the view again if the countdown is still
  // running then.
  ShowTimerView(false);
}

void UI_VisitorsFlowWidget::OnAmountChanged(int32_t now, int32_t before) {
  // The parameter before is a copy, so moving amountBefore forward here does not disturb the
  // comparison below.
  amountBefore = now;
  // A fall from 10 to 7 passes 7 - 10 = -3 to the effect; a rise from 7 to 10 only redraws.
  if (now < before && V_VisualSystem::IsAlive())
    V_VisualSystem::Instance().SpawnEnergyDecreaseEffect(now - before, energyEffectHolder.Get());
  UpdateEnergyView();
}

void UI_VisitorsFlowWidget::UpdateEnergyView() {
  if (energy == nullptr)
    return;
  const std::pair<int32_t, uint32_t> now{energy->Amount().Value(), energy->MaxAmount().Value()};
  // An empty shownEnergy is unequal to every pair, so the first call after a mount always writes
  // the label.
  if (shownEnergy != now) {
    shownEnergy = now;
    if (Engine::TextLabel* label = energyLabel.Get())
      label->SetText(CoreGame::CompositeFormatter::Format(
          LocalizationManager::GetText("label_count_maxcount"),
          {CoreGame::TextValue(now.first), CoreGame::TextValue(now.second)}));
  }
  // Runs even when the pair is unchanged, since the bar and the attention mark have no check of
  // their own.
  UpdateAttentionButtonStatus();
}

void UI_VisitorsFlowWidget::UpdateAttentionButtonStatus() {
  if (energy == nullptr)
    return;
  const int32_t amount = energy->Amount().Value();
  const uint32_t max = energy->MaxAmount().Value();
  // The casts avoid integer division, which would turn 4 of 20 into 0. With the default limit of
  // 0.2, 4 of 20 gives 0.2 and shows the mark, while 5 of 20 gives 0.25 and hides it. The test for
  // 0 avoids a division by zero.
  const float ratio = max == 0 ? 0.0f : static_cast<float>(amount) / static_cast<float>(max);
  if (CoreGame::UI_Widget* attention = attentionElement.Get())
    attention->ShowWidget(ratio <= showAttentionBtnPercentLimit);
  // The bar gets the new amount together with the one from the previous call, so lastAmount may
  // move forward only after this.
  if (CoreGame::UI_TwinProgressBar* bar = progress.Get())
    bar->UpdateProgress(amount, lastAmount, max);
  lastAmount = amount;
}

void UI_VisitorsFlowWidget::UpdateTimer() {
  Engine::TextLabel* label = timerLabel.Get();
  if (energy == nullptr || label == nullptr)
    return;
  const CoreGame::Duration left = energy->RestoreCooldown().RemainingTime();
  // The cast drops the fraction: 61.9 seconds left becomes 61, so several time updates within one
  // second lead to a single rewrite.
  const int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(left).count();
  if (shownSeconds == seconds)
    return;
  // Stored only once a label is known to exist; otherwise the second would count as shown without
  // having been written.
  shownSeconds = seconds;
  LocalizationManager::FormatTimeString_WithClock(timerText, left);
  label->SetText(timerText);
}

// Nothing in this class calls this; the hiding parent has to, or the panel is left as it was.
void UI_VisitorsFlowWidget::OnParentStartHiding() {
  if (UI_VisitorsFlowDetailsWidget* details = detailsPopupWidget.Get())
    details->ShowWidget(false);
}

}  // namespace Client::View::UI::Widgets::VisitorsFlow
