// Layered elements and the stay-in-rect corrector.
#include <memory>

#include <gtest/gtest.h>

#include "core/components/BaseUtils.h"
#include "engine/scene/SceneManager.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/view/ui/support/UiTestLobby.h"
#include "view/ui/framework/UI_LayeredElement.h"
#include "view/ui/framework/UI_StayInRect.h"

namespace CoreGame {
namespace {

// Checks a component that switches indexed layers on and off, and one that pushes a rectangle back
// inside its container. Tests fill a component's fields while they still own it, then hand it to
// Attach, which gives it to a scene object and initializes it. Results are read back from the
// scene: layer states through IsActiveLayer, positions through the moved object's rect transform.
class UI_ElementsTest : public testing::Test {
 protected:
  template <class T>
  T& Attach(Engine::SceneObject& object, std::unique_ptr<T> component) {
    // The object takes ownership here and the caller's pointer is left empty, so fields must be
    // set beforehand or through the returned reference.
    auto& c = static_cast<T&>(object.AttachComponent(std::move(component)));
    BaseUtils::TryInitialize(c);
    return c;
  }
  Engine::Scene& Scene() { return rt.Scenes().ActiveScene(); }
  CoreGameTest::CoreTestRuntime rt;
  UiTest::UiTestLobby lobby;
};

TEST_F(UI_ElementsTest, LayersTurnByIndexAndSkipWhatIsOutOfRange) {
  auto& root = Scene().CreateObject("layers", Engine::TransformKind::Rect);
  auto element = std::make_unique<UI_LayeredElement>();
  element->layers.items.resize(5);
  for (size_t i = 0; i < 5; ++i)
    element->layers.items[i].Set(
        &root.CreateChild("layer", Engine::TransformKind::Rect).GetTransform());
  auto& layered = Attach(root, std::move(element));
  // Reads all five layers back into one list, so a single comparison also catches a layer that
  // should have been left alone.
  auto states = [&] {
    std::vector<bool> out;
    for (int i = 0; i < 5; ++i)
      out.push_back(layered.IsActiveLayer(i));
    return out;
  };

  layered.TurnExcept(true, 2);
  EXPECT_EQ(states(), (std::vector<bool>{true, true, false, true, true}));
  // Valid indices are 0 to 4; -1 and 7 are skipped without an error and the other layers keep
  // their state.
  layered.Turn(true, {-1, 7});
  EXPECT_EQ(states(), (std::vector<bool>{true, true, false, true, true}));
  // Switches the others off as well, unlike Turn, which changes only the layers it is given.
  layered.TurnOnOnly(4);
  EXPECT_EQ(states(), (std::vector<bool>{false, false, false, false, true}));
  // Three flags for five layers: 0 to 2 take their flag, while 3 and 4 keep theirs, so layer 4 is
  // still on from the call before.
  layered.Turn(std::vector<bool>{true, false, true});
  EXPECT_EQ(states(), (std::vector<bool>{true, false, true, false, true}));
  layered.TurnAll(false);
  EXPECT_EQ(states(), (std::vector<bool>(5, false)));
  layered.LayerTurn(1, true);
  EXPECT_TRUE(layered.IsActiveLayer(1));
  // These are the first indices outside either end; both read as inactive.
  EXPECT_FALSE(layered.IsActiveLayer(-1));
  EXPECT_FALSE(layered.IsActiveLayer(5));
}

TEST_F(UI_ElementsTest, LayerReadsInactiveWhenItsParentIsOff) {
  auto& root = Scene().CreateObject("layers", Engine::TransformKind::Rect);
  auto& holder = root.CreateChild("holder", Engine::TransformKind::Rect);
  auto element = std::make_unique<UI_LayeredElement>();
  // Two slots but only the first is filled, so index 1 is in range and yet has no layer behind it.
  element->layers.items.resize(2);
  element->layers.items[0].Set(
      &holder.CreateChild("a", Engine::TransformKind::Rect).GetTransform());
  auto& layered = Attach(root, std::move(element));
  // The layer's own switch is not touched; it reads inactive because its parent is off.
  holder.SetActive(false);
  EXPECT_FALSE(layered.IsActiveLayer(0));
  EXPECT_FALSE(layered.IsActiveLayer(1));  // a missing layer
}

TEST_F(UI_ElementsTest, StayInRectPushesTheTargetBackInside) {
  struct Case {
    const char* name;
    glm::vec2 position;
    glm::vec2 size;
    bool checkX;
    glm::vec2 expected;
  };
  // The container reaches from -50 to 50. A target 20 wide at x 45 ends at 55, sticks out by 5 and
  // is moved to 40. At 40.005 it sticks out by only 0.005 and stays. A width of 120 at x 30 spans
  // -30 to 90; it moves left by 40 to -10, which lines up the right edges. At x 0 it sticks out by
  // 10 on both sides and is not moved. With checkX off, x keeps its 45 while y is still corrected.
  const Case cases[] = {
      {"inside", {10, 10}, {20, 20}, true, {10, 10}},
      {"out right", {45, 0}, {20, 20}, true, {40, 0}},
      {"out left and bottom", {-48, -49}, {20, 20}, true, {-40, -40}},
      {"x not checked", {45, 45}, {20, 20}, false, {45, 40}},
      {"below the threshold", {40.005f, 0}, {20, 20}, true, {40.005f, 0}},
      {"wider than the container", {30, 0}, {120, 20}, true, {-10, 0}},
      {"wider on both sides", {0, 0}, {120, 20}, true, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& container = Scene().CreateObject("container", Engine::TransformKind::Rect);
    container.GetRectTransform()->SetSizeDelta({100, 100});
    auto& moving = container.CreateChild("moving", Engine::TransformKind::Rect);
    moving.GetRectTransform()->SetSizeDelta(c.size);
    // Placed before the component is attached, so the case's position is already there when the
    // component is initialized.
    moving.GetRectTransform()->SetAnchoredPosition(c.position);
    auto stay = std::make_unique<UI_StayInRect>();
    stay->target.Set(moving.GetRectTransform());
    stay->fitIn.Set(container.GetRectTransform());
    stay->checkX = c.checkX;
    auto& component = Attach(container, std::move(stay));
    component.UpdateRect();
    // The tolerance is far below the 0.005 overhang of the threshold case, so correcting that case
    // by mistake would fail here.
    EXPECT_NEAR(moving.GetRectTransform()->AnchoredPosition().x, c.expected.x, 1e-4f);
    EXPECT_NEAR(moving.GetRectTransform()->AnchoredPosition().y, c.expected.y, 1e-4f);
    // Each pass starts again from the default position.
    component.UpdateRect();
    EXPECT_NEAR(moving.GetRectTransform()->AnchoredPosition().x, c.expected.x, 1e-4f);
    // Takes the moving child along, so each case has the scene without the previous container.
    rt.Scenes().DestroyImmediate(container);
  }
}

TEST_F(UI_ElementsTest, StayInRectFollowsEveryUpdateOnlyWithAutoUpdate) {
  for (bool autoUpdate : {true, false}) {
    auto& container = Scene().CreateObject("container", Engine::TransformKind::Rect);
    container.GetRectTransform()->SetSizeDelta({100, 100});
    auto& moving = container.CreateChild("moving", Engine::TransformKind::Rect);
    moving.GetRectTransform()->SetSizeDelta({20, 20});
    moving.GetRectTransform()->SetAnchoredPosition({45, 0});
    auto stay = std::make_unique<UI_StayInRect>();
    stay->target.Set(moving.GetRectTransform());
    stay->fitIn.Set(container.GetRectTransform());
    stay->autoUpdate = autoUpdate;
    Attach(container, std::move(stay));
    // UpdateRect is not called in this test; the frames alone must bring x from 45 to 40 with
    // autoUpdate, and must leave it at 45 without.
    rt.Frame(2);
    EXPECT_EQ(moving.GetRectTransform()->AnchoredPosition().x, autoUpdate ? 40.0f : 45.0f);
    rt.Scenes().DestroyImmediate(container);
  }
}

}  // namespace
}  // namespace CoreGame
