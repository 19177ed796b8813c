/*
 * Joins a configured object reward with its view data, looked up by object type id at
 * construction. The entry is copied and owned, while the view data is a plain pointer into the
 * client config, which must outlive the item.
 */
#include "model/commerce/BM_RewardEnvObject.h"

#include "client_view_data/view_data_env_objects.pb.h"
#include "config_game/config_reward.pb.h"

#include "shell/config/ClientConfigsAccessor.h"

namespace GameModels {

BM_RewardEnvObject::BM_RewardEnvObject(const config_game::EnvObjRewardEntry& config)
    : staticData(std::make_unique<const config_game::EnvObjRewardEntry>(config)),
      envObjectData(&CoreGameImpl::ClientConfigsAccessor::Instance()->EnvObjectsData().Find(
          config.envobjtypeid())) {
  itemTypeId = staticData->envobjtypeid();
  count = static_cast<int32_t>(staticData->count());
  // The maximum simply equals the count here; the two part only when merging or a setter changes
  // them.
  maxCount = count;
}

BM_RewardEnvObject::~BM_RewardEnvObject() = default;

const client_view_data::ViewData_Icons& BM_RewardEnvObject::IconsData() const {
  return envObjectData->iconsdata();
}

const std::string& BM_RewardEnvObject::TextName() const {
  return envObjectData->textname();
}

const std::string& BM_RewardEnvObject::TextDescription() const {
  return envObjectData->textdescription();
}

std::shared_ptr<BM_Reward> BM_RewardEnvObject::GetCopy() const {
  return std::make_shared<BM_RewardEnvObject>(*staticData);
}

}  // namespace GameModels
