// The camera while the first story waits for the player to tap its guest:
// played from a new profile by taps, a drag on the floor pans the camera
// (a player looking for her can), and the tap on her bubble then still
// goes on with the story.
#include <memory>

#include <gtest/gtest.h>

#include "app/client/ClientApp.h"
#include "engine/scene/SceneObject.h"
#include "simulation/level/IV_Character.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "tests/app/client/support/FirstStory.h"
#include "tests/app/client/support/FloorDrag.h"
#include "view/world/input/V_LobbyGameControl.h"

namespace {

using CoreGame::eScreenType;

class ClientStoryCamera : public ClientTest::ClientTestBed {
 protected:
  ClientStoryCamera() : ClientTestBed("client-story-camera") {}

  std::unique_ptr<CoreGame::App::ClientApp> game;
};

TEST_F(ClientStoryCamera, ADragPansTheCameraWhileTheStoryWaitsForItsGuestsTap) {
  game = Make();
  ASSERT_TRUE(game->StepUntilLoaded(600)) << out.str();
  Engine::SceneObject* bubble = ClientTest::PlayToTheGuestsBubble(*game, Taps());
  ASSERT_NE(bubble, nullptr);
  ClientTest::SettleCamera(*game);
  ASSERT_EQ(ClientTest::StoryState(), "QuestOffered");
  EXPECT_TRUE(V_LobbyGameControl::Instance().IsCameraControlEnabled());

  // A drag on the floor, away from her and from the HUD.
  const glm::vec3 before = ClientTest::Eye();
  ASSERT_TRUE(ClientTest::DragOnTheFloor(Taps()));
  EXPECT_NE(ClientTest::Eye(), before) << "the drag did not move the camera";
  ClientTest::SettleCamera(*game);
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
