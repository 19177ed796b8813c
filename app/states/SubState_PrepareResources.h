#pragma once
// SubState_PrepareResources: waits until the downloaded content is
// readable: the text resource "ResourcesExistedTestFile" must load. While
// it does not, the system alert stays on screen (its button opens the
// support page) and the check repeats every frame; the first frame it
// succeeds hides the alert. Main thread only.
#include "app/states/SubState.h"
#include "core/events/WeakRef.h"

namespace CoreGame::App {

class AppState;

class SubState_PrepareResources final : public SubState {
 public:
  static constexpr const char* cTestResourcePath = "ResourcesExistedTestFile";

  explicit SubState_PrepareResources(AppState& appState);

  eSubStateTypeId SubStateTypeId() const override { return eSubStateTypeId::PrepareResources; }
  void Update() override;

 protected:
  void OnLoadStart() override;
  void OnUnloadStart() override { SetLoaded(false); }

 private:
  static bool IsResourcesExisted();
  void ShowErrorMessage();

  WeakRef<AppState> appState;
};

}  // namespace CoreGame::App
