#pragma once
// TextLabel: a UI text label; `text` is what it shows (the toolkit's rich
// text, drawn as it stands).
#include <string>

#include "engine/scene/Component.h"

namespace Engine {

class TextLabel : public Component {
 public:
  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

  // text
  void Describe(FieldVisitor& visitor) override;

 private:
  std::string text_;
};

}  // namespace Engine
