/*
 * Keeps a flat list of weak references to scene objects and answers whether a given object is on
 * it. The span and V_Bounds overloads only unpack their input and pass each object to the
 * single-object overload, which does the list work and the walk into children. Since the
 * references are weak, an object destroyed elsewhere needs no call here: its entry just stops
 * matching.
 */
#include "view/world/input/MissclickExclusiveContainer.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "view/world/toolkit/V_Bounds.h"

MissclickExclusiveContainer::MissclickExclusiveContainer() {
  CoreGame::IMissclickExclusiveContainer::SetInstance(this);
}

MissclickExclusiveContainer::~MissclickExclusiveContainer() {
  // The slot is cleared only while it still points here, so a container that registered itself
  // later keeps its place when an older one dies.
  if (CoreGame::IMissclickExclusiveContainer::Instance() == this)
    CoreGame::IMissclickExclusiveContainer::SetInstance(nullptr);
}

bool MissclickExclusiveContainer::HasExclusives() {
  // Purging first makes the answer count live objects only: a list of three dead entries becomes
  // empty and gives false.
  std::erase_if(exclusives, [](const auto& o) { return !o.IsAlive(); });
  return !exclusives.empty();
}

bool MissclickExclusiveContainer::IsExclusive(const Engine::SceneObject* object) const {
  if (object == nullptr)
    return false;
  return std::any_of(exclusives.begin(), exclusives.end(),
                     [object](const auto& o) { return o.IsAlive() && o.Target() == object; });
}

void MissclickExclusiveContainer::AddExclusive(Engine::SceneObject& object,
                                               bool isIncludeChildren) {
  // During the walk over children this return skips only the branch below a listed child; its
  // siblings are still visited.
  if (IsExclusive(&object))
    return;
  exclusives.emplace_back(&object);
  if (!isIncludeChildren)
    return;
  // The walk is depth first: if A holds B and C, and B holds D, the list gets A, B, D, C.
  for (size_t i = 0; i < object.ChildCount(); ++i)
    AddExclusive(object.Child(i), true);
}

void MissclickExclusiveContainer::AddExclusive(std::span<Engine::SceneObject* const> objects,
                                               bool isIncludeChildren) {
  for (Engine::SceneObject* o : objects)
    if (o != nullptr)
      AddExclusive(*o, isIncludeChildren);
}

void MissclickExclusiveContainer::AddExclusive(const CoreGame::V_Bounds& bounds,
                                               bool isIncludeChildren) {
  for (const auto& entry : bounds.BoundsEntries())
    if (Engine::Transform* t = entry->BaseTransform())
      AddExclusive(t->GetSceneObject(), isIncludeChildren);
}

void MissclickExclusiveContainer::RemoveExclusive(Engine::SceneObject& object,
                                                  bool isIncludeChildren) {
  std::erase_if(exclusives, [&object](const auto& o) { return o.Target() == &object; });
  if (!isIncludeChildren)
    return;
  for (size_t i = 0; i < object.ChildCount(); ++i)
    RemoveExclusive(object.Child(i), true);
}

void MissclickExclusiveContainer::RemoveExclusive(std::span<Engine::SceneObject* const> objects,
                                                  bool isIncludeChildren) {
  for (Engine::SceneObject* o : objects)
    if (o != nullptr)
      RemoveExclusive(*o, isIncludeChildren);
}

void MissclickExclusiveContainer::RemoveExclusive(const CoreGame::V_Bounds& bounds,
                                                  bool isIncludeChildren) {
  // The objects are taken from the bounds as they are now, so one that has left them since it was
  // added is not found through its entry.
  for (const auto& entry : bounds.BoundsEntries())
    if (Engine::Transform* t = entry->BaseTransform())
      RemoveExclusive(t->GetSceneObject(), isIncludeChildren);
}
