/*
 * Keeps colours in a small list searched by exact name; setting a known name overwrites its entry,
 * so names stay unique.
 */
#include "engine/render/Material.h"

namespace Engine {

// The pointer aims into colors_, so adding a colour may invalidate it.
const glm::vec4* Material::Find(std::string_view property) const {
  for (const auto& [name, color] : colors_) {
    if (name == property)
      return &color;
  }
  return nullptr;
}

glm::vec4 Material::GetColor(std::string_view property) const {
  const glm::vec4* c = Find(property);
  return c != nullptr ? *c : glm::vec4(1.0f);
}

void Material::SetColor(std::string_view property, const glm::vec4& color) {
  for (auto& [name, value] : colors_) {
    if (name == property) {
      value = color;
      return;
    }
  }
  colors_.emplace_back(std::string(property), color);
}

}  // namespace Engine
