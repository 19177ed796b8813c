#include "model/commerce/BM_RewardEnvObject.h"

#include "shell/config/ClientConfigsAccessor.h"

namespace GameModels {

BM_RewardEnvObject::BM_RewardEnvObject(const config_game::EnvObjRewardEntry& config)
    : staticData(config),
      envObjectData(&CoreGameImpl::ClientConfigsAccessor::Instance()->EnvObjectsData().Find(
          config.envobjtypeid())) {
  itemTypeId = staticData.envobjtypeid();
  count = static_cast<int32_t>(staticData.count());
  maxCount = count;
}

}  // namespace GameModels
