// The glyph cache: each glyph rendered once per engine state, and one cache
// for all the runtime draws.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/gui/Gui.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Screen.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/LifeToken.h"
#include "engine/text/GlyphCache.h"
#include "engine/ui/UiDrawer.h"

namespace {

// Draws every glyph as a small block and counts what it was asked to render.
class CountingTextEngine final : public Engine::ITextEngine {
 public:
  float Advance(char32_t, float fontSize) override { return fontSize * 0.5f; }
  float LineHeight(float fontSize) override { return fontSize; }
  float Ascender(float fontSize) override { return fontSize * 0.8f; }
  bool HasGlyph(char32_t) override { return true; }
  bool RenderGlyph(char32_t code, float fontSize, Engine::GlyphBitmap& out) override {
    ++renders[{code, fontSize}];
    out.width = out.height = 2;
    out.top = -2;
    out.coverage.assign(4, 255);
    return true;
  }
  uint32_t Generation() const override { return generation; }

  std::map<std::pair<char32_t, float>, int> renders;
  uint32_t generation = 0;
};

TEST(GlyphCache, RendersEachGlyphOnceAtItsWholePixelSize) {
  CountingTextEngine engine, other;
  Engine::GlyphCache cache;
  const Engine::GlyphBitmap& a = cache.Get(engine, U'A', 14.0f);
  EXPECT_EQ(a.width, 2);
  EXPECT_EQ(&cache.Get(engine, U'A', 14.0f), &a);
  // 13.6 and 14.4 round to 14: the same bitmap; sizes outside 1..1024 clamp.
  EXPECT_EQ(&cache.Get(engine, U'A', 13.6f), &a);
  EXPECT_EQ(&cache.Get(engine, U'A', 14.4f), &a);
  cache.Get(engine, U'A', 0.0f);
  cache.Get(engine, U'A', 5000.0f);
  cache.Get(engine, U'B', 14.0f);
  EXPECT_EQ(engine.renders,
            (std::map<std::pair<char32_t, float>, int>{
                {{U'A', 1.0f}, 1}, {{U'A', 14.0f}, 1}, {{U'A', 1024.0f}, 1}, {{U'B', 14.0f}, 1}}));
  EXPECT_EQ(cache.Size(), 4u);

  // A new font state, or another engine, renders afresh.
  ++engine.generation;
  cache.Get(engine, U'A', 14.0f);
  EXPECT_EQ(cache.Size(), 1u);
  EXPECT_EQ((engine.renders[{U'A', 14.0f}]), 2);
  cache.Get(other, U'A', 14.0f);
  EXPECT_EQ((other.renders[{U'A', 14.0f}]), 1);
  EXPECT_EQ(cache.Size(), 1u);
}

class OneLabel final : public Engine::IGuiHandler {
 public:
  explicit OneLabel(Engine::Gui& gui) : gui_(gui) {}
  void OnGUI() override {
    Engine::GuiStyle style = gui_.Skin().label;
    style.fontSize = 20.0f;
    gui_.Label({0, 0, 200, 40}, "AB", style);
  }
  Engine::LifeToken life;

 private:
  Engine::Gui& gui_;
};

// The GUI pass and the world's labels draw "A" at 20 pixels in one frame:
// it is rendered once.
TEST(GlyphCache, TheGuiAndTheUiDrawerShareTheRuntimesCache) {
  CountingTextEngine engine;
  Engine::ITextEngine::SetInstance(&engine);
  const int oldWidth = Engine::Screen::Width(), oldHeight = Engine::Screen::Height();
  Engine::Screen::SetSize(200, 200);
  {
    Engine::ManualClock clock{0};
    Engine::Runtime runtime{Engine::Runtime::Options{&clock, {}, 0.1f}};
    Engine::SoftwareRenderer renderer;
    runtime.SetRenderer(&renderer);
    OneLabel label(runtime.GetGui());
    runtime.GetGui().AddHandler(label, label.life.State());
    for (int frame = 0; frame < 3; ++frame)
      runtime.Step(0.1f);
    const std::string text = "A";
    renderer.BeginFrame(200, 200, {0, 0, 0, 1});
    runtime.Drawer().DrawWorldLabels({{{100.0f, 100.0f}, 20.0f, {1, 1, 1, 1}, &text}}, renderer);
    renderer.EndFrame();
    runtime.SetRenderer(nullptr);
  }
  Engine::Screen::SetSize(oldWidth, oldHeight);
  Engine::ITextEngine::SetInstance(nullptr);
  EXPECT_EQ(engine.renders,
            (std::map<std::pair<char32_t, float>, int>{{{U'A', 20.0f}, 1}, {{U'B', 20.0f}, 1}}));
}

}  // namespace
