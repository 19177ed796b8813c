/*
 * Maps component names to factories and types back to names, so that components can be created
 * from text.
 */
#include "engine/ComponentRegistry.h"

namespace Engine {

// Built on first use, so registrations made during static initialisation find the tables ready.
ComponentRegistry::Tables& ComponentRegistry::Get() {
  static Tables tables;
  return tables;
}

void ComponentRegistry::Register(std::string name, std::type_index type, Factory factory) {
  auto& t = Get();
  // The name is copied here because the next line moves it away.
  t.names[type] = name;
  t.byName[std::move(name)] = std::move(factory);
}

bool ComponentRegistry::IsRegistered(std::string_view name) {
  const auto& t = Get();
  return t.byName.find(name) != t.byName.end();
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
  const auto& t = Get();
  auto it = t.byName.find(name);
  if (it == t.byName.end())
    return nullptr;
  return it->second();
}

std::string_view ComponentRegistry::NameOf(std::type_index type) {
  const auto& t = Get();
  auto it = t.names.find(type);
  return it == t.names.end() ? std::string_view() : std::string_view(it->second);
}

}  // namespace Engine
