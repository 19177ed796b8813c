#pragma once
// UiTestLobby: a lobby whose main loading part is complete, so UI components
// run their preparation and spawn steps as soon as they are initialised.
// Lives for one test.
#include "core/app/AppState_Lobby.h"
#include "engine/scene/LifeToken.h"

namespace UiTest {

class UiTestLobby final : public CoreGame::AppState_Lobby, public Engine::WeakReferenceable {
 public:
  UiTestLobby() { RegisterInstance(*this, GetLifeToken()); }
  ~UiTestLobby() override {
    KillLifeToken();
    UnregisterInstance(*this);
  }
  bool IsMainPartLoadingComplete() const override { return true; }
  bool isMainPartPostCompleteFired() const override { return true; }
};

}  // namespace UiTest
