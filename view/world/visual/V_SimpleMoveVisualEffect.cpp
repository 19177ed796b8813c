/*
 * Turns a move record into one StartMove call on the visual system: OnStartPlay works out the
 * remaining timing from the effect's age, scatters the target point and passes on that single end
 * point.
 */
#include "view/world/visual/V_SimpleMoveVisualEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Random.h"
#include "engine/scene/Transform.h"
#include "view/world/visual/V_VisualSystem.h"

glm::vec3 ScatteredEndPoint(const glm::vec3& target, float radius, float z) {
  const float angle = Engine::Random::Range(0.0f, 6.2831853f);
  // The square root spreads the draws evenly over the area; without it they would crowd at the
  // centre. A draw of 0.25 lands at half the radius, which encloses a quarter of the area.
  const float distance = std::sqrt(Engine::Random::Value()) * radius;
  return glm::vec3(target.x + std::cos(angle) * distance, target.y + std::sin(angle) * distance, z);
}

V_SimpleMoveVisualEffect::V_SimpleMoveVisualEffect(const SD_VisualEffect& staticData_,
                                                   Engine::SceneObject& visualObject_,
                                                   V_VisualEffectTarget* target_)
    : V_VisualEffect(staticData_, visualObject_, target_),
      moveData(dynamic_cast<const SD_SimpleMoveVisualEffect*>(&staticData_)) {}

glm::vec3 MoveTargetPosition(V_VisualEffect& effect, const SD_SimpleMoveVisualEffect* data) {
  if (data != nullptr && data->IgnoreTarget) {
    Engine::Transform* own = effect.VisualTrasform();
    return own == nullptr ? glm::vec3(0.0f) : own->Position();
  }
  // The qualified call skips virtual dispatch; a plain one would come back here through the
  // override and recurse without end.
  return effect.V_VisualEffect::GetTargetPosition();
}

LateStartMoveTiming MoveTimingAt(const SD_SimpleMoveVisualEffect& data, float lifetime) {
  // With Delay 1, StartMoveDelay 0.5, MoveDuration 2 and an age of 1.2, late is 0.2, which leaves
  // a delay of 0.3 and a duration of 1.8.
  const float late = std::max(0.0f, lifetime - data.Delay);
  return {std::max(0.0f, data.StartMoveDelay - late), std::max(0.0f, data.MoveDuration - late)};
}

glm::vec3 V_SimpleMoveVisualEffect::GetTargetPosition() {
  return MoveTargetPosition(*this, moveData);
}

void V_SimpleMoveVisualEffect::OnStartPlay() {
  Engine::SceneObject* object = VisualObject();
  if (moveData == nullptr || object == nullptr)
    return;
  const LateStartMoveTiming timing = MoveTimingAt(*moveData, Lifetime());
  const glm::vec3 end = ScatteredEndPoint(GetTargetPosition(), moveData->RandomizeRadius,
                                          object->GetTransform().Position().z);
  V_VisualSystem::Instance().StartMove(*object, {end}, timing.delay, timing.duration,
                                       moveData->SpeedEase);
}
