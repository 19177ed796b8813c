#include "view/ui/widgets/UI_BeautyLevelNotification.h"

#include "core/app/AppState.h"
#include "engine/scene/FieldVisitor.h"
#include "model/state/BM_Account.h"
#include "shell/localization/LocalizationManager.h"
#include "view/ui/widgets/HudModel.h"

namespace CoreGame {

UI_BeautyLevelNotification::~UI_BeautyLevelNotification() {
  MarkDestroyed();
}

void UI_BeautyLevelNotification::Describe(Engine::FieldVisitor& visitor) {
  UI_NotificationWidget::Describe(visitor);
  visitor.Field("titleText", titleText);
  visitor.Field("beautyLevelWidget", beautyLevelWidget);
}

void UI_BeautyLevelNotification::InitialPrepare() {
  UI_NotificationWidget::InitialPrepare();
  if (Engine::TextLabel* title = titleText.Get())
    title->SetText(Kelvra::Game::LocalizationManager::GetText("c_beauty_level_title"));
  if (HudModel() != nullptr)
    if (UI_BeautyLevelWidget* widget = beautyLevelWidget.Get())
      widget->UpdateProgress(true);
  AppState::StatePreCompleteLoadingEvent().AddListener(WeakCallbacks(),
                                                       [this](AppState*) { ListenToTheModel(); });
}

void UI_BeautyLevelNotification::ListenToTheModel() {
  modelCallbacks.Clear();
  GameModels::BM_Root* root = HudModel();
  if (root == nullptr)
    return;
  GameModels::BM_Account& account = root->Account();
  account.Beauty().ChangeEvent().AddListener(modelCallbacks,
                                             {this, [this](auto*) { ShowWidget(true); }}, false);
  account.BeautyForNextLvl().ChangeEvent().AddListener(
      modelCallbacks, {this, [this](auto*) { ShowWidget(true); }}, false);
}

void UI_BeautyLevelNotification::OnCompleteShowing() {
  UI_NotificationWidget::OnCompleteShowing();
  if (HudModel() != nullptr)
    if (UI_BeautyLevelWidget* widget = beautyLevelWidget.Get())
      widget->UpdateProgress(false);
}

}  // namespace CoreGame
