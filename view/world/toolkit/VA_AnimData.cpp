/*
 * Supplies the base behaviour of an animation asset: it exposes its name to the field visitor and
 * refuses to create an animation.
 */
#include "view/world/toolkit/VA_AnimData.h"

#include "core/Exceptions.h"
#include "engine/scene/FieldVisitor.h"
#include "view/world/toolkit/VA_Anim.h"

namespace CoreGame {

std::shared_ptr<VA_Anim> VA_AnimData::CreateAnim(Engine::SceneObject&,
                                                 bool,
                                                 const std::optional<V_EntityPropertiesSnapShot>&) {
  // Throwing instead of returning null matters to VA_AnimManager::PlayAnim, which uses the result
  // without a check.
  throw NotImplementedException();
}

void VA_AnimData::Describe(Engine::FieldVisitor& visitor) {
  visitor.Field("AnimName", AnimName);
}

}  // namespace CoreGame
