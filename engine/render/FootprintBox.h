#pragma once
// FootprintBox: a solid coloured box standing on its object, for a placed
// object that has no mesh to show. `size` is the box in the object's local
// space (x and z the footprint, y the height); it stands on the object's
// position (its bottom face at local y = 0), centred in x and z, and turns
// and scales with the object. Drawn while active-and-enabled. LocalMin and
// LocalMax are the drawn box's corners in the object's space, which the
// drawer draws and the bounds gatherer reads.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"

namespace Engine {

class FootprintBox final : public Component {
 public:
  glm::vec3 size{1.0f};
  glm::vec4 color{0.8f, 0.8f, 0.8f, 1.0f};

  glm::vec3 LocalMin() const { return {-size.x * 0.5f, 0.0f, -size.z * 0.5f}; }
  glm::vec3 LocalMax() const { return {size.x * 0.5f, size.y, size.z * 0.5f}; }

  // size, color
  void Describe(FieldVisitor& v) override {
    v.Field("size", size);
    v.Field("color", color);
  }
};

}  // namespace Engine
