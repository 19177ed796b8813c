#include "view/world/toolkit/VA_UiTweenAnimData.h"

#include <stdexcept>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "core/Exceptions.h"
#include "core/helpers/RectTransformExtension.h"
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

constexpr float cRestDuration = 0.2f;
constexpr float cLoopApproachDuration = 0.2f;
constexpr float cPunchMoveBackDuration = 0.1f;
constexpr float cPunchBackDuration = 0.2f;

glm::vec3 EulerOf(const glm::quat& q) {
  return glm::degrees(glm::eulerAngles(q));
}

RotateMode RouteOf(int32_t rotateMode) {
  return rotateMode == 0 ? RotateMode::Fast : RotateMode::FastBeyond360;
}

Engine::CanvasGroup* GroupOf(RectTransform& target) {
  return target.GetSceneObject().GetComponent<Engine::CanvasGroup>();
}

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
  Sequence& channel = *Tweens::NewSequence();
  auto& hold = make(start, delay);
  hold.From(start);
  auto& tween = make(end, duration);
  tween.From(start);
  VA_UiTweenAnimData::UpdateTweenEase(ease.easeType, ease.ease, ease.animationCurve, tween);
  channel.Append(hold).Append(tween);
  return channel;
}

// ---- reading the assets ----

[[noreturn]] void UnknownMember(const char* record, const std::string& key) {
  throw std::runtime_error(std::string("Unknown member '") + key + "' of " + record);
}

glm::vec3 ReadVec3(const nlohmann::json& j) {
  if (j.is_array() && j.size() == 3)
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
  if (j.is_object())
    return {j.value("x", 0.0f), j.value("y", 0.0f), j.value("z", 0.0f)};
  throw std::runtime_error("a vector is three numbers");
}

Engine::Ease ReadEase(const nlohmann::json& j) {
  std::optional<Engine::Ease> ease = j.is_string() ? Engine::EaseFromName(j.get<std::string>())
                                                   : Engine::EaseFromNumber(j.get<int64_t>());
  if (!ease)
    throw std::runtime_error("unknown ease " + j.dump());
  return *ease;
}

template <class E>
E ReadEnum(const nlohmann::json& j) {
  return static_cast<E>(j.get<int32_t>());
}

bool ReadEaseField(VA_UiTweenEaseFields& r, const std::string& key, const nlohmann::json& v) {
  if (key == "ease")
    r.ease = ReadEase(v);
  else if (key == "easeType")
    r.easeType = ReadEnum<eAnimEaseType>(v);
  else if (key == "animationCurve")
    r.animationCurve = Engine::AnimationCurve::FromJson(v);
  else
    return false;
  return true;
}

template <class R>
bool ReadTiming(R& r, const std::string& key, const nlohmann::json& v) {
  if (key == "enabled")
    r.enabled = v.get<bool>();
  else if (key == "startDelay")
    r.startDelay = v.get<float>();
  else if (key == "duration")
    r.duration = v.get<float>();
  else
    return false;
  return true;
}

bool ReadLoop(VA_UiTweenLoopFields& r, const std::string& key, const nlohmann::json& v) {
  if (key == "loopCount")
    r.loopCount = v.get<int32_t>();
  else if (key == "loopType")
    r.loopType = ReadEnum<Engine::LoopType>(v);
  else
    return ReadEaseField(r, key, v) || ReadTiming(r, key, v);
  return true;
}

template <class Fn>
void Members(const nlohmann::json& j, Fn fn) {
  if (!j.is_object())
    throw std::runtime_error("a record is a JSON object");
  for (auto it = j.begin(); it != j.end(); ++it)
    fn(it.key(), it.value());
}

void ReadRecord(VA_UiTweenInOutAnimData_Move& r, const nlohmann::json& j) {
  Members(j, [&](const std::string& k, const nlohmann::json& v) {
    if (k == "moveDirection")
      r.moveDirection = ReadEnum<eAnimDirection>(v);
    else if (!ReadEaseField(r, k, v) && !ReadTiming(r, k, v))
      UnknownMember("VA_UiTweenInOutAnimData_Move", k);
  });
}
void ReadRecord(VA_UiTweenInOutAnimData_Rotate& r, const nlohmann::json& j) {
  Members(j, [&](const std::string& k, const nlohmann::json& v) {
    if (k == "rotation")
      r.rotation = ReadVec3(v);
    else if (k == "rotateMode")
      r.rotateMode = v.get<int32_t>();
    else if (!ReadEaseField(r, k, v) && !ReadTiming(r, k, v))
      UnknownMember("VA_UiTweenInOutAnimData_Rotate", k);
  });
}
void ReadRecord(VA_UiTweenInOutAnimData_Scale& r, const nlohmann::json& j) {
  Members(j, [&](const std::string& k, const nlohmann::json& v) {
    if (k == "scale")
      r.scale = ReadVec3(v);
    else if (!ReadEaseField(r, k, v) && !ReadTiming(r, k, v))
      UnknownMember("VA_UiTweenInOutAnimData_Scale", k);
  });
}
void ReadRecord(VA_UiTweenInOutAnimData_Fade& r, const nlohmann::json& j) {
  Members(j, [&](const std::string& k, const nlohmann::json& v) {
    if (k == "alpha")
      r.alpha = v.get<float>();
    else if (!ReadEaseField(r, k, v) && !ReadTiming(r, k, v))
      UnknownMember("VA_UiTweenInOutAnimData_Fade", k);
  });
}
void ReadRecord(VA_UiTweenLoopAnimData_Move& r, const nlohmann::json& j) {
  Members(j, [&](const std::string& k, const nlohmann::json& v) {
    if (k == "movement")
      r.movement = ReadVec3(v);
    else if (!ReadLoop(r, k, v))
      UnknownMember("VA_UiTweenLoopAnimData_Move", k);
  });
}
void ReadRecord(VA_UiTweenLoopAnimData_Rotate& r, const nlohmann::json& j) {
  Members(j, [&](const std::string& k, const nlohmann::json& v) {
    if (k == "rotation")
      r.rotation = ReadVec3(v);
    else if (k == "rotateMode")
      r.rotateMode = v.get<int32_t>();
    else if (!ReadLoop(r, k, v))
      UnknownMember("VA_UiTweenLoopAnimData_Rotate", k);
  });
}
void ReadRecord(VA_UiTweenLoopAnimData_Scale& r, const nlohmann::json& j) {
  Members(j, [&](const std::string& k, const nlohmann::json& v) {
    if (k == "scaleMin")
      r.scaleMin = ReadVec3(v);
    else if (k == "scaleMax")
      r.scaleMax = ReadVec3(v);
    else if (!ReadLoop(r, k, v))
      UnknownMember("VA_UiTweenLoopAnimData_Scale", k);
  });
}
void ReadRecord(VA_UiTweenLoopAnimData_Fade& r, const nlohmann::json& j) {
  Members(j, [&](const std::string& k, const nlohmann::json& v) {
    if (k == "alphaMin")
      r.alphaMin = v.get<float>();
    else if (k == "alphaMax")
      r.alphaMax = v.get<float>();
    else if (!ReadLoop(r, k, v))
      UnknownMember("VA_UiTweenLoopAnimData_Fade", k);
  });
}
void ReadRecord(VA_UiTweenPunchFields& r, const nlohmann::json& j, const char* name) {
  Members(j, [&](const std::string& k, const nlohmann::json& v) {
    if (k == "punch")
      r.punch = ReadVec3(v);
    else if (k == "vibrato")
      r.vibrato = v.get<int32_t>();
    else if (k == "elasticity")
      r.elasticity = v.get<float>();
    else if (!ReadTiming(r, k, v))
      UnknownMember(name, k);
  });
}

}  // namespace

// ---- the common frame ----

std::shared_ptr<VA_Anim> VA_UiTweenAnimData::CreateAnim(
    Engine::SceneObject& target,
    bool isAutoDestroy,
    const std::optional<V_EntityPropertiesSnapShot>& snapshot) {
  RectTransform* rect = target.GetRectTransform();
  if (rect == nullptr)
    throw InvalidCastException("The animation target is not a UI element: '" + target.Name() + "'");
  const V_EntityPropertiesSnapShot snap =
      snapshot ? *snapshot : RectTransformExtension::CreateSnapShot(*rect);
  auto anim = std::make_shared<VA_UiTweenAnim>();
  CreateTweensForAnimation(*anim, *rect, snap, isAutoDestroy);
  return anim;
}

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
  throw NotImplementedException();
}

void VA_UiTweenAnimData::InsertRestMove(Sequence& sequence,
                                        RectTransform& target,
                                        const V_EntityPropertiesSnapShot& snapshot) {
  sequence.Insert(0.0f, MoveTween(target, snapshot.Position, cRestDuration));
}

void VA_UiTweenAnimData::InsertRestRotate(Sequence& sequence,
                                          RectTransform& target,
                                          const V_EntityPropertiesSnapShot& snapshot) {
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
  sequence.SetAutoKill(false);
  sequence.SetLink(target);
  sequence.Pause();
  // Null for an asset not held by a shared_ptr (one made on the stack).
  auto self = std::static_pointer_cast<const VA_UiTweenAnimData>(weak_from_this().lock());
  animation.SetAnimSettings(std::move(self), target, sequence, isAutoDestroy);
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
    const glm::vec3 out =
        VA_Utils::GetTargetOutPosition(target, snapshot.Position, Move.moveDirection);
    glm::vec3 from = out;
    glm::vec3 to = snapshot.Position;
    if (animationType == eAnimType::Out) {
      from = snapshot.Position;
      to = out;
    } else if (animationType == eAnimType::State) {
      from = target.AnchoredPosition3D();
    }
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
      fade.SetDelay(Fade.startDelay);
      UpdateTweenEase(Fade.easeType, Fade.ease, Fade.animationCurve, fade);
      sequence.Insert(0.0f, fade);
    }
  } else {
    InsertRestFade(sequence, target, snapshot);
  }

  Finish(animation, target, sequence, isAutoDestroy);
}

void VA_UiTweenInOutAnimData::ReadJson(const nlohmann::json& json) {
  Members(json, [&](const std::string& k, const nlohmann::json& v) {
    if (k == "$type")
      return;
    if (k == "AnimName")
      AnimName = v.get<std::string>();
    else if (k == "animationType")
      animationType = ReadEnum<eAnimType>(v);
    else if (k == "Move")
      ReadRecord(Move, v);
    else if (k == "Rotate")
      ReadRecord(Rotate, v);
    else if (k == "Scale")
      ReadRecord(Scale, v);
    else if (k == "Fade")
      ReadRecord(Fade, v);
    else
      UnknownMember("VA_UiTweenInOutAnimData", k);
  });
}

// ---- loop ----

void VA_UiTweenLoopAnimData::CreateTweensForAnimation(VA_UiTweenAnim& animation,
                                                      RectTransform& target,
                                                      const V_EntityPropertiesSnapShot& snapshot,
                                                      bool isAutoDestroy) const {
  Sequence& sequence = *Tweens::NewSequence();
  const glm::vec3 restEuler = EulerOf(snapshot.Rotation);
  auto swingOf = [](Tween& swing, const VA_UiTweenLoopFields& r) {
    UpdateTweenEase(r.easeType, r.ease, r.animationCurve, swing);
    swing.SetLoops(r.loopCount, r.loopType);
  };
  auto twoStep = [&](Tween& approach, Tween& swing, float startDelay) {
    Sequence& channel = *Tweens::NewSequence();
    approach.SetDelay(startDelay);
    channel.Append(approach).Append(swing);
    sequence.Insert(0.0f, channel);
  };

  if (Move.enabled) {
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
      auto& approach = *Tweens::Fade(*group, Fade.alphaMin, cLoopApproachDuration);
      auto& swing = *Tweens::Fade(*group, Fade.alphaMax, Fade.duration);
      swing.From(Fade.alphaMin);
      swingOf(swing, Fade);
      twoStep(approach, swing, Fade.startDelay);
    }
  } else {
    InsertRestFade(sequence, target, snapshot);
  }

  if (loopCount != 0)
    sequence.SetLoops(loopCount, loopType);
  Finish(animation, target, sequence, isAutoDestroy);
}

void VA_UiTweenLoopAnimData::ReadJson(const nlohmann::json& json) {
  Members(json, [&](const std::string& k, const nlohmann::json& v) {
    if (k == "$type")
      return;
    if (k == "AnimName")
      AnimName = v.get<std::string>();
    else if (k == "loopCount")
      loopCount = v.get<int32_t>();
    else if (k == "loopType")
      loopType = ReadEnum<Engine::LoopType>(v);
    else if (k == "Move")
      ReadRecord(Move, v);
    else if (k == "Rotate")
      ReadRecord(Rotate, v);
    else if (k == "Scale")
      ReadRecord(Scale, v);
    else if (k == "Fade")
      ReadRecord(Fade, v);
    else
      UnknownMember("VA_UiTweenLoopAnimData", k);
  });
}

// ---- punch ----

void VA_UiTweenPunchAnimData::CreateTweensForAnimation(VA_UiTweenAnim& animation,
                                                       RectTransform& target,
                                                       const V_EntityPropertiesSnapShot& snapshot,
                                                       bool isAutoDestroy) const {
  Sequence& sequence = *Tweens::NewSequence();
  RectTransform* t = &target;
  const glm::vec3 restPosition = snapshot.Position;
  const glm::vec3 restEuler = EulerOf(snapshot.Rotation);
  const glm::vec3 restScale = snapshot.Scale;

  if (Move.enabled) {
    auto& punch = *Tweens::PunchAnchorPos(target, glm::vec2(Move.punch), Move.duration,
                                          Move.vibrato, Move.elasticity);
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
    punch.OnComplete([t, restScale] { ScaleTween(*t, restScale, cPunchBackDuration); });
    sequence.Insert(0.0f, punch);
  } else {
    InsertRestScale(sequence, target, snapshot);
  }

  Finish(animation, target, sequence, isAutoDestroy);
}

void VA_UiTweenPunchAnimData::ReadJson(const nlohmann::json& json) {
  Members(json, [&](const std::string& k, const nlohmann::json& v) {
    if (k == "$type")
      return;
    if (k == "AnimName")
      AnimName = v.get<std::string>();
    else if (k == "Move")
      ReadRecord(Move, v, "VA_UiTweenPunchAnimData_Move");
    else if (k == "Rotate")
      ReadRecord(Rotate, v, "VA_UiTweenPunchAnimData_Rotate");
    else if (k == "Scale")
      ReadRecord(Scale, v, "VA_UiTweenPunchAnimData_Scale");
    else
      UnknownMember("VA_UiTweenPunchAnimData", k);
  });
}

}  // namespace CoreGame
