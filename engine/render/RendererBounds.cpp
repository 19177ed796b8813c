#include "engine/render/RendererBounds.h"

#include <typeindex>
#include <unordered_map>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

std::unordered_map<std::type_index, std::function<Bounds(const Component&)>>& Readers() {
  static std::unordered_map<std::type_index, std::function<Bounds(const Component&)>> readers;
  return readers;
}

void Collect(const SceneObject& node, int layerMask, std::vector<Component*>& out) {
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

bool RendererBounds::IsRenderer(const Component& component) {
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
  Collect(root, layerMask, out);
}

}  // namespace Engine
