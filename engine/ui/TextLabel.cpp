/*
 * Holds a text and its style and answers questions about the laid-out result: bounds, links,
 * counts and preferred sizes. Setters that affect layout drop the kept result through Changed, and
 * Layout fetches a new one from the shared cache when it is next asked for. The preferred sizes
 * query the cache with boxes of their own and leave the kept layout alone. References into the
 * layout last only until it is replaced, so don't hold them across a setter.
 */
#include "engine/ui/TextLabel.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {

void TextLabel::Describe(FieldVisitor& visitor) {
  LayoutInputs::Changed();  // a visitor may write the settings
  Graphic::Describe(visitor);
  visitor.Field("text", text_);
  visitor.Field("fontSize", style_.fontSize);
  visitor.Field("alignment", style_.alignment);
  visitor.Field("richText", style_.richText);
  visitor.Field("wordWrapping", style_.wrap);
  visitor.Field("maxVisibleCharacters", maxVisible_);
}

void TextLabel::Changed() {
  LayoutInputs::Changed();
  layout_.reset();
  SetLayoutDirty();
}

void TextLabel::SetText(const std::string& text) {
  if (text == text_)
    return;
  text_ = text;
  Changed();
}

void TextLabel::SetText(std::string&& text) {
  // The comparison comes before the move, so an equal argument is left untouched.
  if (text == text_)
    return;
  text_ = std::move(text);
  Changed();
}

void TextLabel::SetFontSize(float size) {
  if (size == style_.fontSize)
    return;
  style_.fontSize = size;
  Changed();
}

void TextLabel::SetAlignment(TextAlignment a) {
  if (a == style_.alignment)
    return;
  style_.alignment = a;
  Changed();
}

void TextLabel::SetRichText(bool on) {
  if (on == style_.richText)
    return;
  style_.richText = on;
  Changed();
}

void TextLabel::SetWordWrapping(bool on) {
  if (on == style_.wrap)
    return;
  style_.wrap = on;
  Changed();
}

void TextLabel::ForceMeshUpdate() {
  layout_.reset();
  Layout();
}

const TextLayoutResult& TextLabel::Layout() {
  const Rect r = IsAttached() && GetRect() != nullptr ? GetRect()->GetRect() : Rect{};
  ITextEngine& engine = ITextEngine::Instance();
  // The kept layout depends on the box size, the engine and the engine's generation as well as on
  // text and style, so a change in one of these also forces a new one. The rectangle's position is
  // not compared because the box starts at 0,0.
  if (!layout_ || r.width != laidWidth_ || r.height != laidHeight_ || &engine != laidEngine_ ||
      engine.Generation() != laidGeneration_) {
    layout_ =
        TextMeasureCache::Shared().Get(text_, style_, TextBox{0, 0, r.width, r.height}, engine);
    laidWidth_ = r.width;
    laidHeight_ = r.height;
    laidEngine_ = &engine;
    laidGeneration_ = engine.Generation();
  }
  return *layout_;
}

Rect TextLabel::TextBounds() {
  const TextBox b = Layout().bounds;
  const Rect r = IsAttached() && GetRect() != nullptr ? GetRect()->GetRect() : Rect{};
  // Layout coordinates start at the rectangle's corner. With r.x = -100, bounds at x = 10 become
  // -90 in local space.
  return Rect{b.x + r.x, b.y + r.y, b.width, b.height};
}

bool TextLabel::HasCharacters(std::string_view text) const {
  ITextEngine& engine = ITextEngine::Instance();
  size_t i = 0;
  while (i < text.size()) {
    const char32_t c = DecodeUtf8(text, i);
    if (c == '\n' || c == '\r' || c == '\t')
      continue;
    // Malformed input that decodes to U+FFFD counts as a missing character, and so does a literal
    // U+FFFD.
    if (c == 0xFFFD || !engine.HasGlyph(c))
      return false;
  }
  return true;
}

int TextLabel::FindIntersectingLink(glm::vec2 screen, const Camera* camera) {
  const RectTransform* rect = GetRect();
  if (rect == nullptr)
    return -1;
  glm::vec2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screen, camera, local))
    return -1;
  const TextLayoutResult& l = Layout();
  const Rect r = rect->GetRect();
  const glm::vec2 p = local - r.Min();
  for (size_t i = 0; i < l.placed.size(); ++i) {
    const RichChar& c = l.rich.chars[i];
    if (c.link < 0)
      continue;
    const PlacedChar& pc = l.placed[i];
    const TextLine& line = l.lines[static_cast<size_t>(pc.line)];
    // Half-open on both axes, so neighbours don't both match: a line with top 40 and height 20
    // takes 20 < y <= 40.
    if (p.x >= pc.x && p.x < pc.x + pc.advance && p.y <= line.top && p.y > line.top - line.height)
      return c.link;
  }
  return -1;
}

const std::string& TextLabel::LinkId(int index) {
  static const std::string kNone;
  const auto& links = Layout().rich.links;
  return index >= 0 && static_cast<size_t>(index) < links.size() ? links[static_cast<size_t>(index)]
                                                                 : kNone;
}

float TextLabel::PreferredWidth() const {
  ITextEngine& engine = ITextEngine::Instance();
  return TextMeasureCache::Shared().Get(text_, style_, TextBox{}, engine)->preferredWidth;
}

float TextLabel::PreferredHeight() const {
  const Rect r = IsAttached() && GetRect() != nullptr ? GetRect()->GetRect() : Rect{};
  ITextEngine& engine = ITextEngine::Instance();
  // The current width is passed because wrapping decides the number of lines.
  return TextMeasureCache::Shared()
      .Get(text_, style_, TextBox{0, 0, r.width, 0.0f}, engine)
      ->preferredHeight;
}

}  // namespace Engine
