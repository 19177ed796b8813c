#pragma once
// The system overlays of the client's UI scene, behind the UI manager's
// faces: the loading screen, the system error box, the privacy-policy and
// wipe-compensation dialogs. Each shows its scene object while it is up and
// writes one line to the client's output (the texts the client has always
// written); the dialogs answer as a player would once the client presses
// what waits (PressPending, once a frame): the privacy policy is accepted,
// the compensation closed, an alert that hides on its button pressed.
// Alerts that stay on screen (a needed update, a ban) stay.
// The client sets `out` (and the loading screen's driver) after the scene
// loads and outlives the scene. Main thread only.
#include <ostream>
#include <string>
#include <vector>

#include "config_game/config_reward.pb.h"

#include "core/events/WeakDelegate.h"
#include "engine/scene/Component.h"
#include "view/ui/framework/UI_Widget.h"
#include "view/ui/shell/IUI_LoadingLevelWidget.h"
#include "view/ui/shell/IUI_LoadingMessageBoxWidget.h"
#include "view/ui/shell/IUI_PrivacyPolicyWidget.h"
#include "view/ui/shell/IUI_WipeCompensationWidget.h"

namespace CoreGame::App {

class HeadlessLoadingScreen;

// Shown by the UI manager at start and at each desync; it hands the reason
// to the driver that starts the loading passes.
class ClientLoadingScreen final : public Engine::Component, public IUI_LoadingLevelWidget {
 public:
  ~ClientLoadingScreen() override { MarkDestroyed(); }
  void Show(eDesyncStateReason desyncReason) override;
  void Hide() override;
  bool IsShown() const { return isShown_; }

  HeadlessLoadingScreen* driver = nullptr;

 private:
  bool isShown_ = false;
};

class ClientMessageBox final : public UI_Widget, public IUI_LoadingMessageBoxWidget {
 public:
  ~ClientMessageBox() override { MarkDestroyed(); }
  using UI_Widget::Hide;
  using UI_Widget::Show;
  void Show(const std::string& header,
            const std::string& message,
            const std::string& okButton,
            bool hideOnAction,
            WeakDelegateArgs0 actionCallback) override;
  void Hide() override;
  void PressPending();
  bool IsAlertShown() const { return alertShown_; }

  std::ostream* out = nullptr;

 private:
  bool alertShown_ = false;
  std::vector<WeakDelegateArgs0> pendingPresses_;
};

class ClientPrivacyPolicy final : public UI_Widget, public IUI_PrivacyPolicyWidget {
 public:
  ~ClientPrivacyPolicy() override { MarkDestroyed(); }
  using UI_Widget::Show;
  void Show(WeakDelegateArgs1<bool> closeCallback) override;
  void PressPending();

  std::ostream* out = nullptr;

 private:
  std::vector<WeakDelegateArgs1<bool>> pendingAnswers_;
};

// The app hands the config's rewards (the model's reward list is not built
// yet); the face's own Show lists nothing but closes the same way.
class ClientWipeCompensation final : public UI_Widget, public IUI_WipeCompensationWidget {
 public:
  ~ClientWipeCompensation() override { MarkDestroyed(); }
  using UI_Widget::Show;
  void Show(const GameModels::BM_RewardList& rewards, WeakDelegateArgs0 closeCallback) override;
  void ShowRewards(const std::vector<config_game::Reward>& rewards, WeakDelegateArgs0 closed);
  void PressPending();

  std::ostream* out = nullptr;

 private:
  std::vector<WeakDelegateArgs0> pendingPresses_;
};

// Registers the overlays' type names for the UI scene.
void RegisterClientComponents();

}  // namespace CoreGame::App
