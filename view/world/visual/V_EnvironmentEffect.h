#pragma once
// V_EnvironmentEffect: one ambient emitter of the scene (a plain record of
// the scene visual system). Every emitCooldown seconds of engine time it
// bursts particles on some of the active V_VisualTaggedBehaviour objects
// under emitFromTag (only visible ones with emitOnlyIfVisible): a whole
// number of objects in [min(emitTargetsCountMin, C), min(emitTargetsCountMax,
// C)) of the C candidates (the minimum when both are equal), each picked at
// random and at most once a pass, each with its own colour and radius and a
// count in [emitCountMin, emitCountMax). A pass with no candidates still
// waits for the cooldown. A plain record: its editor fields are the scene's
// settings, readyTime (its one state) included. Main thread only.
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/effects/ParticleSystem.h"
#include "engine/scene/Ref.h"

namespace Engine {
class FieldVisitor;
}

class V_EnvironmentEffect {
 public:
  bool emitOnlyIfVisible = false;
  std::string effectName;
  Engine::Ref<Engine::ParticleSystem> particlesSystem;
  std::string emitFromTag;
  float emitCooldown = 0.0f;
  int32_t emitCountMin = 1;
  int32_t emitCountMax = 1;
  int32_t emitTargetsCountMin = 1;
  int32_t emitTargetsCountMax = 1;
  float readyTime = 0.0f;

  // Logs the first failing check (editor time) and answers false.
  bool Validate() const;
  void Init();
  void Update();
  void Emit(const glm::vec4& color,
            float radius,
            int count,
            const glm::vec3& position,
            const glm::quat& rotation);
  bool IsReady() const;

  // Editor fields: every member above, in that order.
  void Describe(Engine::FieldVisitor& visitor);
};
