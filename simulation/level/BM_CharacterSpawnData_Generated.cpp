/*
 * Supplies the spawn cycle with a randomly drawn look and name. StartLoading draws a template,
 * keeps its group and name for ReleaseLook, and starts the loads; ReleaseLook returns the draw
 * after a despawn or failed load. StartDefaultTask turns the spawn type into the character's first
 * goal.
 */
#include "simulation/level/BM_CharacterSpawnData_Generated.h"

#include <utility>

#include "model/tasks/IUserNamesRandomizer.h"
#include "simulation/ai/IBM_Character.h"
#include "simulation/level/IBM_CharacterSpawnLevel.h"

// userGroup is copied to the base, not moved, because instanceUid still needs it: with "guest" and
// the counter at 4, the uid is "guest_5".
BM_CharacterSpawnData_Generated::BM_CharacterSpawnData_Generated(
    std::string userGroup,
    IBM_CharacterSpawnLevel& spawnLevel,
    BM_CharacterSpawn_UserGroupRandomizer& userGroupRandomizerRef,
    GameModels::Base::Tasks::IUserNamesRandomizer& userNamesRandomizerRef,
    std::string hudPrefabNameValue)
    : BM_CharacterSpawnData(userGroup, spawnLevel),
      instanceUid(userGroup + "_" + std::to_string(++uidCounter)),
      userGroupRandomizer(&userGroupRandomizerRef),
      userNamesRandomizer(&userNamesRandomizerRef),
      hudPrefabName(std::move(hudPrefabNameValue)) {}

BM_CharacterSpawnData_Generated::~BM_CharacterSpawnData_Generated() {
  Dispose();
}

const client_view_data::ViewData_Icons& BM_CharacterSpawnData_Generated::GetIconsData() const {
  return iconsData != nullptr ? *iconsData : client_view_data::ViewData_Icons::default_instance();
}

void BM_CharacterSpawnData_Generated::StartLoading() {
  const BM_CharacterSpawn_UserGroupRandomizer::Choice choice = userGroupRandomizer->GenerateData();
  // Recorded before the name draw, so if that throws, ReleaseLook can still return the template.
  generatedGroup = choice.GroupIndex;
  templateName = choice.PrefabName;
  iconsData = &choice.Group->iconsdata();
  generatedName = userNamesRandomizer->GetRandomName(choice.Group->nametypeid());
  LoadResources(*templateName, hudPrefabName);
}

void BM_CharacterSpawnData_Generated::ReleaseLook() {
  // The group index marks a look as taken; a second release does nothing.
  if (!generatedGroup)
    return;
  userGroupRandomizer->ReleaseData(*generatedGroup, *templateName);
  generatedGroup.reset();
  templateName = nullptr;
}

void BM_CharacterSpawnData_Generated::StartDefaultTask(eSpawnType spawnType) {
  IV_Character* current = Character();
  IBM_Character* interaction = current != nullptr ? current->CharacterInteraction() : nullptr;
  if (interaction == nullptr)
    return;
  switch (spawnType) {
    case eSpawnType::UrgentlyOutside:
      Level().CreateGoal_AlreadyInQueue(*interaction);
      break;
    case eSpawnType::UrgentlyInside:
      Level().CreateGoal_EatOrGoAway_Forced(*interaction);
      break;
    case eSpawnType::Default:
      Level().CreateGoal_ComeInsideAndMakeOrder(*interaction);
      break;
  }
}
