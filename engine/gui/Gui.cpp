/*
 * Runs the handlers, records their calls as a flat list, and later replays that list as quads and
 * glyphs. Draw depends on the preceding RunPass for both the records and the screen height. Layout
 * calls take their rectangles from NextRect, which advances the cursor of the innermost open
 * group; a scroll view also pushes a clip, against which releases are tested. Everything is kept
 * in GUI pixels with y down and flipped only where pointer events come in and drawing goes out.
 */
#include "engine/gui/Gui.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/text/RichText.h"

namespace Engine {

namespace {

GuiStyle MakeStyle(std::string name, bool background, glm::vec4 color) {
  GuiStyle s;
  s.name = std::move(name);
  s.hasBackground = background;
  s.background = color;
  return s;
}

// Flips to the renderer's y-up pixels, so the GUI bottom edge becomes y0: on a 600 high screen, y
// 10 with height 20 gives y0 570 and y1 590.
ClipRect ToScreenClip(const GuiRect& r, int screenHeight) {
  const auto h = static_cast<float>(screenHeight);
  return {r.x, h - (r.y + r.height), r.x + r.width, h - r.y};
}

}  // namespace

const GuiSkin& GuiSkin::Default() {
  // Built once, on the first call. Each Gui copies it into skin_, so changes made through Skin()
  // stay with that Gui.
  static const GuiSkin skin = [] {
    GuiSkin s;
    s.box = MakeStyle("box", true, {0.1f, 0.1f, 0.1f, 0.8f});
    s.box.alignment = TextAlignment::Top;
    s.label = MakeStyle("label", false, glm::vec4(0.0f));
    s.label.textColor = {0.9f, 0.9f, 0.9f, 1.0f};
    s.button = MakeStyle("button", true, {0.3f, 0.3f, 0.3f, 1.0f});
    s.button.alignment = TextAlignment::Center;
    s.textField = MakeStyle("textfield", true, {0.05f, 0.05f, 0.05f, 1.0f});
    s.verticalScrollbar = MakeStyle("verticalscrollbar", true, {0.15f, 0.15f, 0.15f, 1.0f});
    s.verticalScrollbar.fixedWidth = 15.0f;
    s.verticalScrollbarThumb = MakeStyle("verticalscrollbarthumb", true, {0.5f, 0.5f, 0.5f, 1.0f});
    s.verticalScrollbarThumb.fixedWidth = 15.0f;
    return s;
  }();
  return skin;
}

Gui::Gui(GlyphCache& glyphs) : skin_(GuiSkin::Default()), glyphs_(glyphs) {}
Gui::~Gui() = default;

void Gui::AddHandler(IGuiHandler& handler, std::shared_ptr<const LifeState> life) {
  handlers_.push_back({&handler, std::move(life)});
}

void Gui::RemoveHandler(const IGuiHandler& handler) {
  // Removes every entry of the handler, since AddHandler does not look for duplicates.
  std::erase_if(handlers_, [&](const Handler& h) { return h.handler == &handler; });
}

void Gui::RunPass(int screenWidth, int screenHeight, const Input* input) {
  width_ = screenWidth;
  height_ = screenHeight;
  input_ = input;
  records_.clear();
  groups_.clear();
  clips_.clear();
  scrollOrdinal_ = 0;
  background_ = glm::vec4(1.0f);
  // A handler added with a null life is not tracked and stays until RemoveHandler.
  std::erase_if(handlers_, [](const Handler& h) { return h.life != nullptr && !h.life->alive; });
  // Index loop over a count taken now: a handler added during the pass runs from the next one.
  const size_t count = handlers_.size();
  // The second bound matters when a handler removes others during the pass and the list gets
  // shorter than the count.
  for (size_t i = 0; i < count && i < handlers_.size(); ++i) {
    // A copy, because OnGUI may add or remove handlers and so move the vector's elements.
    const Handler h = handlers_[i];
    // Checked again because a handler run earlier in this pass may have ended this one's life.
    if (h.life != nullptr && !h.life->alive)
      continue;
    h.handler->OnGUI();
    // Groups left open by a handler are closed for it, so the next one starts at the screen.
    groups_.clear();
    // A clip left behind would hide the next handler's buttons from releases outside it.
    clips_.clear();
  }
  // The input is borrowed for the pass only; null makes the later calls see no pointer events.
  input_ = nullptr;
}

bool Gui::ReleasedInside(const GuiRect& rect) const {
  if (input_ == nullptr)
    return false;
  for (const PointerEvent& e : input_->PointerEventsThisFrame()) {
    if (e.kind != PointerEvent::Kind::Up)
      continue;
    const glm::vec2 p{e.position.x, static_cast<float>(height_) - e.position.y};
    if (!rect.Contains(p))
      continue;
    // The point must lie in every open scroll view, so a button scrolled out of sight cannot be
    // pressed.
    bool visible = true;
    for (const GuiRect& clip : clips_)
      visible = visible && clip.Contains(p);
    if (visible)
      return true;
  }
  return false;
}

void Gui::Label(const GuiRect& rect, std::string_view text, const GuiStyle& style) {
  GuiRecord r;
  r.kind = GuiRecordKind::Label;
  r.text = std::string(text);
  r.rect = rect;
  r.style = style;
  r.backgroundColor = background_;
  records_.push_back(std::move(r));
}

float Gui::CalcHeight(std::string_view text, const GuiStyle& style, float width) const {
  TextStyle ts;
  ts.fontSize = style.fontSize;
  ts.wrap = style.wordWrap;
  ts.richText = style.richText;
  TextLayoutResult out;
  // The huge box height leaves the text room to take its natural height. With width 100 and
  // padding 4 it wraps at 92, and 8 is added back to the height.
  LayoutText(text, ts, TextBox{0, 0, std::max(width - 2 * style.padding, 1.0f), 1e6f},
             ITextEngine::Instance(), out);
  return out.preferredHeight + 2 * style.padding;
}

void Gui::BeginArea(const GuiRect& rect, const GuiStyle& style) {
  GuiRecord r;
  r.kind = GuiRecordKind::BeginArea;
  r.rect = rect;
  r.style = style;
  r.backgroundColor = background_;
  records_.push_back(std::move(r));
  // The rectangle is taken as screen coordinates, whatever group is open, and the cursor starts at
  // its corner without padding.
  Group g;
  g.rect = rect;
  g.cursorX = rect.x;
  g.cursorY = rect.y;
  groups_.push_back(g);
}

void Gui::EndArea() {
  if (!groups_.empty())
    groups_.pop_back();
  GuiRecord r;
  r.kind = GuiRecordKind::EndArea;
  records_.push_back(std::move(r));
}

// Hands out the next rectangle and moves the cursor past it, so it must be called exactly once per
// element.
GuiRect Gui::NextRect(const GuiStyle& style, const GuiLayoutOptions& options) {
  // A layout call outside any group opens a vertical one over the whole screen; it stays on the
  // stack so that following calls stack below.
  if (groups_.empty()) {
    Group screen;
    screen.rect = {0, 0, static_cast<float>(width_), static_cast<float>(height_)};
    groups_.push_back(screen);
  }
  Group& g = groups_.back();
  const float natural = ITextEngine::Instance().LineHeight(style.fontSize) + 2 * style.padding;
  GuiRect r;
  if (g.horizontal) {
    // In a row 200 wide, a first element of 60 leaves 140 for an expanding one, after which
    // another expanding one gets 0. An explicit width is not cut to what is left.
    const float left = g.rect.x + g.rect.width - g.cursorX;
    float w = options.width > 0 ? options.width : style.fixedWidth;
    if (options.expandWidth || w <= 0)
      w = std::max(left, 0.0f);
    r = {g.cursorX, g.rect.y, w, g.rect.height};
    g.cursorX += w;
  } else {
    float w = options.width > 0 ? options.width : style.fixedWidth;
    if (options.expandWidth || w <= 0)
      w = g.rect.width;
    float h = options.height > 0 ? options.height : natural;
    // Scroll content has no bottom edge to fill, so expandHeight is ignored there and the asked or
    // natural height is used.
    if (options.expandHeight && !g.scroll)
      h = std::max(g.rect.y + g.rect.height - g.cursorY, 0.0f);
    r = {g.rect.x, g.cursorY, w, h};
    g.cursorY += h;
  }
  return r;
}

void Gui::BeginHorizontal(const GuiLayoutOptions& options) {
  GuiLayoutOptions row = options;
  if (row.height <= 0)
    row.height = ITextEngine::Instance().LineHeight(skin_.label.fontSize) + 2 * skin_.label.padding;
  GuiStyle none;
  none.padding = 0;
  // Of the caller's options only the height is passed on; the row takes its group's full width, or
  // the rest of an enclosing row.
  const GuiRect rect = NextRect(none, GuiLayoutOptions{true, false, 0, row.height});
  GuiRecord r;
  r.kind = GuiRecordKind::BeginHorizontal;
  r.rect = rect;
  records_.push_back(std::move(r));
  Group g;
  g.rect = rect;
  g.horizontal = true;
  g.cursorX = rect.x;
  g.cursorY = rect.y;
  groups_.push_back(g);
}

void Gui::EndHorizontal() {
  // The kind check keeps an unmatched call from closing an area or scroll view.
  if (!groups_.empty() && groups_.back().horizontal)
    groups_.pop_back();
  GuiRecord r;
  r.kind = GuiRecordKind::EndHorizontal;
  records_.push_back(std::move(r));
}

void Gui::LayoutLabel(std::string_view text,
                      const GuiStyle& style,
                      const GuiLayoutOptions& options) {
  Label(NextRect(style, options), text, style);
}

bool Gui::LayoutButton(std::string_view text,
                       const GuiStyle& style,
                       const GuiLayoutOptions& options) {
  GuiRecord r;
  r.kind = GuiRecordKind::Button;
  r.text = std::string(text);
  r.rect = NextRect(style, options);
  r.style = style;
  r.backgroundColor = background_;
  // Tested now, while clips_ still holds the scroll views around the button.
  r.pressed = ReleasedInside(r.rect);
  const bool pressed = r.pressed;
  records_.push_back(std::move(r));
  return pressed;
}

glm::vec2 Gui::BeginScrollView(glm::vec2 scroll, const GuiStyle& verticalBar) {
  GuiLayoutOptions fill;
  fill.expandWidth = true;
  fill.expandHeight = true;
  GuiStyle none;
  none.padding = 0;
  const GuiRect view = NextRect(none, fill);
  // Views carry no id: the order of opening within the pass ties one to its height from the last
  // pass, so opening views in another order mixes up their heights.
  const size_t ordinal = scrollOrdinal_++;
  if (scrollContent_.size() <= ordinal)
    scrollContent_.resize(ordinal + 1, 0.0f);
  if (input_ != nullptr) {
    for (const PointerEvent& e : input_->PointerEventsThisFrame()) {
      const glm::vec2 p{e.position.x, static_cast<float>(height_) - e.position.y};
      // A positive wheel delta moves towards the top: a delta of 1 turns an offset of 50 into 30.
      if (e.kind == PointerEvent::Kind::Scroll && view.Contains(p))
        scroll.y -= e.scrollDelta.y * 20.0f;
    }
  }
  // Content of 500 in a view of 200 allows offsets 0 to 300. A view not measured before has
  // content 0, so its offset is forced to 0 in that pass.
  const float maxScroll = std::max(scrollContent_[ordinal] - view.height, 0.0f);
  scroll.y = std::clamp(scroll.y, 0.0f, maxScroll);
  scroll.x = 0.0f;  // no horizontal bar
  GuiRecord r;
  r.kind = GuiRecordKind::BeginScrollView;
  r.rect = view;
  r.style = verticalBar;
  r.thumb = skin_.verticalScrollbarThumb;
  r.scroll = scroll;
  r.backgroundColor = background_;
  records_.push_back(std::move(r));
  const float barWidth = verticalBar.fixedWidth > 0 ? verticalBar.fixedWidth : 15.0f;
  Group g;
  // Content is laid out already shifted: a view at y 100 scrolled by 30 starts its content at 70.
  // The bar's width is kept free on the right.
  g.rect = {view.x, view.y - scroll.y, std::max(view.width - barWidth, 0.0f), view.height};
  g.cursorX = g.rect.x;
  g.cursorY = g.rect.y;
  g.scroll = true;
  // An index rather than a pointer, since records_ may reallocate as content is recorded.
  g.scrollRecord = records_.size() - 1;
  g.scrollOrdinal = ordinal;
  g.contentTop = g.rect.y;
  groups_.push_back(g);
  clips_.push_back(view);
  return scroll;
}

void Gui::EndScrollView() {
  GuiRecord r;
  r.kind = GuiRecordKind::EndScrollView;
  if (!groups_.empty() && groups_.back().scroll) {
    const Group& g = groups_.back();
    // Both values include the scroll shift, so the measured height does not depend on the offset.
    r.contentHeight = g.cursorY - g.contentTop;
    scrollContent_[g.scrollOrdinal] = r.contentHeight;
    // Draw reaches the opening record first and needs the height there to size the thumb.
    records_[g.scrollRecord].contentHeight = r.contentHeight;
    groups_.pop_back();
  }
  if (!clips_.empty())
    clips_.pop_back();
  records_.push_back(std::move(r));
}

void Gui::DrawText(IRenderer& r, ITextEngine& text, const GuiRecord& rec, const ClipRect& clip) {
  if (rec.text.empty())
    return;
  const auto h = static_cast<float>(height_);
  const float pad = rec.style.padding;
  // The box is y up, so its origin is the rectangle's bottom-left corner moved inward by the
  // padding.
  const TextBox box{rec.rect.x + pad, h - (rec.rect.y + rec.rect.height) + pad,
                    std::max(rec.rect.width - 2 * pad, 1.0f),
                    std::max(rec.rect.height - 2 * pad, 1.0f)};
  TextStyle ts;
  ts.fontSize = rec.style.fontSize;
  ts.alignment = rec.style.alignment;
  ts.wrap = rec.style.wordWrap;
  ts.richText = rec.style.richText;
  LayoutText(rec.text, ts, box, text, layout_);
  // Glyph positions and characters are parallel lists, matched by index.
  for (size_t i = 0; i < layout_.placed.size() && i < layout_.rich.chars.size(); ++i) {
    const char32_t code = layout_.rich.chars[i].code;
    if (code == 0 || code == U' ' || code == U'\n')
      continue;
    const PlacedChar& p = layout_.placed[i];
    const GlyphBitmap& bm = glyphs_.Get(text, code, p.size);
    if (bm.width <= 0)
      continue;
    const CoverageBitmap cov{bm.width, bm.height, bm.coverage.data()};
    r.DrawCoverage(cov, static_cast<int>(std::lround(p.x)) + bm.left,
                   static_cast<int>(std::lround(p.baseline)) + bm.top - 1, rec.style.textColor,
                   clip);
  }
}

void Gui::Draw(IRenderer& renderer, ITextEngine& text) {
  // A member kept between frames: a steady frame allocates nothing.
  std::vector<ClipRect>& clips = drawClips_;
  // The bottom entry belongs to no scroll view and is never popped, so clips.back() always exists.
  clips.assign(1, ClipRect{});
  const auto fill = [&](const GuiRect& rect, glm::vec4 color, const ClipRect& clip) {
    if (color.a <= 0.0f || rect.width <= 0 || rect.height <= 0)
      return;
    const ClipRect s = ToScreenClip(rect, height_);
    Quad q;
    q.x0 = s.x0;
    q.y0 = s.y0;
    q.x1 = s.x1;
    q.y1 = s.y1;
    q.color = color;
    q.clip = clip;
    renderer.DrawQuad(q);
  };
  for (const GuiRecord& rec : records_) {
    const ClipRect& clip = clips.back();
    switch (rec.kind) {
      case GuiRecordKind::BeginArea:
      case GuiRecordKind::Label:
      case GuiRecordKind::Button:
        if (rec.style.hasBackground)
          fill(rec.rect, rec.style.background * rec.backgroundColor, clip);
        DrawText(renderer, text, rec, clip);
        break;
      case GuiRecordKind::BeginScrollView: {
        const float barWidth = rec.style.fixedWidth > 0 ? rec.style.fixedWidth : 15.0f;
        const GuiRect bar{rec.rect.x + rec.rect.width - barWidth, rec.rect.y, barWidth,
                          rec.rect.height};
        if (rec.style.hasBackground)
          fill(bar, rec.style.background * rec.backgroundColor, clip);
        // A view of 200 over content of 500 gives a thumb 80 high; at the largest offset, 300, it
        // starts 120 down and ends at the bar's end. Shorter content is raised to the view's
        // height, so the thumb fills the bar.
        const float content = std::max(rec.contentHeight, rec.rect.height);
        const float thumbH = rec.rect.height * rec.rect.height / content;
        const GuiRect thumb{bar.x, bar.y + rec.scroll.y * rec.rect.height / content, barWidth,
                            thumbH};
        if (rec.thumb.hasBackground)
          fill(thumb, rec.thumb.background * rec.backgroundColor, clip);
        GuiRect inner = rec.rect;
        inner.width = std::max(inner.width - barWidth, 0.0f);
        // Intersecting keeps a nested view inside its outer one. The push may reallocate the
        // vector that `clip` refers into, so `clip` must not be used after it.
        clips.push_back(clip.Intersect(ToScreenClip(inner, height_)));
        break;
      }
      case GuiRecordKind::EndScrollView:
        if (clips.size() > 1)
          clips.pop_back();
        break;
      case GuiRecordKind::EndArea:
      // Rows and area ends draw nothing, and areas set no clip, so there is nothing to undo here.
      case GuiRecordKind::BeginHorizontal:
      case GuiRecordKind::EndHorizontal:
        break;
    }
  }
}

}  // namespace Engine
