#pragma once
// CachedComponent<T>(object): what SceneObject::GetComponent<T> finds (the
// first live component that is a T), through CachedCast, for per-frame asks
// of components that are not the object's first: a missed dynamic_cast
// walks the component's whole class hierarchy. Main thread only.
#include <cstddef>

#include "engine/scene/CachedCast.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

template <class T>
T* CachedComponent(const SceneObject& object) {
  for (size_t i = 0; i < object.ComponentCount(); ++i) {
    Component& c = object.ComponentAt(i);
    if (!c.IsAlive())
      continue;
    if (T* t = CachedCast<T>(c))
      return t;
  }
  return nullptr;
}

// The same on the object, then on each ancestor up to the root, whatever
// their activity (TransformExtension::GetComponentInParentWithMeRecursive).
template <class T>
T* CachedComponentInParentWithMe(const SceneObject& object) {
  for (const SceneObject* o = &object; o != nullptr; o = o->Parent())
    if (T* t = CachedComponent<T>(*o))
      return t;
  return nullptr;
}

}  // namespace Engine
