/*
 * Starts a curved flight once, when the effect begins to play: it scatters an end point around the
 * target, samples a Bezier path to it and hands that path to the visual system as a move.
 */
#include "view/world/visual/V_BezierCurveVisualEffect.h"

#include <utility>

#include "engine/scene/Transform.h"
#include "view/world/visual/V_SimpleMoveVisualEffect.h"
#include "view/world/visual/V_VisualSystem.h"

V_BezierCurveVisualEffect::V_BezierCurveVisualEffect(const SD_VisualEffect& staticData_,
                                                     Engine::SceneObject& visualObject_,
                                                     V_VisualEffectTarget* target_)
    : V_VisualEffect(staticData_, visualObject_, target_),
      curveData(dynamic_cast<const SD_BezierCurveVisualEffect*>(&staticData_)) {}

glm::vec3 V_BezierCurveVisualEffect::GetTargetPosition() {
  return MoveTargetPosition(*this, curveData);
}

void V_BezierCurveVisualEffect::OnStartPlay() {
  Engine::SceneObject* object = VisualObject();
  // The reads of curveData below rely on this check; with no record of this kind or no object, no
  // move starts.
  if (curveData == nullptr || object == nullptr)
    return;
  const LateStartMoveTiming timing = MoveTimingAt(*curveData, Lifetime());
  const glm::vec3 start = object->GetTransform().Position();
  const glm::vec3 end = ScatteredEndPoint(GetTargetPosition(), curveData->RandomizeRadius, start.z);
  V_VisualSystem& system = V_VisualSystem::Instance();
  glm::vec3 direction(curveData->CurveDirectionX, curveData->CurveDirectionY,
                      curveData->CurveDirectionZ);
  // The flip negates all three components: a record direction of (1, 2, 0) becomes (-1, -2, 0) for
  // an object that starts on the left.
  if (system.UiPointIsOnLeftScreenSide(start))
    direction *= -1.0f;
  // Written straight into the move's recycled storage.
  Engine::PathPoints path;
  V_VisualSystem::GetBezier2Path(start, end, curveData->CurveValue, direction,
                                 curveData->BezierPointsCount, path);
  system.StartMove(*object, std::move(path), timing.delay, timing.duration, curveData->SpeedEase);
}
