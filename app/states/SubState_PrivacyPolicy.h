#pragma once
// SubState_PrivacyPolicy: loaded at once when the lobby's profile holds the
// privacy-policy agreement; otherwise it shows the privacy-policy widget
// and, on acceptance, queues the agreement request and is loaded when that
// request succeeds (a failed one leaves it loading until a desync). A
// profile that has not arrived counts as not agreed. While this step loads
// the app state makes no inactivity desync. Main thread only.
#include <memory>

#include "app/states/SubState.h"
#include "core/events/WeakRef.h"

namespace CoreGame::Requests {
class IRequest;
}

namespace CoreGame::App {

class AppState;

class SubState_PrivacyPolicy final : public SubState {
 public:
  explicit SubState_PrivacyPolicy(AppState& appState);

  eSubStateTypeId SubStateTypeId() const override { return eSubStateTypeId::PrivacyPolicy; }
  void OnPrivacyPolicyAnswer(bool accepted);

 protected:
  void OnLoadStart() override;
  void OnUnloadStart() override;

 private:
  WeakRef<AppState> appState;
  std::shared_ptr<Requests::IRequest> agreementRequest;
};

}  // namespace CoreGame::App
