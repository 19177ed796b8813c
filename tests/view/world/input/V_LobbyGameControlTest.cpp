/*
 * Checks which target a tap reaches when several lie under the finger, and when the router listens
 * at all. Targets stand on one ray through the middle of the screen at chosen distances, and each
 * writes its label and what was called to a journal that the global tap and missclick listeners
 * share, so the lists also fix the order of events. The router is asked in layers: the UI first,
 * then characters and objects, then world overlay controls, with exclusives narrowing which hits
 * count. Further tests cover the control switches, the camera pan, allocations during a tap and
 * the wiring of the gestures from template data.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/events/WeakCallbacksStorage.h"
#include "engine/assets/Template.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/support/CountingAllocator.h"
#include "tests/view/world/support/RouterScene.h"
#include "view/world/WorldViewComponents.h"
#include "view/world/environment/V_ConstantStorage.h"
#include "view/world/input/MissclickExclusiveContainer.h"

namespace {

using CS = V_ConstantStorage;
using K = Engine::PointerEvent::Kind;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using WorldViewTest::FakeEnvTarget;
using WorldViewTest::FakeGlobalGameState;
using WorldViewTest::FakeTapTarget;

class RouterTest : public ::testing::Test, public WorldViewTest::RouterScene {
 protected:
  void SetUp() override {
    router->GlobalTapEvent().AddListener(listeners, [this] { journal.push_back("global"); });
    MissclickExclusiveContainer::Instance().OnMissclickEvent().AddListener(
        listeners, [this] { journal.push_back("missclick"); });
    // Taps alone: a long press's start raises the global tap event too.
    longPress->SetEnabled(false);
    StartLoading();
  }

  // This helper and the two below differ in the layer given to the collider, and the router sorts
  // its hits by that layer.
  FakeTapTarget& Character(const std::string& label, float distance) {
    return Target<FakeTapTarget>(label, distance, CS::cUnitsInteractionLayerId());
  }
  FakeEnvTarget& Object(const std::string& label, float distance) {
    return Target<FakeEnvTarget>(label, distance, CS::cEnvObjectLayerId());
  }
  FakeTapTarget& Overlay(const std::string& label, float distance) {
    return Target<FakeTapTarget>(label, distance, CS::cUiOverlayLayerId());
  }
  // The collider sits on the target's first child. Exclusives are matched against the object that
  // was hit, so tests list this child and not the target's root.
  static Engine::SceneObject& ColliderOf(Engine::Component& target) {
    return target.GetSceneObject().Child(0);
  }

  // Constructed after the RouterScene base, and so after the router, but before SetUp starts the
  // loading that has it push its switches.
  FakeGlobalGameState state;
  CoreGame::WeakCallbacksStorage listeners;
};

TEST_F(RouterTest, AnApplianceBeatsACustomerOnlyWhenItIsNearer) {
  struct Case {
    const char* name;
    float objectDistance, characterDistance;
    bool appliance;
    const char* fired;
  };
  // An object has to be both an appliance and nearer to win. In the last case a plain object at 5
  // loses to a character at 8, so distance alone does not decide.
  const Case cases[] = {
      {"appliance in front of the customer", 5.0f, 8.0f, true, "object:tap"},
      {"customer in front of the appliance", 8.0f, 5.0f, true, "character:tap"},
      {"a plain object in front of the customer", 5.0f, 8.0f, false, "character:tap"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeEnvTarget& object = Object("object", c.objectDistance);
    object.appliance = c.appliance;
    FakeTapTarget& character = Character("character", c.characterDistance);
    journal.clear();
    Tap();
    EXPECT_THAT(journal, ElementsAre("global", c.fired));
    Engine::Destroy(&object.GetSceneObject());
    Engine::Destroy(&character.GetSceneObject());
    // The frame completes the removal, so that targets of one case do not lie under the next
    // case's tap.
    Frame();
  }
}

TEST_F(RouterTest, ObjectsRankByImportanceThenDistanceAndTheFirstOfTheHighestPriorityWins) {
  struct Case {
    const char* name;
    eImportanceLevel nearLevel, farLevel;
    int32_t nearPriority, farPriority;
    const char* fired;
  };
  // Hits are ordered by level, then by distance, and the first one with the highest priority is
  // taken. In the second case the far object is First and so leads the list, and with 0 against 0
  // it keeps the lead. In the third the near object leads with 1, but 2 is strictly higher. In the
  // fourth -1 is left out, although the object is nearer.
  const Case cases[] = {
      {"equal priorities: the nearer", eImportanceLevel::Last, eImportanceLevel::Last, 0, 0,
       "near:tap"},
      {"a First behind a Last comes first", eImportanceLevel::Last, eImportanceLevel::First, 0, 0,
       "far:tap"},
      {"a strictly higher priority wins", eImportanceLevel::Last, eImportanceLevel::Last, 1, 2,
       "far:tap"},
      {"a negative priority is never used", eImportanceLevel::Last, eImportanceLevel::Last, -1, 0,
       "far:tap"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeEnvTarget& nearObject = Object("near", 4.0f);
    nearObject.level = c.nearLevel;
    nearObject.priority = c.nearPriority;
    FakeEnvTarget& farObject = Object("far", 9.0f);
    farObject.level = c.farLevel;
    farObject.priority = c.farPriority;
    journal.clear();
    Tap();
    EXPECT_THAT(journal, ElementsAre("global", c.fired));
    Engine::Destroy(&nearObject.GetSceneObject());
    Engine::Destroy(&farObject.GetSceneObject());
    Frame();
  }
}

// The router takes an object's tap handler from the object itself: one
// that names none is passed over for the next.
TEST_F(RouterTest, AnObjectThatNamesNoTapHandlerIsPassedOver) {
  // Both objects have the same default priority, so without this line the nearer one would take
  // the tap.
  Object("near", 4.0f).tapTarget = false;
  Object("far", 9.0f);
  Tap();
  EXPECT_THAT(journal, ElementsAre("global", "far:tap"));
}

TEST_F(RouterTest, OnlyNegativePrioritiesFallThroughToTheWorldOverlayThenToNothing) {
  FakeEnvTarget& object = Object("object", 4.0f);
  // The object is nearer than the overlay, but with a negative priority it is no candidate, and
  // the tap goes on to the overlay behind it.
  object.priority = -1;
  Overlay("overlay", 9.0f);
  Tap();
  EXPECT_THAT(journal, ElementsAre("global", "overlay:tap"));
  journal.clear();
  // Switches off the collider's object alone. The overlay itself stays active but can no longer be
  // hit, so no handler is left.
  ColliderOf(*scene.FindRoot("overlay")->GetComponent<FakeTapTarget>()).SetActive(false);
  Tap();
  EXPECT_THAT(journal, ElementsAre("global"));
}

TEST_F(RouterTest, AnOutsideClickListenerMakesATargetTappableAndGetsTheEffects) {
  FakeEnvTarget& object = Object("object", 4.0f);
  // A target that is not ready takes no tap by itself; a listener on its outside click event is
  // what changes that further down.
  object.ready = false;
  Tap();
  EXPECT_THAT(journal, ElementsAre("global")) << "not ready, nobody waits for it";
  // The storage is local, so the subscription lasts no longer than this test.
  CoreGame::WeakCallbacksStorage cutscene;
  object.externClick.AddListener(cutscene,
                                 [this](IUI_TapHandler*) { journal.push_back("cutscene"); });
  journal.clear();
  Tap();
  // Its own OnTap is not called (not ready); the effects follow the event.
  EXPECT_THAT(journal, ElementsAre("global", "cutscene", "object:effects"));
}

TEST_F(RouterTest, UnderExclusivesOnlyListedHitsCount) {
  auto& container = MissclickExclusiveContainer::Instance();
  FakeEnvTarget& listed = Object("listed", 9.0f);
  FakeEnvTarget& other = Object("other", 4.0f);
  // Lists the farther object. The one at 4 would win on distance, but while exclusives are in
  // force its hit does not count.
  container.AddExclusive(ColliderOf(listed), false);
  Tap();
  EXPECT_THAT(journal, ElementsAre("global", "listed:tap")) << "the nearer object is not listed";

  // Finding a listed hit and finding a tappable one are separate questions: the hit on the listed
  // object is enough to prevent a missclick, even though nothing handles the tap.
  listed.ready = false;
  journal.clear();
  Tap();
  EXPECT_THAT(journal, ElementsAre("global")) << "a listed hit that is not tappable is no miss";

  container.ClearExclusives();
  // The tap hits the child that has the collider, and that child is not in the list. Listing its
  // parent this way does not cover it, so the tap is a miss.
  container.AddExclusive(other.GetSceneObject(), false);  // the parent, not the collider
  journal.clear();
  Tap();
  EXPECT_THAT(journal, ElementsAre("global", "missclick"));

  // A listed world overlay control that is not tappable does not prevent it.
  container.ClearExclusives();
  FakeTapTarget& overlay = Overlay("overlay", 12.0f);
  overlay.ready = false;
  // The overlay's collider is listed and lies on the ray, yet the miss is still reported. A listed
  // object that is not ready behaves differently, as the step with the object at 9 shows.
  container.AddExclusive(ColliderOf(overlay), false);
  journal.clear();
  Tap();
  EXPECT_THAT(journal, ElementsAre("global", "missclick"));

  // Once every listed object is gone, touches are free again.
  Engine::Destroy(&overlay.GetSceneObject());
  Frame();
  // Both objects can take the tap again, so the result rests on distance: 4 beats 9.
  listed.ready = true;
  journal.clear();
  Tap();
  EXPECT_THAT(journal, ElementsAre("global", "other:tap"));
}

TEST_F(RouterTest, WithTheSceneOverlayOffATapReachesNoHandler) {
  Object("object", 4.0f);
  // Turns off the world targets alone; the global tap event is still raised.
  router->DisableSceneOverlayControl();
  Tap();
  EXPECT_THAT(journal, ElementsAre("global"));
  // The object under the finger is listed, but with the scene overlay off its hit is not counted,
  // so the tap is a missclick.
  MissclickExclusiveContainer::Instance().AddExclusive(*scene.FindRoot("object"), true);
  journal.clear();
  Tap();
  EXPECT_THAT(journal, ElementsAre("global", "missclick"));
}

TEST_F(RouterTest, SwitchesFollowLoadingDesyncAndTheGlobalGameStateOnly) {
  // The fixture's start of loading had the state push its three switches.
  EXPECT_EQ(state.refreshes, 1);
  EXPECT_TRUE(router->IsCameraControlEnabled());
  EXPECT_TRUE(router->IsSceneOverlayControlEnabled());
  EXPECT_TRUE(router->IsUiControlEnabled());
  EXPECT_TRUE(router->IsCameraHandlersSubscribed());
  auto& gestures = rt.Runtime().Gestures();
  EXPECT_TRUE(gestures.IsInputEnabled());

  // A desync turns off all three switches, the camera handlers and the gesture input itself, so
  // the tap below does not even raise the global event.
  Desync();
  EXPECT_FALSE(router->IsCameraControlEnabled());
  EXPECT_FALSE(router->IsSceneOverlayControlEnabled());
  EXPECT_FALSE(router->IsUiControlEnabled());
  EXPECT_FALSE(router->IsCameraHandlersSubscribed());
  EXPECT_FALSE(gestures.IsInputEnabled());
  Object("object", 4.0f);
  Tap();
  EXPECT_THAT(journal, IsEmpty()) << "the gesture manager takes no touches";

  // Set before StartLoading, because that is when the state pushes its switches again; the refresh
  // count of 2 confirms the second push.
  state.camera = false;
  StartLoading();
  EXPECT_EQ(state.refreshes, 2);
  EXPECT_TRUE(gestures.IsInputEnabled());
  EXPECT_FALSE(router->IsCameraControlEnabled());
  EXPECT_TRUE(router->IsSceneOverlayControlEnabled());
  // The object created during the desync takes this tap, so input is restored without building the
  // scene again.
  Tap();
  EXPECT_THAT(journal, ElementsAre("global", "object:tap"));
}

// The handlers are subscribed while the camera switch is on or the camera follows a finger. The
// switch stays off throughout this test, so the movable type alone changes the answer.
TEST_F(RouterTest, TheCameraHandlersFollowTheSwitchOrAFollowingFinger) {
  state.camera = false;
  StartLoading();
  EXPECT_FALSE(router->IsCameraHandlersSubscribed());
  rig->GetMovableCameraController().SetMovableType(CameraGoesBehaviourType::FollowFinger);
  Frame();  // the type's change event is deferred to the cycle's flush
  EXPECT_TRUE(router->IsCameraHandlersSubscribed()) << "the dragged object pulls the camera";
  rig->GetMovableCameraController().SetMovableType(CameraGoesBehaviourType::FromFinger);
  Frame();
  EXPECT_FALSE(router->IsCameraHandlersSubscribed());
}

TEST_F(RouterTest, AOneFingerPanRunsUntilTheGestureEndsOrASecondFingerComes) {
  Pointer(K::Down, {500.0f, 1000.0f});
  Frame();
  // Five moves of 20 pixels, from 520 to 600, each in a frame of its own. The steps are whole
  // numbers that a float holds exactly, so the last one is reached.
  for (float x = 520.0f; x <= 600.0f; x += 20.0f) {
    Pointer(K::Move, {x, 1000.0f});
    Frame();
  }
  EXPECT_TRUE(router->IsCameraMoveTransformActiveNow());
  // The last argument is the finger's id. The first finger is still down at this point, so it is
  // the second one that stops the pan.
  Pointer(K::Down, {100.0f, 100.0f}, 1);
  Frame();
  EXPECT_FALSE(router->IsCameraMoveTransformActiveNow()) << "a second finger";
  Pointer(K::Up, {100.0f, 100.0f}, 1);
  Pointer(K::Up, {600.0f, 1000.0f});
  Frame();
  EXPECT_FALSE(router->IsCameraMoveTransformActiveNow());
  // A global tap at every step of the transform.
  EXPECT_FALSE(journal.empty());
  EXPECT_EQ(journal.front(), "global");
}

// A UI control at a screen point over the middle of the screen's ray.
Engine::SceneObject& UiBox(Engine::SceneObject& canvas, const char* name, int layer) {
  Engine::SceneObject& o = canvas.CreateChild(name, Engine::TransformKind::Rect);
  o.SetLayer(layer);
  Engine::RectTransform* r = o.GetRectTransform();
  // Both anchors are at the centre, so the box keeps its size of 200 by 200 around the middle of
  // the canvas, whatever the canvas measures, and lies under the simulated tap.
  r->SetAnchorMin({0.5f, 0.5f});
  r->SetAnchorMax({0.5f, 0.5f});
  r->SetSizeDelta({200.0f, 200.0f});
  o.AddComponent<Engine::Image>();
  return o;
}

TEST_F(RouterTest, TheUiDecidesFirstAndItsOverlayControlsAreReadFromTheEventSystem) {
  Engine::SceneObject& canvas = scene.CreateObject("Canvas", Engine::TransformKind::Rect);
  canvas.AddComponent<Engine::Canvas>();
  Frame();  // the canvas takes the screen
  FakeEnvTarget& object = Object("object", 4.0f);
  Engine::SceneObject& overlay = UiBox(canvas, "overlayUi", CS::cUiOverlayLayerId());
  FakeTapTarget& control = overlay.AddComponent<FakeTapTarget>();
  // The control is added by hand and not through the fixture's helpers, so its label and journal
  // have to be set here.
  control.label = "overlayUi";
  control.journal = &journal;
  Tap();
  EXPECT_THAT(journal, ElementsAre("global", "overlayUi:tap")) << "over the object";
  EXPECT_EQ(control.readinessAsked, 1) << "one decision, readiness asked once";

  // An ordinary button drawn over both takes the tap; the world sees none.
  auto& button = UiBox(canvas, "button", 0).AddComponent<Engine::Button>();
  int clicks = 0;
  button.OnClick().AddListener([&] { ++clicks; });
  journal.clear();
  Tap();
  EXPECT_EQ(clicks, 1);
  EXPECT_THAT(journal, IsEmpty());

  // Without the UI the object has the tap.
  canvas.SetActive(false);
  // Reset so that the count covers the next tap alone.
  object.readinessAsked = 0;
  Tap();
  EXPECT_THAT(journal, ElementsAre("global", "object:tap"));
  EXPECT_EQ(object.readinessAsked, 1);
}

// Uses the scene without the fixture and never starts loading, so the switches are seen before the
// game state has pushed any value.
TEST(RouterSwitchesTest, AfterConstructionOnlyTheUiSwitchIsOn) {
  WorldViewTest::RouterScene s;
  EXPECT_FALSE(s.router->IsCameraControlEnabled());
  EXPECT_FALSE(s.router->IsSceneOverlayControlEnabled());
  EXPECT_TRUE(s.router->IsUiControlEnabled());
  EXPECT_FALSE(s.router->IsCameraMoveTransformActiveNow());
}

TEST_F(RouterTest, APopupIgnoringItsOwnTapsIsReleasedByTheFirstTapElsewhere) {
  FakeTapTarget& popup = Overlay("popup", 4.0f);
  // While this object is set, a tap on its own control reaches the control but raises no global
  // event, and such taps do not end the exemption.
  router->SetIgnoringObjectForGlobalTapEvent(&popup.GetSceneObject());
  Tap();
  EXPECT_THAT(journal, ElementsAre("popup:tap")) << "no global tap for the popup's own control";
  Tap();
  EXPECT_THAT(journal, ElementsAre("popup:tap", "popup:tap")) << "still ignored";
  // With the popup hidden the tap lands elsewhere. That raises the global event and also clears
  // the ignoring object, so the popup's own taps raise the event again once it is back.
  popup.GetSceneObject().SetActive(false);
  journal.clear();
  Tap();
  EXPECT_THAT(journal, ElementsAre("global"));
  popup.GetSceneObject().SetActive(true);
  journal.clear();
  Tap();
  EXPECT_THAT(journal, ElementsAre("global", "popup:tap")) << "the ignoring object was cleared";
}

// The first tap is the warm-up and runs before the counter exists. Two objects and a character lie
// on the ray, so hits are collected and ranked in the counted taps as well.
TEST_F(RouterTest, ATapAllocatesNothingOnceWarm) {
  Object("object", 4.0f).priority = 1;
  Object("behind", 8.0f);
  FakeTapTarget& character = Character("character", 12.0f);
  Tap();
  EXPECT_THAT(journal, ElementsAre("global", "character:tap"));
  // Without a journal the target writes no label, and the reserve below leaves room for the five
  // global entries, so the test's own records do not add to the count.
  character.journal = nullptr;
  journal.reserve(64);
  journal.clear();
  CoreGameTest::ScopedAllocationCounter allocations;
  for (int i = 0; i < 5; ++i) {
    Pointer(Engine::PointerEvent::Kind::Down, {500.0f, 1000.0f});
    Frame();
    Pointer(Engine::PointerEvent::Kind::Up, {500.0f, 1000.0f});
    Frame();
  }
  journal.clear();
  EXPECT_EQ(allocations.Count(), 0u);
}

}  // namespace

namespace {

TEST(RouterTemplateTest, TheRouterAndItsGesturesAreReadFromTemplateData) {
  CoreGameTest::CoreTestRuntime rt;
  // The types have to be registered before the parse, because the template names its components by
  // string.
  CoreGame::RegisterWorldViewComponents();
  auto control = Engine::Template::Parse("Prefabs/Level/LobbyGameControl", std::string_view(R"({
    "components": [
      {"type": "TapGesture"}, {"type": "PressGesture"}, {"type": "ReleaseGesture"},
      {"type": "LongPressGesture"}, {"type": "TransformGesture"}, {"type": "FlickGesture"},
      {"type": "V_LobbyGameControl", "fields": {"tapGesture": "#:TapGesture",
          "pressGesture": "#:PressGesture", "releaseGesture": "#:ReleaseGesture",
          "longPressGesture": "#:LongPressGesture", "transformGesture": "#:TransformGesture",
          "flickGesture": "#:FlickGesture"}}]})"));
  for (std::string_view name :
       {"V_LobbyGameControl", "MissclickExclusiveContainer", "V_GameStateAutoRefreshRequester",
        "V_AutoQualitySettingsManager", "V_DebugConsoleManager", "V_OperationsManager",
        "ClientNotificationsManager"})
    EXPECT_TRUE(Engine::ComponentRegistry::IsRegistered(name)) << name;
  const V_LobbyGameControl& router = *control->Root().GetComponent<V_LobbyGameControl>();
  // Compares addresses: the field has to hold the very gesture that sits on the root, not merely
  // one of the same type.
  EXPECT_EQ(router.tapGesture.Get(), control->Root().GetComponent<Engine::TapGesture>());
  EXPECT_EQ(router.flickGesture.Get(), control->Root().GetComponent<Engine::FlickGesture>());
}

}  // namespace
