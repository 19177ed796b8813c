#pragma once
// The client's side of the UI scene's overlays: the loading chain the
// loading screen (UI_LoadingLevelWidget) drives, and, behind the UI
// manager's faces, the system error box, the privacy-policy and
// wipe-compensation dialogs. Each shows its scene object while it is up and
// writes one line to the client's output (the texts the client has always
// written); the dialogs answer as a player would once the client presses
// what waits (PressPending, once a frame): the privacy policy is accepted,
// the compensation closed, an alert that hides on its button pressed.
// Alerts that stay on screen (a needed update, a ban) stay.
// The client sets `out` after the scene loads and outlives the scene. Main
// thread only.
#include <ostream>
#include <string>
#include <vector>

#include "config_game/config_reward.pb.h"

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakDelegate.h"
#include "core/events/WeakEvent.h"
#include "engine/scene/Component.h"
#include "view/ui/framework/UI_Widget.h"
#include "view/ui/shell/IUI_LoadingMessageBoxWidget.h"
#include "view/ui/shell/IUI_PrivacyPolicyWidget.h"
#include "view/ui/shell/IUI_WipeCompensationWidget.h"
#include "view/ui/widgets/IAppState_Loading.h"

namespace CoreGame::App {

// The app state's loading chain as the UI scene's loading screen drives it:
// installed as IAppState_Loading while it lives; it repeats each sub-state's
// start with the sub-state's type id.
class ClientLoadingChain final : public IAppState_Loading {
 public:
  ClientLoadingChain();
  ~ClientLoadingChain() override;
  ClientLoadingChain(const ClientLoadingChain&) = delete;
  ClientLoadingChain& operator=(const ClientLoadingChain&) = delete;

  IWeakEventArgs1<int32_t>& SubStateStartLoadingEvent() override { return subStateStarted_; }
  bool IsReadyToLoad() const override;
  void StartStatesLoading() override;
  size_t SubStatesCount() const override;
  size_t LoadedSubStatesCount() const override;

 private:
  WeakEventArgs1<int32_t> subStateStarted_;
  WeakCallbacksStorage listeners_;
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
