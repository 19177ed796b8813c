#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "engine/gui/Gui.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/LifeToken.h"

namespace {

using Engine::GuiRecordKind;
using Engine::GuiRect;
using K = Engine::PointerEvent::Kind;

class Handler final : public Engine::IGuiHandler {
 public:
  std::function<void()> body;
  Engine::LifeToken life;
  void OnGUI() override { body(); }
};

class GuiFixture : public ::testing::Test {
 protected:
  Engine::ManualClock clock{0};
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, {}, 0.1f}};
  Engine::Gui& gui = runtime.GetGui();
  Engine::Input& input = runtime.Events().GetInput();
  const int oldWidth = Engine::Screen::Width(), oldHeight = Engine::Screen::Height();
  Handler page;
  glm::vec2 scroll{0.0f};
  int closes = 0;
  int lines = 30;

  void SetUp() override {
    Engine::Screen::SetSize(400, 800);
    // A full-screen page: a close row of 50, then a scroll view of lines.
    page.body = [this] {
      Engine::GuiStyle row = gui.Skin().button;
      gui.BeginArea({0, 0, 400, 800}, gui.Skin().box);
      gui.BeginHorizontal({false, false, 0, 50});
      gui.SetBackgroundColor({1, 0, 0, 1});
      if (gui.LayoutButton("CLOSE", row, {true, true, 0, 0}))
        ++closes;
      gui.EndHorizontal();
      gui.SetBackgroundColor({1, 1, 1, 1});
      scroll = gui.BeginScrollView(scroll, gui.Skin().verticalScrollbar);
      for (int i = 0; i < lines; ++i)
        gui.LayoutButton("line", row, {false, false, 0, 100});
      gui.EndScrollView();
      gui.EndArea();
    };
    gui.AddHandler(page, page.life.State());
  }
  void TearDown() override { Engine::Screen::SetSize(oldWidth, oldHeight); }
  // A release at GUI pixel (x, y): the pointer layer's y is up.
  void ClickAt(float x, float y) {
    input.PushPointer({K::Down, 0, {x, 800.0f - y}, {}, 0});
    input.PushPointer({K::Up, 0, {x, 800.0f - y}, {}, 0});
  }
  const Engine::GuiRecord& Find(GuiRecordKind kind, size_t nth = 0) {
    for (const auto& r : gui.Records())
      if (r.kind == kind && nth-- == 0)
        return r;
    throw std::runtime_error("no such record");
  }
};

TEST_F(GuiFixture, RecordsTheRowsInCallOrderWithTheirPlaces) {
  runtime.Step(0.1f);
  const auto& records = gui.Records();
  ASSERT_EQ(records.size(), 6u + static_cast<size_t>(lines) + 1u);
  EXPECT_EQ(records[0].kind, GuiRecordKind::BeginArea);
  EXPECT_EQ(records[1].kind, GuiRecordKind::BeginHorizontal);
  EXPECT_EQ(records[2].kind, GuiRecordKind::Button);
  EXPECT_EQ(records[2].text, "CLOSE");
  // The expanding button fills its row; the tint set before it is kept.
  EXPECT_EQ(records[2].rect, (GuiRect{0, 0, 400, 50}));
  EXPECT_EQ(records[2].backgroundColor, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(records[3].kind, GuiRecordKind::EndHorizontal);
  // The scroll view takes the rest of the page; its rows leave the bar's width.
  const auto& view = Find(GuiRecordKind::BeginScrollView);
  EXPECT_EQ(view.rect, (GuiRect{0, 50, 400, 750}));
  const auto& second = Find(GuiRecordKind::Button, 2);
  EXPECT_EQ(second.rect, (GuiRect{0, 150, 385, 100}));
  EXPECT_FLOAT_EQ(Find(GuiRecordKind::EndScrollView).contentHeight, 3000.0f);
  EXPECT_EQ(records.back().kind, GuiRecordKind::EndArea);
}

TEST_F(GuiFixture, AButtonIsPressedInTheFrameAPointerIsReleasedOverIt) {
  ClickAt(200, 25);
  runtime.Step(0.1f);
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(Find(GuiRecordKind::Button).pressed);
  runtime.Step(0.1f);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(Find(GuiRecordKind::Button).pressed);
  // A release over nothing presses nothing.
  ClickAt(200, 49.0f + 0.5f + 800.0f);
  runtime.Step(0.1f);
  EXPECT_EQ(closes, 1);
}

TEST_F(GuiFixture, TheWheelScrollsWithinTheContentAndRowsOutsideTheViewAreNotPressed) {
  runtime.Step(0.1f);  // measures the content
  input.PushPointer({K::Scroll, 0, {100, 400}, {0, -10}, 0});
  runtime.Step(0.1f);
  EXPECT_FLOAT_EQ(scroll.y, 200.0f);
  EXPECT_FLOAT_EQ(Find(GuiRecordKind::Button, 1).rect.y, 50.0f - 200.0f);
  // Far past the end: held at content - view.
  input.PushPointer({K::Scroll, 0, {100, 400}, {0, -1000}, 0});
  runtime.Step(0.1f);
  EXPECT_FLOAT_EQ(scroll.y, 3000.0f - 750.0f);
  input.PushPointer({K::Scroll, 0, {100, 400}, {0, 1000}, 0});
  runtime.Step(0.1f);
  EXPECT_FLOAT_EQ(scroll.y, 0.0f);
  // Scrolled by 200, the first row lies above the view: a release there
  // (over the close row) presses the close button only.
  input.PushPointer({K::Scroll, 0, {100, 400}, {0, -10}, 0});
  runtime.Step(0.1f);
  ClickAt(100, 10);
  runtime.Step(0.1f);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(Find(GuiRecordKind::Button, 1).pressed);
}

TEST_F(GuiFixture, ADeadHandlerIsSkippedAndDropped) {
  Handler other;
  int calls = 0;
  other.body = [&] { ++calls; };
  auto life = std::make_unique<Engine::LifeToken>();
  gui.AddHandler(other, life->State());
  runtime.Step(0.1f);
  EXPECT_EQ(calls, 1);
  life.reset();
  runtime.Step(0.1f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(gui.HandlerCount(), 1u);
}

TEST_F(GuiFixture, DrawsOverTheFrameThroughTheRenderer) {
  Engine::SoftwareRenderer renderer;
  runtime.SetRenderer(&renderer);
  runtime.Step(0.1f);
  // The close row: the skin's button grey tinted red; a row below: the grey itself.
  const auto close = renderer.PixelAt(5, 800 - 5);
  const auto grey = Engine::GuiSkin::Default().button.background;
  EXPECT_EQ(close.r, static_cast<uint8_t>(std::lround(grey.r * 255.0f)));
  EXPECT_EQ(close.g, 0);
  const auto row = renderer.PixelAt(5, 800 - 60);
  EXPECT_EQ(row.g, row.r);
  EXPECT_GT(row.g, 0);
  // The scroll bar column is not covered by the rows.
  const auto bar = renderer.PixelAt(395, 800 - 60);
  EXPECT_NE(bar, row);
  runtime.SetRenderer(nullptr);
}

}  // namespace
