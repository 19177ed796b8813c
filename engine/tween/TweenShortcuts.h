#pragma once
// Shortcuts that make a tween of a common target in the current runtime's
// TweenManager. Each is linked to its target (killed when the target is
// destroyed) and plays at once; the start value is read when the tween
// starts unless From sets it. Euler angles are in degrees.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tweeners.h"

namespace Engine {

class Transform;
class RectTransform;
class Graphic;
class CanvasGroup;

namespace Tweens {

using FloatTween = ValueTween<float>;
using Vec2Tween = ValueTween<glm::vec2>;
using Vec3Tween = ValueTween<glm::vec3>;
using Vec4Tween = ValueTween<glm::vec4>;

// Plain values through a getter and a setter (not linked).
template <class V>
TweenRef<ValueTween<V>> To(std::function<V()> getter,
                           std::function<void(const V&)> setter,
                           V end,
                           float duration);
TweenRef<PunchTween> Punch(std::function<glm::vec3()> getter,
                           std::function<void(const glm::vec3&)> setter,
                           glm::vec3 direction,
                           float duration,
                           int vibrato = 10,
                           float elasticity = 1.0f);
TweenRef<Sequence> NewSequence();

// Transforms.
TweenRef<Vec3Tween> Move(Transform& target, glm::vec3 end, float duration);
TweenRef<Vec3Tween> LocalMove(Transform& target, glm::vec3 end, float duration);
TweenRef<Vec3Tween> LocalRotate(Transform& target,
                                glm::vec3 endEuler,
                                float duration,
                                RotateMode mode = RotateMode::Fast);
TweenRef<Vec3Tween> Scale(Transform& target, glm::vec3 end, float duration);
TweenRef<PunchTween> PunchPosition(Transform& target,
                                   glm::vec3 punch,
                                   float duration,
                                   int vibrato = 10,
                                   float elasticity = 1.0f);
TweenRef<PunchTween> PunchRotation(Transform& target,
                                   glm::vec3 punchEuler,
                                   float duration,
                                   int vibrato = 10,
                                   float elasticity = 1.0f);
TweenRef<PunchTween> PunchScale(Transform& target,
                                glm::vec3 punch,
                                float duration,
                                int vibrato = 10,
                                float elasticity = 1.0f);
// World position through the way points.
TweenRef<PathTween> Path(Transform& target, PathPoints wayPoints, float duration);

// Rect transforms.
TweenRef<Vec2Tween> AnchorPos(RectTransform& target, glm::vec2 end, float duration);
TweenRef<Vec3Tween> AnchorPos3D(RectTransform& target, glm::vec3 end, float duration);
TweenRef<Vec2Tween> SizeDelta(RectTransform& target, glm::vec2 end, float duration);
// x and y only.
TweenRef<PunchTween> PunchAnchorPos(RectTransform& target,
                                    glm::vec2 punch,
                                    float duration,
                                    int vibrato = 10,
                                    float elasticity = 1.0f);

// UI graphics and canvas groups.
TweenRef<Vec4Tween> Color(Graphic& target, glm::vec4 end, float duration);
TweenRef<FloatTween> Fade(Graphic& target, float endAlpha, float duration);
TweenRef<FloatTween> Fade(CanvasGroup& target, float endAlpha, float duration);

}  // namespace Tweens
}  // namespace Engine
