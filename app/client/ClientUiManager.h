#pragma once
// ClientUiManager: the app state's UI manager (App::IUI_Manager) over the UI
// scene's UI_Manager and its overlays, and the client's player at them.
//
// The alert and the privacy policy go through the manager to its system
// error box and privacy dialog; the compensation goes to its
// wipe-compensation dialog with the config's rewards as a reward list. Each
// writes one line to `out` ("alert: <header> - <message> [<button>]",
// "alert hidden", "privacy policy: accepted", "compensation: <id> x<n>...").
// Update, once a frame, answers what the dialogs hold as a player would:
// the privacy policy's OK, the gift opened and the compensation closed, an
// alert that hides on its button pressed. Alerts that stay on screen (a
// needed update, a ban) stay. Calls made while the scene holds no manager
// (or no such overlay) do nothing. Main thread only.
#include <ostream>
#include <string>
#include <vector>

#include "app/services/IUI_Manager.h"

namespace CoreGame {
class UI_Manager;
}

namespace CoreGame::App {

class ClientUiManager final : public IUI_Manager {
 public:
  void ShowSystemErrorWidget(const std::string& alertHeader,
                             const std::string& alertMessage,
                             const std::string& alertButton,
                             bool hideOnAction,
                             WeakDelegate<> alertCallback) override;
  void HideSystemErrorWidget() override;
  void ShowWipeCompensationWidget(const std::vector<config_game::Reward>& rewards,
                                  WeakDelegate<> closed) override;
  void ShowPrivacyPolicyWidget(WeakDelegate<bool> answer) override;

  void Update();
  bool IsAlertShown() const;

  std::ostream* out = nullptr;

 private:
  static UI_Manager* Manager();
  void Write(const std::string& line) const;
};

}  // namespace CoreGame::App
