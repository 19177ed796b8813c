/*
 * Finds components by their exact class in one table of readers shared by the process.
 * Registration fills the table; the subtree walk uses it to pick out renderers, and WorldBoundsOf
 * calls the reader it finds.
 */
#include "engine/render/RendererBounds.h"

#include <typeindex>
#include <unordered_map>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

// Built at the first call, so registering during static initialisation finds a ready table.
std::unordered_map<std::type_index, std::function<Bounds(const Component&)>>& Readers() {
  static std::unordered_map<std::type_index, std::function<Bounds(const Component&)>> readers;
  return readers;
}

void Collect(const SceneObject& node, int layerMask, std::vector<Component*>& out) {
  // A layer is a bit position: layer 3 passes when the mask contains 8. A node that fails here
  // still has its children visited below.
  if (node.IsAlive() && (layerMask & (1 << node.Layer())) != 0) {
    for (size_t i = 0; i < node.ComponentCount(); ++i) {
      Component& c = node.ComponentAt(i);
      if (c.IsAlive() && RendererBounds::IsRenderer(c))
        out.push_back(&c);
    }
  }
  for (size_t i = 0; i < node.ChildCount(); ++i)
    Collect(node.Child(i), layerMask, out);
}

}  // namespace

void RendererBounds::Register(std::type_index type,
                              std::function<Bounds(const Component&)> reader) {
  Readers().insert_or_assign(type, std::move(reader));
}

Bounds RendererBounds::BoxOf(const glm::mat4& model, const glm::vec3& min, const glm::vec3& max) {
  // Seeded with corner 0, so the box holds nothing but transformed corners.
  Bounds box(glm::vec3(model * glm::vec4(min, 1.0f)), glm::vec3(0.0f));
  for (int corner = 1; corner < 8; ++corner) {
    // Bits 0, 1 and 2 of the number choose x, y and z: corner 5 is max.x, min.y, max.z.
    const glm::vec3 local((corner & 1) != 0 ? max.x : min.x, (corner & 2) != 0 ? max.y : min.y,
                          (corner & 4) != 0 ? max.z : min.z);
    box.Encapsulate(glm::vec3(model * glm::vec4(local, 1.0f)));
  }
  return box;
}

bool RendererBounds::IsRenderer(const Component& component) {
  // typeid gives the object's dynamic class, so a class derived from a registered one needs its
  // own registration.
  return Readers().count(std::type_index(typeid(component))) != 0;
}

Bounds RendererBounds::WorldBoundsOf(const Component& component) {
  auto it = Readers().find(std::type_index(typeid(component)));
  if (it == Readers().end())
    return Bounds(component.GetSceneObject().GetTransform().Position(), glm::vec3(0.0f));
  return it->second(component);
}

void RendererBounds::GetRenderersInChildren(const SceneObject& root,
                                            int layerMask,
                                            std::vector<Component*>& out) {
  // Appends to the list; entries already in it stay.
  Collect(root, layerMask, out);
}

}  // namespace Engine
