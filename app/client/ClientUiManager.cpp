#include "app/client/ClientUiManager.h"

#include <utility>

#include "app/client/ClientOverlays.h"
#include "view/ui/shell/UI_Manager.h"

namespace CoreGame::App {

UI_Manager* ClientUiManager::Manager() {
  return UI_Manager::IsAlive() ? &UI_Manager::Instance() : nullptr;
}

void ClientUiManager::ShowSystemErrorWidget(const std::string& alertHeader,
                                            const std::string& alertMessage,
                                            const std::string& alertButton,
                                            bool hideOnAction,
                                            WeakDelegate<> alertCallback) {
  if (UI_Manager* manager = Manager())
    manager->ShowSystemErrorWidget(alertHeader, alertMessage, alertButton, hideOnAction,
                                   std::move(alertCallback));
}

void ClientUiManager::HideSystemErrorWidget() {
  if (UI_Manager* manager = Manager())
    manager->HideSystemErrorWidget();
}

void ClientUiManager::ShowWipeCompensationWidget(const std::vector<config_game::Reward>& rewards,
                                                 WeakDelegate<> closed) {
  UI_Manager* manager = Manager();
  auto* widget = manager != nullptr
                     ? dynamic_cast<ClientWipeCompensation*>(manager->wipeCompensationWidget.Get())
                     : nullptr;
  if (widget != nullptr)
    widget->ShowRewards(rewards, std::move(closed));
}

void ClientUiManager::ShowPrivacyPolicyWidget(WeakDelegate<bool> answer) {
  if (UI_Manager* manager = Manager())
    manager->ShowPrivacyPolicyWidget(std::move(answer));
}

void ClientUiManager::Update() {
  UI_Manager* manager = Manager();
  if (manager == nullptr)
    return;
  if (auto* box = dynamic_cast<ClientMessageBox*>(manager->loadingMessageBoxWidget.Get()))
    box->PressPending();
  if (auto* wipe = dynamic_cast<ClientWipeCompensation*>(manager->wipeCompensationWidget.Get()))
    wipe->PressPending();
  if (auto* privacy = dynamic_cast<ClientPrivacyPolicy*>(manager->privacyPolicyWidget.Get()))
    privacy->PressPending();
}

bool ClientUiManager::IsAlertShown() const {
  UI_Manager* manager = Manager();
  auto* box = manager != nullptr
                  ? dynamic_cast<ClientMessageBox*>(manager->loadingMessageBoxWidget.Get())
                  : nullptr;
  return box != nullptr && box->IsAlertShown();
}

}  // namespace CoreGame::App
