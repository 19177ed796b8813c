#pragma once
// InputField: a line of text the player types.
//
// Selecting it (a click) focuses it; while focused, typed text (the
// keyboard, or the on-screen keyboard's stand-in that takes a scripted
// text: EventSystem's input) is appended up to characterLimit code points
// (0: no limit), backspace removes the last code point, and submit ends the
// edit. onValueChanged gets every change of the text, onEndEdit the text
// when focus ends, onSubmit the text on submit (before onEndEdit). The
// text component shows the text escaped (the player's text can open no
// tag); the placeholder shows while the text is empty. Not interactable:
// it takes no focus and no text.
#include <cstdint>
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISubmitHandler,
                   public ITextInputHandler {
 public:
  const std::string& Text() const { return text_; }
  void SetText(std::string text) { Set(std::move(text), true); }
  void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }
  int CharacterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit) { characterLimit_ = limit < 0 ? 0 : limit; }
  void SetTextComponent(TextLabel* label);
  void SetPlaceholder(Graphic* g);
  bool IsFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  // Backspace while focused.
  void DeleteLastCharacter();

  UiEvent<const std::string&>& OnValueChanged() { return onValueChanged_; }
  UiEvent<const std::string&>& OnEndEdit() { return onEndEdit_; }
  UiEvent<const std::string&>& OnSubmit() { return onSubmit_; }

  void OnPointerClick(PointerEventData& data) override;
  void OnSubmit(BaseEventData& data) override;
  void OnTextInput(TextInputEventData& data) override;
  void OnDeselect(BaseEventData& data) override;

  // Selectable's, then text, characterLimit, textComponent, placeholder
  void Describe(FieldVisitor& visitor) override;

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  void Set(std::string text, bool notify);
  void Show();

  std::string text_;
  int32_t characterLimit_ = 0;
  Ref<TextLabel> textComponent_;
  Ref<Graphic> placeholder_;
  bool focused_ = false;
  UiEvent<const std::string&> onValueChanged_, onEndEdit_, onSubmit_;
};

}  // namespace Engine
