#include "engine/ui/TextLabel.h"

#include "engine/scene/FieldVisitor.h"

namespace Engine {

void TextLabel::Describe(FieldVisitor& visitor) {
  visitor.Field("text", text_);
}

}  // namespace Engine
