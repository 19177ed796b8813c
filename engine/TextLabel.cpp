/*
 * Exposes the label's string to visitors as the field "text".
 */
#include "engine/TextLabel.h"

#include "engine/FieldVisitor.h"

namespace Engine {

void TextLabel::Describe(FieldVisitor& visitor) {
  visitor.Field("text", text_);
}

}  // namespace Engine
