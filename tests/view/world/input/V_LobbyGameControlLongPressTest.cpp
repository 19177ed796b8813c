/*
 * Drives the router's long press and edit mode with simulated pointer events, one frame at a time,
 * and checks what reaches the progress bar and the editor screen. The fakes and the router's event
 * listeners write to one journal, so a single list shows the order of calls across objects; the UI
 * manager keeps a journal of its own. The first fixture turns the tap gesture off and sets the
 * press time to 0.5 s. The second builds on it and swaps the two: tap on, long press off, edit
 * mode enabled. Pointer position 500,1000 is the middle of the screen, where the ray that carries
 * the placed objects passes.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/events/WeakCallbacksStorage.h"
#include "engine/input/GestureManager.h"
#include "tests/view/world/support/RecordingWorldUiManager.h"
#include "tests/view/world/support/RouterScene.h"
#include "view/world/environment/V_ConstantStorage.h"
#include "view/world/environment/V_EnvGrid.h"
#include "view/world/environment/V_EnvManager.h"
#include "view/world/environment/V_EnvObject.h"
#include "view/world/input/MissclickExclusiveContainer.h"
#include "view/world/ui/IUI_EnvironmentEditorScreen.h"
#include "view/world/ui/IUI_SelectObjProgressHUD.h"

namespace {

using CS = V_ConstantStorage;
using K = Engine::PointerEvent::Kind;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using WorldViewTest::FakeGlobalGameState;

// A placed object the editor may move (no model needed for that answer).
class MovableView : public V_EnvObject {
 public:
  bool CanMove() const override { return movable; }
  bool movable = true;
};

class FakeProgressHud : public Engine::Component, public IUI_SelectObjProgressHUD {
 public:
  void Show() override {
    shown = true;
    journal->push_back("hud show");
  }
  void Hide() override {
    shown = false;
    journal->push_back("hud hide");
  }
  bool IsShown() const override { return shown; }
  void Init(const glm::vec2& pixel) override {
    progress = 0.0f;
    journal->push_back("hud init " + std::to_string(static_cast<int>(pixel.x)) + "," +
                       std::to_string(static_cast<int>(pixel.y)));
  }
  // Progress changes from frame to frame while the finger is down, so it is kept as a value and
  // not written to the journal, whose exact lists would otherwise depend on the frame count.
  void SetProgress(float value) override { progress = value; }

  // Show, Hide and Init write through this pointer without a check, so it has to be set before the
  // router gets the HUD.
  std::vector<std::string>* journal = nullptr;
  bool shown = false;
  // The start value lies outside the bar's 0 to 1 range, which tells a bar that was never
  // initialised from one that Init has put to 0.
  float progress = -1.0f;
};

class FakeEditorScreen final : public CoreGame::IUI_EnvironmentEditorScreen {
 public:
  explicit FakeEditorScreen(std::vector<std::string>& j) : journal(j) {}
  bool IsCurrentScreen() const override { return false; }
  ReadyProperty& IsReady() override { return ready; }
  V_EnvObject* Target() const override { return nullptr; }
  const CoreGameImpl::SD_EnvObject* TargetStaticData() const override { return nullptr; }
  bool IsMovementUpdateEnabled() const override { return true; }
  void MountData(V_EnvObject& object,
                 float objX,
                 float objY,
                 float fingerX,
                 float fingerY) override {
    // The text is cut and not rounded: 0.5 prints as 0.500000 and becomes 0.50, while 0.4999 would
    // become 0.49.
    journal.push_back("mount " + object.GetSceneObject().Name() + " finger " +
                      std::to_string(fingerX).substr(0, 4) + "," +
                      std::to_string(fingerY).substr(0, 4));
    // Kept as numbers and out of the journal, so that a test can compare the position with a
    // tolerance.
    objectViewport = {objX, objY};
  }
  void MountData(GameModels::BM_TradeLot&, bool) override { journal.push_back("mount lot"); }
  void StartMove(const glm::vec2&, const glm::vec2&) override { journal.push_back("start move"); }
  void StopMove() override { journal.push_back("stop move"); }
  void UpdateInput(const glm::vec2&) override { journal.push_back("update input"); }
  void TrySingleMove(const glm::vec2&) override { journal.push_back("single move"); }

  std::vector<std::string>& journal;
  glm::vec2 objectViewport{-1.0f};
  CoreGame::EventedProperty<Engine::Object, bool> ready{true};
};

class LongPressTest : public ::testing::Test, public WorldViewTest::RouterScene {
 protected:
  // The HUD is mounted before loading starts, and the journal is cleared last, so each test begins
  // with an empty list whatever mounting and loading wrote to it.
  void SetUp() override {
    tap->SetEnabled(false);
    longPress->SetTimeToPress(0.5f);
    router->GlobalTapEvent().AddListener(listeners, [this] { journal.push_back("global"); });
    ui.editorScreen = &editor;
    Engine::SceneObject& hudObject = scene.CreateObject("ProgressHud");
    hud = &hudObject.AddComponent<FakeProgressHud>();
    hud->journal = &journal;
    router->MountProgressHud(hudObject);
    StartLoading();
    journal.clear();
  }

  // Puts a view on the screen's middle ray. Its collider sits on a box two levels below the root
  // that holds the view, and the box carries the object layer, so a hit on the box has to be
  // traced up to the view. The collider container is assigned before TryInitialize runs.
  MovableView& View(const std::string& name, float distance) {
    Engine::SceneObject& root = scene.CreateObject(name);
    root.GetTransform().SetPosition(ray.GetPoint(distance));
    root.CreateChild("content");
    Engine::SceneObject& colliders = root.CreateChild("colliders");
    Engine::SceneObject& box = colliders.CreateChild("box");
    box.SetLayer(CS::cEnvObjectLayerId());
    box.AddComponent<Engine::BoxCollider>().SetSize(glm::vec3(1.0f));
    MovableView& view = root.AddComponent<MovableView>();
    view.interactionCollidersContainer = &colliders;
    CoreGame::BaseUtils::TryInitialize(view);
    return view;
  }
  void Hold(int frames) { Frame(frames); }

  FakeGlobalGameState state;
  WorldViewTest::RecordingWorldUiManager ui;
  // The journal belongs to the RouterScene base, which is constructed before this member, so the
  // reference the editor keeps is already valid here and outlives it.
  FakeEditorScreen editor{journal};
  FakeProgressHud* hud = nullptr;
  CoreGame::WeakCallbacksStorage listeners;
};

TEST_F(LongPressTest, ALongPressOnAMovableObjectFillsTheBarThenOpensTheEditorOnIt) {
  View("sofa", 6.0f);
  Pointer(K::Down, {500.0f, 1000.0f});
  Frame();
  // The tap gesture is off, so this global event comes from the start of the long press itself.
  EXPECT_THAT(journal, ElementsAre("global", "hud show", "hud init 500,1000"));
  // 1/60 s frames: the bar is full at 0.9 of the 0.5 s press, before the
  // gesture is recognised.
  Hold(28);
  // 0.9 of 0.5 s is 0.45 s, or 27 frames. By now 1 + 28 = 29 frames have run, about 0.483 s: the
  // bar is full, but recognition at 0.5 s is still ahead.
  EXPECT_FLOAT_EQ(hud->progress, 1.0f);
  EXPECT_TRUE(hud->shown);
  EXPECT_THAT(ui.journal, IsEmpty());
  // Brings the total to 33 frames, 0.55 s, which is past the press time.
  Hold(4);
  EXPECT_THAT(journal, ElementsAre("global", "hud show", "hud init 500,1000",
                                   "mount sofa finger 0.50,0.50", "hud hide"));
  // The UI manager's journal is a separate list, so this does not check whether the screen was
  // shown before or after the mount.
  EXPECT_THAT(ui.journal, ElementsAre("show env editor"));
  EXPECT_NEAR(editor.objectViewport.x, 0.5f, 1e-4f);
  EXPECT_NEAR(editor.objectViewport.y, 0.5f, 1e-4f);
  Pointer(K::Up, {500.0f, 1000.0f});
  Frame();
}

TEST_F(LongPressTest, TheProgressBarFollowsThePressTime) {
  View("sofa", 6.0f);
  Pointer(K::Down, {500.0f, 1000.0f});
  Frame();
  // The routine's first step waits for the end of the starting frame.
  Hold(1);
  const float afterOne = hud->progress;
  Hold(9);
  // Nine frames are 0.15 s, and the bar fills over 0.45 s, so it has to grow by a third. Comparing
  // two readings keeps the routine's late first step out of the result.
  EXPECT_NEAR(hud->progress - afterOne, 9.0f / 60.0f / 0.45f, 1e-4f);
  Pointer(K::Up, {500.0f, 1000.0f});
  Frame();
  EXPECT_FALSE(hud->shown) << "a release before recognition fails the gesture";
  EXPECT_THAT(journal, ElementsAre("global", "hud show", "hud init 500,1000", "hud hide"));
}

TEST_F(LongPressTest, NothingStartsWhereTheEditorMayNotOpen) {
  struct Case {
    const char* name;
    bool movable, handOpen, editDisabled;
    std::vector<std::string> expected;
  };
  // In the first two cases the press still begins and raises the global event, but no bar appears.
  // With editing disabled not even that event is raised.
  const Case cases[] = {
      {"an object that cannot move", false, false, false, {"global"}},
      {"the cook's hand widget is open", true, true, false, {"global"}},
      {"cutscene locks editing: ignored entirely", true, false, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MovableView& view = View("sofa", 6.0f);
    view.movable = c.movable;
    // The widget set and the state are shared by the cases, so both are set afresh for each one.
    ui.activeWidgets.clear();
    if (c.handOpen)
      ui.activeWidgets.insert(static_cast<int>(CoreGame::eWidgetType::Hand));
    state.editDisabled = c.editDisabled;
    journal.clear();
    Pointer(K::Down, {500.0f, 1000.0f});
    // 40 frames are about 0.67 s, longer than the 0.5 s press, so a long press that was allowed to
    // start would have been recognised.
    Hold(40);
    Pointer(K::Up, {500.0f, 1000.0f});
    Frame();
    EXPECT_EQ(journal, c.expected);
    // The frame that follows lets the removal finish before the next case puts another object at
    // the same place.
    Engine::Destroy(&view.GetSceneObject());
    Frame();
  }
}

TEST_F(LongPressTest, ASecondFingerCancelsTheLongPressAndHidesTheBar) {
  View("sofa", 6.0f);
  Pointer(K::Down, {500.0f, 1000.0f});
  Hold(5);
  Pointer(K::Down, {700.0f, 1200.0f}, 1);
  // The first finger stays down for 45 frames in all, 0.75 s. Without the cancel the journal would
  // have a mount entry.
  Hold(40);
  EXPECT_THAT(journal, ElementsAre("global", "hud show", "hud init 500,1000", "hud hide"));
  EXPECT_FALSE(router->IsCameraMoveTransformActiveNow());
}

class EditModeTest : public LongPressTest {
 protected:
  // The base set-up has to run first: it creates the HUD and loads the router with tap off and
  // long press on, and the two switches are then reversed here.
  void SetUp() override {
    LongPressTest::SetUp();
    longPress->SetEnabled(false);
    tap->SetEnabled(true);
    manager = &scene.CreateObject("EnvManager").AddComponent<V_EnvManager>();
    manager->EnableEditMode(true);
    ui.currentEditorScreen = &editor;
    MissclickExclusiveContainer::Instance().OnMissclickEvent().AddListener(
        listeners, [this] { journal.push_back("missclick"); });
  }
  // Press and Release each run a frame of their own, so the gestures see the down and the up in
  // different frames.
  void Press(glm::vec2 at = {500.0f, 1000.0f}) {
    Pointer(K::Down, at);
    Frame();
  }
  void Release(glm::vec2 at = {500.0f, 1000.0f}) {
    Pointer(K::Up, at);
    Frame();
  }
  V_EnvManager* manager = nullptr;
};

TEST_F(EditModeTest, APressOnTheEditedObjectDragsItAndATapElsewhereMovesItThere) {
  Blocker("edited", 6.0f, CS::cEditObjectLayerId()).AddComponent<WorldViewTest::FakeEnvTarget>();
  Press();
  Release();
  // The press starts the drag, the release ends it, and the tap (also
  // recognised on that release) makes the object jump to the finger.
  EXPECT_THAT(journal, ElementsAre("start move", "stop move", "single move"));
}

TEST_F(EditModeTest, WhileMovementIsLockedATapTakesTheUsualRoute) {
  state.movementDisabled = true;
  Press({100.0f, 100.0f});
  Release({100.0f, 100.0f});
  // The release still tells the editor to stop, although no move was started, and the tap then
  // raises the global event as it does outside edit mode.
  EXPECT_THAT(journal, ElementsAre("stop move", "global"));
}

TEST_F(EditModeTest, APressOnNothingUnderExclusivesIsAMissclick) {
  // This object has no collider, so no touch can hit it. Its entry in the container is enough to
  // put exclusives in force, and the miss is reported on the press, before any release.
  Engine::SceneObject& listed = scene.CreateObject("listed");
  MissclickExclusiveContainer::Instance().AddExclusive(listed, false);
  Press({100.0f, 100.0f});
  EXPECT_THAT(journal, ElementsAre("missclick"));
}

}  // namespace
