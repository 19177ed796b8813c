/*
 * Builds the overlay's styles and draws its full-screen page. A style starts as a copy of a
 * default skin style and gets its sizes from the current screen width, so it is built anew on each
 * call and follows a resize. Colours pass through 1 x 1 textures that are made on first use and
 * then kept. The page drawing changes state on the shared GUI object, namely the background colour
 * and the skin's thumb, and puts back a known value for both.
 */
#include "view/world/debug/DebugGui.h"

#include "engine/platform/Screen.h"

namespace Sources::Debugs::Debugging {

namespace {

float ScreenWidth() {
  return static_cast<float>(Engine::Screen::Width());
}

// Font sizes are whole pixels: the product cut, not rounded.
float FontOf(float share) {
  // At a width of 1080, a share of 0.035 is 37.8 and gives size 37.
  return static_cast<float>(static_cast<int>(ScreenWidth() * share));
}

glm::vec4 ColorOf(const Engine::Texture& t) {
  return DebugGui::Color32(t.rgba[0], t.rgba[1], t.rgba[2], t.rgba[3]);
}

// Works on a copy, so the changes made by the style builders never reach the skin.
Engine::GuiStyle Copy(const Engine::GuiStyle& from) {
  Engine::GuiStyle s = from;
  s.richText = false;
  return s;
}

Engine::GuiStyle OnWhite(const Engine::GuiStyle& from, Engine::TextAlignment alignment) {
  Engine::GuiStyle s = Copy(from);
  s.fontSize = FontOf(0.035f);
  s.alignment = alignment;
  s.hasBackground = true;
  s.background = ColorOf(DebugGui::White1X1());
  return s;
}

}  // namespace

Engine::Texture DebugGui::Create1X1Texture(glm::vec4 color) {
  Engine::Texture t(1, 1);
  for (int i = 0; i < 4; ++i) {
    // Clamped first, because converting a float outside the range of uint8_t is undefined.
    const float c = color[i] < 0.0f ? 0.0f : (color[i] > 1.0f ? 1.0f : color[i]);
    // Adding 0.5 before the cut rounds to the nearest byte. A channel of 49 / 255 comes back as 49
    // even if the float product lands just below it.
    t.rgba[static_cast<size_t>(i)] = static_cast<uint8_t>(c * 255.0f + 0.5f);
  }
  return t;
}

const Engine::Texture& DebugGui::White1X1() {
  static const Engine::Texture t = Create1X1Texture(glm::vec4(1.0f));
  return t;
}
const Engine::Texture& DebugGui::BackgroundTexture() {
  static const Engine::Texture t = Create1X1Texture(BackgroundColor);
  return t;
}
const Engine::Texture& DebugGui::ItemTexture() {
  static const Engine::Texture t = Create1X1Texture(DefaultItemColor);
  return t;
}
const Engine::Texture& DebugGui::ThumbTexture() {
  static const Engine::Texture t = Create1X1Texture(DefaultSelectedItemColor);
  return t;
}

Engine::GuiStyle DebugGui::TextFieldStyle() {
  Engine::GuiStyle s = Copy(Engine::GuiSkin::Default().textField);
  s.fontSize = FontOf(0.045f);
  s.alignment = Engine::TextAlignment::Left;
  return s;
}

Engine::GuiStyle DebugGui::CheatButton() {
  return OnWhite(Engine::GuiSkin::Default().label, Engine::TextAlignment::Center);
}

Engine::GuiStyle DebugGui::ListButton() {
  return OnWhite(Engine::GuiSkin::Default().label, Engine::TextAlignment::Left);
}

Engine::GuiStyle DebugGui::Label() {
  Engine::GuiStyle s = Copy(Engine::GuiSkin::Default().label);
  s.fontSize = FontOf(0.035f);
  s.alignment = Engine::TextAlignment::Center;
  return s;
}

Engine::GuiStyle DebugGui::VerticalScrollbar() {
  Engine::GuiStyle s = Copy(Engine::GuiSkin::Default().verticalScrollbar);
  s.hasBackground = true;
  s.background = ColorOf(BackgroundTexture());
  s.fixedWidth = VerticalScrollWidth();
  return s;
}

Engine::GuiStyle DebugGui::VerticalScrollbarThumb() {
  Engine::GuiStyle s = Copy(Engine::GuiSkin::Default().verticalScrollbarThumb);
  s.hasBackground = true;
  s.background = ColorOf(ThumbTexture());
  s.fixedWidth = VerticalScrollWidth();
  return s;
}

// A tenth of the screen width, 108 at 1080. The bar and its thumb both take it, so their widths
// match.
float DebugGui::VerticalScrollWidth() {
  return ScreenWidth() * 0.1f;
}

// scrollPosition goes in and comes out, so the caller must keep it between passes. Despite its
// name, transparency is used as alpha: 1 is opaque and 0 is invisible.
void DebugGui::DrawContentViewScreen(glm::vec2& scrollPosition,
                                     const std::function<void()>& contentCallback,
                                     const std::function<void()>& closeCallback,
                                     float transparency) {
  Engine::Gui* gui = Engine::Gui::Current();
  if (gui == nullptr)
    return;
  const auto width = static_cast<float>(Engine::Screen::Width());
  const auto height = static_cast<float>(Engine::Screen::Height());
  gui->BeginArea({0, 0, width, height}, gui->Skin().box);
  gui->BeginHorizontal({false, false, 0, height * 0.05f});
  gui->SetBackgroundColor(SetAlpha(LookAtMeColor, 0.95f));
  // A click does not end the pass: the content below is still drawn once more, which keeps the
  // Begin and End calls paired.
  if (gui->LayoutButton("CLOSE", CheatButton(), {true, true, 0, 0}) && closeCallback)
    closeCallback();
  gui->EndHorizontal();
  gui->SetBackgroundColor(SetAlpha(glm::vec4(1.0f), transparency));
  // The thumb is swapped for the scroll view's duration only.
  const Engine::GuiStyle skinThumb = gui->Skin().verticalScrollbarThumb;
  gui->Skin().verticalScrollbarThumb = VerticalScrollbarThumb();
  scrollPosition = gui->BeginScrollView(scrollPosition, VerticalScrollbar());
  // Put back before the content runs, so a scroll view opened inside contentCallback starts from
  // the skin's own thumb.
  gui->Skin().verticalScrollbarThumb = skinThumb;
  if (contentCallback)
    contentCallback();
  gui->EndScrollView();
  gui->EndArea();
  // The colour is state of the GUI object and would otherwise tint whatever is drawn after this
  // page.
  gui->SetBackgroundColor(glm::vec4(1.0f));
}

}  // namespace Sources::Debugs::Debugging
