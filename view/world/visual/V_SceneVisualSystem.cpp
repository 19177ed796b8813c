/*
 * Forwards validation, initialisation and the per-cycle update to the list of effect records, and
 * keeps no other state.
 */
#include "view/world/visual/V_SceneVisualSystem.h"

#include "engine/scene/FieldVisitor.h"

void V_SceneVisualSystem::Describe(Engine::FieldVisitor& visitor) {
  GameBehaviour::Describe(visitor);
  visitor.Field("environmentEffects", environmentEffects);
}

void V_SceneVisualSystem::Validate() {
  for (const V_EnvironmentEffect& effect : environmentEffects)
    effect.Validate();
}

void V_SceneVisualSystem::InitialPrepare() {
  // By reference: Init has to reach the stored records that OnUpdate later ticks, not copies of
  // them.
  for (V_EnvironmentEffect& effect : environmentEffects)
    effect.Init();
}

void V_SceneVisualSystem::OnUpdate() {
  for (V_EnvironmentEffect& effect : environmentEffects)
    effect.Update();
}
