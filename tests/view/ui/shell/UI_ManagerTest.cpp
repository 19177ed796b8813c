// The UI manager's click latch, blocked tags and row layout.
#include <gtest/gtest.h>

#include "core/components/BaseUtils.h"
#include "core/view/CameraManager.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/view/ui/support/UiTestLobby.h"
#include "tests/view/world/support/RecordingWorldUiManager.h"
#include "view/ui/controls/UI_CommonIconsStorage.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/world/ui/IUI_CommonIcons.h"

namespace CoreGame {
namespace {

class UI_ManagerTest : public testing::Test {
 protected:
  UI_Manager& Make() {
    auto& object = rt.Scenes().ActiveScene().CreateObject("ui", Engine::TransformKind::Rect);
    auto& manager = object.AddComponent<UI_Manager>();
    BaseUtils::TryInitialize(manager);
    return manager;
  }
  CoreGameTest::CoreTestRuntime rt;
  UiTest::UiTestLobby lobby;
};

TEST_F(UI_ManagerTest, LatchHoldsOneButtonAndOnlyItsIdFreesIt) {
  Make();
  EXPECT_FALSE(UI_Manager::IsAnyButtonClicked());
  UI_Manager::SetClickedButton(7);
  EXPECT_TRUE(UI_Manager::IsAnyButtonClicked());
  UI_Manager::FreeClickedButton(8);  // another button's end
  EXPECT_TRUE(UI_Manager::IsAnyButtonClicked());
  UI_Manager::FreeClickedButton(7);
  EXPECT_FALSE(UI_Manager::IsAnyButtonClicked());
}

TEST_F(UI_ManagerTest, DesyncClearsTheLatchAndTheLateEndFreesNothing) {
  auto& manager = Make();
  UI_Manager::SetClickedButton(7);
  AppState::StatePrepareToDesyncEvent().Invoke(nullptr, eDesyncStateReason::ConnectionLost);
  EXPECT_FALSE(UI_Manager::IsAnyButtonClicked());
  UI_Manager::SetClickedButton(9);   // a button of the new run
  UI_Manager::FreeClickedButton(7);  // the old click's animation ends
  EXPECT_EQ(manager.ClickedButtonId().Value(), 9u);
}

// The world view's questions: the effects canvas comes from scene data, and
// screen points go through the UI camera (the overlay UI keeps them) with
// the depth replaced.
TEST_F(UI_ManagerTest, AnswersTheEffectsCanvasAndScreenPointsInUiSpace) {
  auto& manager = Make();
  IUI_Manager& seam = manager;
  EXPECT_EQ(seam.VisualEffectsCanvas(), nullptr);
  auto& effects = rt.Scenes().ActiveScene().CreateObject("effects", Engine::TransformKind::Rect);
  manager.visualEffectsCanvas = &effects.AddComponent<Engine::Canvas>();
  EXPECT_EQ(seam.VisualEffectsCanvas(), &effects);

  EXPECT_EQ(seam.ScreenToUIPosition({10.0f, 20.0f, 7.0f}), glm::vec3(10.0f, 20.0f, 1.0f));
  EXPECT_EQ(manager.ScreenToUIPosition({10.0f, 20.0f, 7.0f}, 3.0f), glm::vec3(10.0f, 20.0f, 3.0f));

  auto& rig = rt.Scenes().ActiveScene().CreateObject("rig").AddComponent<CameraManager>();
  auto& eye = rt.Scenes().ActiveScene().CreateObject("uiCamera");
  eye.GetTransform().SetPosition(glm::vec3(3.0f, 4.0f, -10.0f));
  auto& uiCamera = eye.AddComponent<Engine::Camera>();
  uiCamera.SetOrthographic(true);
  rig.SetUiCamera(&uiCamera);
  const glm::vec3 centre(static_cast<float>(Engine::Screen::Width()) / 2.0f,
                         static_cast<float>(Engine::Screen::Height()) / 2.0f, 10.0f);
  const glm::vec3 ui = seam.ScreenToUIPosition(centre);
  EXPECT_NEAR(ui.x, 3.0f, 1e-4f);
  EXPECT_NEAR(ui.y, 4.0f, 1e-4f);
  EXPECT_EQ(ui.z, 1.0f);
}

// The world view's reward icons come from the common icons storage while the
// manager lives, and nothing answers once it is gone.
TEST_F(UI_ManagerTest, AnswersCommonIconsFromTheStorageUntilItGoes) {
  UI_CommonIconsStorage& storage = UI_CommonIconsStorage::Instance();
  storage.defaultSprite = Engine::AssetRef("Sprites/default");
  storage.spritesData.push_back({"coins", Engine::AssetRef("Sprites/coins")});
  storage.RunEditorValidation();
  EXPECT_EQ(IUI_CommonIcons::Instance(), nullptr);

  auto& manager = Make();
  IUI_CommonIcons* icons = IUI_CommonIcons::Instance();
  ASSERT_NE(icons, nullptr);
  EXPECT_EQ(&icons->GetSprite("coins"), &UI_CommonIconsStorage::GetSprite("coins"));
  EXPECT_EQ(icons->GetSprite("coins").Path(), "Sprites/coins");
  EXPECT_EQ(icons->GetSprite("gems").Path(), "Sprites/default");

  rt.Scenes().DestroyImmediate(manager.GetSceneObject());
  EXPECT_EQ(IUI_CommonIcons::Instance(), nullptr);
}

// The manager's scene-singleton record is the seam's slot: both faces read
// one record, a fake put in the slot hides the manager until the slot is
// free again, and a destroyed manager leaves the slot empty.
TEST_F(UI_ManagerTest, SitsInTheSeamsSlotOnly) {
  UI_Manager& manager = Make();
  IUI_Manager* const face = &manager;
  EXPECT_EQ(IUI_Manager::Instance(), face);
  EXPECT_EQ(&UI_Manager::Instance(), &manager);
  {
    WorldViewTest::RecordingWorldUiManager fake;
    EXPECT_EQ(IUI_Manager::Instance(), &fake);
    EXPECT_FALSE(UI_Manager::IsAlive());
  }
  EXPECT_EQ(IUI_Manager::Instance(), nullptr);
  EXPECT_EQ(&UI_Manager::Instance(), &manager);  // found in the scene again
  EXPECT_EQ(IUI_Manager::Instance(), face);

  rt.Scenes().DestroyImmediate(manager.GetSceneObject());
  EXPECT_EQ(IUI_Manager::Instance(), nullptr);
  EXPECT_FALSE(UI_Manager::IsAlive());
}

TEST(UI_ManagerStaticTest, LatchWithoutAManagerIsFree) {
  CoreGameTest::CoreTestRuntime rt;
  UI_Manager::SetClickedButton(3);
  UI_Manager::FreeClickedButton(3);
  EXPECT_FALSE(UI_Manager::IsAnyButtonClicked());
}

TEST_F(UI_ManagerTest, BlockedTagsKeepTheOrderOfFirstAddition) {
  auto& manager = Make();
  manager.UpdateBlockedUiTags({"B", "C"});
  std::vector<std::string> added;
  std::vector<std::string> removed;
  WeakCallbacksStorage listener;
  manager.BlockedUiTags()->InstantAddedEvent().AddListener(
      listener, [&](std::string tag) { added.push_back(tag); }, false);
  manager.BlockedUiTags()->InstantRemoveEvent().AddListener(
      listener, [&](std::string tag) { removed.push_back(tag); }, false);
  manager.UpdateBlockedUiTags({"A", "B"});
  EXPECT_EQ(manager.BlockedUiTags()->Elements(), (std::vector<std::string>{"B", "A"}));
  EXPECT_EQ(added, (std::vector<std::string>{"A"}));
  EXPECT_EQ(removed, (std::vector<std::string>{"C"}));
  // The world view asks through its seam (the editor's cancel).
  CoreGame::IUI_Manager& seam = manager;
  EXPECT_TRUE(seam.IsUiTagBlocked("A"));
  EXPECT_FALSE(seam.IsUiTagBlocked("C"));
  manager.UpdateBlockedUiTags({"A", "A", "B"});
  EXPECT_EQ(manager.BlockedUiTags()->Elements(), (std::vector<std::string>{"B", "A"}));
  manager.UpdateBlockedUiTags({});
  EXPECT_TRUE(manager.BlockedUiTags()->Elements().empty());
}

TEST(UI_ManagerStaticTest, StackPositions) {
  struct Case {
    int count;
    float container, element, spacing;
    std::vector<float> expected;
  };
  const Case cases[] = {
      {0, 300, 100, 20, {}},
      {1, 300, 100, 20, {0}},
      {3, 300, 100, 20, {-100, 0, 100}},  // no room for gaps: spacing 0
      {2, 100, 100, 10, {0, 0}},          // full overlap
      {2, 1000, 100, 20, {-60, 60}},      // the preferred gap fits
  };
  for (const Case& c : cases)
    EXPECT_EQ(
        UI_Manager::CalculateStackElementsPositions(c.count, c.container, c.element, c.spacing),
        c.expected)
        << c.count << " in " << c.container;
}

}  // namespace
}  // namespace CoreGame
