#pragma once
// ComponentRegistry: the closed table of component types that can be made
// from a type name (templates, AddComponent(typeName)) or copied
// (instantiation makes a fresh component of the same type, then copies the
// fields its Describe lists). Only registered names resolve; an unknown name
// gives null, never a guess.
//
// Register<T>("Name") once per type, at start-up (a second registration of
// the same name replaces the factory). NameOf<T>() gives the registered name
// of a type, empty when it has none; TypeOf(name) the type of a name. The
// engine's own components (ParticleSystem, colliders, CanvasGroup) are
// registered under their class names from the start. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/scene/Component.h"

namespace Engine {

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  template <class T>
  static void Register(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    Register(std::move(name), std::type_index(typeid(T)), [] { return std::make_unique<T>(); });
  }
  static void Register(std::string name, std::type_index type, Factory factory);

  static bool IsRegistered(std::string_view name);
  // Null for an unknown name.
  static std::unique_ptr<Component> Create(std::string_view name);
  // A new component of a registered type; null for an unregistered one.
  static std::unique_ptr<Component> Create(std::type_index type);

  template <class T>
  static std::string_view NameOf() {
    return NameOf(std::type_index(typeid(T)));
  }
  static std::string_view NameOf(std::type_index type);
  static std::optional<std::type_index> TypeOf(std::string_view name);
  // For messages: the registered name, else the C++ name.
  static std::string DisplayName(std::type_index type);

 private:
  struct Entry {
    std::type_index type;
    Factory factory;
  };
  // The engine's own component types, listed once at the top of the engine
  // (runtime/BuiltInComponents.cpp), where every folder is visible.
  using AddFn = std::function<void(std::string, std::type_index, Factory)>;
  static void AddBuiltIns(const AddFn& add);
  struct Tables {
    Tables();
    std::map<std::string, Entry, std::less<>> byName;
    std::unordered_map<std::type_index, std::string> names;
    std::unordered_map<std::type_index, Factory> byType;
  };
  static Tables& Get();
};

}  // namespace Engine
