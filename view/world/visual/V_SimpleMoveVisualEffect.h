#pragma once
// V_SimpleMoveVisualEffect: an effect that, once playing, moves its object
// straight to its target point (or its own position with IgnoreTarget)
// scattered by RandomizeRadius in x and y, keeping its depth. The move's
// delay and duration are shortened by how late the start came; the move is
// handed to the visual system and runs on after the effect completes.
// StaticData() as this kind is null when the record is of another kind.
#include "view/world/visual/V_VisualEffect.h"

class V_SimpleMoveVisualEffect : public V_VisualEffect {
 public:
  V_SimpleMoveVisualEffect(const SD_VisualEffect& staticData,
                           Engine::SceneObject& visualObject,
                           V_VisualEffectTarget* target);

  const SD_SimpleMoveVisualEffect* MoveData() const { return moveData; }
  glm::vec3 GetTargetPosition() override;

 protected:
  void OnStartPlay() override;

 private:
  const SD_SimpleMoveVisualEffect* moveData;
};

// The end point of a move: the target point moved by a uniform draw inside
// the circle of `radius`, at the depth `z`.
glm::vec3 ScatteredEndPoint(const glm::vec3& target, float radius, float z);

// The point a move heads for: with IgnoreTarget the effect's own position
// (the origin without an object), otherwise its target point.
glm::vec3 MoveTargetPosition(V_VisualEffect& effect, const SD_SimpleMoveVisualEffect* data);

// A move's delay and duration, each shortened by how late the start came
// (the effect's age past the record's Delay), never below zero.
struct LateStartMoveTiming {
  float delay = 0.0f;
  float duration = 0.0f;
};
LateStartMoveTiming MoveTimingAt(const SD_SimpleMoveVisualEffect& data, float lifetime);
