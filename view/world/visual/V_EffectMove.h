#pragma once
// V_EffectMove: one running position move of an effect object: after a
// delay, from where the object stands when the move begins through way
// points in order (straight segments, paced by length) over a duration,
// eased. It is an engine path tween (the runtime's tween step drives it),
// so a move outlives the effect that started it and ends on its own, or
// with its object (Kill: its object went back to a pool, as good as gone).
// A move with neither delay nor duration lands at once.
// Main thread only.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweeners.h"
#include "view/world/visual/SD_VisualEffect.h"

class V_EffectMove {
 public:
  V_EffectMove(Engine::SceneObject& object,
               Engine::PathPoints wayPoints,
               float delay,
               float duration,
               VisualEffectEase ease);

  // Over: landed, or its tween killed (its object gone).
  bool IsDone() const { return !tween; }
  const Engine::PathTween* Tween() const { return tween.Get(); }
  bool Moves(const Engine::SceneObject& object) const { return objectId == object.InstanceId(); }
  void Kill() {
    if (Engine::PathTween* running = tween.Get())
      running->Kill();
  }

 private:
  Engine::TweenRef<Engine::PathTween> tween;
  int64_t objectId;
};
