#pragma once
// ClientUiManager: the UI manager as the app state sees it (the view's
// IUI_Manager, handed to the lobby in its services) over the UI scene's
// UI_Manager and its overlays, and the client's player at them. The view's
// own calls go to the scene's manager as they are (none while there is
// none).
//
// The alert and the privacy policy go through the manager to its system
// error box and privacy dialog; the compensation goes to its
// wipe-compensation dialog with the config's rewards as a reward list. Each
// dialog's lines go to `out` as it is shown and answered ("alert: <header> -
// <message> [<button>]", "alert hidden", "privacy policy: shown", "privacy
// policy: accepted" once its button was tapped, "compensation: shown: <id>
// x<n>...", "compensation: opened", "compensation: closed").
// Nothing answers the privacy policy, the compensation or an alert shown
// with ShowPlayerAlert but the player's tap: WaitingButton names the button
// one of them waits for (the scripted player taps it, TapThroughPlayerDialogs).
// Update, once a frame, presses the OK of the other alerts that hide on
// their button; alerts that stay on screen (a needed update, a ban) stay.
// Calls made while the scene holds no manager (or no such overlay) do
// nothing. Main thread only.
#include <ostream>
#include <string>
#include <vector>

#include "core/events/WeakCallbacksStorage.h"
#include "view/world/ui/IUI_Manager.h"

namespace CoreGame {
class UI_Manager;
}

namespace CoreGame::App {

class ClientUiManager final : public CoreGame::IUI_Manager {
 public:
  Engine::RectTransform* RootRect() override;
  IUI_ScreenWidget* GetWidgetFrame(eWidgetType widgetType) override;
  IUI_Screen* GetScreenFrame(eScreenType screenType) override;
  void ShowScreen(eScreenType screenType) override;
  void ShowPreviousScreen() override;
  Engine::SceneObject* VisualEffectsCanvas() override;
  glm::vec3 ScreenToUIPosition(const glm::vec3& screenPosition) override;

  void ShowSystemErrorWidget(const std::string& alertHeader,
                             const std::string& alertMessage,
                             const std::string& alertButton,
                             bool hideOnAction,
                             WeakDelegate<> alertCallback) override;
  void HideSystemErrorWidget() override;
  void ShowWipeCompensationWidget(const std::vector<config_game::Reward>& rewards,
                                  WeakDelegate<> closed) override;
  void ShowPrivacyPolicyWidget(WeakDelegate<bool> answer) override;

  // An alert that only the player's tap on its button closes.
  void ShowPlayerAlert(const std::string& header,
                       const std::string& message,
                       const std::string& button);
  // The button of the alert ShowPlayerAlert shows while it waits, else null.
  Engine::SceneObject* PlayerAlertButton() const;

  // A dialog that waits for the player's tap: the button to tap, showing,
  // and what it is ("alert: <header> [<button>]", "privacy policy [<button>]",
  // "compensation [<button>]": the open button, then the close button).
  struct WaitingTap {
    Engine::SceneObject* button = nullptr;
    std::string what;
  };
  // The privacy policy and the compensation first (they come during
  // loading), then the player alert; none (a null button) while none waits.
  WaitingTap WaitingButton() const;

  void Update();
  bool IsAlertShown() const;

  std::ostream* out = nullptr;

 private:
  static UI_Manager* Manager();
  void Write(const std::string& line) const;

  bool playerAlert_ = false;
  std::string playerAlertText_;
  // The lines written as each dialog is answered; emptied as it is shown again.
  CoreGame::WeakCallbacksStorage privacyAnswers_;
  CoreGame::WeakCallbacksStorage compensationAnswers_;
};

}  // namespace CoreGame::App
