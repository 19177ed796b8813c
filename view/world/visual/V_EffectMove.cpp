/*
 * Turns way points into either a jump to the last one or a delayed, eased path tween; after a jump
 * the tween reference stays empty, so IsDone is true at once.
 */
#include "view/world/visual/V_EffectMove.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenShortcuts.h"

V_EffectMove::V_EffectMove(Engine::SceneObject& object,
                           Engine::PathPoints wayPoints,
                           float delay,
                           float duration,
                           VisualEffectEase ease)
    : objectId(object.InstanceId()) {
  Engine::Transform& transform = object.GetTransform();
  // A delay alone still needs a tween: delay 0.5 with duration 0 waits half a second first.
  if (delay <= 0.0f && duration <= 0.0f) {
    if (!wayPoints.empty())
      transform.SetPosition(wayPoints.back());
    return;
  }
  tween = Engine::Tweens::Path(transform, std::move(wayPoints), duration > 0.0f ? duration : 0.0f);
  // The records number their eases as the tween table does.
  tween->SetDelay(delay).SetEase(static_cast<Engine::Ease>(ease));
}
