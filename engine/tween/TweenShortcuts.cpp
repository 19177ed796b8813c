/*
 * Builds ready-made tweens: each function creates one in the current manager and returns a weak
 * TweenRef, while the manager keeps ownership. Functions with a scene target capture it by
 * reference in a getter and a setter and go through Linked; the tween checks the link at the top
 * of Update and GotoPosition, since the lambdas would otherwise use a dead reference. To, Punch
 * and NewSequence have no target to link. Without a current runtime, TweenManager::Current throws
 * std::logic_error.
 */
#include "engine/tween/TweenShortcuts.h"

#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Engine::Tweens {

namespace {

// Takes the concrete type T because SetLink returns a plain Tween&, from which a TweenRef<T> could
// not be made.
template <class T>
TweenRef<T> Linked(T& tween, const Object& target) {
  tween.SetLink(target);
  return TweenRef<T>(tween);
}

}  // namespace

// Not linked: whatever the getter and setter capture must outlive the tween, so call SetLink or
// kill the tween before it goes. The start comes from the getter when the tween starts, unless
// From set it, so changes made before the first step count.
template <class V>
TweenRef<ValueTween<V>> To(std::function<V()> getter,
                           std::function<void(const V&)> setter,
                           V end,
                           float duration) {
  return TweenRef<ValueTween<V>>(TweenManager::Current().Create<ValueTween<V>>(
      std::move(getter), std::move(setter), end, duration));
}

// The body of To is visible only in this file, so each value type needs an explicit instantiation
// here; a call with another type compiles but fails to link.
template TweenRef<ValueTween<float>> To(std::function<float()>,
                                        std::function<void(const float&)>,
                                        float,
                                        float);
template TweenRef<ValueTween<glm::vec2>> To(std::function<glm::vec2()>,
                                            std::function<void(const glm::vec2&)>,
                                            glm::vec2,
                                            float);
template TweenRef<ValueTween<glm::vec3>> To(std::function<glm::vec3()>,
                                            std::function<void(const glm::vec3&)>,
                                            glm::vec3,
                                            float);
template TweenRef<ValueTween<glm::vec4>> To(std::function<glm::vec4()>,
                                            std::function<void(const glm::vec4&)>,
                                            glm::vec4,
                                            float);

// The same lifetime rule as for To holds for the captures. There is no end value, only a
// direction.
TweenRef<PunchTween> Punch(std::function<glm::vec3()> getter,
                           std::function<void(const glm::vec3&)> setter,
                           glm::vec3 direction,
                           float duration,
                           int vibrato,
                           float elasticity) {
  return TweenRef<PunchTween>(TweenManager::Current().Create<PunchTween>(
      std::move(getter), std::move(setter), direction, duration, vibrato, elasticity));
}

// The empty sequence is a top-level tween itself; tweens put into it move out of the manager
// through Release, and from then on their own Play, Pause and Kill do nothing.
TweenRef<Sequence> NewSequence() {
  return TweenRef<Sequence>(TweenManager::Current().Create<Sequence>());
}

// Writes the world position whenever a value is applied. Tweens run in creation order, so of two
// that set the same property of one target, the one created later wins the frame.
TweenRef<Vec3Tween> Move(Transform& t, glm::vec3 end, float duration) {
  return Linked(TweenManager::Current().Create<Vec3Tween>(
                    [&t] { return t.Position(); }, [&t](const glm::vec3& v) { t.SetPosition(v); },
                    end, duration),
                t);
}

// Works in the parent's space, so the object keeps following a moving parent during the tween.
TweenRef<Vec3Tween> LocalMove(Transform& t, glm::vec3 end, float duration) {
  return Linked(TweenManager::Current().Create<Vec3Tween>(
                    [&t] { return t.LocalPosition(); },
                    [&t](const glm::vec3& v) { t.SetLocalPosition(v); }, end, duration),
                t);
}

TweenRef<Vec3Tween> LocalRotate(Transform& t, glm::vec3 endEuler, float duration, RotateMode mode) {
  auto& tween = TweenManager::Current().Create<Vec3Tween>(
      [&t] { return t.LocalEulerAngles(); }, [&t](const glm::vec3& v) { t.SetLocalEulerAngles(v); },
      endEuler, duration);
  // Set before the first step, when the start angles are read. From 350 to 10 degrees, Fast turns
  // 20 forward and FastBeyond360 turns 340 back.
  tween.SetShortestRotation(mode == RotateMode::Fast);
  return Linked(tween, t);
}

TweenRef<Vec3Tween> Scale(Transform& t, glm::vec3 end, float duration) {
  return Linked(TweenManager::Current().Create<Vec3Tween>(
                    [&t] { return t.LocalScale(); },
                    [&t](const glm::vec3& v) { t.SetLocalScale(v); }, end, duration),
                t);
}

TweenRef<PunchTween> PunchPosition(Transform& t,
                                   glm::vec3 punch,
                                   float duration,
                                   int vibrato,
                                   float elasticity) {
  return Linked(
      TweenManager::Current().Create<PunchTween>(
          [&t] { return t.LocalPosition(); }, [&t](const glm::vec3& v) { t.SetLocalPosition(v); },
          punch, duration, vibrato, elasticity),
      t);
}

// punchEuler is in degrees and is passed on as given; unlike LocalRotate there is no choice of
// rotation mode.
TweenRef<PunchTween> PunchRotation(Transform& t,
                                   glm::vec3 punchEuler,
                                   float duration,
                                   int vibrato,
                                   float elasticity) {
  return Linked(TweenManager::Current().Create<PunchTween>(
                    [&t] { return t.LocalEulerAngles(); },
                    [&t](const glm::vec3& v) { t.SetLocalEulerAngles(v); }, punchEuler, duration,
                    vibrato, elasticity),
                t);
}

TweenRef<PunchTween> PunchScale(Transform& t,
                                glm::vec3 punch,
                                float duration,
                                int vibrato,
                                float elasticity) {
  return Linked(
      TweenManager::Current().Create<PunchTween>([&t] { return t.LocalScale(); },
                                                 [&t](const glm::vec3& v) { t.SetLocalScale(v); },
                                                 punch, duration, vibrato, elasticity),
      t);
}

TweenRef<PathTween> Path(Transform& t, PathPoints wayPoints, float duration) {
  return Linked(TweenManager::Current().Create<PathTween>(
                    [&t] { return t.Position(); }, [&t](const glm::vec3& v) { t.SetPosition(v); },
                    std::move(wayPoints), duration),
                t);
}

TweenRef<Vec2Tween> AnchorPos(RectTransform& t, glm::vec2 end, float duration) {
  return Linked(TweenManager::Current().Create<Vec2Tween>(
                    [&t] { return t.AnchoredPosition(); },
                    [&t](const glm::vec2& v) { t.SetAnchoredPosition(v); }, end, duration),
                t);
}

TweenRef<Vec3Tween> AnchorPos3D(RectTransform& t, glm::vec3 end, float duration) {
  return Linked(TweenManager::Current().Create<Vec3Tween>(
                    [&t] { return t.AnchoredPosition3D(); },
                    [&t](const glm::vec3& v) { t.SetAnchoredPosition3D(v); }, end, duration),
                t);
}

TweenRef<Vec2Tween> SizeDelta(RectTransform& t, glm::vec2 end, float duration) {
  return Linked(TweenManager::Current().Create<Vec2Tween>(
                    [&t] { return t.SizeDelta(); }, [&t](const glm::vec2& v) { t.SetSizeDelta(v); },
                    end, duration),
                t);
}

TweenRef<PunchTween> PunchAnchorPos(RectTransform& t,
                                    glm::vec2 punch,
                                    float duration,
                                    int vibrato,
                                    float elasticity) {
  // PunchTween works on vec3, so z is added as 0 on reading and dropped on writing: a punch of
  // (10, 5) runs as (10, 5, 0).
  return Linked(TweenManager::Current().Create<PunchTween>(
                    [&t] { return glm::vec3(t.AnchoredPosition(), 0.0f); },
                    [&t](const glm::vec3& v) { t.SetAnchoredPosition(glm::vec2(v)); },
                    glm::vec3(punch, 0.0f), duration, vibrato, elasticity),
                t);
}

// Drives all four channels, alpha too, so a Fade on the same graphic competes with it for alpha.
TweenRef<Vec4Tween> Color(Graphic& g, glm::vec4 end, float duration) {
  return Linked(
      TweenManager::Current().Create<Vec4Tween>(
          [&g] { return g.Color(); }, [&g](const glm::vec4& c) { g.SetColor(c); }, end, duration),
      g);
}

TweenRef<FloatTween> Fade(Graphic& g, float endAlpha, float duration) {
  return Linked(TweenManager::Current().Create<FloatTween>([&g] { return g.Color().a; },
                                                           [&g](const float& a) {
                                                             // The colour is read afresh each time and only alpha
                                                             // replaced, so red, green and blue set elsewhere
                                                             // during the fade are kept: (1, 0, 0, 1) at alpha
                                                             // 0.5 becomes (1, 0, 0, 0.5).
                                                             glm::vec4 c = g.Color();
                                                             c.a = a;
                                                             g.SetColor(c);
                                                           },
                                                           endAlpha, duration),
                g);
}

// The group has its own alpha, so no read-back of a colour is needed.
TweenRef<FloatTween> Fade(CanvasGroup& cg, float endAlpha, float duration) {
  return Linked(TweenManager::Current().Create<FloatTween>(
                    [&cg] { return cg.Alpha(); }, [&cg](const float& a) { cg.SetAlpha(a); },
                    endAlpha, duration),
                cg);
}

}  // namespace Engine::Tweens
