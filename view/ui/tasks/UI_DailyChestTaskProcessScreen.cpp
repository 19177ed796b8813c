/*
 * Binds one daily chest task and its star sub-task to labels, a progress view and a reward widget.
 * InitialPrepare sets what does not depend on the task: fixed texts, the progress format and the
 * button listeners. MountModel then adds the listeners that follow the task, and these sit in
 * modelCallbacks so that ClearModel can drop them without touching the buttons. Hiding and
 * despawning both end that binding.
 */
#include "view/ui/tasks/UI_DailyChestTaskProcessScreen.h"

#include "client_view_data/view_data_tokens.pb.h"

#include "core/text/CompositeFormatter.h"
#include "engine/scene/FieldVisitor.h"
#include "model/commerce/BM_RewardChest.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"
#include "simulation/level/BM_LevelManager.h"
#include "view/ui/framework/UiHelpers.h"
#include "view/world/ui/IUI_Manager.h"
#include "view/world/ui/IUI_Notifications.h"

namespace CoreGame {

namespace {

using Kelvra::Game::LocalizationManager;

using UiHelpers::ShowMainScreen;

}  // namespace

UI_DailyChestTaskProcessScreen::~UI_DailyChestTaskProcessScreen() {
  MarkDestroyed();
}

void UI_DailyChestTaskProcessScreen::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget_Content::Describe(visitor);
  visitor.Field("closeButton", closeButton);
  visitor.Field("goButton", goButton);
  visitor.Field("headerText", headerText);
  visitor.Field("descriptionText", descriptionText);
  visitor.Field("timeText", timeText);
  visitor.Field("progressView", progressView);
  visitor.Field("rewardWidget", rewardWidget);
}

void UI_DailyChestTaskProcessScreen::InitialPrepare() {
  UI_Widget_Content::InitialPrepare();
  if (Engine::TextLabel* header = headerText.Get())
    header->SetText(LocalizationManager::GetText("daily_chest_process_header"));
  if (Engine::TextLabel* description = descriptionText.Get())
    description->SetText(LocalizationManager::GetText("daily_chest_process_desc"));
  const auto& star = CoreGameImpl::ClientConfigsAccessor::Instance()->TokensData().Find(cStarToken);
  // The star's symbol is joined in here, which leaves only {0} and {1} open: 3 stars of 10 read as
  // the enlarged symbol followed by 3/10.
  if (UI_ProgressView* progress = progressView.Get())
    progress->SetProgressTextFormat("<size=140%>" +
                                    LocalizationManager::GetSmile(star.textsymbol(), false) +
                                    "</size> {0}/{1}");
  if (UI_Button* close = closeButton.Get())
    close->TapClickEvent().AddListener(WeakCallbacks(),
                                       {this, [](IUI_TapHandler*) { ShowMainScreen(); }});
  if (UI_Button* go = goButton.Get())
    go->TapClickEvent().AddListener(WeakCallbacks(), {this, [this](IUI_TapHandler*) { OnGo(); }});
}

void UI_DailyChestTaskProcessScreen::OnGo() {
  ShowMainScreen();
  // The tip is the fallback for a level manager that is not alive as well as for a search that
  // finds no visitor.
  if (BM_LevelManager::IsAlive() &&
      BM_LevelManager::Instance().TryFindAndShowVisitorWithTaskWithRewardToken(cStarToken))
    return;
  if (IUI_TipsWidget* tips = IUI_TipsWidget::FromUiManager())
    tips->ShowMessage_Custom("tip_msg_satisfy_daily_chest_customers_desc", {},
                             "tip_msg_satisfy_daily_chest_customers_conf", "Cook");
}

void UI_DailyChestTaskProcessScreen::MountModel(Task& task, GameModels::BM_SubTask& subTask) {
  // Without this, mounting a second task would leave the first one's listeners writing to the same
  // labels.
  ClearModel();
  task.CompleteTime().TimeUpdatedEvent().AddListener(
      modelCallbacks, {this, [this](TimeStamp* time) {
                         if (Engine::TextLabel* label = timeText.Get())
                           label->SetText(CompositeFormatter::Format(
                               LocalizationManager::GetText("daily_chest_process_time"),
                               {LocalizationManager::GetTimeString(time->RemainingTime())}));
                       }});
  task.CompleteTime().TimeComeEvent().AddListener(modelCallbacks,
                                                  {this, [](TimeStamp*) { ShowMainScreen(); }});
  // The listener keeps a weak reference, so a change event arriving after the sub-task is gone
  // leaves the progress view as it is.
  WeakRef<GameModels::BM_SubTask> held(&subTask);
  subTask.ProgressValue().ChangeEvent().AddListener(
      modelCallbacks, {this, [this, held](auto*) {
                         GameModels::BM_SubTask* stars = held.Target();
                         if (UI_ProgressView* progress = progressView.Get(); progress && stars)
                           progress->UpdateData(stars->ProgressValueNow(), stars->ProgressMaxNow());
                       }});
  // Only the first chest counts. With no chest, or a null first one, the widget is left untouched.
  const auto& chests = task.RewardList().RewardsChests();
  if (UI_RewardWidget* rewards = rewardWidget.Get(); rewards && !chests.empty() && chests.front())
    rewards->MountModel(chests.front()->PossibleRewardList());
}

void UI_DailyChestTaskProcessScreen::OnStartHiding(bool isInstant) {
  UI_Widget_Content::OnStartHiding(isInstant);
  // The binding ends as hiding starts; otherwise the task's time running out could still call
  // ShowMainScreen from a screen that is on its way out.
  ClearModel();
}

void UI_DailyChestTaskProcessScreen::ClearBeforeDespawn() {
  UI_Widget_Content::ClearBeforeDespawn();
  ClearModel();
}

}  // namespace CoreGame
