#pragma once
// IUI_Manager: what the app state and its loading sub-states ask of the UI
// manager: the system alert (the loading message box) and the two start-up
// widgets. The view layer's UI manager stands behind it; the headless client
// and the tests put their own.
//
// - ShowSystemErrorWidget: one alert with a header, a message and one
//   button; the button and the close button both run `alertCallback` (a weak
//   delegate: a dead one is skipped), and hide the box only with
//   `hideOnAction`.
// - HideSystemErrorWidget: hiding a box that is not shown does nothing.
// - ShowWipeCompensationWidget: lists `rewards`; `closed` runs once when the
//   player closes the widget.
// - ShowPrivacyPolicyWidget: `answer` receives true when the player accepts.
// Main thread only.
#include <string>
#include <vector>

#include "config_game/config_reward.pb.h"

#include "core/events/WeakDelegate.h"

namespace CoreGame::App {

class IUI_Manager {
 public:
  virtual ~IUI_Manager() = default;

  virtual void ShowSystemErrorWidget(const std::string& alertHeader,
                                     const std::string& alertMessage,
                                     const std::string& alertButton,
                                     bool hideOnAction,
                                     WeakDelegate<> alertCallback) = 0;
  virtual void HideSystemErrorWidget() = 0;
  virtual void ShowWipeCompensationWidget(const std::vector<config_game::Reward>& rewards,
                                          WeakDelegate<> closed) = 0;
  virtual void ShowPrivacyPolicyWidget(WeakDelegate<bool> answer) = 0;
};

}  // namespace CoreGame::App
