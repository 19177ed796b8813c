/*
 * Stands in for a player at the alerts and start-up widgets: showing one writes a line and queues
 * its callback, and the next Update invokes what was queued. No callback runs inside the call that
 * showed the widget.
 */
#include "app/client/HeadlessUiManager.h"

#include <utility>

namespace CoreGame::App {

void HeadlessUiManager::ShowSystemErrorWidget(const std::string& alertHeader,
                                              const std::string& alertMessage,
                                              const std::string& alertButton,
                                              bool hideOnAction,
                                              WeakDelegate<> alertCallback) {
  alertShown_ = true;
  out_ << "alert: " << alertHeader << " - " << alertMessage << " [" << alertButton << "]\n";
  // An alert that stays on screen queues nothing, so Update never presses its button.
  if (hideOnAction)
    pendingPresses_.push_back(std::move(alertCallback));
}

void HeadlessUiManager::HideSystemErrorWidget() {
  if (alertShown_)
    out_ << "alert hidden\n";
  alertShown_ = false;
}

void HeadlessUiManager::ShowWipeCompensationWidget(const std::vector<config_game::Reward>& rewards,
                                                   WeakDelegate<> closed) {
  out_ << "compensation:";
  for (const config_game::Reward& reward : rewards) {
    for (const auto& token : reward.tokens())
      out_ << " " << token.tokentypeid() << " x" << token.count();
  }
  out_ << "\n";
  pendingPresses_.push_back(std::move(closed));
}

void HeadlessUiManager::ShowPrivacyPolicyWidget(WeakDelegate<bool> answer) {
  out_ << "privacy policy: accepted\n";
  pendingAnswers_.push_back(std::move(answer));
}

void HeadlessUiManager::Update() {
  // The queue is swapped out before the loop: a callback that shows another alert appends to the
  // empty member, and that press waits for the next Update.
  std::vector<WeakDelegate<>> presses;
  presses.swap(pendingPresses_);
  for (const WeakDelegate<>& press : presses) {
    // Cleared before the callback, so an alert raised inside it keeps its flag.
    alertShown_ = false;
    press.TryInvoke();
  }
  std::vector<WeakDelegate<bool>> answers;
  answers.swap(pendingAnswers_);
  for (const WeakDelegate<bool>& answer : answers)
    answer.TryInvoke(true);
}

}  // namespace CoreGame::App
