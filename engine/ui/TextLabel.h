#pragma once
// TextLabel: the toolkit's text component. `text` is rich text (see
// RichText.h) unless richText is off; it is laid out in the rectangle by the
// installed text engine (ITextEngine::Instance()) through the shared
// measurement cache, lazily: reads after a change lay it out again, and
// ForceMeshUpdate does it at once.
//
// CharacterCount is the number of visible characters (tags excluded, an
// inline sprite counts one, spaces and line breaks count);
// MaxVisibleCharacters limits how many are drawn (the layout and bounds
// stay those of the whole text). TextBounds is in the rectangle's local
// space. HasCharacters answers whether the font has every character of a
// text. FindIntersectingLink gives the index of the link under a screen
// point (-1 none); LinkId its id. Put player-supplied strings through
// Escape before they go into a label.
#include <climits>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/RectTransform.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace Engine {

class TextLabel : public Graphic, public ILayoutElement {
 public:
  const std::string& Text() const { return text_; }
  // A text equal to the shown one changes nothing; a copied text reuses the
  // label's storage.
  void SetText(const std::string& text);
  void SetText(std::string&& text);
  float FontSize() const { return style_.fontSize; }
  void SetFontSize(float size);
  TextAlignment Alignment() const { return style_.alignment; }
  void SetAlignment(TextAlignment a);
  bool RichTextEnabled() const { return style_.richText; }
  void SetRichText(bool on);
  bool WordWrapping() const { return style_.wrap; }
  void SetWordWrapping(bool on);
  int MaxVisibleCharacters() const { return maxVisible_; }
  void SetMaxVisibleCharacters(int count) { maxVisible_ = count < 0 ? 0 : count; }

  void ForceMeshUpdate();
  const TextLayoutResult& Layout();
  int CharacterCount() { return static_cast<int>(Layout().rich.chars.size()); }
  int LineCount() { return static_cast<int>(Layout().lines.size()); }
  Rect TextBounds();
  bool HasCharacters(std::string_view text) const;
  int FindIntersectingLink(glm::vec2 screen, const Camera* camera);
  const std::string& LinkId(int index);

  static std::string Escape(std::string_view playerText) { return EscapeRichText(playerText); }

  float PreferredWidth() const override;
  float PreferredHeight() const override;

  // Graphic's, then text, fontSize, alignment, richText, wordWrapping,
  // maxVisibleCharacters
  void Describe(FieldVisitor& visitor) override;

 private:
  void Changed();

  std::string text_;
  TextStyle style_;
  int32_t maxVisible_ = INT_MAX;
  std::shared_ptr<const TextLayoutResult> layout_;
  float laidWidth_ = -1.0f, laidHeight_ = -1.0f;
  const ITextEngine* laidEngine_ = nullptr;
  uint32_t laidGeneration_ = 0;
};

}  // namespace Engine
