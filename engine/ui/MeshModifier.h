#pragma once
// The mesh-modifier hook of UI graphics: a component on a graphic's object
// that implements IMeshModifier gets the graphic's vertices after the
// graphic made them and may rewrite them (Graphic::BuildMesh), in component
// order, active-and-enabled ones only.
#include <vector>

#include <glm/glm.hpp>

namespace Engine {

struct UIVertex {
  glm::vec2 position{0.0f};  // in the rectangle's local space
  glm::vec4 color{1.0f};
  glm::vec2 uv0{0.0f};
};

class IMeshModifier {
 public:
  virtual ~IMeshModifier() = default;
  virtual void ModifyMesh(std::vector<UIVertex>& vertices) = 0;
};

}  // namespace Engine
