#pragma once
// BM_CharacterSpawnData_Personilized: a character of fixed type (a story
// character or a member of staff), from its personalized view data. The
// instance uid is the character type id, the name the localized text of
// the view data's Name, the view its PrefabName and the HUD its own custom
// HUD or the global one. Main thread only.
#include <string>

#include "client_view_data/view_data_characters.pb.h"

#include "simulation/level/BM_CharacterSpawnData.h"

class BM_CharacterSpawnData_Personilized : public BM_CharacterSpawnData {
 public:
  // `globalHudPrefabName`: the HUD used when the view data names no custom one.
  BM_CharacterSpawnData_Personilized(std::string userGroup,
                                     IBM_CharacterSpawnLevel& spawnLevel,
                                     std::string characterTypeId,
                                     client_view_data::ViewData_CharacterPersonalized staticData,
                                     const std::string& globalHudPrefabName);

  const std::string& InstanceUid() const override { return characterTypeId; }
  std::string CharacterName() const override;
  const client_view_data::ViewData_CharacterPersonalized& StaticData() const { return staticData; }
  const std::string& HudPrefabName() const { return hudPrefabName; }

 protected:
  const client_view_data::ViewData_Icons& GetIconsData() const override {
    return staticData.iconsdata();
  }
  void StartLoading() override;

 private:
  std::string characterTypeId;
  client_view_data::ViewData_CharacterPersonalized staticData;
  std::string hudPrefabName;
};
