#pragma once
// BM_RewardEnvObject: a number of one placeable object type; the object's
// view data must exist.
#include <memory>

#include "client_view_data/view_data_env_objects.pb.h"
#include "config_game/config_reward.pb.h"

#include "model/commerce/BM_Reward.h"

namespace GameModels {

class BM_RewardEnvObject final : public BM_Reward {
 public:
  explicit BM_RewardEnvObject(const config_game::EnvObjRewardEntry& staticData);

  const config_game::EnvObjRewardEntry& StaticData() const { return staticData; }
  const client_view_data::ViewData_EnvObject& EnvObjectData() const { return *envObjectData; }

  const client_view_data::ViewData_Icons& IconsData() const override {
    return envObjectData->iconsdata();
  }
  const std::string& TextName() const override { return envObjectData->textname(); }
  const std::string& TextDescription() const override { return envObjectData->textdescription(); }
  std::shared_ptr<BM_Reward> GetCopy() const override {
    return std::make_shared<BM_RewardEnvObject>(staticData);
  }

 private:
  config_game::EnvObjRewardEntry staticData;
  const client_view_data::ViewData_EnvObject* envObjectData;
};

}  // namespace GameModels
