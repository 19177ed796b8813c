/*
 * Resolves the tag to a scene object once, in InitialPrepare, and gives that object's name to the
 * particle system as its shape source; an object that takes the tag later is not picked up.
 */
#include "view/world/visual/V_ParticlesSkinnedMeshSetter.h"

#include "core/components/GameTagsManager.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"

void V_ParticlesSkinnedMeshSetter::Describe(Engine::FieldVisitor& visitor) {
  GameBehaviour::Describe(visitor);
  visitor.Field("objGameTag", objGameTag);
}

void V_ParticlesSkinnedMeshSetter::InitialPrepare() {
  if (objGameTag.empty())
    return;
  // Only an existing tags manager is asked; without one the source stays null.
  CoreGame::GameTagsManager* tags = CoreGame::GameTagsManager::ExistingInstance();
  Engine::SceneObject* source = tags != nullptr ? tags->TryFindEntity(objGameTag) : nullptr;
  if (source == nullptr)
    return;
  if (auto* ps = GetSceneObject().GetComponent<Engine::ParticleSystem>())
    ps->SetSkinnedMeshShape(source->Name());
}
