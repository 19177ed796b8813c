#include "app/client/ClientOverlays.h"

#include <utility>

#include "app/states/AppState.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"

namespace CoreGame::App {
namespace {

void ShowObject(Engine::Component& overlay, bool show, const std::string* label = nullptr) {
  Engine::SceneObject& object = overlay.GetSceneObject();
  object.SetActive(show);
  if (label == nullptr)
    return;
  std::vector<Engine::TextLabel*> labels;
  object.GetComponentsInChildren(labels, true);
  if (!labels.empty())
    labels.front()->SetText(*label);
}

template <class Delegate, class... Args>
void Press(std::vector<Delegate>& pending, Args... args) {
  std::vector<Delegate> presses;
  presses.swap(pending);
  for (const Delegate& press : presses)
    press.TryInvoke(args...);
}

}  // namespace

ClientLoadingChain::ClientLoadingChain() {
  AppState::SubStateStartLoadingEvent().AddListener(listeners_, [this](SubState* subState) {
    subStateStarted_.Invoke(static_cast<int32_t>(subState->SubStateTypeId()));
  });
  SetInstance(this);
}

ClientLoadingChain::~ClientLoadingChain() {
  if (Instance() == this)
    SetInstance(nullptr);
  listeners_.Dispose();
}

bool ClientLoadingChain::IsReadyToLoad() const {
  const AppState* state = AppState::StateInstance().Value();
  return state != nullptr && state->IsStarted() &&
         AppState::IsStateUnloadedAndReadyToLoad().Value();
}

void ClientLoadingChain::StartStatesLoading() {
  if (AppState* state = AppState::StateInstance().Value())
    state->StartStatesLoading();
}

size_t ClientLoadingChain::SubStatesCount() const {
  const AppState* state = AppState::StateInstance().Value();
  return state != nullptr ? state->SubStatesCount() : 0;
}

size_t ClientLoadingChain::LoadedSubStatesCount() const {
  const AppState* state = AppState::StateInstance().Value();
  return state != nullptr ? state->LoadedSubStatesCount() : 0;
}

void ClientMessageBox::Show(const std::string& header,
                            const std::string& message,
                            const std::string& okButton,
                            bool hideOnAction,
                            WeakDelegateArgs0 actionCallback) {
  alertShown_ = true;
  const std::string text = header + "\n" + message + "\n[" + okButton + "]";
  ShowObject(*this, true, &text);
  if (out != nullptr)
    *out << "alert: " << header << " - " << message << " [" << okButton << "]\n";
  if (hideOnAction)
    pendingPresses_.push_back(std::move(actionCallback));
}

void ClientMessageBox::Hide() {
  if (alertShown_ && out != nullptr)
    *out << "alert hidden\n";
  alertShown_ = false;
  ShowObject(*this, false);
}

void ClientMessageBox::PressPending() {
  if (pendingPresses_.empty())
    return;
  // The button hides the box it was pressed on.
  alertShown_ = false;
  ShowObject(*this, false);
  Press(pendingPresses_);
}

void ClientPrivacyPolicy::Show(WeakDelegateArgs1<bool> closeCallback) {
  ShowObject(*this, true);
  if (out != nullptr)
    *out << "privacy policy: accepted\n";
  pendingAnswers_.push_back(std::move(closeCallback));
}

void ClientPrivacyPolicy::PressPending() {
  if (pendingAnswers_.empty())
    return;
  ShowObject(*this, false);
  Press(pendingAnswers_, true);
}

void ClientWipeCompensation::Show(const GameModels::BM_RewardList&,
                                  WeakDelegateArgs0 closeCallback) {
  ShowRewards({}, std::move(closeCallback));
}

void ClientWipeCompensation::ShowRewards(const std::vector<config_game::Reward>& rewards,
                                         WeakDelegateArgs0 closed) {
  std::string line = "compensation:";
  for (const config_game::Reward& reward : rewards)
    for (const auto& token : reward.tokens())
      line += " " + token.tokentypeid() + " x" + std::to_string(token.count());
  ShowObject(*this, true, &line);
  if (out != nullptr)
    *out << line << "\n";
  pendingPresses_.push_back(std::move(closed));
}

void ClientWipeCompensation::PressPending() {
  if (pendingPresses_.empty())
    return;
  ShowObject(*this, false);
  Press(pendingPresses_);
}

void RegisterClientComponents() {
  Engine::ComponentRegistry::Register<ClientMessageBox>("ClientMessageBox");
  Engine::ComponentRegistry::Register<ClientPrivacyPolicy>("ClientPrivacyPolicy");
  Engine::ComponentRegistry::Register<ClientWipeCompensation>("ClientWipeCompensation");
}

}  // namespace CoreGame::App
