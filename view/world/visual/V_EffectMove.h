#pragma once
// V_EffectMove: one running position move of an effect object: after a
// delay, from where the object stands when the move begins through way
// points in order (straight segments, paced by length) over a duration,
// eased. It is an engine path tween (the runtime's tween step drives it),
// so a move outlives the effect that started it and ends on its own, or
// with its object. A move with neither delay nor duration lands at once.
// Main thread only.
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweeners.h"
#include "view/world/visual/SD_VisualEffect.h"

class V_EffectMove {
 public:
  V_EffectMove(Engine::SceneObject& object,
               std::vector<glm::vec3> wayPoints,
               float delay,
               float duration,
               VisualEffectEase ease);

  // Over: landed, or its tween killed (its object gone).
  bool IsDone() const { return !tween; }
  const Engine::PathTween* Tween() const { return tween.Get(); }

 private:
  Engine::TweenRef<Engine::PathTween> tween;
};
