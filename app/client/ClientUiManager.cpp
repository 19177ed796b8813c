/*
 * Passes the app state's UI calls to the scene's manager, and wraps the three dialogs so that
 * showing and answering them writes a line. An answer runs through a wrapper delegate held in this
 * object's storages, which writes its line and then calls the caller's own delegate. One flag
 * tells a player alert from the others: it decides whether Update presses the box's button or
 * WaitingButton offers it for a tap. Update has to run each frame for the other alerts to close
 * and for the flag to drop once the box has gone.
 */
#include "app/client/ClientUiManager.h"

#include <utility>

#include "config_game/config_reward.pb.h"

#include "view/ui/controls/UI_Button.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/widgets/UI_LoadingMessageBoxWidget.h"
#include "view/ui/widgets/UI_PrivacyPolicyWidget.h"
#include "view/ui/widgets/UI_WipeCompensationWidget.h"

namespace CoreGame::App {

namespace {

using Client::View::UI::Widgets::UI_PrivacyPolicyWidget;
using Client::View::UI::Widgets::UI_WipeCompensationWidget;
using Client::View::UI::Widgets::MessageBox::UI_LoadingMessageBoxWidget;

// Null when the manager's slot is empty or holds another kind of widget; callers check for it.
UI_LoadingMessageBoxWidget* Box(UI_Manager& manager) {
  return dynamic_cast<UI_LoadingMessageBoxWidget*>(manager.loadingMessageBoxWidget.Get());
}

// A press as a player's tap: only a button that shows.
void Press(const Engine::Ref<UI_Button>& button) {
  UI_Button* b = button.Get();
  if (b != nullptr && b->GetSceneObject().ActiveInHierarchy())
    b->OnTap();
}

// The button when it shows, with its label: "<dialog> [<label>]".
ClientUiManager::WaitingTap Waiting(const Engine::Ref<UI_Button>& button, const char* dialog) {
  UI_Button* b = button.Get();
  if (b == nullptr || !b->GetSceneObject().ActiveInHierarchy())
    return {};
  const Engine::TextLabel* label = b->Label();
  // A label reading "OK" on the privacy dialog gives "privacy policy [OK]"; a button without a
  // label gives "privacy policy []".
  return {&b->GetSceneObject(),
          std::string(dialog) + " [" + (label != nullptr ? label->Text() : std::string()) + "]"};
}

}  // namespace

// Asked anew on each call and never stored, since the scene's manager can appear after this object
// and go before it.
UI_Manager* ClientUiManager::Manager() {
  return UI_Manager::IsAlive() ? &UI_Manager::Instance() : nullptr;
}

Engine::RectTransform* ClientUiManager::RootRect() {
  UI_Manager* manager = Manager();
  return manager != nullptr ? manager->RootRect() : nullptr;
}

IUI_ScreenWidget* ClientUiManager::GetWidgetFrame(eWidgetType widgetType) {
  UI_Manager* manager = Manager();
  return manager != nullptr ? manager->GetWidgetFrame(widgetType) : nullptr;
}

IUI_Screen* ClientUiManager::GetScreenFrame(eScreenType screenType) {
  UI_Manager* manager = Manager();
  return manager != nullptr ? manager->GetScreenFrame(screenType) : nullptr;
}

void ClientUiManager::ShowScreen(eScreenType screenType) {
  if (UI_Manager* manager = Manager())
    manager->ShowScreen(screenType);
}

void ClientUiManager::ShowPreviousScreen() {
  if (UI_Manager* manager = Manager())
    manager->ShowPreviousScreen();
}

Engine::SceneObject* ClientUiManager::VisualEffectsCanvas() {
  UI_Manager* manager = Manager();
  return manager != nullptr ? manager->VisualEffectsCanvas() : nullptr;
}

glm::vec3 ClientUiManager::ScreenToUIPosition(const glm::vec3& screenPosition) {
  UI_Manager* manager = Manager();
  // Without a manager the position comes back unchanged, still in screen coordinates.
  return manager != nullptr ? manager->ScreenToUIPosition(screenPosition) : screenPosition;
}

void ClientUiManager::Write(const std::string& line) const {
  if (out != nullptr)
    *out << line << "\n";
}

void ClientUiManager::ShowSystemErrorWidget(const std::string& alertHeader,
                                            const std::string& alertMessage,
                                            const std::string& alertButton,
                                            bool hideOnAction,
                                            WeakDelegate<> alertCallback) {
  UI_Manager* manager = Manager();
  if (manager == nullptr)
    return;
  Write("alert: " + alertHeader + " - " + alertMessage + " [" + alertButton + "]");
  // The box holds one alert: a new one is answered as its own kind.
  playerAlert_ = false;
  manager->ShowSystemErrorWidget(alertHeader, alertMessage, alertButton, hideOnAction,
                                 std::move(alertCallback));
}

void ClientUiManager::HideSystemErrorWidget() {
  UI_Manager* manager = Manager();
  if (manager == nullptr)
    return;
  // Asked before the hide, so the line is written only for an alert that was up. The manager is
  // told to hide in either case.
  if (IsAlertShown())
    Write("alert hidden");
  manager->HideSystemErrorWidget();
}

void ClientUiManager::ShowPlayerAlert(const std::string& header,
                                      const std::string& message,
                                      const std::string& button) {
  ShowSystemErrorWidget(header, message, button, true, {});
  // Set after the call because ShowSystemErrorWidget clears the flag. Taking it from the box
  // leaves it false when there was no manager or box to show the alert.
  playerAlert_ = IsAlertShown();
  playerAlertText_ = header + " [" + button + "]";
}

Engine::SceneObject* ClientUiManager::PlayerAlertButton() const {
  UI_Manager* manager = Manager();
  UI_LoadingMessageBoxWidget* box = manager != nullptr ? Box(*manager) : nullptr;
  // The flag alone is not enough: after a tap closes the box it stays set until the next Update,
  // so the box must also be showing.
  if (!playerAlert_ || box == nullptr || !box->IsShown() || box->okButton.Get() == nullptr)
    return nullptr;
  return &box->okButton.Get()->GetSceneObject();
}

ClientUiManager::WaitingTap ClientUiManager::WaitingButton() const {
  UI_Manager* manager = Manager();
  if (manager == nullptr)
    return {};
  // A dialog counts as waiting while it holds its callback. If its button does not show at that
  // moment the result is empty, and the dialogs after it are not looked at.
  if (auto* privacy = dynamic_cast<UI_PrivacyPolicyWidget*>(manager->privacyPolicyWidget.Get());
      privacy != nullptr && privacy->HasCallback())
    return Waiting(privacy->okButton, "privacy policy");
  if (auto* wipe = dynamic_cast<UI_WipeCompensationWidget*>(manager->wipeCompensationWidget.Get());
      wipe != nullptr && wipe->HasCallback()) {
    // The close button is offered only while the open button does not show, so a scripted player
    // opens the gift before closing the dialog.
    WaitingTap open = Waiting(wipe->openButton, "compensation");
    return open.button != nullptr ? open : Waiting(wipe->closeButton, "compensation");
  }
  if (Engine::SceneObject* alert = PlayerAlertButton())
    return {alert, "alert: " + playerAlertText_};
  return {};
}

void ClientUiManager::ShowWipeCompensationWidget(const std::vector<config_game::Reward>& rewards,
                                                 WeakDelegate<> closed) {
  UI_Manager* manager = Manager();
  if (manager == nullptr)
    return;
  // Tokens of all rewards go on one line: a reward of 5 "a" and another of 2 "b" give
  // "compensation: shown: a x5 b x2".
  std::string line = "compensation: shown:";
  for (const config_game::Reward& reward : rewards)
    for (const auto& token : reward.tokens())
      line += " " + token.tokentypeid() + " x" + std::to_string(token.count());
  Write(line);
  // Drops the callbacks of an earlier showing. Otherwise its tap listener would stay on the button
  // beside the new one, and one tap would write "opened" twice.
  compensationAnswers_.Clear();
  manager->ShowWipeCompensationWidget(
      rewards, compensationAnswers_.CreateDelegate<>([this, closed = std::move(closed)] {
        Write("compensation: closed");
        closed.TryInvoke();
      }));
  // The gift opened is told as it opens, after the dialog's own listener.
  if (auto* wipe = dynamic_cast<UI_WipeCompensationWidget*>(manager->wipeCompensationWidget.Get());
      wipe != nullptr && wipe->openButton.Get() != nullptr)
    static_cast<::IUI_TapHandler&>(*wipe->openButton.Get())
        .ClickEvent()
        .AddListener(compensationAnswers_,
                     {this, [this](::IUI_TapHandler*) { Write("compensation: opened"); }});
}

void ClientUiManager::ShowPrivacyPolicyWidget(WeakDelegate<bool> answer) {
  UI_Manager* manager = Manager();
  if (manager == nullptr)
    return;
  Write("privacy policy: shown");
  privacyAnswers_.Clear();
  // The wrapper belongs to privacyAnswers_, so clearing that storage while the dialog waits would
  // cut off both the line and the caller's answer.
  manager->ShowPrivacyPolicyWidget(
      privacyAnswers_.CreateDelegate<bool>([this, answer = std::move(answer)](bool accepted) {
        Write(accepted ? "privacy policy: accepted" : "privacy policy: declined");
        answer.TryInvoke(accepted);
      }));
}

void ClientUiManager::Update() {
  UI_Manager* manager = Manager();
  if (manager == nullptr)
    return;
  UI_LoadingMessageBoxWidget* box = Box(*manager);
  // An alert put up directly on the scene's manager does not pass through here to reset the flag;
  // left set, it would keep that alert from being pressed.
  if (box == nullptr || !box->IsShown())
    playerAlert_ = false;
  else if (!playerAlert_ && box->HideOnAction())
    Press(box->okButton);
}

bool ClientUiManager::IsAlertShown() const {
  UI_Manager* manager = Manager();
  UI_LoadingMessageBoxWidget* box = manager != nullptr ? Box(*manager) : nullptr;
  return box != nullptr && box->IsShown();
}

}  // namespace CoreGame::App
