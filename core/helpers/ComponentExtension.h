#pragma once
// ComponentExtension: the node of a component `me` as a UI rectangle, or
// null for a plain node. A type test, not a search. Main thread only.
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"

namespace CoreGame {

class ComponentExtension {
 public:
  static Engine::RectTransform* GetRectTransform(const Engine::Component& me) {
    return me.GetTransform().AsRect();
  }
};

}  // namespace CoreGame
