/*
 * Keeps each shown widget's callback in a member and journals the call, so the callback waits
 * until the test presses the matching button. Each kind of widget has one callback slot, and
 * showing it again replaces the callback held before. Calls outside alerts, wipe compensation and
 * the privacy policy are reported as test failures instead of being journalled.
 */
#pragma once
// RecordingUiManager: the UI manager of the app-state tests. Every call is
// journalled ("alert <header>|<message>|<button>|hide", "hide alert",
// "wipe <token>:<count>,...", "privacy"); the test presses the buttons
// (PressAlertButton, CloseWipeCompensation, AnswerPrivacyPolicy).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config_game/config_reward.pb.h"

#include "view/world/ui/IUI_Manager.h"

namespace AppTest {

class RecordingUiManager final : public CoreGame::IUI_Manager {
 public:
  // The view's own calls: the app states make none.
  Engine::RectTransform* RootRect() override {
    return Unexpected<Engine::RectTransform>("RootRect");
  }
  CoreGame::IUI_ScreenWidget* GetWidgetFrame(CoreGame::eWidgetType) override {
    return Unexpected<CoreGame::IUI_ScreenWidget>("GetWidgetFrame");
  }
  CoreGame::IUI_Screen* GetScreenFrame(CoreGame::eScreenType) override {
    return Unexpected<CoreGame::IUI_Screen>("GetScreenFrame");
  }
  void ShowScreen(CoreGame::eScreenType) override { Unexpected<void>("ShowScreen"); }
  void ShowPreviousScreen() override { Unexpected<void>("ShowPreviousScreen"); }
  Engine::SceneObject* VisualEffectsCanvas() override {
    return Unexpected<Engine::SceneObject>("VisualEffectsCanvas");
  }
  glm::vec3 ScreenToUIPosition(const glm::vec3& screen) override {
    // The result is a vector, not a pointer, so the failure is recorded on its own and the input
    // goes back unchanged.
    Unexpected<void>("ScreenToUIPosition");
    return screen;
  }

  void ShowSystemErrorWidget(const std::string& alertHeader,
                             const std::string& alertMessage,
                             const std::string& alertButton,
                             bool hideOnAction,
                             CoreGame::WeakDelegate<> alertCallback) override {
    // Header "H", message "M", button "B" and hideOnAction false give "alert H|M|B|stay".
    journal.push_back("alert " + alertHeader + "|" + alertMessage + "|" + alertButton +
                      (hideOnAction ? "|hide" : "|stay"));
    alertShown = true;
    alertHides = hideOnAction;
    alert = std::move(alertCallback);
  }
  void HideSystemErrorWidget() override {
    journal.push_back("hide alert");
    // The stored callback stays, so PressAlertButton would still run it after a hide.
    alertShown = false;
  }
  void ShowWipeCompensationWidget(const std::vector<config_game::Reward>& rewards,
                                  CoreGame::WeakDelegate<> closed) override {
    // Tokens of all rewards share one line, each after a space: 5 coins and 2 gems give "wipe
    // coins:5 gems:2"; no rewards give plain "wipe".
    std::string line = "wipe";
    for (const config_game::Reward& reward : rewards) {
      for (const auto& token : reward.tokens())
        line += " " + token.tokentypeid() + ":" + std::to_string(token.count());
    }
    journal.push_back(line);
    wipeClosed = std::move(closed);
  }
  void ShowPrivacyPolicyWidget(CoreGame::WeakDelegate<bool> answer) override {
    journal.push_back("privacy");
    privacyAnswer = std::move(answer);
  }

  // The alert's button: runs its action; hides the box only when asked to.
  void PressAlertButton() {
    // The flag falls before the action runs, so an action that shows a new alert leaves alertShown
    // true.
    if (alertHides)
      alertShown = false;
    alert.Invoke();
  }
  void CloseWipeCompensation() { wipeClosed.Invoke(); }
  void AnswerPrivacyPolicy(bool accepted) { privacyAnswer.Invoke(accepted); }

  std::vector<std::string> journal;
  bool alertShown = false;

 private:
  template <class T>
  static T* Unexpected(const char* call) {
    // ADD_FAILURE marks the test failed without stopping it, so the caller goes on with a null
    // pointer.
    ADD_FAILURE() << "unexpected call: " << call;
    return nullptr;
  }

  bool alertHides = false;
  CoreGame::WeakDelegate<> alert;
  CoreGame::WeakDelegate<> wipeClosed;
  CoreGame::WeakDelegate<bool> privacyAnswer;
};

}  // namespace AppTest
