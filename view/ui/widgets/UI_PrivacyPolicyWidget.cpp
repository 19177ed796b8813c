/*
 * Runs the agreement dialog from its opening to its single answer. Show stores the callback,
 * writes the texts and makes the widget visible; the OK tap goes to Close, which hides it and
 * hands the answer back. Links tapped in the description take a separate path through OpenLink and
 * leave the dialog open. The stored callback is the only state kept between these calls.
 */
#include "view/ui/widgets/UI_PrivacyPolicyWidget.h"

#include <string>
#include <utility>

#include "core/logging/ILogContext.h"
#include "core/logging/LogManager.h"
#include "core/text/CompositeFormatter.h"
#include "engine/platform/Application.h"
#include "engine/scene/FieldVisitor.h"
#include "shell/localization/LocalizationManager.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/controls/UI_LinkInteraction.h"
#include "view/ui/shell/UI_SettingsScreen.h"

namespace Client::View::UI::Widgets {

namespace {

using Kelvra::Game::LocalizationManager;

CoreGame::ILog& PrivacyPolicyWidgetLog() {
  // A function-local static, so the logger is looked up on the first call only.
  static const auto log = CoreGame::LogManager::GetLogger("UI_PrivacyPolicyWidget");
  return *log;
}

// The link comes from a downloaded text: only our own pages are opened.
void OpenLink(const std::string& link) {
  if (!CoreGame::UI_SettingsScreen::IsKnownPageLink(link)) {
    PrivacyPolicyWidgetLog()
        .GetContext()
        ->WithField("link", link)
        .Warn("A link to a page that is not ours was not opened.");
    return;
  }
  Engine::Application::OpenURL(link);
}

}  // namespace

UI_PrivacyPolicyWidget::~UI_PrivacyPolicyWidget() {
  MarkDestroyed();
}

void UI_PrivacyPolicyWidget::Describe(Engine::FieldVisitor& visitor) {
  CoreGame::UI_Widget::Describe(visitor);
  visitor.Field("linkInteraction", linkInteraction);
  visitor.Field("okButton", okButton);
  visitor.Field("titleText", titleText);
  visitor.Field("descriptionText", descriptionText);
}

void UI_PrivacyPolicyWidget::InitialPrepare() {
  CoreGame::UI_Widget::InitialPrepare();
  if (CoreGame::UI_Button* ok = okButton.Get())
    static_cast<::IUI_TapHandler&>(*ok).ClickEvent().AddListener(
        WeakCallbacks(), {this, [this](::IUI_TapHandler*) { Close(true); }});
  if (CoreGame::UI_LinkInteraction* links = linkInteraction.Get())
    links->InteractionEvent().AddListener(WeakCallbacks(),
                                          {this, [](std::string link) { OpenLink(link); }});
}

void UI_PrivacyPolicyWidget::ClearBeforeDespawn() {
  // A despawned dialog drops its callback without running it, so whoever waits for the answer gets
  // none from here.
  closeCallback.reset();
  CoreGame::UI_Widget::ClearBeforeDespawn();
}

void UI_PrivacyPolicyWidget::OnStartShowing(bool isInstant) {
  CoreGame::UI_Widget::OnStartShowing(isInstant);
  // Faded in as it comes: a desync hides it at alpha 0.
  CoreGame::UI_Widget::Show(false);
}

void UI_PrivacyPolicyWidget::Show(CoreGame::WeakDelegateArgs1<bool> callback) {
  // A second Show before Close replaces the earlier callback, which is then never run by this
  // dialog.
  closeCallback = std::move(callback);
  if (Engine::TextLabel* title = titleText.Get())
    title->SetText(LocalizationManager::GetText("c_privacy_policy_widget_title"));
  // The link text is itself localized and takes the place of {0}: "Read {0}" with "the policy"
  // would give "Read the policy".
  if (Engine::TextLabel* description = descriptionText.Get())
    description->SetText(CoreGame::CompositeFormatter::Format(
        LocalizationManager::GetText("c_privacy_policy_widget_desc"),
        {LocalizationManager::GetText("c_privacy_policy_widget_link")}));
  if (CoreGame::UI_Button* ok = okButton.Get())
    ok->ChangeLabelText("c_privacy_policy_widget_ok_btn");
  ShowWidget(true);
}

void UI_PrivacyPolicyWidget::Close(bool confirm) {
  ShowWidget(false);
  // Taken out of the member before it runs, so a callback that calls Show again can store a new
  // one without losing it on return.
  std::optional<CoreGame::WeakDelegateArgs1<bool>> callback = std::move(closeCallback);
  // A moved-from std::optional still holds a value; without this reset HasCallback() would stay
  // true and a second Close would invoke the moved-from delegate.
  closeCallback.reset();
  if (callback)
    callback->TryInvoke(confirm);
}

}  // namespace Client::View::UI::Widgets
