/*
 * Keeps a list of names beside a list of scene object references, paired by index, and looks
 * objects up by name. The finders all go through IndexOf; the Try forms answer null on a miss,
 * while FindEntity throws.
 */
#include "view/world/toolkit/V_EntityComponentAccessor.h"

#include "engine/scene/FieldVisitor.h"

namespace CoreGame {

void V_EntityComponentAccessor::Describe(Engine::FieldVisitor& visitor) {
  Component::Describe(visitor);
  visitor.Field("componentsNames", componentsNames);
  visitor.Field("componentsObjects", componentsObjects);
}

void V_EntityComponentAccessor::Add(std::string name, Engine::SceneObject* object) {
  componentsNames.push_back(std::move(name));
  // The name is pushed first, so its list's new size gives the object list one slot per name and
  // the last slot belongs to this object.
  componentsObjects.Resize(componentsNames.size());
  static_cast<Engine::Ref<Engine::SceneObject>&>(componentsObjects.At(componentsNames.size() - 1))
      .Set(object);
}

std::vector<V_EntityComponentInfo> V_EntityComponentAccessor::ComponentsList() const {
  std::vector<V_EntityComponentInfo> list;
  // Names beyond the end of the object list are still listed, with a null object.
  for (size_t i = 0; i < componentsNames.size(); ++i)
    list.push_back(
        {componentsNames[i], i < componentsObjects.Size() ? componentsObjects[i] : nullptr});
  return list;
}

int V_EntityComponentAccessor::IndexOf(std::string_view name) const {
  // Stops at the shorter list, so a name without a slot counts as not found. With names "a", "b",
  // "a", looking up "a" gives 0.
  for (size_t i = 0; i < componentsNames.size() && i < componentsObjects.Size(); ++i) {
    if (componentsNames[i] == name)
      return static_cast<int>(i);
  }
  return -1;
}

Engine::SceneObject* V_EntityComponentAccessor::TryFindEntity(std::string_view name) const {
  const int index = IndexOf(name);
  return index < 0 ? nullptr : componentsObjects[static_cast<size_t>(index)];
}

Engine::SceneObject& V_EntityComponentAccessor::FindEntity(std::string_view name) const {
  // A null object in the slot throws just as an unknown name does.
  if (Engine::SceneObject* found = TryFindEntity(name))
    return *found;
  throw NotImplementedException("Not found game object with name '" + std::string(name) + "'.");
}

Engine::Transform* V_EntityComponentAccessor::TryFindTransform(std::string_view objName) const {
  Engine::SceneObject* found = TryFindEntity(objName);
  return found != nullptr ? &found->GetTransform() : nullptr;
}

}  // namespace CoreGame
