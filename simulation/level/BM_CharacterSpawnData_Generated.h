#pragma once
// BM_CharacterSpawnData_Generated: a generated visitor (a customer or an
// event visitor). Its instance uid is "<user group>_<n>" from one counter
// for the whole process (Common_1 first), kept for life; each spawn draws a
// new look (user-group randomizer) and name (names randomizer), and the
// look goes back at despawn. The HUD is the global character HUD.
// First goals: UrgentlyOutside queues at the entrance, UrgentlyInside is
// seated at once with an order, Default walks in and orders.
// A name group the names randomizer does not know fails the spawn with its
// error. Main thread only.
#include <cstdint>
#include <optional>
#include <string>

#include "client_view_data/view_data_characters.pb.h"

#include "simulation/level/BM_CharacterSpawnData.h"
#include "simulation/level/BM_CharacterSpawn_UserGroupRandomizer.h"

namespace GameModels::Base::Tasks {
class IUserNamesRandomizer;
}

class BM_CharacterSpawnData_Generated final : public BM_CharacterSpawnData {
 public:
  BM_CharacterSpawnData_Generated(
      std::string userGroup,
      IBM_CharacterSpawnLevel& spawnLevel,
      BM_CharacterSpawn_UserGroupRandomizer& userGroupRandomizer,
      GameModels::Base::Tasks::IUserNamesRandomizer& userNamesRandomizer,
      std::string hudPrefabName);
  ~BM_CharacterSpawnData_Generated() override;

  const std::string& InstanceUid() const override { return instanceUid; }
  std::string CharacterName() const override { return generatedName; }
  // The template drawn for the current spawn; empty while none is drawn.
  const std::string& TemplateName() const {
    static const std::string none;
    return templateName != nullptr ? *templateName : none;
  }

 protected:
  const client_view_data::ViewData_Icons& GetIconsData() const override;
  void StartDefaultTask(eSpawnType spawnType) override;
  void StartLoading() override;
  void ReleaseLook() override;

 private:
  static inline uint32_t uidCounter = 0;

  std::string instanceUid;
  BM_CharacterSpawn_UserGroupRandomizer* userGroupRandomizer;
  GameModels::Base::Tasks::IUserNamesRandomizer* userNamesRandomizer;
  std::string hudPrefabName;
  std::string generatedName;
  std::optional<std::size_t> generatedGroup;
  // Inside the randomizer's groups, like the icons; null while none is drawn.
  const std::string* templateName = nullptr;
  // The drawn group's icons, inside the randomizer's groups (which never
  // change); null before the first draw.
  const client_view_data::ViewData_Icons* iconsData = nullptr;
};
