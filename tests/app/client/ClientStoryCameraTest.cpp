// The camera while the first story waits for the player to tap its guest:
// played from a new profile by taps, a drag on the floor pans the camera
// (a player looking for her can), and the tap on her bubble then still
// goes on with the story.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "app/client/ClientApp.h"
#include "core/view/CameraManager.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "simulation/level/IV_Character.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "tests/app/client/support/FirstStory.h"
#include "view/world/input/V_LobbyGameControl.h"

namespace {

using CoreGame::eScreenType;

class ClientStoryCamera : public ClientTest::ClientTestBed {
 protected:
  ClientStoryCamera() : ClientTestBed("client-story-camera") {}

  static glm::vec3 Eye() {
    return CoreGame::CameraManager::Instance().MainCamera().GetTransform().Position();
  }
  static bool NoUiAt(glm::vec2 at) {
    std::vector<Engine::RaycastResult> hits;
    Engine::EventSystem::Current()->RaycastAll(at, hits);
    return hits.empty();
  }
  // Frames until the camera has held still for ten.
  void Settle() {
    for (int i = 0, still = 0; i < 900 && still < 10; ++i) {
      const glm::vec3 before = Eye();
      game->Step();
      still = Eye() == before ? still + 1 : 0;
    }
  }

  std::unique_ptr<CoreGame::App::ClientApp> game;
};

TEST_F(ClientStoryCamera, ADragPansTheCameraWhileTheStoryWaitsForItsGuestsTap) {
  game = Make();
  ASSERT_TRUE(game->StepUntilLoaded(600)) << out.str();
  Engine::SceneObject* bubble = ClientTest::PlayToTheGuestsBubble(*game, Taps());
  ASSERT_NE(bubble, nullptr);
  Settle();
  ASSERT_EQ(ClientTest::StoryState(), "QuestOffered");
  EXPECT_TRUE(V_LobbyGameControl::Instance().IsCameraControlEnabled());

  // A drag on the floor, away from her and from the HUD.
  const float width = static_cast<float>(Engine::Screen::Width());
  const float height = static_cast<float>(Engine::Screen::Height());
  const glm::vec2 floor(width * 0.5f, height * 0.36f);
  const glm::vec2 by(0.0f, height * 0.12f);
  ASSERT_TRUE(NoUiAt(floor)) << "the drag would start on the UI";
  const glm::vec3 before = Eye();
  ASSERT_TRUE(Taps().PressAt(floor));
  for (int i = 1; i <= 12; ++i)
    Taps().MoveTo(floor + by * (static_cast<float>(i) / 12.0f));
  Taps().Release();
  EXPECT_NE(Eye(), before) << "the drag did not move the camera";
  Settle();
  EXPECT_EQ(ClientTest::StoryState(), "QuestOffered") << "a drag is no tap on the guest";

  // Her tap still starts the conversation, and the camera is the story's
  // again while it runs.
  IV_Character* guest = ClientTest::StoryGuest();
  ASSERT_NE(guest, nullptr);
  bubble = guest->ShownInteractionBubble();
  ASSERT_NE(bubble, nullptr) << "the drag took her bubble away";
  ASSERT_TRUE(Taps().TapUi(*bubble));
  ASSERT_TRUE(ClientTest::StepUntil(
      *game, [] { return ClientTest::StoryState() == "GuestGreets"; }, 600))
      << "the tap did not go on with the story; it is in " << ClientTest::StoryState();
  EXPECT_FALSE(V_LobbyGameControl::Instance().IsCameraControlEnabled());
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

}  // namespace
