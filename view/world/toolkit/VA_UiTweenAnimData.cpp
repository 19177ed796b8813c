/*
 * Builds the tween sequences of the three UI animation families and lists the members their assets
 * may hold. CreateAnim and InitAnimation settle the rest state, the family's
 * CreateTweensForAnimation fills one sequence channel by channel, and Finish pauses it, ties it to
 * the target and hands it to the animation. Each channel is inserted at time 0, so they run side
 * by side. Building does not change the data object, so one asset can serve several targets.
 */
#include "view/world/toolkit/VA_UiTweenAnimData.h"

#include <array>
#include <cstddef>
#include <string>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "core/Exceptions.h"
#include "core/helpers/RectTransformExtension.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RecordList.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "view/world/toolkit/VA_UiTweenAnim.h"
#include "view/world/toolkit/VA_Utils.h"

namespace CoreGame {

namespace {

using Engine::RectTransform;
using Engine::RotateMode;
using Engine::Sequence;
using Engine::Tween;
namespace Tweens = Engine::Tweens;

// Off channels sit in the same sequence as the others, so they can set its length: a 0.1 s scale
// punch with move and rotate off completes at 0.2 s, not at 0.1 s.
constexpr float cRestDuration = 0.2f;
constexpr float cLoopApproachDuration = 0.2f;
constexpr float cPunchMoveBackDuration = 0.1f;
constexpr float cPunchBackDuration = 0.2f;

// The tweens work in Euler degrees, while glm::eulerAngles gives radians. A quaternion does not
// remember the angles it was made from: a turn of 270 about z comes back as -90.
glm::vec3 EulerOf(const glm::quat& q) {
  return glm::degrees(glm::eulerAngles(q));
}

// Only 0 picks the shortest route; every other number turns by the full difference. From 0 to 350
// the first goes 10 degrees backwards, the second 350 forwards.
RotateMode RouteOf(int32_t rotateMode) {
  return rotateMode == 0 ? RotateMode::Fast : RotateMode::FastBeyond360;
}

// Null when the target has no canvas group, so callers test the result before they build a fade.
Engine::CanvasGroup* GroupOf(RectTransform& target) {
  return target.GetSceneObject().GetComponent<Engine::CanvasGroup>();
}

// This and the two helpers below return the same tween type, which lets HoldThenTween build any of
// the three channels through one callable.
Engine::Tweens::Vec3Tween& MoveTween(RectTransform& t, glm::vec3 end, float d) {
  return *Tweens::AnchorPos3D(t, end, d);
}
Engine::Tweens::Vec3Tween& RotateTween(RectTransform& t, glm::vec3 end, float d, RotateMode m) {
  return *Tweens::LocalRotate(t, end, d, m);
}
Engine::Tweens::Vec3Tween& ScaleTween(RectTransform& t, glm::vec3 end, float d) {
  return *Tweens::Scale(t, end, d);
}

// A hold at `start` for `delay`, then `start` -> `end` over the channel.
template <class Make>
Sequence& HoldThenTween(Make make,
                        glm::vec3 start,
                        glm::vec3 end,
                        float delay,
                        float duration,
                        const VA_UiTweenEaseFields& ease) {
  // The hold is a tween from start to start, so the start value is written during the delay as
  // well. With a delay of 0.3 and a duration of 0.5 the target stands at start until 0.3 and
  // reaches end at 0.8.
  Sequence& channel = *Tweens::NewSequence();
  auto& hold = make(start, delay);
  hold.From(start);
  auto& tween = make(end, duration);
  tween.From(start);
  // Only the moving part takes the record's ease; the hold has no change to shape.
  VA_UiTweenAnimData::UpdateTweenEase(ease.easeType, ease.ease, ease.animationCurve, tween);
  channel.Append(hold).Append(tween);
  return channel;
}

// The ease names as the assets write them, in the engine's own order.
Engine::EnumNames EaseNames() {
  static const auto names = [] {
    // InternalCustom must stay the highest value of the enumeration: the table runs from 0 up to
    // it, so an ease numbered above it would have no name here.
    std::array<Engine::EnumName, static_cast<size_t>(Engine::Ease::InternalCustom) + 1> table{};
    for (size_t i = 0; i < table.size(); ++i) {
      const auto ease = static_cast<Engine::Ease>(i);
      table[i] = {Engine::EaseName(ease), static_cast<int32_t>(ease)};
    }
    return table;
  }();
  return names;
}

// The curve as its keys: read into a record list and handed back to the
// curve, which keeps its keys in time order.
struct CurveRecord {
  explicit CurveRecord(const Engine::AnimationCurve& from) : keys(from.Keys()) {}
  void Describe(Engine::FieldVisitor& visitor) { visitor.Field("keys", keys); }
  Engine::RecordList<Engine::Keyframe> keys;
};

// A template because the in/out, loop and punch records each declare these three members
// themselves and share no base that holds them.
template <class R>
void DescribeTiming(R& r, Engine::FieldVisitor& v) {
  v.Field("enabled", r.enabled);
  v.Field("startDelay", r.startDelay);
  v.Field("duration", r.duration);
}

}  // namespace

// ---- the records ----

void VA_UiTweenEaseFields::Describe(Engine::FieldVisitor& v) {
  // The quoted names are the keys the assets use, so renaming one here makes assets that write the
  // old key unreadable.
  v.Field("ease", ease, EaseNames());
  v.Field("easeType", easeType);
  // The visitor works on a separate list of keys, so the curve has to be rebuilt from it
  // afterwards; without the last step, keys read from an asset would be lost. When the asset gives
  // no curve, the present keys go back in.
  CurveRecord curve(animationCurve);
  v.Field("animationCurve", curve);
  animationCurve = Engine::AnimationCurve(std::move(curve.keys.items));
}

void VA_UiTweenInOutAnimData_Move::Describe(Engine::FieldVisitor& v) {
  // The records' Describe is not virtual and hides the base's, so the base must be called by name;
  // otherwise the ease members would count as unknown.
  VA_UiTweenEaseFields::Describe(v);
  DescribeTiming(*this, v);
  v.Field("moveDirection", moveDirection);
}

void VA_UiTweenInOutAnimData_Rotate::Describe(Engine::FieldVisitor& v) {
  VA_UiTweenEaseFields::Describe(v);
  DescribeTiming(*this, v);
  v.Field("rotation", rotation);
  v.Field("rotateMode", rotateMode);
}

void VA_UiTweenInOutAnimData_Scale::Describe(Engine::FieldVisitor& v) {
  VA_UiTweenEaseFields::Describe(v);
  DescribeTiming(*this, v);
  v.Field("scale", scale);
}

void VA_UiTweenInOutAnimData_Fade::Describe(Engine::FieldVisitor& v) {
  VA_UiTweenEaseFields::Describe(v);
  DescribeTiming(*this, v);
  v.Field("alpha", alpha);
}

void VA_UiTweenLoopFields::Describe(Engine::FieldVisitor& v) {
  VA_UiTweenEaseFields::Describe(v);
  DescribeTiming(*this, v);
  // This count repeats the swing of one channel; the loopCount of the whole animation is a
  // separate member, listed by VA_UiTweenLoopAnimData.
  v.Field("loopCount", loopCount);
  v.Field("loopType", loopType);
}

void VA_UiTweenLoopAnimData_Move::Describe(Engine::FieldVisitor& v) {
  VA_UiTweenLoopFields::Describe(v);
  v.Field("movement", movement);
}

void VA_UiTweenLoopAnimData_Rotate::Describe(Engine::FieldVisitor& v) {
  VA_UiTweenLoopFields::Describe(v);
  v.Field("rotation", rotation);
  v.Field("rotateMode", rotateMode);
}

void VA_UiTweenLoopAnimData_Scale::Describe(Engine::FieldVisitor& v) {
  VA_UiTweenLoopFields::Describe(v);
  v.Field("scaleMin", scaleMin);
  v.Field("scaleMax", scaleMax);
}

void VA_UiTweenLoopAnimData_Fade::Describe(Engine::FieldVisitor& v) {
  VA_UiTweenLoopFields::Describe(v);
  v.Field("alphaMin", alphaMin);
  v.Field("alphaMax", alphaMax);
}

void VA_UiTweenPunchFields::Describe(Engine::FieldVisitor& v) {
  // Punch records carry no ease: vibrato and elasticity shape the motion instead.
  DescribeTiming(*this, v);
  v.Field("punch", punch);
  v.Field("vibrato", vibrato);
  v.Field("elasticity", elasticity);
}

// ---- the common frame ----

std::shared_ptr<VA_Anim> VA_UiTweenAnimData::CreateAnim(
    Engine::SceneObject& target,
    bool isAutoDestroy,
    const std::optional<V_EntityPropertiesSnapShot>& snapshot) {
  // Checked before anything is built, so a wrong target leaves no sequence behind.
  RectTransform* rect = target.GetRectTransform();
  if (rect == nullptr)
    throw InvalidCastException("The animation target is not a UI element: '" + target.Name() + "'");
  // Pass a snapshot when the target may be in the middle of another animation. Otherwise its
  // momentary values become the rest state: a button caught at scale 0.95 would return to 0.95
  // from then on.
  const V_EntityPropertiesSnapShot snap =
      snapshot ? *snapshot : RectTransformExtension::CreateSnapShot(*rect);
  // The animation must be owned by a shared_ptr before the tweens are made, because
  // SetAnimSettings takes weak pointers from it.
  auto anim = std::make_shared<VA_UiTweenAnim>();
  CreateTweensForAnimation(*anim, *rect, snap, isAutoDestroy);
  return anim;
}

// Fills an animation the caller already has, with the target's present values as the rest state
// and auto-destroy off.
void VA_UiTweenAnimData::InitAnimation(VA_UiTweenAnim& animation, RectTransform& target) const {
  CreateTweensForAnimation(animation, target, RectTransformExtension::CreateSnapShot(target),
                           false);
}

void VA_UiTweenAnimData::UpdateTweenEase(eAnimEaseType easeType,
                                         Engine::Ease ease,
                                         const Engine::AnimationCurve& animationCurve,
                                         Tween& tween) {
  switch (easeType) {
    case eAnimEaseType::Ease:
      tween.SetEase(ease);
      return;
    case eAnimEaseType::AnimCurve:
      tween.SetEase(animationCurve);
      return;
  }
  // Reached when easeType holds a number that names no enumerator. The switch has no default, so a
  // newly added ease type ends up here until it gets a case.
  throw NotImplementedException();
}

void VA_UiTweenAnimData::InsertRestMove(Sequence& sequence,
                                        RectTransform& target,
                                        const V_EntityPropertiesSnapShot& snapshot) {
  // No start value is set, so the tween leaves from wherever the target is: left at x 30 with rest
  // at x 10, it glides back 20, and already at rest it shows no movement.
  sequence.Insert(0.0f, MoveTween(target, snapshot.Position, cRestDuration));
}

void VA_UiTweenAnimData::InsertRestRotate(Sequence& sequence,
                                          RectTransform& target,
                                          const V_EntityPropertiesSnapShot& snapshot) {
  // The shortest way, so a target left at 350 degrees with rest at 0 turns by 10 and does not spin
  // back through 350.
  sequence.Insert(0.0f,
                  RotateTween(target, EulerOf(snapshot.Rotation), cRestDuration, RotateMode::Fast));
}

void VA_UiTweenAnimData::InsertRestScale(Sequence& sequence,
                                         RectTransform& target,
                                         const V_EntityPropertiesSnapShot& snapshot) {
  sequence.Insert(0.0f, ScaleTween(target, snapshot.Scale, cRestDuration));
}

void VA_UiTweenAnimData::InsertRestFade(Sequence& sequence,
                                        RectTransform& target,
                                        const V_EntityPropertiesSnapShot& snapshot) {
  if (Engine::CanvasGroup* group = GroupOf(target))
    sequence.Insert(0.0f, *Tweens::Fade(*group, snapshot.Alpha, cRestDuration));
}

void VA_UiTweenAnimData::Finish(VA_UiTweenAnim& animation,
                                RectTransform& target,
                                Sequence& sequence,
                                bool isAutoDestroy) const {
  // A completed sequence must stay usable, since PlayImpl restarts this same one on the next play.
  sequence.SetAutoKill(false);
  // When the target is destroyed the link kills the sequence, and the kill callback set by
  // SetAnimSettings then ends the play.
  sequence.SetLink(target);
  sequence.Pause();
  // Null for an asset not held by a shared_ptr (one made on the stack).
  auto self = std::static_pointer_cast<const VA_UiTweenAnimData>(weak_from_this().lock());
  animation.SetAnimSettings(std::move(self), target, sequence, isAutoDestroy);
  // The call above takes the name from self, which may be null and then gives an empty name;
  // setting it again on the base keeps AnimName in both cases.
  animation.VA_Anim::SetAnimSettings(AnimName, isAutoDestroy);
}

// ---- in/out ----

void VA_UiTweenInOutAnimData::CreateTweensForAnimation(VA_UiTweenAnim& animation,
                                                       RectTransform& target,
                                                       const V_EntityPropertiesSnapShot& snapshot,
                                                       bool isAutoDestroy) const {
  Sequence& sequence = *Tweens::NewSequence();
  const glm::vec3 restEuler = EulerOf(snapshot.Rotation);

  if (Move.enabled) {
    // Computed for every animationType, State included, so a direction that GetTargetOutPosition
    // refuses stops that build too.
    const glm::vec3 out =
        VA_Utils::GetTargetOutPosition(target, snapshot.Position, Move.moveDirection);
    glm::vec3 from = out;
    glm::vec3 to = snapshot.Position;
    if (animationType == eAnimType::Out) {
      from = snapshot.Position;
      to = out;
    } else if (animationType == eAnimType::State) {
      // The move record holds no position of its own to go to, so State still ends at rest, unlike
      // rotate and scale, whose State ends at the record's value. The start is read now, at build
      // time, and a replay begins from this same point.
      from = target.AnchoredPosition3D();
    }
    // The callable captures by reference, which holds because HoldThenTween calls it only while
    // building and does not keep it.
    sequence.Insert(
        0.0f, HoldThenTween(
                  [&](glm::vec3 e, float d) -> auto& { return MoveTween(target, e, d); }, from, to,
                  Move.startDelay, Move.duration, Move));
  } else {
    InsertRestMove(sequence, target, snapshot);
  }

  if (Rotate.enabled) {
    glm::vec3 from = Rotate.rotation;
    glm::vec3 to = restEuler;
    if (animationType == eAnimType::Out) {
      from = restEuler;
      to = Rotate.rotation;
    } else if (animationType == eAnimType::State) {
      from = target.LocalEulerAngles();
      to = Rotate.rotation;
    }
    const RotateMode route = RouteOf(Rotate.rotateMode);
    sequence.Insert(
        0.0f, HoldThenTween(
                  [&](glm::vec3 e, float d) -> auto& { return RotateTween(target, e, d, route); },
                  from, to, Rotate.startDelay, Rotate.duration, Rotate));
  } else {
    InsertRestRotate(sequence, target, snapshot);
  }

  if (Scale.enabled) {
    // With the record's default scale of 0, In grows the target from nothing to its rest size, and
    // Out shrinks it to nothing.
    glm::vec3 from = Scale.scale;
    glm::vec3 to = snapshot.Scale;
    if (animationType == eAnimType::Out) {
      from = snapshot.Scale;
      to = Scale.scale;
    } else if (animationType == eAnimType::State) {
      from = target.LocalScale();
      to = Scale.scale;
    }
    sequence.Insert(
        0.0f, HoldThenTween(
                  [&](glm::vec3 e, float d) -> auto& { return ScaleTween(target, e, d); }, from, to,
                  Scale.startDelay, Scale.duration, Scale));
  } else {
    InsertRestScale(sequence, target, snapshot);
  }

  Engine::CanvasGroup* group = GroupOf(target);
  if (Fade.enabled) {
    // Without a canvas group there is nothing to fade.
    if (group != nullptr) {
      // Fade.alpha counts for State only. With alpha 0.4 and a rest alpha of 1, In runs from 0 to
      // 1, Out from 1 to 0, and State from the present alpha to 0.4.
      float from = 0.0f;
      float to = snapshot.Alpha;
      if (animationType == eAnimType::Out) {
        from = snapshot.Alpha;
        to = 0.0f;
      } else if (animationType == eAnimType::State) {
        from = group->Alpha();
        to = Fade.alpha;
      }
      auto& fade = *Tweens::Fade(*group, to, Fade.duration);
      fade.From(from);
      // A plain delay, not the hold the other channels use: with a delay of 0.3 and a duration of
      // 0.5 this channel also ends at 0.8, but it does not write its start value while it waits.
      fade.SetDelay(Fade.startDelay);
      UpdateTweenEase(Fade.easeType, Fade.ease, Fade.animationCurve, fade);
      sequence.Insert(0.0f, fade);
    }
  } else {
    InsertRestFade(sequence, target, snapshot);
  }

  Finish(animation, target, sequence, isAutoDestroy);
}

void VA_UiTweenInOutAnimData::Describe(Engine::FieldVisitor& v) {
  VA_UiTweenAnimData::Describe(v);
  v.Field("animationType", animationType);
  v.Field("Move", Move);
  v.Field("Rotate", Rotate);
  v.Field("Scale", Scale);
  v.Field("Fade", Fade);
}

// ---- loop ----

void VA_UiTweenLoopAnimData::CreateTweensForAnimation(VA_UiTweenAnim& animation,
                                                      RectTransform& target,
                                                      const V_EntityPropertiesSnapShot& snapshot,
                                                      bool isAutoDestroy) const {
  Sequence& sequence = *Tweens::NewSequence();
  const glm::vec3 restEuler = EulerOf(snapshot.Rotation);
  // Ease and loops go on the swing alone, so the approach before it keeps the default ease and
  // plays once.
  auto swingOf = [](Tween& swing, const VA_UiTweenLoopFields& r) {
    UpdateTweenEase(r.easeType, r.ease, r.animationCurve, swing);
    swing.SetLoops(r.loopCount, r.loopType);
  };
  // Approach and swing get a sequence of their own, so the swing begins when the approach ends,
  // whatever the other channels do. With a startDelay of 0.1 the approach runs from 0.1 to 0.3 and
  // the swing starts at 0.3.
  auto twoStep = [&](Tween& approach, Tween& swing, float startDelay) {
    Sequence& channel = *Tweens::NewSequence();
    approach.SetDelay(startDelay);
    channel.Append(approach).Append(swing);
    sequence.Insert(0.0f, channel);
  };

  if (Move.enabled) {
    // The two ends lie evenly around rest: rest x 100 and movement 10 give a swing between 90 and
    // 110. The approach covers the way from 100 to 90, so the swing does not open with a jump.
    const glm::vec3 a = snapshot.Position - Move.movement;
    const glm::vec3 b = snapshot.Position + Move.movement;
    auto& approach = MoveTween(target, a, cLoopApproachDuration);
    approach.From(snapshot.Position);
    auto& swing = MoveTween(target, b, Move.duration);
    swing.From(a);
    swingOf(swing, Move);
    twoStep(approach, swing, Move.startDelay);
  } else {
    InsertRestMove(sequence, target, snapshot);
  }

  if (Rotate.enabled) {
    const glm::vec3 a = restEuler - Rotate.rotation;
    const glm::vec3 b = restEuler + Rotate.rotation;
    // Both tweens turn by the angles as written, since the shortest route would cut wide swings:
    // with rest 0 and rotation 200 the swing covers 400 degrees, from -200 to 200.
    auto& approach = RotateTween(target, a, cLoopApproachDuration, RotateMode::FastBeyond360);
    approach.From(restEuler);
    auto& swing = RotateTween(target, b, Rotate.duration, RotateMode::FastBeyond360);
    swing.From(a);
    swingOf(swing, Rotate);
    twoStep(approach, swing, Rotate.startDelay);
  } else {
    InsertRestRotate(sequence, target, snapshot);
  }

  if (Scale.enabled) {
    // scaleMin and scaleMax are absolute, not offsets from rest. A target resting at scale 2 is
    // brought down to 1 by the defaults and then swings between 1 and 1.05.
    auto& approach = ScaleTween(target, Scale.scaleMin, cLoopApproachDuration);
    auto& swing = ScaleTween(target, Scale.scaleMax, Scale.duration);
    swing.From(Scale.scaleMin);
    swingOf(swing, Scale);
    twoStep(approach, swing, Scale.startDelay);
  } else {
    InsertRestScale(sequence, target, snapshot);
  }

  Engine::CanvasGroup* group = GroupOf(target);
  if (Fade.enabled) {
    if (group != nullptr) {
      // Also absolute values: the defaults of 0 and 1 take the target from invisible to opaque,
      // whatever its rest alpha was.
      auto& approach = *Tweens::Fade(*group, Fade.alphaMin, cLoopApproachDuration);
      auto& swing = *Tweens::Fade(*group, Fade.alphaMax, Fade.duration);
      swing.From(Fade.alphaMin);
      swingOf(swing, Fade);
      twoStep(approach, swing, Fade.startDelay);
    }
  } else {
    InsertRestFade(sequence, target, snapshot);
  }

  // 0 leaves the sequence to play through once. A count of 3 with Restart repeats the delays and
  // approaches too, not just the swings.
  if (loopCount != 0)
    sequence.SetLoops(loopCount, loopType);
  Finish(animation, target, sequence, isAutoDestroy);
}

void VA_UiTweenLoopAnimData::Describe(Engine::FieldVisitor& v) {
  VA_UiTweenAnimData::Describe(v);
  v.Field("loopCount", loopCount);
  v.Field("loopType", loopType);
  v.Field("Move", Move);
  v.Field("Rotate", Rotate);
  v.Field("Scale", Scale);
  v.Field("Fade", Fade);
}

// ---- punch ----

void VA_UiTweenPunchAnimData::CreateTweensForAnimation(VA_UiTweenAnim& animation,
                                                       RectTransform& target,
                                                       const V_EntityPropertiesSnapShot& snapshot,
                                                       bool isAutoDestroy) const {
  Sequence& sequence = *Tweens::NewSequence();
  // The completion callbacks run long after this call, so they capture the pointer and copies of
  // the rest values, not the reference parameters.
  RectTransform* t = &target;
  const glm::vec3 restPosition = snapshot.Position;
  const glm::vec3 restEuler = EulerOf(snapshot.Rotation);
  const glm::vec3 restScale = snapshot.Scale;

  if (Move.enabled) {
    // The cut to two components drops punch.z, so a depth written in the asset has no effect on
    // the move.
    auto& punch = *Tweens::PunchAnchorPos(target, glm::vec2(Move.punch), Move.duration,
                                          Move.vibrato, Move.elasticity);
    // The return to rest is made only when the punch completes and stays outside the sequence.
    // With a duration of 0.3 and no delay the sequence can complete at 0.3 while the target is
    // still gliding back until 0.4. Stopping or disposing the animation in that time does not stop
    // the return.
    punch.SetDelay(Move.startDelay);
    // The punch is linked to the target: it completes only while it lives.
    punch.OnComplete([t, restPosition] { MoveTween(*t, restPosition, cPunchMoveBackDuration); });
    sequence.Insert(0.0f, punch);
  } else {
    InsertRestMove(sequence, target, snapshot);
  }

  if (Rotate.enabled) {
    auto& punch = *Tweens::PunchRotation(target, Rotate.punch, Rotate.duration, Rotate.vibrato,
                                         Rotate.elasticity);
    punch.SetDelay(Rotate.startDelay);
    // This return takes 0.2 s, so after a 0.3 s punch the rotation settles at 0.5, later than the
    // position.
    punch.OnComplete(
        [t, restEuler] { RotateTween(*t, restEuler, cPunchBackDuration, RotateMode::Fast); });
    sequence.Insert(0.0f, punch);
  } else {
    InsertRestRotate(sequence, target, snapshot);
  }

  if (Scale.enabled) {
    auto& punch =
        *Tweens::PunchScale(target, Scale.punch, Scale.duration, Scale.vibrato, Scale.elasticity);
    punch.SetDelay(Scale.startDelay);
    // The return aims at the snapshot's scale, not at the one the punch started from, so a target
    // resized in between still ends at rest.
    punch.OnComplete([t, restScale] { ScaleTween(*t, restScale, cPunchBackDuration); });
    sequence.Insert(0.0f, punch);
  } else {
    InsertRestScale(sequence, target, snapshot);
  }

  // Comes last, once every channel is in, because it hands the sequence over to the animation.
  Finish(animation, target, sequence, isAutoDestroy);
}

void VA_UiTweenPunchAnimData::Describe(Engine::FieldVisitor& v) {
  // This family has no fade record, so a "Fade" member in a punch asset is an error.
  VA_UiTweenAnimData::Describe(v);
  v.Field("Move", Move);
  v.Field("Rotate", Rotate);
  v.Field("Scale", Scale);
}

}  // namespace CoreGame
