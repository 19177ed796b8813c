#pragma once
// V_BezierCurveVisualEffect: like the simple move, but the object flies
// along a quadratic Bezier path (V_VisualSystem::GetBezier2Path) that bends
// along the record's curve direction, reversed when the object starts on
// the left half of the screen, so effects bend away from the screen's
// middle. StaticData() as this kind is null for a record of another kind.
#include "view/world/visual/V_VisualEffect.h"

class V_BezierCurveVisualEffect : public V_VisualEffect {
 public:
  V_BezierCurveVisualEffect(const SD_VisualEffect& staticData,
                            Engine::SceneObject& visualObject,
                            V_VisualEffectTarget* target);

  const SD_BezierCurveVisualEffect* CurveData() const { return curveData; }
  glm::vec3 GetTargetPosition() override;

 protected:
  void OnStartPlay() override;

 private:
  const SD_BezierCurveVisualEffect* curveData;
};
