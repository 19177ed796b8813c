// The owners' wishes, the counters, their crossings and the exclusive lock,
// seen on the real lobby game control's three switches; the no-new-screens
// mode on the UI manager's screens controller.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/components/BaseUtils.h"
#include "engine/scene/SceneObject.h"
#include "tests/view/ui/support/UiTestLobby.h"
#include "tests/view/world/support/RouterScene.h"
#include "view/cutscenes/runtime/CS_GlobalGameState.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_ScreensControllerBase.h"
#include "view/world/input/V_LobbyGameControl.h"

namespace CoreGame {
namespace {

using C = eControlState;
using Channel = CS_GlobalGameState::eChannel;
// Short names keep the step tables readable. An owner passes D for a channel it has no new wish
// about, X to close it and E to withdraw its own closing.
constexpr C D = C::Default, E = C::Enabled, X = C::Disabled;

// Pairs the state under test with the real lobby control from RouterScene, so each test can
// compare what has been counted with what is actually switched.
class CS_GlobalGameStateTest : public ::testing::Test, public WorldViewTest::RouterScene {
 protected:
  void SetUp() override {
    owners.push_back(&scene.CreateObject("A"));
    owners.push_back(&scene.CreateObject("B"));
    owners.push_back(&scene.CreateObject("C"));
    // The start of loading has the lobby control ask for the three states.
    StartLoading();
  }

  // The switches (camera, scene, UI: 1 open) and the counters.
  std::string Describe() const {
    // "110/001" means camera and scene open, UI closed, and one owner counted against the UI. The
    // left half is read from the lobby control and the right half from the state, so the two can
    // disagree on purpose: "111/001" is a UI kept open although one owner wants it closed.
    std::string s;
    s += router->IsCameraControlEnabled() ? '1' : '0';
    s += router->IsSceneOverlayControlEnabled() ? '1' : '0';
    s += router->IsUiControlEnabled() ? '1' : '0';
    s += '/';
    for (Channel c : {Channel::Camera, Channel::Scene, Channel::Ui})
      s += std::to_string(state.Summary(c).Value());
    return s;
  }

  // As a member it is made after the RouterScene base and destroyed before it.
  CS_GlobalGameState state;
  // Not owned here; the scene made them. A step refers to them by index.
  std::vector<Engine::SceneObject*> owners;
};

// One action and the Describe text expected right after it. The three wishes matter only for
// Update, and owner is ignored by Refresh and OpenCameraByHand.
struct Step {
  enum Kind { Update, Free, Lock, Unlock, Refresh, OpenCameraByHand } kind;
  int owner = 0;
  C camera = D, scene = D, ui = D;
  const char* expected = "";
};

Step Update(int owner, C camera, C scene, C ui, const char* expected) {
  return {Step::Update, owner, camera, scene, ui, expected};
}
// For the actions that carry no wishes; they are filled with Default and never read.
Step Do(Step::Kind kind, int owner, const char* expected) {
  return {kind, owner, D, D, D, expected};
}

// Runs all cases on the same state and lobby control, so each case has to hand both back open and
// at zero.
TEST_F(CS_GlobalGameStateTest, ChannelsSwitchOnlyWhenACounterCrossesZeroOrALockSaysSo) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  // Two traces show the rules. Lock over counters: owner 1 closes the UI (110/001), owner 0's
  // Enabled alone cannot open it, its lock then puts that wish into force (111/001), and the
  // unlock returns the decision to the counter (110/001). Two locks: while owner 0 holds one,
  // owner 1's Disabled is counted but not applied; owner 2 locks as well, so the unlock by owner 0
  // changes nothing, and only the unlock by owner 2 closes the UI.
  const Case cases[] = {
      {"two owners close the UI: it closes once and opens when the last one wants it",
       {Update(0, D, D, X, "110/001"), Update(1, D, D, X, "110/002"), Do(Step::Free, 0, "110/001"),
        Update(1, D, D, E, "111/000")}},
      {"the last owner freeing control opens the channel",
       {Update(0, D, D, X, "110/001"), Update(1, D, D, X, "110/002"), Do(Step::Free, 1, "110/001"),
        Do(Step::Free, 0, "111/000")}},
      {"the same wish twice counts once, Enabled counts down, Enabled alone changes nothing",
       {Update(0, X, D, D, "011/100"), Update(0, X, D, D, "011/100"), Update(0, E, D, D, "111/000"),
        Update(1, E, E, E, "111/000")}},
      {"Default keeps an owner's earlier wish",
       {Update(0, X, D, D, "011/100"), Update(0, D, X, D, "001/110"),
        Update(0, D, D, D, "001/110")}},
      {"during a lock another owner counts without closing; the last unlock closes",
       {Do(Step::Lock, 0, "111/000"), Update(1, D, D, X, "111/001"), Do(Step::Lock, 2, "111/001"),
        Do(Step::Unlock, 0, "111/001"), Do(Step::Unlock, 2, "110/001")}},
      {"a locking owner's UI Enabled opens the UI over the counters until it unlocks",
       {Update(1, D, D, X, "110/001"), Update(0, D, D, E, "110/001"), Do(Step::Lock, 0, "111/001"),
        Do(Step::Unlock, 0, "110/001")}},
      {"a locking owner's wishes apply as they come",
       {Do(Step::Lock, 0, "111/000"), Update(0, X, D, D, "011/100"), Update(0, E, D, D, "111/000"),
        Update(1, X, X, X, "111/111")}},
      {"freeing control releases the lock, and the counters decide again",
       {Do(Step::Lock, 0, "111/000"), Update(1, X, D, D, "111/100"), Do(Step::Free, 0, "011/100")}},
      {"freeing an owner without an entry or a lock changes nothing",
       {Update(1, D, X, D, "101/010"), Do(Step::Free, 2, "101/010"),
        Do(Step::Unlock, 2, "101/010")}},
      {"a refresh puts a channel switched by hand back to its counter, lock or not",
       {Update(0, X, D, D, "011/100"), Do(Step::OpenCameraByHand, 0, "111/100"),
        Do(Step::Refresh, 0, "011/100"), Do(Step::Lock, 1, "011/100"),
        Do(Step::OpenCameraByHand, 0, "111/100"), Do(Step::Refresh, 0, "011/100")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fatal, because a leftover from the previous case would make all later expectations
    // meaningless.
    ASSERT_EQ(Describe(), "111/000") << "each case starts open";
    int index = 0;
    for (const Step& step : c.steps) {
      SCOPED_TRACE(index++);
      const Engine::SceneObject& owner = *owners[static_cast<size_t>(step.owner)];
      switch (step.kind) {
        case Step::Update:
          state.UpdateInputControl(owner, step.camera, step.scene, step.ui);
          break;
        case Step::Free:
          state.FreeControl(owner);
          break;
        case Step::Lock:
          state.LockControl(owner);
          break;
        case Step::Unlock:
          state.UnlockControl(owner);
          break;
        case Step::Refresh:
          state.RefreshControlState();
          break;
        case Step::OpenCameraByHand:
          // Goes round the state straight to the lobby control, so the switch opens while the
          // counter stays at 1, as in "111/100".
          router->EnableCameraControl();
          break;
      }
      // Checked after each single step, so a wrong state in between cannot be hidden by a right
      // one at the end.
      EXPECT_EQ(Describe(), step.expected);
    }
    // Clears wishes and locks for the next case. Owners that never took part are freed too, which
    // changes nothing for them.
    for (Engine::SceneObject* o : owners)
      state.FreeControl(*o);
    EXPECT_TRUE(state.LockedControlEntries().empty());
  }
}

TEST_F(CS_GlobalGameStateTest, AnOwnersLastWishesAreKeptPerChannel) {
  const Engine::SceneObject& a = *owners[0];
  // Start as Disabled so that reading Default back proves the call wrote to all three.
  C cameraWish = X, sceneWish = X, uiWish = X;
  state.GetSpecificEntryStatuses(a, cameraWish, sceneWish, uiWish);
  EXPECT_EQ(cameraWish, D);
  EXPECT_EQ(sceneWish, D);
  EXPECT_EQ(uiWish, D);
  ASSERT_NE(state.FindEntry(a), nullptr) << "asking makes the entry";

  state.UpdateInputControl(a, X, D, E);
  // Merges with the update before it: camera stays Disabled and UI stays Enabled because this call
  // passes Default for them, and only the scene wish is new.
  state.UpdateInputControl(a, D, E, D);
  state.GetSpecificEntryStatuses(a, cameraWish, sceneWish, uiWish);
  EXPECT_EQ(cameraWish, X);
  EXPECT_EQ(sceneWish, E);
  EXPECT_EQ(uiWish, E);
  // The stored flag says "disabled", so a Disabled wish reads as true and an Enabled one as false.
  EXPECT_TRUE(state.FindEntry(a)->SpecificCameraControlDisable().Value());
  EXPECT_FALSE(state.FindEntry(a)->SpecificUiControlDisable().Value());

  // Drops the entry and takes the camera's count from 1 to 0, which opens the channel.
  state.FreeControl(a);
  EXPECT_EQ(state.FindEntry(a), nullptr);
  EXPECT_EQ(Describe(), "111/000");
}

// The scene is closed by an owner first, so that a start of loading which simply opened everything
// would be noticed. The counter stays at 1 through the desync, and the switches are set from it
// again afterwards.
TEST_F(CS_GlobalGameStateTest, TheLobbyControlAsksForTheStatesAtEachStartOfLoading) {
  state.UpdateInputControl(*owners[0], D, X, D);
  EXPECT_EQ(Describe(), "101/010");
  Desync();
  EXPECT_EQ(Describe(), "000/010") << "a desync turns all three off";
  StartLoading();
  EXPECT_EQ(Describe(), "101/010") << "the state, not the loading, decides each channel";
}

// Describe reads the lobby control and cannot be used once that is destroyed, so the counters are
// read directly.
TEST_F(CS_GlobalGameStateTest, WithTheLobbyControlGoneTheCountersStillCount) {
  Engine::Destroy(&router->GetSceneObject());
  Frame();
  // Fatal, since the rest would prove nothing with the control still there.
  ASSERT_FALSE(V_LobbyGameControl::IsAlive());
  state.UpdateInputControl(*owners[0], X, X, X);
  state.LockControl(*owners[1]);
  // This owner never closed anything, so its Enabled takes nothing off the counters; they keep the
  // 1 that owner 0 added.
  state.UpdateInputControl(*owners[1], E, E, E);
  state.RefreshControlState();
  EXPECT_EQ(state.Summary(Channel::Camera).Value(), 1);
  EXPECT_EQ(state.Summary(Channel::Ui).Value(), 1);
  state.FreeControl(*owners[1]);
  state.FreeControl(*owners[0]);
  EXPECT_EQ(state.Summary(Channel::Scene).Value(), 0);
}

// Reads the edit lock through the interface's Instance, the way a user that knows only the
// interface gets it.
TEST_F(CS_GlobalGameStateTest, TheEditLocksAreWhatTheLobbyControlReads) {
  ASSERT_EQ(ICS_GlobalGameState::Instance(), &state);
  EXPECT_FALSE(ICS_GlobalGameState::Instance()->IsEditEnvObjectsDisabled());
  state.Update_IsEditEnvObjectsDisabled(true);
  state.Update_IsEditEnvObjectsMovementDisabled(true);
  EXPECT_TRUE(ICS_GlobalGameState::Instance()->IsEditEnvObjectsDisabled());
  EXPECT_TRUE(state.EditEnvObjectsMovementDisabled().Value());
}

// Uses no fixture, because the one above already holds a state and Instance would not be null at
// the start. Construction installs the object under both the interface and the class, and
// destruction clears both.
TEST(CS_GlobalGameStateInstallTest, ItIsTheWorldViewsStateWhileItLives) {
  EXPECT_EQ(ICS_GlobalGameState::Instance(), nullptr);
  {
    CS_GlobalGameState state;
    EXPECT_EQ(ICS_GlobalGameState::Instance(), &state);
    EXPECT_EQ(CS_GlobalGameState::Instance(), &state);
  }
  EXPECT_EQ(ICS_GlobalGameState::Instance(), nullptr);
  EXPECT_EQ(CS_GlobalGameState::Instance(), nullptr);
}

// Sets up the chain that the mode request passes through, from the state by way of the UI manager
// to its screens controller, with two scene objects as rival owners.
class OpeningScreenModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& ui = Scene().CreateObject("ui", Engine::TransformKind::Rect);
    manager = &ui.AddComponent<UI_Manager>();
    BaseUtils::TryInitialize(*manager);
    // Both tables empty: a controller made in code is left alone.
    auto& object = Scene().CreateObject("controller", Engine::TransformKind::Rect);
    controller = &object.AddComponent<UI_ScreensController_MainGame>();
    BaseUtils::TryInitialize(*controller);
    // The controller is registered with the manager after both have been initialised; the state is
    // never given the controller directly.
    manager->SetScreensController(controller);
    a = &Scene().CreateObject("cutscene A");
    b = &Scene().CreateObject("cutscene B");
  }
  Engine::Scene& Scene() { return rt.Scenes().ActiveScene(); }

  // Declared first and so destroyed last: the lobby and the state go while the runtime still
  // exists.
  CoreGameTest::CoreTestRuntime rt;
  UiTest::UiTestLobby lobby;
  UI_Manager* manager = nullptr;
  UI_ScreensController_MainGame* controller = nullptr;
  Engine::SceneObject* a = nullptr;
  Engine::SceneObject* b = nullptr;
  CS_GlobalGameState state;
};

// The return value says whether the request was accepted. While A holds the mode, both requests
// from B return false and change nothing; after A lets go, the same request from B succeeds.
TEST_F(OpeningScreenModeTest, OneOwnerAtATimeHoldsTheMode) {
  EXPECT_TRUE(state.UpdateOpeningScreenDisabledMode(*a, true));
  EXPECT_TRUE(controller->IsOpeningScreenDisabled());
  EXPECT_FALSE(state.UpdateOpeningScreenDisabledMode(*b, true));
  EXPECT_FALSE(state.UpdateOpeningScreenDisabledMode(*b, false)) << "nor may B release it";
  EXPECT_TRUE(controller->IsOpeningScreenDisabled());
  EXPECT_TRUE(state.UpdateOpeningScreenDisabledMode(*a, false));
  EXPECT_FALSE(controller->IsOpeningScreenDisabled());
  EXPECT_TRUE(state.UpdateOpeningScreenDisabledMode(*b, true));
  EXPECT_TRUE(controller->IsOpeningScreenDisabled());
}

// The mode outlives its holder, but the claim does not: with A destroyed, B is allowed to switch
// the mode off although it never switched it on.
TEST_F(OpeningScreenModeTest, AHolderThatIsGoneKeepsNobodyOut) {
  ASSERT_TRUE(state.UpdateOpeningScreenDisabledMode(*a, true));
  Engine::Destroy(a);
  // Lets the destruction take effect before the holder is looked at again.
  rt.Frame();
  EXPECT_TRUE(controller->IsOpeningScreenDisabled()) << "the mode is not freed with its holder";
  EXPECT_TRUE(state.UpdateOpeningScreenDisabledMode(*b, false));
  EXPECT_FALSE(controller->IsOpeningScreenDisabled());
}

TEST_F(OpeningScreenModeTest, WithoutAUiManagerTheModeIsRefused) {
  // The controller sits on an object of its own, so it survives and can still be asked whether the
  // mode reached it.
  Engine::Destroy(&manager->GetSceneObject());
  rt.Frame();
  ASSERT_FALSE(UI_Manager::IsAlive());
  EXPECT_FALSE(state.UpdateOpeningScreenDisabledMode(*a, true));
  EXPECT_FALSE(controller->IsOpeningScreenDisabled());
}

}  // namespace
}  // namespace CoreGame
