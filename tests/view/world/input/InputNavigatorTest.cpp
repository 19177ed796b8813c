/*
 * Runs InputNavigator against a live canvas and event system instead of calling it directly. SetUp
 * stacks four boxes from top to bottom: a button, an input field, another button and a plain image
 * that is no control. Each test adds the navigator, picks a selected object, then pushes one key
 * per frame and compares the name of whatever is selected afterwards. The navigator and the tests
 * meet only in the event system's current and first selected objects, so the tests set those
 * before pressing a key.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/EventSystem.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "view/world/input/InputNavigator.h"

namespace {

using Engine::KeyCode;
using Engine::SceneObject;
using Engine::TransformKind;

class InputNavigatorTest : public ::testing::Test {
 protected:
  CoreGameTest::CoreTestRuntime rt;
  SceneObject& root = rt.Scenes().ActiveScene().CreateObject("Canvas", TransformKind::Rect);
  Engine::Canvas& canvas = root.AddComponent<Engine::Canvas>();
  Engine::EventSystem& events = rt.Runtime().Events();
  SceneObject* top = nullptr;
  SceneObject* field = nullptr;
  SceneObject* bottom = nullptr;
  SceneObject* label = nullptr;

  void SetUp() override {
    rt.Frame();  // lays the canvas out
    top = &Box("top", 1500);
    top->AddComponent<Engine::Button>();
    field = &Box("field", 1200);
    field->AddComponent<Engine::InputField>();
    bottom = &Box("bottom", 900);
    bottom->AddComponent<Engine::Button>();
    label = &Box("label", 600);  // a graphic, no control
    events.SetFirstSelectedGameObject(top);
  }

  // Reads the root's rect, so the canvas must have been laid out by a frame first. Both anchors
  // sit on the parent's lower-left corner; subtracting the rect's minimum therefore makes (540, y)
  // a point in the root's own local space, whatever size or pivot the canvas has. The boxes are
  // 100 high and 300 apart, so they never overlap and a larger y is higher up.
  SceneObject& Box(const char* name, float y) {
    SceneObject& o = root.CreateChild(name, TransformKind::Rect);
    auto* r = o.GetRectTransform();
    r->SetAnchorMin({0, 0});
    r->SetAnchorMax({0, 0});
    r->SetSizeDelta({400, 100});
    r->SetAnchoredPosition(glm::vec2(540, y) - root.GetRectTransform()->GetRect().Min());
    o.AddComponent<Engine::Image>();
    return o;
  }
  InputNavigator& Navigator() {
    auto& n = root.AddComponent<InputNavigator>();
    rt.Frame();  // it starts
    return n;
  }
  // One key lasts one frame: the push is queued, the frame lets the navigator react, and only then
  // is the selection read. "none" stands for a null selection.
  std::string Press(KeyCode key) {
    events.GetInput().PushKey(key);
    rt.Frame();
    SceneObject* s = events.CurrentSelectedGameObject();
    return s != nullptr ? s->Name() : "none";
  }
  bool Editing() const { return field->GetComponent<Engine::InputField>()->IsFocused(); }
};

TEST_F(InputNavigatorTest, TabWalksDownStartsEditingAFieldAndWrapsToTheFirstSelected) {
  Navigator();
  events.SetSelectedGameObject(top);
  EXPECT_EQ(Press(KeyCode::Tab), "field");
  EXPECT_TRUE(Editing()) << "a field reached by Tab starts editing";
  EXPECT_EQ(Press(KeyCode::Tab), "bottom");
  EXPECT_FALSE(Editing()) << "leaving it ends the edit";
  EXPECT_EQ(Press(KeyCode::Tab), "top") << "past the lowest control: the first selected";
  EXPECT_EQ(Press(KeyCode::Space), "top") << "other keys do not navigate";

  events.SetSelectedGameObject(bottom);
  events.SetFirstSelectedGameObject(nullptr);
  EXPECT_EQ(Press(KeyCode::Tab), "none") << "with no first selected the selection clears";
}

TEST_F(InputNavigatorTest, WithoutASelectedControlNothingMoves) {
  Navigator();
  EXPECT_EQ(Press(KeyCode::Tab), "none") << "nothing selected: the first selected is not taken";
  events.SetSelectedGameObject(label);
  EXPECT_EQ(Press(KeyCode::Tab), "label") << "a selected object without a control stays";
}

TEST_F(InputNavigatorTest, TheSceneChoosesTheKeys) {
  // The keys are replaced after the navigator has started, so the test holds only if the list is
  // read when a key arrives and not copied at the start.
  Navigator().NavigationKeys = {static_cast<int32_t>(KeyCode::DownArrow),
                                static_cast<int32_t>(KeyCode::Return)};
  events.SetSelectedGameObject(top);
  EXPECT_EQ(Press(KeyCode::Tab), "top") << "Tab is no longer one of them";
  EXPECT_EQ(Press(KeyCode::DownArrow), "field");
  EXPECT_EQ(Press(KeyCode::DownArrow), "bottom");
}

}  // namespace
