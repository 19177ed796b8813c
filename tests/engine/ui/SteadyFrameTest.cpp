/*
 * Builds one screen from the engine's controls and layouts and requires that its frames take no
 * heap memory once it has settled. The order matters: the tree is built, a pointer is put on it,
 * some frames run uncounted, and only then does the counter start. A text change at the end must
 * raise the count, which shows that a count of zero means something.
 */
#include <gtest/gtest.h>

#include "engine/input/EventSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/text/FakeTextEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "tests/support/CountingAllocator.h"

namespace {

using Engine::SceneObject;
using Engine::TransformKind;

// The size is a size delta, and the layouts may replace it later. Returning the new object lets a
// component be added in the same expression.
SceneObject& Node(SceneObject& parent, const char* name, glm::vec2 size) {
  SceneObject& o = parent.CreateChild(name, TransformKind::Rect);
  o.GetRectTransform()->SetSizeDelta(size);
  return o;
}

// A screen with every control, left alone: its frames allocate nothing,
// whether or not a pointer rests on it.
TEST(SteadyUiFrame, AScreenWithEveryControlAllocatesNothingPerFrame) {
  // The engine is installed for the whole process by address. Declared before the runtime, it is
  // destroyed after it, so the labels never outlive it.
  Engine::FakeTextEngine fake;
  Engine::ITextEngine::SetInstance(&fake);
  Engine::ManualClock clock{0};
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, {}, 1.0f / 60.0f}};
  SceneObject& root = runtime.Scenes().ActiveScene().CreateObject("Canvas", TransformKind::Rect);
  root.AddComponent<Engine::Canvas>();
  auto& scaler = root.AddComponent<Engine::CanvasScaler>();
  scaler.SetUiScaleMode(Engine::ScaleMode::ScaleWithScreenSize);

  SceneObject& column = Node(root, "column", {1000, 1800});
  auto& vertical = column.AddComponent<Engine::VerticalLayoutGroup>();
  vertical.SetSpacing(10);
  // The column sets the widths of its rows and leaves their heights alone, which is why the rows
  // are made with width 0 and a height of their own.
  vertical.SetChildControl(true, false);
  SceneObject& button = Node(column, "button", {0, 120});
  button.AddComponent<Engine::Image>();
  button.AddComponent<Engine::Button>().OnClick().AddListener([] {});
  // Colour and sprite tags make the label go through markup as well as plain characters.
  Node(button, "label", {300, 100})
      .AddComponent<Engine::TextLabel>()
      .SetText("<color=#FFCC00>Buy</color> <sprite name=\"coin\"> 120");
  SceneObject& toggle = Node(column, "toggle", {0, 80});
  toggle.AddComponent<Engine::Image>();
  toggle.AddComponent<Engine::Toggle>();
  SceneObject& slider = Node(column, "slider", {0, 40});
  slider.AddComponent<Engine::Image>();
  auto& s = slider.AddComponent<Engine::Slider>();
  s.SetFillRect(Node(slider, "fill", {0, 0}).GetRectTransform());
  SceneObject& field = Node(column, "field", {0, 80});
  field.AddComponent<Engine::Image>();
  auto& input = field.AddComponent<Engine::InputField>();
  input.SetTextComponent(&Node(field, "text", {500, 80}).AddComponent<Engine::TextLabel>());
  SceneObject& view = Node(column, "scroll", {0, 800});
  view.AddComponent<Engine::Image>();
  view.AddComponent<Engine::RectMask2D>();
  auto& scroll = view.AddComponent<Engine::ScrollRect>();
  SceneObject& content = Node(view, "content", {1000, 2000});
  scroll.SetContent(content.GetRectTransform());
  auto& grid = content.AddComponent<Engine::GridLayoutGroup>();
  grid.SetConstraint(Engine::GridLayoutGroup::Constraint::FixedColumnCount);
  // The 24 cells below make 24 / 4 = 6 rows.
  grid.SetConstraintCount(4);
  // The content's height follows the grid's rows, so the 2000 given above is only a starting
  // value.
  content.AddComponent<Engine::ContentSizeFitter>().SetVerticalFit(
      Engine::ContentSizeFitter::FitMode::PreferredSize);
  for (int i = 0; i < 24; ++i)
    Node(content, "cell", {1, 1}).AddComponent<Engine::Image>();

  auto& events = runtime.Events();
  // One move is enough: the pointer stays where it was put, so the counted frames run with it
  // resting on the screen.
  events.GetInput().PushPointer({Engine::PointerEvent::Kind::Move, 0, {540, 900}, {}, 0});
  runtime.StepFrames(10);  // layouts settle, buffers reach their size

  CoreGameTest::ScopedAllocationCounter allocations;
  // A single allocation in any of the 60 frames fails the test, so work done only now and then is
  // caught too.
  runtime.StepFrames(60);
  EXPECT_EQ(allocations.Count(), 0u);

  // The counter sees a frame that does work: a text change lays out again.
  allocations.Reset();
  button.Child(0).GetComponent<Engine::TextLabel>()->SetText("Sold");
  runtime.StepFrames(1);
  (void)button.Child(0).GetComponent<Engine::TextLabel>()->CharacterCount();
  // Only more than zero is asked for, as the exact number depends on how the text and layout code
  // store their results.
  EXPECT_GT(allocations.Count(), 0u);
  // Cleared before the local engine goes out of scope, or later tests would find a dangling
  // pointer. The checks above are EXPECT and not ASSERT, so a failure still gets here.
  Engine::ITextEngine::SetInstance(nullptr);
}

}  // namespace
