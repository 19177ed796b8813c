/*
 * Feeds a fixed view-data record into the base spawn flow: the constructor settles the HUD prefab
 * once, and StartLoading hands it on with the character prefab.
 */
#include "simulation/level/BM_CharacterSpawnData_Personilized.h"

#include <utility>

#include "shell/localization/LocalizationManager.h"

// hudPrefabName reads the staticData member, not the moved-from parameter, so staticData must stay
// declared before it in the class.
BM_CharacterSpawnData_Personilized::BM_CharacterSpawnData_Personilized(
    std::string userGroup,
    IBM_CharacterSpawnLevel& spawnLevel,
    std::string characterTypeIdValue,
    client_view_data::ViewData_CharacterPersonalized staticDataValue,
    const std::string& globalHudPrefabName)
    : BM_CharacterSpawnData(std::move(userGroup), spawnLevel),
      characterTypeId(std::move(characterTypeIdValue)),
      staticData(std::move(staticDataValue)),
      hudPrefabName(staticData.customhudprefabname().empty() ? globalHudPrefabName
                                                             : staticData.customhudprefabname()) {}

std::string BM_CharacterSpawnData_Personilized::CharacterName() const {
  return Kelvra::Game::LocalizationManager::GetText(staticData.name());
}

void BM_CharacterSpawnData_Personilized::StartLoading() {
  LoadResources(staticData.prefabname(), hudPrefabName);
}
