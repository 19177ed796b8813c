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
// writes one line to `out` ("alert: <header> - <message> [<button>]",
// "alert hidden", "privacy policy: accepted", "compensation: <id> x<n>...").
// Update, once a frame, answers what the dialogs hold as a player would:
// the privacy policy's OK, the gift opened and the compensation closed, an
// alert that hides on its button pressed. Alerts that stay on screen (a
// needed update, a ban) stay, and so does one shown with ShowPlayerAlert:
// the player reads it and taps its button (PlayerAlertButton while it
// waits). Calls made while the scene holds no manager
// (or no such overlay) do nothing. Main thread only.
#include <ostream>
#include <string>
#include <vector>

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
  // "<header> [<button>]" of the last alert ShowPlayerAlert showed.
  const std::string& PlayerAlertText() const { return playerAlertText_; }

  void Update();
  bool IsAlertShown() const;

  std::ostream* out = nullptr;

 private:
  static UI_Manager* Manager();
  void Write(const std::string& line) const;

  bool playerAlert_ = false;
  std::string playerAlertText_;
};

}  // namespace CoreGame::App
