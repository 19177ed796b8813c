#pragma once
// BaseUtils: class-level helpers shared by the client.
//
// Three-pass initialisation of game components (TryInitialize): three full
// walks over the same sequence, in sequence order: External_Create on each
// component not yet created, then External_Construct on each not yet
// constructed, then External_Init on each not yet inited. All creates come
// before any construct, all constructs before any init. An exception from a
// step stops the initialisation there and reaches the caller. Null entries
// are skipped. The scene-object form initialises every game component on the
// object and its descendants (inactive ones included), then once more those
// on the object itself, so components added by the first run's hooks are
// initialised too; its component lists are reused through a class-wide stack,
// nested runs included.
//
// InstantiateWithInitialize copies a scene object with its subtree (a
// template's root, or any node of a template or a scene) under `objParent`
// (Engine::Instantiate: fields and references bound, then Awake/OnEnable),
// and runs the scene-object form of TryInitialize on the copy. The component
// form copies the component's scene object. The copy is returned for
// convenience; an error of the copy (an unregistered component type)
// reaches the caller with nothing left behind.
//
// Pool-aware destruction (Destroy, DestroyImmediate, DestroyGo): nothing for
// an absent or destroyed object, nothing while the application shuts down
// (the resource manager is gone); an object under pool control goes back to
// its pool; anything else is destroyed, at the end of the frame or at once.
//
// Enumeration values kept without their static type (BoxedEnum):
// - ToInt32 gives the value of an enumeration whose underlying type is a
//   signed 32-bit integer; any other width throws InvalidCastException.
// - Equals is true when both are absent, or both hold the same enumeration
//   type with the same value; the typed form only when `first` holds a value
//   of E equal to `second`.
// Main thread only.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

#include "core/Exceptions.h"
#include "core/components/GameBehaviour.h"
#include "core/helpers/BoxedEnum.h"

namespace Engine {
class Component;
class SceneObject;
}  // namespace Engine

namespace CoreGame {

class BaseUtils {
 public:
  // ---- three-pass initialisation ----
  static void TryInitialize(GameBehaviour& component) {
    GameBehaviour* one[] = {&component};
    TryInitialize(std::span<GameBehaviour* const>(one));
  }

  static void TryInitialize(std::span<GameBehaviour* const> components) {
    for (GameBehaviour* c : components)
      if (c != nullptr && !c->IsCreated())
        c->External_Create();
    for (GameBehaviour* c : components)
      if (c != nullptr && !c->IsConstructed())
        c->External_Construct();
    for (GameBehaviour* c : components)
      if (c != nullptr && !c->IsInited())
        c->External_Init();
  }

  static void TryInitialize(std::initializer_list<GameBehaviour*> components) {
    TryInitialize(std::span<GameBehaviour* const>(components.begin(), components.size()));
  }

  // Every game component on `go` and its descendants, then those on `go`.
  static void TryInitialize(Engine::SceneObject& go);

  static Engine::SceneObject& InstantiateWithInitialize(const Engine::SceneObject& obj,
                                                        Engine::SceneObject* objParent);
  static Engine::SceneObject& InstantiateWithInitialize(const Engine::Component& obj,
                                                        Engine::SceneObject* objParent);

  // ---- pool-aware destruction ----
  static void Destroy(Engine::SceneObject* go);
  static void DestroyImmediate(Engine::SceneObject* go);
  // Destroy of the scene object that carries `target`; nothing when absent.
  static void DestroyGo(Engine::Component* target);

  // ---- enumerations without their static type ----
  static int32_t ToInt32(const BoxedEnum& value) {
    if (!value.IsInt32())
      throw InvalidCastException();
    return static_cast<int32_t>(value.bits_);
  }

  static bool Equals(const std::optional<BoxedEnum>& first,
                     const std::optional<BoxedEnum>& second) {
    if (!first || !second)
      return !first && !second;
    return *first == *second;
  }

  template <typename E>
  requires std::is_enum_v<E>
  static bool Equals(const std::optional<BoxedEnum>& first, E second) {
    if (!first)
      return false;
    const std::optional<E> value = first->As<E>();
    return value && *value == second;
  }

  // Lists waiting for reuse by TryInitialize(go) (introspection for tests).
  static size_t InitializeBufferDepth();

 private:
  static void DestroyPoolAware(Engine::SceneObject* go, bool immediate);
};

}  // namespace CoreGame
