/*
 * Runs a two-step gift dialog. Show puts it in the closed state, a tap on the open button leads to
 * ShowRewards, and a tap on the close button leads to Close, which hands control back through the
 * stored callback. The rewards wait in a member between the first two steps, because the list
 * widget is filled only when the gift is opened.
 */
#include "view/ui/widgets/UI_WipeCompensationWidget.h"

#include <utility>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "shell/localization/LocalizationManager.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/controls/UI_RewardWidget.h"

namespace Client::View::UI::Widgets {

namespace {

using Kelvra::Game::LocalizationManager;

// A null textKey leaves the label alone, which lets ShowRewards swap the buttons and keep the
// labels that Show has set.
void Switch(CoreGame::UI_Button* button, bool on, const char* textKey) {
  if (button == nullptr)
    return;
  if (textKey != nullptr)
    button->ChangeLabelText(textKey);
  button->EnableBtn(on);
  // A disabled button is not shown.
  button->ShowWidget(on);
}

}  // namespace

UI_WipeCompensationWidget::~UI_WipeCompensationWidget() {
  MarkDestroyed();
}

void UI_WipeCompensationWidget::Describe(Engine::FieldVisitor& visitor) {
  CoreGame::UI_Widget::Describe(visitor);
  visitor.Field("openButton", openButton);
  visitor.Field("closeButton", closeButton);
  visitor.Field("titleText", titleText);
  visitor.Field("descriptionText", descriptionText);
  visitor.Field("rewardIcon", rewardIcon);
  visitor.Field("rewardWidget", rewardWidget);
}

void UI_WipeCompensationWidget::InitialPrepare() {
  CoreGame::UI_Widget::InitialPrepare();
  if (CoreGame::UI_Button* close = closeButton.Get())
    static_cast<::IUI_TapHandler&>(*close).ClickEvent().AddListener(
        WeakCallbacks(), {this, [this](::IUI_TapHandler*) { Close(); }});
  if (CoreGame::UI_Button* open = openButton.Get())
    static_cast<::IUI_TapHandler&>(*open).ClickEvent().AddListener(
        WeakCallbacks(), {this, [this](::IUI_TapHandler*) { ShowRewards(); }});
}

void UI_WipeCompensationWidget::ClearBeforeDespawn() {
  // Drops a callback that has not run yet, so a later Close on this widget cannot call it.
  closeCallback.reset();
  CoreGame::UI_Widget::ClearBeforeDespawn();
}

void UI_WipeCompensationWidget::OnStartShowing(bool isInstant) {
  CoreGame::UI_Widget::OnStartShowing(isInstant);
  // Faded in as it comes: a desync hides it at alpha 0.
  CoreGame::UI_Widget::Show(false);
}

void UI_WipeCompensationWidget::Show(const GameModels::BM_RewardList& rewardList,
                                     CoreGame::WeakDelegateArgs0 callback) {
  ShowWidget(true);
  // A second Show before Close replaces the earlier callback without running it.
  closeCallback = std::move(callback);
  rewards = rewardList;
  if (Engine::Image* gift = rewardIcon.Get())
    gift->GetSceneObject().SetActive(true);
  if (CoreGame::UI_RewardWidget* list = rewardWidget.Get()) {
    // Close leaves the list filled, so rewards mounted by an earlier opening are cleared here.
    list->Clear();
    list->Hide(true);
  }
  if (Engine::TextLabel* title = titleText.Get())
    title->SetText(LocalizationManager::GetText("c_wipe_compensation_widget_title"));
  if (Engine::TextLabel* description = descriptionText.Get())
    description->SetText(LocalizationManager::GetText("c_wipe_compensation_widget_desc"));
  Switch(closeButton.Get(), false, "c_wipe_compensation_widget_close_btn");
  Switch(openButton.Get(), true, "c_wipe_compensation_widget_open_btn");
}

void UI_WipeCompensationWidget::ShowRewards() {
  Switch(openButton.Get(), false, nullptr);
  Switch(closeButton.Get(), true, nullptr);
  if (Engine::Image* gift = rewardIcon.Get())
    gift->GetSceneObject().SetActive(false);
  if (CoreGame::UI_RewardWidget* list = rewardWidget.Get()) {
    list->Show(false);
    list->MountModel(rewards);
  }
}

void UI_WipeCompensationWidget::Close() {
  ShowWidget(false);
  // Moving from an optional leaves it engaged, so the reset is what makes HasCallback return
  // false. Both steps come before the call: a callback that calls Show again can then store a new
  // one without losing it.
  std::optional<CoreGame::WeakDelegateArgs0> callback = std::move(closeCallback);
  closeCallback.reset();
  if (callback)
    callback->TryInvoke();
}

}  // namespace Client::View::UI::Widgets
