/*
 * Resolves a game tag to a scene node when asked, and hands out the remembered node from then on.
 */
#include "view/world/visual/V_VisualEffectTarget.h"

#include "core/components/GameTagsManager.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

Engine::Transform* V_VisualEffectTarget::Transform() {
  if (Engine::Transform* node = cachedTransform.Target())
    return node;
  // Without a tag there is nothing to search for, so only a node given through SetCachedTransform
  // can answer.
  if (gameTag.empty())
    return nullptr;
  CoreGame::GameTagsManager* tags = CoreGame::GameTagsManager::ExistingInstance();
  Engine::SceneObject* found = tags == nullptr ? nullptr : tags->TryFindEntity(gameTag, true);
  if (found == nullptr)
    return nullptr;
  // Held weakly: once the node is destroyed the cache reads null and the next call searches again.
  cachedTransform = &found->GetTransform();
  return cachedTransform.Target();
}

void V_VisualEffectTarget::Describe(Engine::FieldVisitor& visitor) {
  visitor.Field("Name", Name);
  visitor.Field("gameTag", gameTag);
  visitor.Field("TargetSpace", TargetSpace);
}
