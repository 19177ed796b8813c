/*
 * Announces changes of the account's beauty by raising a notification over the restaurant.
 * Preparation registers one lasting listener on the loading event; each time it fires,
 * ListenToTheModel rebuilds the listeners on the current model and screen. From then on a change
 * of the points or the threshold leads to ShowProgress, and a change of screen can lead to
 * HideAtOnce. The bar moves only in OnCompleteShowing, so the player sees it go from the old value
 * to the new one.
 */
#include "view/ui/widgets/UI_BeautyLevelNotification.h"

#include "core/app/AppState.h"
#include "engine/scene/FieldVisitor.h"
#include "model/state/BM_Account.h"
#include "shell/localization/LocalizationManager.h"
#include "view/ui/framework/UiHelpers.h"
#include "view/ui/widgets/HudModel.h"
#include "view/world/ui/IUI_Manager.h"

namespace CoreGame {

namespace {

// The restaurant is in view: the main screen, or the editor placing objects.
bool OverTheRestaurant() {
  // No current screen counts as the restaurant being in view, so the notification is allowed then
  // too.
  const std::optional<eScreenType> screen = UiHelpers::CurrentScreen();
  return !screen || *screen == eScreenType::Ovenry || *screen == eScreenType::EnvEditor;
}

}  // namespace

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
  // UpdateProgress reads the account without a check of its own, so a model must exist first. The
  // instant update sets the starting point for the later animated one.
  if (HudModel() != nullptr)
    if (UI_BeautyLevelWidget* widget = beautyLevelWidget.Get())
      widget->UpdateProgress(true);
  AppState::StatePreCompleteLoadingEvent().AddListener(WeakCallbacks(),
                                                       [this](AppState*) { ListenToTheModel(); });
}

void UI_BeautyLevelNotification::ShowProgress() {
  if (OverTheRestaurant())
    ShowWidget(true);
}

void UI_BeautyLevelNotification::ListenToTheModel() {
  // Cleared before the null test, so listeners of an earlier model go even when there is no new
  // one, and repeated loads don't stack up handlers.
  modelCallbacks.Clear();
  GameModels::BM_Root* root = HudModel();
  if (root == nullptr)
    return;
  // A screen over the restaurant takes the notification down with it.
  IUI_Manager* ui = IUI_Manager::Instance();
  if (auto* current = ui != nullptr ? ui->CurrentScreen() : nullptr)
    current->ChangeEvent().AddListener(modelCallbacks,
                                       {this,
                                        [this](auto*) {
                                          if (!OverTheRestaurant())
                                            HideAtOnce();
                                        }},
                                       false);
  // Points and threshold are followed separately; either one changing is enough to announce
  // progress.
  GameModels::BM_Account& account = root->Account();
  account.Beauty().ChangeEvent().AddListener(modelCallbacks,
                                             {this, [this](auto*) { ShowProgress(); }}, false);
  account.BeautyForNextLvl().ChangeEvent().AddListener(
      modelCallbacks, {this, [this](auto*) { ShowProgress(); }}, false);
}

void UI_BeautyLevelNotification::OnCompleteShowing() {
  UI_NotificationWidget::OnCompleteShowing();
  if (HudModel() != nullptr)
    if (UI_BeautyLevelWidget* widget = beautyLevelWidget.Get())
      widget->UpdateProgress(false);
}

}  // namespace CoreGame
