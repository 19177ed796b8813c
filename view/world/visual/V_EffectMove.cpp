#include "view/world/visual/V_EffectMove.h"

#include <algorithm>

#include "engine/scene/Transform.h"
#include "view/world/visual/VisualEffectEasing.h"

V_EffectMove::V_EffectMove(Engine::SceneObject& object_,
                           std::vector<glm::vec3> wayPoints,
                           float delay_,
                           float duration_,
                           VisualEffectEase ease_)
    : object(&object_), delay(delay_), duration(duration_), ease(ease_) {
  points.reserve(wayPoints.size() + 1);
  points.push_back(object_.GetTransform().Position());
  points.insert(points.end(), wayPoints.begin(), wayPoints.end());
}

bool V_EffectMove::Step(float deltaTime) {
  if (done)
    return false;
  Engine::SceneObject* target = object.Target();
  if (target == nullptr) {
    done = true;
    return false;
  }
  elapsed += deltaTime;
  if (elapsed < delay)
    return true;
  if (!started) {
    // The path starts where the object stands when the move begins.
    started = true;
    points.front() = target->GetTransform().Position();
    lengths.assign(points.size(), 0.0f);
    for (size_t i = 1; i < points.size(); ++i)
      lengths[i] = lengths[i - 1] + glm::length(points[i] - points[i - 1]);
  }
  const float t = duration <= 0.0f ? 1.0f : std::min(1.0f, (elapsed - delay) / duration);
  target->GetTransform().SetPosition(At(EvaluateVisualEffectEase(ease, t)));
  if (t >= 1.0f)
    done = true;
  return !done;
}

glm::vec3 V_EffectMove::At(float fraction) const {
  if (points.size() == 1)
    return points.front();
  const float total = lengths.back();
  if (total <= 0.0f)
    return fraction >= 1.0f ? points.back() : points.front();
  const float at = fraction * total;
  // Eases that overshoot run on along the first or the last segment.
  size_t i = 1;
  while (i + 1 < points.size() && lengths[i] < at)
    ++i;
  const float segment = lengths[i] - lengths[i - 1];
  const float local = segment <= 0.0f ? 1.0f : (at - lengths[i - 1]) / segment;
  return points[i - 1] + (points[i] - points[i - 1]) * local;
}
