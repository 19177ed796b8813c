#pragma once
// CharacterShape: a character drawn as an upright coloured body, a
// square-based column of `width` and `height` standing on the object's
// position, topped by a wedge that points along the object's forward (+z)
// axis, so the picture shows where the character faces. Turns with the
// object (scale ignored: a character keeps its size). Drawn while
// active-and-enabled. LocalMin and LocalMax enclose the body and its wedge
// in the object's unscaled space (half the width each side, the wedge up to
// a full width forward), for the bounds gatherer.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"

namespace Engine {

class CharacterShape final : public Component {
 public:
  float width = 0.5f;
  float height = 1.6f;
  glm::vec4 color{0.9f, 0.5f, 0.2f, 1.0f};

  glm::vec3 LocalMin() const { return {-width * 0.5f, 0.0f, -width * 0.5f}; }
  glm::vec3 LocalMax() const { return {width * 0.5f, height, width}; }

  // width, height, color
  void Describe(FieldVisitor& v) override {
    v.Field("width", width);
    v.Field("height", height);
    v.Field("color", color);
  }
};

}  // namespace Engine
