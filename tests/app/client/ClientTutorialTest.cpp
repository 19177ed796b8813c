// The first tutorial on a new profile, played through the pointer road: the
// loading waits for its preparation, the mask holds the oven, its arrow
// points at the oven from the side of the screen's middle, other taps and a
// drag do nothing, a tap on the oven completes the stage, and a restart or a
// desync reload in the middle shows it again once.
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "pdata/pdata_game_base.pb.h"

#include "core/app/AppState.h"
#include "core/view/CameraManager.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "requests/Requester.h"
#include "requests/transports/INetTransport.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "tests/app/client/support/FloorDrag.h"
#include "view/cutscenes/actions/arrows/CS_Utils_SmartArrowsPointer.h"
#include "view/cutscenes/runtime/CS_GlobalGameState.h"
#include "view/ui/shell/ICS_Manager.h"
#include "view/ui/shell/UI_AttentionMask.h"
#include "view/ui/shell/UI_OvenryScreen.h"
#include "view/world/environment/V_ConstantStorage.h"
#include "view/world/input/V_LobbyGameControl.h"
#include "view/world/toolkit/V_Bounds.h"

namespace {

using CoreGame::CS_GlobalGameState;
using CoreGame::CS_Manager;

class ClientTutorialTest : public ClientTest::ClientTestBed {
 protected:
  ClientTutorialTest() : ClientTestBed("tutorial") {}

  void Start() {
    client = Make(7);
    ASSERT_TRUE(client->StepUntilLoaded(240)) << out.str();
    for (int i = 0; i < 120 && !ClientTest::TutorialWaitsForTheOven(); ++i)
      client->Step();
    ASSERT_TRUE(ClientTest::TutorialWaitsForTheOven());
  }
  static std::string Switches() {
    const V_LobbyGameControl& router = V_LobbyGameControl::Instance();
    std::string s;
    s += router.IsCameraControlEnabled() ? '1' : '0';
    s += router.IsSceneOverlayControlEnabled() ? '1' : '0';
    s += router.IsUiControlEnabled() ? '1' : '0';
    return s;
  }
  static Engine::SceneObject* Oven() {
    return CoreGame::GameTagsManager::Instance().TryFindEntity("EnvObject_oven");
  }
  // A point over the floor on nothing a tap reaches (no object nor the
  // margin around it, no character, no counter): of a lattice over the
  // screen's middle, the one farthest from the oven.
  static std::optional<glm::vec2> FloorAwayFromTheOven() {
    using CS = V_ConstantStorage;
    const int tappable = CS::cEnvObjectLayerMask() | CS::cEnvObjectLowPriorityLayerMask() |
                         CS::cUnitsInteractionLayerMask() | CS::cUnitsLayerMask() |
                         CS::cUiOverlayLayerMask();
    const glm::vec2 oven = *ClientTest::OvenOnScreen();
    const glm::vec2 size(static_cast<float>(Engine::Screen::Width()),
                         static_cast<float>(Engine::Screen::Height()));
    std::vector<Engine::RaycastHit> hits(16);
    std::optional<glm::vec2> best;
    for (int i = 1; i < 10; ++i)
      for (int j = 3; j < 8; ++j) {
        const glm::vec2 at = size * glm::vec2(static_cast<float>(i), static_cast<float>(j)) * 0.1f;
        const Engine::Ray ray =
            CoreGame::CameraManager::Instance().MainCamera().ScreenPointToRay(at);
        if (Engine::Physics::RaycastNonAlloc(ray, hits, 1000.0f, tappable) != 0 ||
            Engine::Physics::RaycastNonAlloc(ray, hits, 1000.0f, CS::cGridLayerMask()) == 0)
          continue;
        if (!best || glm::length(at - oven) > glm::length(*best - oven))
          best = at;
      }
    return best;
  }
  // The machines running under the cutscene manager for the tutorial (a
  // flow grade's stage keeps its own while its tasks last).
  static size_t Machines() {
    size_t count = 0;
    for (const auto& item : CS_Manager::Instance().StagesCutscenes())
      if (item->StageName == "st_welcome")
        count += item->LoadedFsmObjects().size();
    return count;
  }
  static CoreGame::UI_OvenryScreen* MainScreen() {
    return dynamic_cast<CoreGame::UI_OvenryScreen*>(
        CoreGame::UI_Manager::Instance().GetScreenFrame(CoreGame::eScreenType::Ovenry));
  }
  size_t PendingRequests() const { return client->Lobby().RequestRoad().PendingPredictionCount(); }

  std::unique_ptr<CoreGame::App::ClientApp> client;
};

TEST_F(ClientTutorialTest, ANewProfileLoadsOnlyOnceTheTutorialPreparedAndTheMaskHoldsTheOven) {
  client = Make(7);
  bool preparedAtLoaded = false;
  CoreGame::AppState::StateCompleteLoadingEvent().AddListener(
      listeners, [&preparedAtLoaded](CoreGame::AppState*) {
        preparedAtLoaded = CoreGame::ICS_Manager::Instance() != nullptr &&
                           CoreGame::ICS_Manager::Instance()->IsPrepareCompleted().Value();
      });
  ASSERT_TRUE(client->StepUntilLoaded(240)) << out.str();
  EXPECT_TRUE(preparedAtLoaded);
  EXPECT_EQ(CoreGame::ICS_Manager::Instance(), &CS_Manager::Instance());
  for (int i = 0; i < 120 && !ClientTest::TutorialWaitsForTheOven(); ++i)
    client->Step();
  ASSERT_TRUE(ClientTest::TutorialWaitsForTheOven());
  CoreGame::V_Bounds* held = CoreGame::UI_AttentionMask::Instance().Target();
  ASSERT_NE(Oven(), nullptr);
  EXPECT_TRUE(held->IsContainBoundsTarget(*Oven()));
  EXPECT_EQ(Switches(), "010") << "the stage closes the camera and the UI";
  EXPECT_FALSE(MainScreen()->CanShowPopScreens()) << "no pop-up while the tutorial limits the UI";
  EXPECT_TRUE(desyncs.empty());
}

TEST_F(ClientTutorialTest, TheArrowPointsAtTheOvenFromTheMiddlesSideUntilTheOvenIsTapped) {
  using Pointer = CoreGame::CS_Utils_SmartArrowsPointer;
  Start();
  Engine::SceneObject* oven = Oven();
  ASSERT_NE(oven, nullptr);
  // The arrow comes after its targeting delay, as a player sees it.
  const auto pointing = [] {
    const Pointer* pointer = Pointer::CurrentAction();
    const Pointer::MarkersInfo* group =
        pointer != nullptr ? pointer->ActiveTargetingMarker() : nullptr;
    return group != nullptr && group->ArrowObj() != nullptr ? group : nullptr;
  };
  for (int i = 0; i < 120 && pointing() == nullptr; ++i)
    client->Step();
  const Pointer::MarkersInfo* group = pointing();
  ASSERT_NE(group, nullptr) << "the tutorial shows no arrow";
  // The group's marker and target are the oven, found by its tag.
  ASSERT_EQ(group->SplittedMarkers().size(), 1u);
  ASSERT_EQ(group->SplittedTargets().size(), 1u);
  EXPECT_TRUE(group->IsActive());
  EXPECT_TRUE(group->SplittedMarkers()[0]->IsActive());
  EXPECT_EQ(group->SplittedTargets()[0]->TargetObj(), oven);
  ASSERT_NE(group->BoundsObj(), nullptr);
  EXPECT_EQ(group->BoundsObj()->Name(), "SmartArrows_Bounds");
  auto* bounds = group->BoundsObj()->GetComponent<CoreGame::V_Bounds>();
  ASSERT_NE(bounds, nullptr);
  EXPECT_TRUE(bounds->IsContainBoundsTarget(*oven));

  // The arrow is drawn on the attention layer, at the corner of the
  // oven's screen rectangle that faces the screen's middle.
  Engine::SceneObject* arrow = group->ArrowObj();
  EXPECT_NE(arrow->Name().find("attention_arrow"), std::string::npos) << arrow->Name();
  Engine::SceneObject& layer = CoreGame::UI_AttentionMask::Instance().GetSceneObject();
  EXPECT_EQ(arrow->Parent(), &layer);
  EXPECT_TRUE(arrow->ActiveInHierarchy());
  ClientTest::SettleCamera(*client);
  const Engine::Rect rect = bounds->CalcScreenBounds();
  const glm::vec2 ovenAt = *ClientTest::OvenOnScreen();
  EXPECT_GE(ovenAt.x, rect.x);
  EXPECT_LE(ovenAt.x, rect.x + rect.width);
  EXPECT_GE(ovenAt.y, rect.y);
  EXPECT_LE(ovenAt.y, rect.y + rect.height);
  const Engine::Camera* ui = CoreGame::CameraManager::Instance().UiCamera();
  const glm::vec3 world = arrow->GetTransform().Position();
  const glm::vec3 drawn = ui != nullptr ? ui->WorldToScreenPoint(world) : world;
  const glm::vec2 middle(static_cast<float>(Engine::Screen::Width()) * 0.5f,
                         static_cast<float>(Engine::Screen::Height()) * 0.5f);
  // On an axis where the oven stands at the middle either side faces it.
  const auto facing = [](float at, float middleAt, float low, float high, float drawnAt) {
    if (std::abs(middleAt - at) < 1.0f)
      return std::abs(drawnAt - low) < 1.0f || std::abs(drawnAt - high) < 1.0f;
    return std::abs(drawnAt - (middleAt > at ? high : low)) < 1.0f;
  };
  EXPECT_TRUE(facing(ovenAt.x, middle.x, rect.x, rect.x + rect.width, drawn.x))
      << "the arrow sits on the middle's side of the oven: " << drawn.x;
  EXPECT_TRUE(facing(ovenAt.y, middle.y, rect.y, rect.y + rect.height, drawn.y))
      << "the arrow sits on the middle's side of the oven: " << drawn.y;

  // The tap on the oven ends the stage: arrow and bounds go with it.
  const std::string arrowName = arrow->Name();
  ClientTest::PlayFirstTutorialOnly(*client);
  Frames(*client, 30);
  EXPECT_EQ(Pointer::CurrentAction(), nullptr);
  EXPECT_EQ(Find(CS_Manager::Instance().GetSceneObject(), "SmartArrows_Bounds"), nullptr);
  bool arrowLeft = false;
  for (size_t i = 0; i < layer.ChildCount(); ++i)
    arrowLeft = arrowLeft || layer.Child(i).Name() == arrowName;
  EXPECT_FALSE(arrowLeft) << "no arrow is left on the attention layer";
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

TEST_F(ClientTutorialTest, TapsElsewhereOpenNothingAndSendNothing) {
  Start();
  const auto* screen = CoreGame::UI_Manager::Instance().CurrentScreenPtr();
  Engine::SceneObject* settings =
      CoreGame::UI_Manager::Instance().GetSceneObject().Find("SettingsBtn");
  for (int i = 0; i < 120 && PendingRequests() != 0; ++i)
    client->Step();
  ASSERT_EQ(PendingRequests(), 0u);
  if (settings != nullptr) {
    const glm::vec2 at =
        CoreGame::UI_Manager::Instance().UIToScreenPosition(settings->GetTransform().Position());
    ClientTest::TapAt(*client, at);
  }
  // A point of the restaurant's floor away from the oven, on no object.
  const std::optional<glm::vec2> floor = FloorAwayFromTheOven();
  ASSERT_TRUE(floor.has_value());
  ClientTest::TapAt(*client, *floor);
  EXPECT_EQ(CoreGame::UI_Manager::Instance().CurrentScreenPtr(), screen);
  EXPECT_EQ(PendingRequests(), 0u);
  EXPECT_TRUE(ClientTest::TutorialWaitsForTheOven());
  EXPECT_EQ(CS_Manager::Instance().StagesCutscenes().size(), 1u);
  // The stage keeps the camera shut: a drag on the floor leaves it.
  ClientTest::SettleCamera(*client);
  const glm::vec3 eye = ClientTest::Eye();
  ASSERT_TRUE(ClientTest::DragOnTheFloor(Taps()));
  Frames(*client, 30);
  EXPECT_EQ(ClientTest::Eye(), eye) << "the drag moved the camera the tutorial holds";
  EXPECT_TRUE(ClientTest::TutorialWaitsForTheOven());
}

TEST_F(ClientTutorialTest, ATapOnTheOvenCompletesTheStageAndOpensEveryChannel) {
  Start();
  ClientTest::PlayFirstTutorial(*client);
  for (int i = 0; i < 30; ++i)
    client->Step();
  EXPECT_FALSE(ClientTest::TutorialWaitsForTheOven()) << "the mask is lifted";
  EXPECT_EQ(Machines(), 0u);
  EXPECT_EQ(Switches(), "111");
  // Every channel open: a drag on the floor pans the camera.
  ClientTest::SettleCamera(*client);
  const glm::vec3 eye = ClientTest::Eye();
  ASSERT_TRUE(ClientTest::DragOnTheFloor(Taps()));
  EXPECT_NE(ClientTest::Eye(), eye) << "the drag did not move the camera";
  EXPECT_EQ(PendingRequests(), 0u) << "predicted and confirmed";
  EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
  const pdata::PDataGameBase* server = client->Lobby().NetTransport()->PdataGameBase();
  ASSERT_NE(server, nullptr);
  bool completed = false;
  for (const auto& group : server->narrativetasksprogress().groupsdata())
    for (const auto& entry : group.groupentries())
      for (const auto& task : entry.tasksprogress().runningtasks())
        completed = completed || (task.uniqueid() == "st_welcome" && task.iscompleted());
  bool removed = true;
  for (const auto& group : server->narrativetasksprogress().groupsdata())
    for (const auto& entry : group.groupentries())
      for (const auto& task : entry.tasksprogress().runningtasks())
        removed = removed && task.uniqueid() != "st_welcome";
  EXPECT_TRUE(completed || removed) << "the fake server completed st_welcome";
  EXPECT_TRUE(CoreGame::ICS_Manager::Instance()->IsPrepareCompleted().Value());
  EXPECT_FALSE(CoreGame::ICS_Manager::Instance()->IsInputLimited_Ui().Value());
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

TEST_F(ClientTutorialTest, ARestartInTheMiddleShowsTheTutorialAgain) {
  Start();
  client.reset();
  Start();
  EXPECT_EQ(CS_Manager::Instance().StagesCutscenes().size(), 1u);
}

TEST_F(ClientTutorialTest, ADesyncReloadInTheMiddleLeavesOneItemAndOneMachine) {
  Start();
  const CS_GlobalGameState& state = *CS_GlobalGameState::Instance();
  const int uiClosers = state.Summary(CS_GlobalGameState::eChannel::Ui).Value();
  const int cameraClosers = state.Summary(CS_GlobalGameState::eChannel::Camera).Value();
  ASSERT_GT(uiClosers, 0);
  client->Lobby().EnableDesyncState(CoreGame::eDesyncStateReason::Testing);
  client->Step();
  ASSERT_TRUE(client->StepUntilLoaded(240)) << out.str();
  for (int i = 0; i < 120 && !ClientTest::TutorialWaitsForTheOven(); ++i)
    client->Step();
  ASSERT_TRUE(ClientTest::TutorialWaitsForTheOven());
  ASSERT_EQ(CS_Manager::Instance().StagesCutscenes().size(), 1u);
  // The stage machine and its nested utility.
  EXPECT_EQ(Machines(), 2u);
  EXPECT_EQ(state.Summary(CS_GlobalGameState::eChannel::Ui).Value(), uiClosers) << "counted once";
  EXPECT_EQ(state.Summary(CS_GlobalGameState::eChannel::Camera).Value(), cameraClosers);
  ClientTest::PlayFirstTutorial(*client);
  EXPECT_EQ(Switches(), "111");
}

}  // namespace
