#pragma once
// ClientUiManager: the app state's UI manager (App::IUI_Manager) over the UI
// scene's UI_Manager: the alert and the privacy policy go through the
// manager to its overlays; the compensation goes to the manager's
// wipe-compensation overlay with the config's rewards. Update presses, once a
// frame, what the overlays hold for a player. Calls made while the scene
// holds no manager (or no such overlay) do nothing. Main thread only.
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

 private:
  static UI_Manager* Manager();
};

}  // namespace CoreGame::App
