#include <memory>

#include <gtest/gtest.h>

#include "core/app/AppState_Lobby.h"
#include "engine/scene/LifeToken.h"

namespace CoreGameTest {
namespace {

// A lobby that registers itself and never unregisters: its end is seen
// through its life token alone.
class Lobby : public Engine::WeakReferenceable, public CoreGame::AppState_Lobby {
 public:
  Lobby() { RegisterInstance(*this, GetLifeToken()); }
  bool IsMainPartLoadingComplete() const override { return false; }
  bool isMainPartPostCompleteFired() const override { return false; }
};

TEST(AppStateLobbyTest, InstanceIsTheRegisteredLobbyUntilItIsDestroyed) {
  auto lobby = std::make_unique<Lobby>();
  EXPECT_EQ(CoreGame::AppState_Lobby::Instance(), lobby.get());
  lobby.reset();
  EXPECT_EQ(CoreGame::AppState_Lobby::Instance(), nullptr);
}

}  // namespace
}  // namespace CoreGameTest
