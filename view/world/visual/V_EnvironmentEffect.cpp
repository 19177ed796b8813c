/*
 * Fires particle bursts on tagged scene objects behind a cooldown. Update gathers the candidates,
 * draws some of them at random and calls Emit for each, which re-aims the one shared particle
 * system before its burst. Init takes looping and play on awake off that system. Between passes an
 * emitter carries only readyTime.
 */
#include "view/world/visual/V_EnvironmentEffect.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/components/GameTagsManager.h"
#include "core/logging/LogManager.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "view/world/visual/V_VisualTaggedBehaviour.h"

namespace {

CoreGame::ILog& EnvironmentEffectLog() {
  static const auto log = CoreGame::LogManager::GetLogger("V_EnvironmentEffect");
  return *log;
}

float EngineTime() {
  return static_cast<float>(Engine::Time::TimeSinceStart());
}

// Eight bits per channel, as the particles take their start colour.
float To8Bit(float channel) {
  // Channels outside [0, 1] are clamped first, then snapped to the nearest of 256 steps: 0.5 gives
  // 127.5, rounds to 128 and comes back as about 0.502.
  return std::round(std::clamp(channel, 0.0f, 1.0f) * 255.0f) / 255.0f;
}

}  // namespace

void V_EnvironmentEffect::Describe(Engine::FieldVisitor& visitor) {
  visitor.Field("emitOnlyIfVisible", emitOnlyIfVisible);
  visitor.Field("effectName", effectName);
  visitor.Field("particlesSystem", particlesSystem);
  visitor.Field("emitFromTag", emitFromTag);
  visitor.Field("emitCooldown", emitCooldown);
  visitor.Field("emitCountMin", emitCountMin);
  visitor.Field("emitCountMax", emitCountMax);
  visitor.Field("emitTargetsCountMin", emitTargetsCountMin);
  visitor.Field("emitTargetsCountMax", emitTargetsCountMax);
  visitor.Field("readyTime", readyTime);
}

// A cooldown of 0 passes the check and makes the emitter ready again on the next Update.
bool V_EnvironmentEffect::Validate() const {
  if (effectName.empty()) {
    EnvironmentEffectLog().Error("Environment effect name is not set!");
    return false;
  }
  if (emitFromTag.empty()) {
    EnvironmentEffectLog().Error("Environment target Tag name is not set!");
    return false;
  }
  if (emitCooldown < 0.0f) {
    EnvironmentEffectLog().Error("Environment effect cooldown is not correct!");
    return false;
  }
  return true;
}

void V_EnvironmentEffect::Init() {
  if (Engine::ParticleSystem* ps = particlesSystem.Get()) {
    ps->SetPlayOnAwake(false);
    ps->SetLoop(false);
    // Switches the shape to a sphere but keeps the radius the system already has.
    ps->SetSphereShape(ps->ShapeRadius());
  }
}

bool V_EnvironmentEffect::IsReady() const {
  return EngineTime() >= readyTime;
}

void V_EnvironmentEffect::Update() {
  if (!IsReady())
    return;
  // Every emitter's pass reuses one list (main thread only).
  static std::vector<V_VisualTaggedBehaviour*> candidates;
  // The list still holds what the previous emitter's pass left in it. With no tags manager it
  // stays empty and the pass only renews the cooldown.
  candidates.clear();
  if (CoreGame::GameTagsManager* tags = CoreGame::GameTagsManager::ExistingInstance())
    tags->FindObjects(emitFromTag, candidates);
  if (emitOnlyIfVisible)
    std::erase_if(candidates, [](const V_VisualTaggedBehaviour* c) { return !c->IsVisible(); });
  if (!candidates.empty()) {
    const auto count = static_cast<int32_t>(candidates.size());
    // The upper bound is exclusive. With 5 candidates and settings 1 and 3 this gives 1 or 2; with
    // 2 candidates and settings 3 and 6 both bounds become 2, and so does the result.
    const int32_t targets = Engine::Random::Range(std::min(emitTargetsCountMin, count),
                                                  std::min(emitTargetsCountMax, count));
    for (int32_t i = 0; i < targets && !candidates.empty(); ++i) {
      const auto pick =
          static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(candidates.size())));
      V_VisualTaggedBehaviour& target = *candidates[pick];
      const glm::vec4 color = target.GetColor();
      const float radius = Engine::Random::RangeInclusive(target.radiusMin, target.radiusMax);
      const int particles = Engine::Random::Range(emitCountMin, emitCountMax);
      const Engine::Transform& t = target.GetSceneObject().GetTransform();
      Emit(color, radius, particles, t.Position(), t.Rotation());
      // The list shrinks with each pick, so the next draw takes its range from the new size and
      // the loop has to test for an empty list.
      candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
    }
  }
  // The wait counts from now, not from the old readyTime, so late passes are not caught up: ready
  // at 10, run at 10.3 with a cooldown of 2, the next is due at 12.3.
  readyTime = EngineTime() + emitCooldown;
}

void V_EnvironmentEffect::Emit(const glm::vec4& color,
                               float radius,
                               int count,
                               const glm::vec3& position,
                               const glm::quat& rotation) {
  Engine::ParticleSystem* ps = particlesSystem.Get();
  if (ps == nullptr)
    return;
  ps->SetSphereShape(radius);
  // eulerAngles answers in radians, while the shape placement is given degrees. Both shape calls
  // must come before Emit, or the burst would use the previous target's place.
  ps->SetShapePlacement(position, glm::degrees(glm::eulerAngles(rotation)));
  ps->Emit(count, {To8Bit(color.r), To8Bit(color.g), To8Bit(color.b), To8Bit(color.a)});
}
