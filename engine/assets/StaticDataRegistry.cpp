/*
 * Keeps one maker function for each registered class name and calls it when a "$type" text
 * matches.
 */
#include "engine/assets/StaticDataRegistry.h"

#include <stdexcept>

namespace Engine {

void StaticDataObject::Describe(FieldVisitor&) {}

void StaticDataRegistry::Add(std::string fullName, Maker make) {
  // Copied first because emplace may consume `fullName` even when the name is already taken.
  const std::string name = fullName;
  if (!makers_.emplace(std::move(fullName), make).second)
    throw std::logic_error("static data class '" + name + "' is registered twice");
}

std::unique_ptr<StaticDataObject> StaticDataRegistry::Make(std::string_view typeText) const {
  if (module_.empty()) {
    const auto it = makers_.find(typeText);
    return it == makers_.end() ? nullptr : it->second();
  }
  // For "A.B, Mod" the comma is at 3: "Mod" must equal the module and "A.B" is the key.
  const size_t comma = typeText.rfind(", ");
  if (comma == std::string_view::npos || typeText.substr(comma + 2) != module_)
    return nullptr;
  const auto it = makers_.find(typeText.substr(0, comma));
  return it == makers_.end() ? nullptr : it->second();
}

}  // namespace Engine
