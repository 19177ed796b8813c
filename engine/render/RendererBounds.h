#pragma once
// RendererBounds: the world boxes of renderers, gathered over a subtree by
// layer, without the gatherer knowing each renderer class.
//
// A component class that draws into the world registers how to read its
// world box (Register<T>(reader), once at start-up; a second registration
// of a type replaces its reader). GetRenderersInChildren lists the
// registered renderers on `root` and every descendant, inactive ones
// included, in pre-order and component order, whose scene object's layer is
// in `layerMask`; destroyed ones are left out. WorldBoundsOf reads one (a
// zero box at its object's position for an unregistered component).
// BoxOf is the world box around a local box placed by `model`.
// Main thread only.
#include <functional>
#include <typeindex>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/Bounds.h"
#include "engine/scene/Component.h"

namespace Engine {

class SceneObject;

class RendererBounds {
 public:
  template <class T>
  static void Register(Bounds (*reader)(const T&)) {
    Register(std::type_index(typeid(T)),
             [reader](const Component& c) { return reader(static_cast<const T&>(c)); });
  }
  static void Register(std::type_index type, std::function<Bounds(const Component&)> reader);

  static Bounds BoxOf(const glm::mat4& model, const glm::vec3& min, const glm::vec3& max);
  static bool IsRenderer(const Component& component);
  static Bounds WorldBoundsOf(const Component& component);
  static void GetRenderersInChildren(const SceneObject& root,
                                     int layerMask,
                                     std::vector<Component*>& out);
};

}  // namespace Engine
