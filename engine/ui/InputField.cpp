/*
 * Holds a field's text and turns clicks, typed text, submit and deselection into edits and events.
 * Edits go through Set, which applies the limit, refreshes the label and placeholder through Show,
 * then raises onValueChanged_ if asked. Typing, deleting and submitting need focused_, which
 * ActivateInputField sets and DeactivateInputField clears while raising onEndEdit_.
 */
#include "engine/ui/InputField.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/text/RichText.h"

namespace Engine {

namespace {

size_t CodePoints(const std::string& s) {
  size_t n = 0, i = 0;
  while (i < s.size()) {
    DecodeUtf8(s, i);
    ++n;
  }
  return n;
}

}  // namespace

void InputField::Describe(FieldVisitor& visitor) {
  Selectable::Describe(visitor);
  visitor.Field("text", text_);
  visitor.Field("characterLimit", characterLimit_);
  visitor.Field("textComponent", textComponent_);
  visitor.Field("placeholder", placeholder_);
}

void InputField::Awake() {
  Selectable::Awake();
  Show();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  if (focused_)
    DeactivateInputField();
}

void InputField::SetTextComponent(TextLabel* label) {
  textComponent_.Set(label);
  Show();
}

void InputField::SetPlaceholder(Graphic* g) {
  placeholder_.Set(g);
  Show();
}

void InputField::Show() {
  if (TextLabel* label = textComponent_.Get())
    label->SetText(EscapeRichText(text_));
  if (Graphic* p = placeholder_.Get())
    p->SetRenderAlpha(text_.empty() ? 1.0f : 0.0f);
}

void InputField::Set(std::string text, bool notify) {
  // The limit counts code points but the cut is made in bytes: i stops just after the last one
  // kept, so no character is split.
  if (characterLimit_ > 0) {
    size_t i = 0, n = 0;
    while (i < text.size() && n < static_cast<size_t>(characterLimit_)) {
      DecodeUtf8(text, i);
      ++n;
    }
    text.resize(i);
  }
  if (text == text_)
    return;
  text_ = std::move(text);
  Show();
  if (notify)
    onValueChanged_.Invoke(text_);
}

void InputField::ActivateInputField() {
  if (IsActiveAndEnabled() && IsInteractable())
    focused_ = true;
}

void InputField::DeactivateInputField() {
  if (!focused_)
    return;
  // Cleared before the event, so a listener that calls this again returns at once and onEndEdit_
  // is not raised twice.
  focused_ = false;
  onEndEdit_.Invoke(text_);
}

void InputField::DeleteLastCharacter() {
  if (!focused_ || text_.empty())
    return;
  // Steps back over continuation bytes (10xxxxxx) to the lead byte: for "aé", 3 bytes long, end
  // goes from 2 to 1 and "a" is left.
  size_t end = text_.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80)
    --end;
  Set(text_.substr(0, end), true);
}

void InputField::OnPointerClick(PointerEventData& data) {
  if (data.button == 0)
    ActivateInputField();
}

void InputField::OnSubmit(BaseEventData&) {
  if (!focused_)
    return;
  onSubmit_.Invoke(text_);
  DeactivateInputField();
}

void InputField::OnTextInput(TextInputEventData& data) {
  if (!focused_ || !IsInteractable())
    return;
  std::string typed;
  for (const char* p = data.text; *p != '\0'; ++p)
    if (*p != '\n' && *p != '\r')
      typed += *p;
  if (typed.empty())
    return;
  // Without this return, Set would shorten a text that is already over a limit lowered later.
  // Below the limit Set drops the excess: limit 5, "abcd" plus "xyz" gives "abcdx".
  if (characterLimit_ > 0 && CodePoints(text_) >= static_cast<size_t>(characterLimit_))
    return;
  Set(text_ + typed, true);
}

void InputField::OnDeselect(BaseEventData& data) {
  Selectable::OnDeselect(data);
  DeactivateInputField();
}

}  // namespace Engine
