/*
 * Turns the uncompleted tasks of the cash register entry into three texts and one collect action.
 * A model follower binds the entry and its add and remove events; each of these, and each showing,
 * ends in UpdateView, which rebuilds the list of shown ids and then the labels. The skip button
 * passes that same list to the collect call, so labels and requests rest on one filter: a task
 * that is not null and not completed. The entry is held weakly, so its readers check it first.
 */
#include "view/ui/tasks/UI_WelcomeScreen.h"

#include <chrono>
#include <string>
#include <vector>

#include "config_game/config_reward.pb.h"
#include "config_game/config_task_template_types.pb.h"

#include "core/logging/LogManager.h"
#include "core/text/CompositeFormatter.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "model/commerce/BM_RewardToken.h"
#include "model/inventory/BM_ValuableElement.h"
#include "model/state/BM_Root.h"
#include "model/state/BM_Utils.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_Environments.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_PassiveRevenue.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_Tasks.h"
#include "shell/localization/LocalizationManager.h"
#include "view/ui/framework/UiHelpers.h"
#include "view/world/ui/IUI_Manager.h"

namespace CoreGame {

namespace {

using Kelvra::Game::LocalizationManager;

// The logger is looked up on the first call and kept in a function static, so later calls reuse
// it.
ILog& WelcomeScreenLog() {
  static const auto log = LogManager::GetLogger("UI_WelcomeScreen");
  return *log;
}

using UiHelpers::SetText;

}  // namespace

// The base class describes its fields first. Each name is a plain string, so renaming a member
// does not rename it for the visitor.
void UI_WelcomeScreen::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget_Content::Describe(visitor);
  visitor.Field("revenueDescription", revenueDescription);
  visitor.Field("seatPlacesDescription", seatPlacesDescription);
  visitor.Field("timerLabel", timerLabel);
  visitor.Field("hintPopup", hintPopup);
  visitor.Field("skipBtn", skipBtn);
  visitor.Field("hintBtn", hintBtn);
}

void UI_WelcomeScreen::InitialPrepare() {
  UI_Widget_Content::InitialPrepare();
  // The UI scene outlives a reload: each new model's entry is followed.
  modelFollower.Follow([this] { MountModel(); },
                       [this] {
                         // Both are dropped together: ids taken from the old model must not be
                         // sent against the next one.
                         tasksGroupEntry = nullptr;
                         shownTaskIds.clear();
                       });
  if (UI_Button* button = skipBtn.Get())
    button->TapClickEvent().AddListener(
        WeakCallbacks(), {this, [this](IUI_TapHandler*) { SendComleteSubTasksRequests(); }});
  if (UI_Button* button = hintBtn.Get())
    button->TapClickEvent().AddListener(
        WeakCallbacks(), {this, [this](IUI_TapHandler*) {
                            // The popup is looked up at the tap, and a tap while it is already
                            // active does nothing.
                            UI_PopupWidget* popup = hintPopup.Get();
                            if (popup != nullptr && !popup->GetSceneObject().ActiveSelf())
                              popup->ShowWidget(true);
                          }});
}

// Runs for each model the follower finds. The listeners go into the follower's callbacks, not the
// screen's own, since they belong to this model's entry.
void UI_WelcomeScreen::MountModel() {
  using Tasks = std::vector<GameModels::Base::Tasks::BM_CombinedTaskGroupEntry::TaskPtr>;
  auto& entry = GameModels::GameModelsRoot::BaseRoot()
                    .Tasks()
                    .FindTasksGroup("PassiveRevenue")
                    .FindTasksEntry("CashRegister");
  // Set before UpdateView runs, because that method reads the entry through this reference and
  // returns early on null.
  tasksGroupEntry = &entry;
  // Revenue made while the screen is up reaches it, and so does a task
  // collected or gone.
  for (auto* event : {&entry.ActiveTasks().AddedEvent(), &entry.ActiveTasks().RemoveEvent()})
    event->AddListener(
        modelFollower.Callbacks(),
        CoreGame::Callback<const Tasks&>(this, [this](const Tasks&) { UpdateView(); }));
  UpdateView();
}

// Seat and template changes raise no event that is listened to here, so each showing redraws to
// pick them up.
void UI_WelcomeScreen::OnStartShowing(bool isInstant) {
  UI_Widget_Content::OnStartShowing(isInstant);
  UpdateView();
}

// Adds up the gold and wraps the total in a new reward token, which gives UpdateView the token's
// own count formatting. Tasks worth 50 and 30 gold plus a completed one worth 20 give 80. Without
// an entry the result is a gold token with count 0, not null, so the caller can use it unchecked.
std::unique_ptr<GameModels::BM_RewardToken> UI_WelcomeScreen::CalculateGoldAmountSum() const {
  const std::string gold(GameModels::BM_ValuableElement::cGoldTypeId);
  uint64_t sum = 0;
  if (auto* entry = tasksGroupEntry.Target()) {
    for (const auto& task : entry->ActiveTasks().Elements()) {
      if (task == nullptr || task->IsCompletedNow())
        continue;
      for (const auto& token : task->RewardList().RewardsTokens()) {
        if (token != nullptr && token->ItemTypeId() == gold)
          sum += token->StaticData().count();
      }
    }
  }
  config_game::TokenRewardEntry entry;
  entry.set_tokentypeid(gold);
  entry.set_count(static_cast<uint32_t>(sum));
  return std::make_unique<GameModels::BM_RewardToken>(entry);
}

void UI_WelcomeScreen::UpdateView() {
  // Cleared before the null check, so a screen without an entry has no ids left to collect.
  shownTaskIds.clear();
  auto* entry = tasksGroupEntry.Target();
  // Between a desync and the new model there is nothing to show.
  if (entry == nullptr)
    return;
  for (const auto& task : entry->ActiveTasks().Elements()) {
    // The same test as in CalculateGoldAmountSum; if only one of them changes, the gold shown no
    // longer matches the tasks collected.
    if (task != nullptr && !task->IsCompletedNow())
      shownTaskIds.push_back(task->TaskInvId());
  }
  const std::unique_ptr<GameModels::BM_RewardToken> goldSum = CalculateGoldAmountSum();
  GameModels::BM_Root& root = GameModels::GameModelsRoot::BaseRoot();
  const uint32_t seats = root.EnvironmentsModel().SeatPlacesCount().Value();
  std::string revenueTextId = "passive_revenue_screen_revenue_desc";
  uint32_t fillSeconds = 0;
  // Read at each update: the template follows the seats and the configs.
  if (const config_game::TaskTemplateType* revenueTemplate =
          root.Utils().GetCurrentPassiveRevenueTemplate()) {
    const auto open = static_cast<uint32_t>(shownTaskIds.size());
    const uint32_t maxCount = revenueTemplate->maxcount();
    // With a maxcount of 3, three shown tasks select the max text and two keep the plain one.
    if (open >= maxCount)
      revenueTextId = "passive_revenue_screen_revenue_desc_max";
    // The time for the whole register, not the time left: 3 tasks give 3 * 1140 = 3420 seconds,
    // however many are already open.
    fillSeconds = maxCount * cRevenueTaskSeconds;
  }
  SetText(revenueDescription,
          CompositeFormatter::Format(LocalizationManager::GetText(revenueTextId),
                                     {goldSum->GetUiCount()}));
  SetText(seatPlacesDescription,
          CompositeFormatter::Format(
              LocalizationManager::GetText("passive_revenue_screen_seat_places_desc"),
              {std::to_string(seats)}));
  SetText(timerLabel, LocalizationManager::GetTimeString(std::chrono::seconds(fillSeconds)));
}

// Collects what the last UpdateView listed, then opens the Ovenry screen. The switch stands
// outside the entry check, so a tap without an entry still leads on.
void UI_WelcomeScreen::SendComleteSubTasksRequests() {
  if (auto* entry = tasksGroupEntry.Target()) {
    // A copy: the view may update while the requests go out.
    const std::vector<uint32_t> shown = shownTaskIds;
    GameModels::Base::Tasks::CollectPassiveRevenue(*entry, shown, WelcomeScreenLog());
  }
  if (IUI_Manager* ui = IUI_Manager::Instance())
    ui->ShowScreen(eScreenType::Ovenry);
}

}  // namespace CoreGame
