#pragma once
// ExactComponent<T>: what SceneObject::GetComponent<T> finds, for a class no
// other derives from (Canvas, CanvasScaler), by comparing each component's
// exact type. A failed cast walks the component's bases with string
// compares; the canvas pass asks this of every canvas and its ancestors
// every frame.
#include <typeinfo>

#include "engine/scene/SceneObject.h"

namespace Engine {

template <class T>
T* ExactComponent(const SceneObject& object) {
  for (size_t i = 0; i < object.ComponentCount(); ++i) {
    Component& c = object.ComponentAt(i);
    if (c.IsAlive() && typeid(c) == typeid(T))
      return static_cast<T*>(&c);
  }
  return nullptr;
}

}  // namespace Engine
