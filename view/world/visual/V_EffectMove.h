#pragma once
// V_EffectMove: one running position move of an effect object: after a
// delay, from where the object stands through way points in order (straight
// segments, paced by length) over a duration, eased. The visual system
// steps the moves of all effects every game cycle; a move outlives the
// effect that started it and ends on its own, or with its object. A move
// of no duration jumps to its end once its delay is over. Main thread only.
#include <vector>

#include <glm/glm.hpp>

#include "core/events/WeakRef.h"
#include "engine/scene/SceneObject.h"
#include "view/world/visual/SD_VisualEffect.h"

class V_EffectMove {
 public:
  V_EffectMove(Engine::SceneObject& object,
               std::vector<glm::vec3> wayPoints,
               float delay,
               float duration,
               VisualEffectEase ease);

  // One step of `deltaTime` seconds; false once the move is over.
  bool Step(float deltaTime);
  bool IsDone() const { return done; }
  const std::vector<glm::vec3>& Points() const { return points; }

 private:
  glm::vec3 At(float fraction) const;

  CoreGame::WeakRef<Engine::SceneObject> object;
  std::vector<glm::vec3> points;  // the start first
  std::vector<float> lengths;     // running length at each point
  float delay;
  float duration;
  VisualEffectEase ease;
  float elapsed = 0.0f;
  bool started = false;
  bool done = false;
};
