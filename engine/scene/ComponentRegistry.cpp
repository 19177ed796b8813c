#include "engine/scene/ComponentRegistry.h"

#include <array>
#include <cstdint>
#include <cstdlib>

#include <cxxabi.h>

namespace Engine {

namespace {

// Every copied component makes one by its type, and hashing the type's name
// is most of a look-up. A small table keyed by the address of the type's
// name remembers the factory: the type table's entries never move or go
// (a new registration of a type replaces the factory in place), and a type
// with another name address only misses. One table per thread, so a
// thread that makes components needs no lock.
struct FactorySlot {
  const char* name = nullptr;
  const ComponentRegistry::Factory* factory = nullptr;
};
thread_local std::array<FactorySlot, 256> factorySlots;

FactorySlot& SlotOf(const char* name) {
  return factorySlots[(reinterpret_cast<uintptr_t>(name) >> 4) % factorySlots.size()];
}

}  // namespace

ComponentRegistry::Tables::Tables() {
  const auto add = [this](std::string name, std::type_index type, Factory factory) {
    names[type] = name;
    byType[type] = factory;
    byName.insert_or_assign(std::move(name), Entry{type, std::move(factory)});
  };
  AddBuiltIns(add);
}

ComponentRegistry::Tables& ComponentRegistry::Get() {
  static Tables tables;
  return tables;
}

void ComponentRegistry::Register(std::string name, std::type_index type, Factory factory) {
  auto& t = Get();
  t.names[type] = name;
  t.byType[type] = factory;
  t.byName.insert_or_assign(std::move(name), Entry{type, std::move(factory)});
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
  return it->second.factory();
}

std::unique_ptr<Component> ComponentRegistry::Create(std::type_index type) {
  const auto& t = Get();
  FactorySlot& slot = SlotOf(type.name());
  if (slot.name == type.name())
    return (*slot.factory)();
  auto it = t.byType.find(type);
  if (it == t.byType.end())
    return nullptr;
  slot = FactorySlot{type.name(), &it->second};
  return it->second();
}

std::string_view ComponentRegistry::NameOf(std::type_index type) {
  const auto& t = Get();
  auto it = t.names.find(type);
  return it == t.names.end() ? std::string_view() : std::string_view(it->second);
}

std::optional<std::type_index> ComponentRegistry::TypeOf(std::string_view name) {
  const auto& t = Get();
  auto it = t.byName.find(name);
  if (it == t.byName.end())
    return std::nullopt;
  return it->second.type;
}

}  // namespace Engine

namespace Engine {

std::string ComponentRegistry::DisplayName(std::type_index type) {
  const std::string_view registered = NameOf(type);
  if (!registered.empty())
    return std::string(registered);
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace Engine
