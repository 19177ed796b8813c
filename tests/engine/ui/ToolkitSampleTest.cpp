// The toolkit's sample screen (content/resources/Prefabs/UI/Samples), read
// through the real readers and instantiated: every control on one
// 1080 x 1920 screen, laid out, drawn with the shipped sprites, and played
// with through the pointer layer.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/input/EventSystem.h"
#include "engine/render/ISpriteSource.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/text/FakeTextEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiDrawer.h"
#include "tests/engine/TestSupport.h"
#include "tests/support/CountingAllocator.h"

#ifndef GAME_SOURCE_DIR
#error "the sample screen test reads the content sources"
#endif

namespace {

using Engine::PointerEvent;
using Engine::SceneObject;
using Kind = PointerEvent::Kind;

constexpr const char* cSample = "Prefabs/UI/Samples/UI_ToolkitSample";

class ToolkitSample : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::ITextEngine::SetInstance(&fake);
    auto sample = runtime.GetResources().LoadTemplate(cSample);
    screen = &Engine::Instantiate(sample->Root(), runtime.Scenes().ActiveScene());
    runtime.Step(1.0f / 60.0f);
  }
  void TearDown() override { Engine::ITextEngine::SetInstance(nullptr); }

  SceneObject& At(const std::string& path) {
    SceneObject* o = screen->Find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  // Screen-space bounds of a node (the overlay canvas's world is the screen).
  Engine::Rect Bounds(const std::string& path) {
    const auto corners = At(path).GetRectTransform()->GetWorldCorners();
    return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
  }
  glm::vec2 Centre(const std::string& path) {
    const Engine::Rect r = Bounds(path);
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  void Frame(std::initializer_list<PointerEvent> events) {
    for (const PointerEvent& e : events)
      runtime.Events().GetInput().PushPointer(e);
    runtime.Step(1.0f / 60.0f);
  }

  Engine::FakeTextEngine fake;
  Engine::ManualClock clock{0};
  Engine::Runtime runtime{Engine::Runtime::Options{
      &clock, std::string(GAME_SOURCE_DIR) + "/content/resources", 1.0f / 60.0f}};
  SceneObject* screen = nullptr;
};

TEST_F(ToolkitSample, HoldsEveryControlLaidOutOnAPortraitScreen) {
  const auto count = [&]<class T>(T*) {
    std::vector<T*> found;
    screen->GetComponentsInChildren<T>(found, true);
    return found.size();
  };
  EXPECT_EQ(count(static_cast<Engine::Button*>(nullptr)), 2u);
  EXPECT_EQ(count(static_cast<Engine::Toggle*>(nullptr)), 2u);
  EXPECT_EQ(count(static_cast<Engine::ToggleGroup*>(nullptr)), 1u);
  EXPECT_EQ(count(static_cast<Engine::Slider*>(nullptr)), 1u);
  EXPECT_EQ(count(static_cast<Engine::InputField*>(nullptr)), 1u);
  EXPECT_EQ(count(static_cast<Engine::ScrollRect*>(nullptr)), 1u);
  EXPECT_EQ(count(static_cast<Engine::HorizontalLayoutGroup*>(nullptr)), 3u);
  EXPECT_EQ(count(static_cast<Engine::VerticalLayoutGroup*>(nullptr)), 2u);
  EXPECT_EQ(count(static_cast<Engine::GridLayoutGroup*>(nullptr)), 1u);
  EXPECT_EQ(count(static_cast<Engine::ContentSizeFitter*>(nullptr)), 1u);
  EXPECT_EQ(count(static_cast<Engine::RawImage*>(nullptr)), 1u);
  EXPECT_EQ(count(static_cast<Engine::EventTrigger*>(nullptr)), 1u);

  // The column: 1000 x 1700 below the title, 20 of padding, rows 24 apart.
  const Engine::Rect column = Bounds("Column");
  EXPECT_EQ(column.width, 1000.0f);
  EXPECT_EQ(column.height, 1700.0f);
  const Engine::Rect buttons = Bounds("Column/Buttons");
  EXPECT_EQ(buttons.width, 960.0f);
  EXPECT_EQ(buttons.y + buttons.height, column.y + column.height - 20.0f);
  EXPECT_EQ(Bounds("Column/Toggles").y + 80.0f, buttons.y - 24.0f);
  // Two buttons share the row, 20 apart.
  EXPECT_EQ(Bounds("Column/Buttons/Buy").width, 470.0f);
  EXPECT_EQ(Bounds("Column/Buttons/Disabled").x, buttons.x + 490.0f);
  // The grid: four columns of 200, 16 apart, centred; the fifth cell below the first.
  const Engine::Rect grid = Bounds("Column/Grid");
  const Engine::Rect first = Bounds("Column/Grid/Cell1");
  EXPECT_EQ(first.x, grid.x + 56.0f);
  EXPECT_EQ(first.y + first.height, grid.y + grid.height);
  EXPECT_EQ(Bounds("Column/Grid/Cell2").x, first.x + 216.0f);
  EXPECT_EQ(Bounds("Column/Grid/Cell5").y, first.y - 126.0f);
  // The list's content fits its eight rows: 8 x 90 + 7 x 8 + 16.
  EXPECT_EQ(Bounds("Column/List/Viewport/Content").height, 792.0f);
  // The progress bar's fill and the slider's fill at 40 of 100.
  EXPECT_FLOAT_EQ(At("Column/Progress/Fill").GetComponent<Engine::Image>()->FillAmount(), 0.65f);
  EXPECT_FLOAT_EQ(At("Column/Volume/FillArea/Fill").GetRectTransform()->AnchorMax().x, 0.4f);
}

TEST_F(ToolkitSample, DrawsWithEverySpriteItNames) {
  EngineTest::CapturedErrors errors;
  Engine::SoftwareRenderer renderer;
  Engine::ContentSpriteSource sprites(runtime.GetResources());
  runtime.Drawer().SetSpriteSource(&sprites);
  runtime.SetRenderer(&renderer);
  runtime.StepFrames(2);
  EXPECT_TRUE(errors.entries.empty()) << ::testing::PrintToString(errors.entries);
  // The coin's face is gold, the page's background warm grey.
  const glm::vec2 coin = Centre("Column/Icons/Coin");
  const glm::u8vec4 gold =
      renderer.PixelAt(static_cast<int>(coin.x) + 20, static_cast<int>(coin.y));
  EXPECT_EQ(gold, glm::u8vec4(255, 204, 51, 255));
  EXPECT_EQ(renderer.PixelAt(5, 5), glm::u8vec4(237, 230, 217, 255));

  // Left alone, the drawn screen allocates nothing per frame.
  runtime.StepFrames(10);
  CoreGameTest::ScopedAllocationCounter allocations;
  runtime.StepFrames(30);
  EXPECT_EQ(allocations.Count(), 0u);
  runtime.SetRenderer(nullptr);
  runtime.Drawer().SetSpriteSource(nullptr);
}

TEST_F(ToolkitSample, ThePointerReachesEveryControl) {
  int bought = 0;
  At("Column/Buttons/Buy").GetComponent<Engine::Button>()->OnClick().AddListener([&] { ++bought; });
  int disabled = 0;
  At("Column/Buttons/Disabled").GetComponent<Engine::Button>()->OnClick().AddListener([&] {
    ++disabled;
  });
  const glm::vec2 buy = Centre("Column/Buttons/Buy");
  Frame({{Kind::Down, 0, buy, {}, 0}, {Kind::Up, 0, buy, {}, 0}});
  const glm::vec2 off = Centre("Column/Buttons/Disabled");
  Frame({{Kind::Down, 0, off, {}, 0}, {Kind::Up, 0, off, {}, 0}});
  EXPECT_EQ(bought, 1);
  EXPECT_EQ(disabled, 0);

  // The toggles are a group: switching one on switches the other off.
  const glm::vec2 large = Centre("Column/Toggles/Large/Box");
  Frame({{Kind::Down, 0, large, {}, 0}, {Kind::Up, 0, large, {}, 0}});
  EXPECT_TRUE(At("Column/Toggles/Large").GetComponent<Engine::Toggle>()->IsOn());
  EXPECT_FALSE(At("Column/Toggles/Small").GetComponent<Engine::Toggle>()->IsOn());

  // The slider follows a drag to three quarters of its track, in whole numbers.
  const Engine::Rect track = Bounds("Column/Volume/HandleArea");
  const glm::vec2 handle = Centre("Column/Volume/HandleArea/Handle");
  const glm::vec2 to{track.x + track.width * 0.75f, handle.y};
  Frame({{Kind::Down, 0, handle, {}, 0}});
  Frame({{Kind::Move, 0, to, {}, 0}});
  Frame({{Kind::Up, 0, to, {}, 0}});
  EXPECT_EQ(At("Column/Volume").GetComponent<Engine::Slider>()->Value(), 75.0f);

  // A tap selects the field; typed text and Backspace edit it.
  const glm::vec2 field = Centre("Column/Name");
  Frame({{Kind::Down, 0, field, {}, 0}, {Kind::Up, 0, field, {}, 0}});
  runtime.Events().GetInput().PushText("Anna");
  runtime.Events().GetInput().PushKey(Engine::KeyCode::Backspace);
  runtime.Step(1.0f / 60.0f);
  EXPECT_EQ(At("Column/Name").GetComponent<Engine::InputField>()->Text(), "Ann");

  // The wheel over the list scrolls it down from the top.
  auto* list = At("Column/List").GetComponent<Engine::ScrollRect>();
  EXPECT_FLOAT_EQ(list->NormalizedPosition().y, 1.0f);
  Frame({{Kind::Scroll, 0, Centre("Column/List"), {0.0f, -3.0f}, 0}});
  EXPECT_LT(list->NormalizedPosition().y, 1.0f);
}

}  // namespace
