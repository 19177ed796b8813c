/*
 * Decides whether a shop lot stands for a single environment object and takes that object's group
 * type from the game configs.
 */
#include "model/commerce/BM_GameShopEntry.h"

#include "config_game/config_env_objects.pb.h"

#include "model/commerce/BM_TradeLot.h"
#include "shell/config/GameConfigsAccessor.h"

namespace GameModels {

bool BM_GameShopEntry::IsEnvObject(config_game::EnvGridGroupType& itemGroupType) const {
  const auto& objects = tradeLotValue->RewardList().RewardsEnvObjects();
  // Past this check the list holds exactly one object, which front() below depends on. Other kinds
  // of reward in the lot are not looked at.
  if (objects.size() != 1) {
    itemGroupType = static_cast<config_game::EnvGridGroupType>(0);
    return false;
  }
  itemGroupType = CoreGameImpl::GameConfigsAccessor::Instance()
                      ->EnvObjects()
                      .Find(objects.front()->ItemTypeId())
                      .grouptype();
  return true;
}

}  // namespace GameModels
