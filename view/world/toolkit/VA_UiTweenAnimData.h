#pragma once
// The UI tween animation data: how a UI rectangle moves, rotates, scales and
// fades, in three families with one record per channel (in/out, loop,
// punch). From an asset and a target rectangle, CreateTweensForAnimation
// builds one paused sequence whose channels all start at time 0 and hands
// it to a VA_UiTweenAnim.
//
// The rest state is a snapshot (anchored position, local rotation, local
// scale, canvas-group alpha) taken when the animation is made unless the
// caller passes one. A channel that is off returns its value to rest in
// 0.2 s with the tweens' default ease (alpha only when the target has a
// canvas group; punch leaves alpha alone). Start values written as
// constants below are fixed when the tweens are built; "from where it is"
// values are read when that tween starts.
//
// In/out, by animationType (rest = the snapshot's value):
//   Move   In: out position -> rest; Out: rest -> out position;
//          State: the position at build time -> rest;
//   Rotate In: rotation -> rest; Out: rest -> rotation; State: build -> rotation;
//   Scale  In: scale -> rest;    Out: rest -> scale;    State: build -> scale;
//   Fade   In: 0 -> rest alpha;  Out: rest alpha -> 0;  State: build -> alpha.
//   Move, rotate and scale hold their start value for startDelay, then tween
//   over duration; fade waits startDelay (alpha untouched meanwhile) then
//   tweens. Rotate takes the shortest route for rotateMode 0, else turns as
//   given.
// Loop: after startDelay, a 0.2 s approach with the default ease (move:
//   rest -> rest - movement; rotate: rest -> rest - rotation; scale and
//   fade: from where it is -> min), then the swing (to rest + movement,
//   rest + rotation as given, max) over duration, looping loopCount x
//   loopType (-1: endless). With an outer loopCount other than 0 the whole
//   sequence loops too.
// Punch: the punch of anchored position (x, y), Euler rotation or scale
//   over duration with vibrato and elasticity, after startDelay; when it
//   completes, a separate tween returns to rest (position 0.1 s, rotation
//   shortest way and scale 0.2 s).
// An easeType other than Ease and AnimCurve, and an out direction of
// CustomPosition or outside the table, raise not-implemented errors while
// the animation is built. Main thread only.
#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "engine/animation/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "view/world/toolkit/VA_AnimData.h"
#include "view/world/toolkit/VA_AnimTypes.h"

namespace Engine {
class RectTransform;
class Sequence;
}  // namespace Engine

namespace CoreGame {

class VA_UiTweenAnim;

class VA_UiTweenAnimData : public VA_AnimData {
 public:
  std::shared_ptr<VA_Anim> CreateAnim(
      Engine::SceneObject& target,
      bool isAutoDestroy,
      const std::optional<V_EntityPropertiesSnapShot>& snapshot = std::nullopt) override;

  virtual void CreateTweensForAnimation(VA_UiTweenAnim& animation,
                                        Engine::RectTransform& target,
                                        const V_EntityPropertiesSnapShot& snapshot,
                                        bool isAutoDestroy) const = 0;

  void InitAnimation(VA_UiTweenAnim& animation, Engine::RectTransform& target) const;

  static void UpdateTweenEase(eAnimEaseType easeType,
                              Engine::Ease ease,
                              const Engine::AnimationCurve& animationCurve,
                              Engine::Tween& tween);

 protected:
  // Inserts at 0 the 0.2 s returns to rest of the channels that are off.
  static void InsertRestMove(Engine::Sequence& sequence,
                             Engine::RectTransform& target,
                             const V_EntityPropertiesSnapShot& snapshot);
  static void InsertRestRotate(Engine::Sequence& sequence,
                               Engine::RectTransform& target,
                               const V_EntityPropertiesSnapShot& snapshot);
  static void InsertRestScale(Engine::Sequence& sequence,
                              Engine::RectTransform& target,
                              const V_EntityPropertiesSnapShot& snapshot);
  static void InsertRestFade(Engine::Sequence& sequence,
                             Engine::RectTransform& target,
                             const V_EntityPropertiesSnapShot& snapshot);
  // Auto-kill off, paused, handed to the animation.
  void Finish(VA_UiTweenAnim& animation,
              Engine::RectTransform& target,
              Engine::Sequence& sequence,
              bool isAutoDestroy) const;
};

// The records below list their members once (Describe), as the asset
// writes them: enumerations by number, the ease by name, vectors as arrays
// of three numbers, the curve as {"keys": [...]}; a member a record does
// not list is an error.

// A channel's common ease fields.
struct VA_UiTweenEaseFields {
  Engine::Ease ease = Engine::Ease::Linear;
  eAnimEaseType easeType = eAnimEaseType::Ease;
  Engine::AnimationCurve animationCurve;
  void Describe(Engine::FieldVisitor& visitor);
};

struct VA_UiTweenInOutAnimData_Move : VA_UiTweenEaseFields {
  bool enabled = false;
  eAnimDirection moveDirection = eAnimDirection::Left;
  float startDelay = 0.0f;
  float duration = 0.5f;
  float TotalDuration() const { return startDelay + duration; }
  void Describe(Engine::FieldVisitor& visitor);
};

struct VA_UiTweenInOutAnimData_Rotate : VA_UiTweenEaseFields {
  bool enabled = false;
  glm::vec3 rotation{0.0f};
  int32_t rotateMode = static_cast<int32_t>(Engine::RotateMode::FastBeyond360);
  float startDelay = 0.0f;
  float duration = 0.5f;
  float TotalDuration() const { return startDelay + duration; }
  void Describe(Engine::FieldVisitor& visitor);
};

struct VA_UiTweenInOutAnimData_Scale : VA_UiTweenEaseFields {
  bool enabled = false;
  glm::vec3 scale{0.0f};
  float startDelay = 0.0f;
  float duration = 0.5f;
  float TotalDuration() const { return startDelay + duration; }
  void Describe(Engine::FieldVisitor& visitor);
};

struct VA_UiTweenInOutAnimData_Fade : VA_UiTweenEaseFields {
  bool enabled = false;
  float alpha = 1.0f;
  float startDelay = 0.0f;
  float duration = 0.5f;
  float TotalDuration() const { return startDelay + duration; }
  void Describe(Engine::FieldVisitor& visitor);
};

class VA_UiTweenInOutAnimData final : public VA_UiTweenAnimData {
 public:
  eAnimType animationType = eAnimType::In;
  VA_UiTweenInOutAnimData_Move Move;
  VA_UiTweenInOutAnimData_Rotate Rotate;
  VA_UiTweenInOutAnimData_Scale Scale;
  VA_UiTweenInOutAnimData_Fade Fade;

  ~VA_UiTweenInOutAnimData() override { KillLifeToken(); }
  void CreateTweensForAnimation(VA_UiTweenAnim& animation,
                                Engine::RectTransform& target,
                                const V_EntityPropertiesSnapShot& snapshot,
                                bool isAutoDestroy) const override;
  void Describe(Engine::FieldVisitor& visitor) override;
};

struct VA_UiTweenLoopFields : VA_UiTweenEaseFields {
  bool enabled = false;
  int32_t loopCount = -1;
  Engine::LoopType loopType = Engine::LoopType::Yoyo;
  float startDelay = 0.0f;
  float duration = 0.5f;
  float TotalDuration() const { return startDelay + duration; }
  void Describe(Engine::FieldVisitor& visitor);
};

struct VA_UiTweenLoopAnimData_Move : VA_UiTweenLoopFields {
  glm::vec3 movement{0.0f};
  void Describe(Engine::FieldVisitor& visitor);
};

struct VA_UiTweenLoopAnimData_Rotate : VA_UiTweenLoopFields {
  glm::vec3 rotation{0.0f};
  int32_t rotateMode = static_cast<int32_t>(Engine::RotateMode::FastBeyond360);
  void Describe(Engine::FieldVisitor& visitor);
};

struct VA_UiTweenLoopAnimData_Scale : VA_UiTweenLoopFields {
  glm::vec3 scaleMin{1.0f};
  glm::vec3 scaleMax{1.05f};
  void Describe(Engine::FieldVisitor& visitor);
};

struct VA_UiTweenLoopAnimData_Fade : VA_UiTweenLoopFields {
  float alphaMin = 0.0f;
  float alphaMax = 1.0f;
  void Describe(Engine::FieldVisitor& visitor);
};

class VA_UiTweenLoopAnimData final : public VA_UiTweenAnimData {
 public:
  int32_t loopCount = 0;
  Engine::LoopType loopType = Engine::LoopType::Restart;
  VA_UiTweenLoopAnimData_Move Move;
  VA_UiTweenLoopAnimData_Rotate Rotate;
  VA_UiTweenLoopAnimData_Scale Scale;
  VA_UiTweenLoopAnimData_Fade Fade;

  ~VA_UiTweenLoopAnimData() override { KillLifeToken(); }
  void CreateTweensForAnimation(VA_UiTweenAnim& animation,
                                Engine::RectTransform& target,
                                const V_EntityPropertiesSnapShot& snapshot,
                                bool isAutoDestroy) const override;
  void Describe(Engine::FieldVisitor& visitor) override;
};

struct VA_UiTweenPunchFields {
  bool enabled = false;
  glm::vec3 punch{0.0f};
  int32_t vibrato = 4;
  float elasticity = 0.5f;
  float startDelay = 0.0f;
  float duration = 0.3f;
  float TotalDuration() const { return startDelay + duration; }
  void Describe(Engine::FieldVisitor& visitor);
};

struct VA_UiTweenPunchAnimData_Move : VA_UiTweenPunchFields {
  VA_UiTweenPunchAnimData_Move() { punch = {0.0f, 20.0f, 0.0f}; }
};
struct VA_UiTweenPunchAnimData_Rotate : VA_UiTweenPunchFields {
  VA_UiTweenPunchAnimData_Rotate() { punch = {0.0f, 0.0f, 30.0f}; }
};
struct VA_UiTweenPunchAnimData_Scale : VA_UiTweenPunchFields {
  VA_UiTweenPunchAnimData_Scale() { punch = {0.2f, 0.2f, 0.0f}; }
};

class VA_UiTweenPunchAnimData final : public VA_UiTweenAnimData {
 public:
  VA_UiTweenPunchAnimData_Move Move;
  VA_UiTweenPunchAnimData_Rotate Rotate;
  VA_UiTweenPunchAnimData_Scale Scale;

  ~VA_UiTweenPunchAnimData() override { KillLifeToken(); }
  void CreateTweensForAnimation(VA_UiTweenAnim& animation,
                                Engine::RectTransform& target,
                                const V_EntityPropertiesSnapShot& snapshot,
                                bool isAutoDestroy) const override;
  void Describe(Engine::FieldVisitor& visitor) override;
};

}  // namespace CoreGame
