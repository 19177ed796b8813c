#pragma once
// HeadlessUiManager: the UI manager of the client while it has no window.
// Every alert and widget is written as one line to the output; the start-up
// widgets answer as a player would (the privacy policy is accepted, the
// compensation widget closed), and an alert that hides on its button has
// the button pressed at the next Update (its reload is what a player can do).
// Alerts that stay on screen (a needed update, a ban, missing content) stay.
// Main thread only.
#include <ostream>
#include <string>
#include <vector>

#include "app/services/IUI_Manager.h"
#include "core/events/WeakDelegate.h"

namespace CoreGame::App {

class HeadlessUiManager final : public IUI_Manager {
 public:
  explicit HeadlessUiManager(std::ostream& out) : out_(out) {}

  void ShowSystemErrorWidget(const std::string& alertHeader,
                             const std::string& alertMessage,
                             const std::string& alertButton,
                             bool hideOnAction,
                             WeakDelegate<> alertCallback) override;
  void HideSystemErrorWidget() override;
  void ShowWipeCompensationWidget(const std::vector<config_game::Reward>& rewards,
                                  WeakDelegate<> closed) override;
  void ShowPrivacyPolicyWidget(WeakDelegate<bool> answer) override;

  // Presses the buttons that were waiting for a player.
  void Update();
  bool IsAlertShown() const { return alertShown_; }

 private:
  std::ostream& out_;
  bool alertShown_ = false;
  std::vector<WeakDelegate<>> pendingPresses_;
  std::vector<WeakDelegate<bool>> pendingAnswers_;
};

}  // namespace CoreGame::App
