/*
 * Gives a freshly spawned staff character its place: it is let in first, then teleported to its
 * tagged point if one is found. Each missing piece ends the sequence early and keeps what was done
 * before it.
 */
#include "simulation/level/BM_CharacterSpawnData_Stuff.h"

#include <glm/glm.hpp>

#include "core/components/GameTagsManager.h"
#include "core/logging/LogManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "schemas/view_rules/CharacterViewRules.h"
#include "simulation/ai/IBM_Character.h"
#include "simulation/level/IBM_CharacterSpawnLevel.h"
#include "simulation/motion/IBM_NavigationAgent.h"

void BM_CharacterSpawnData_Stuff::StartDefaultTask(eSpawnType) {
  IV_Character* current = Character();
  IBM_Character* interaction = current != nullptr ? current->CharacterInteraction() : nullptr;
  if (interaction == nullptr)
    return;
  // Comes before the tag lookup, so type ids without a spawn point are let in too.
  Level().LetComeIn(*interaction, "Common");
  const auto tag = ViewRules::StaffSpawnPointTag(InstanceUid());
  if (!tag)
    return;
  CoreGame::GameTagsManager* tags = CoreGame::GameTagsManager::ExistingInstance();
  Engine::SceneObject* point = tags != nullptr ? tags->TryFindEntity(*tag) : nullptr;
  if (point == nullptr) {
    static const auto log = CoreGame::LogManager::GetLogger("BM_CharacterSpawnData_Stuff");
    log->ErrorFormat("No active scene object carries the tag '{0}': '{1}' stays where it spawned.",
                     {std::string(*tag), InstanceUid()});
    return;
  }
  IBM_NavigationAgent* agent = interaction->NavAgent();
  if (agent == nullptr)
    return;
  glm::vec3 position = point->GetTransform().Position();
  // Only x and z come from the point: a point at height 2 leaves a character standing at 0 on 0.
  position.y = current->SceneNode().GetTransform().Position().y;
  glm::vec3 forward = point->GetTransform().Forward();
  forward.y = 0.0f;
  agent->TeleportTo(position, forward);
}
