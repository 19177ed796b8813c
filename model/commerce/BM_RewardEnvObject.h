#pragma once
// BM_RewardEnvObject: a number of one placeable object type; the object's
// view data must exist.
#include <memory>

#include "model/commerce/BM_Reward.h"

namespace client_view_data {
class ViewData_EnvObject;
class ViewData_Icons;
}  // namespace client_view_data
namespace config_game {
class EnvObjRewardEntry;
}  // namespace config_game

namespace GameModels {

class BM_RewardEnvObject final : public BM_Reward {
 public:
  explicit BM_RewardEnvObject(const config_game::EnvObjRewardEntry& staticData);
  ~BM_RewardEnvObject() override;

  const config_game::EnvObjRewardEntry& StaticData() const { return *staticData; }
  const client_view_data::ViewData_EnvObject& EnvObjectData() const { return *envObjectData; }

  const client_view_data::ViewData_Icons& IconsData() const override;
  const std::string& TextName() const override;
  const std::string& TextDescription() const override;
  std::shared_ptr<BM_Reward> GetCopy() const override;

 private:
  std::unique_ptr<const config_game::EnvObjRewardEntry> staticData;
  const client_view_data::ViewData_EnvObject* envObjectData;
};

}  // namespace GameModels
