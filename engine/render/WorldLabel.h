#pragma once
// WorldLabel: a line of text shown over its object in the world picture
// (a character's name and current goal), centred on the screen point of the
// object's position raised by `height`, in `color` at `fontSize` pixels.
// Drawn only where a text engine is installed, over the world and under the
// UI, and never when the point is behind the camera. Active-and-enabled only.
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"

namespace Engine {

class WorldLabel final : public Component {
 public:
  std::string text;
  float height = 2.0f;
  float fontSize = 14.0f;
  glm::vec4 color{1.0f};

  // text, height, fontSize, color
  void Describe(FieldVisitor& v) override {
    v.Field("text", text);
    v.Field("height", height);
    v.Field("fontSize", fontSize);
    v.Field("color", color);
  }
};

}  // namespace Engine
