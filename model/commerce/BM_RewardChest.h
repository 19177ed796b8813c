#pragma once
// BM_RewardChest: a number of one chest type. PossibleRewardList sums, per
// item, everything the chest can give: its guaranteed rewards and every lot
// of every reward group (groups in the config's map order), merged by item
// id. It shows what a chest can contain, not what one opening gives. The
// chest type and its view data (keyed by the type's Name) must exist.
#include <memory>

#include "model/commerce/BM_Reward.h"

namespace client_view_data {
class ViewData_Chest;
class ViewData_Icons;
}  // namespace client_view_data
namespace config_game {
class ChestRewardEntry;
}  // namespace config_game

namespace GameModels {

class BM_RewardList;

class BM_RewardChest final : public BM_Reward {
 public:
  explicit BM_RewardChest(const config_game::ChestRewardEntry& staticData);
  ~BM_RewardChest() override;

  const config_game::ChestRewardEntry& StaticData() const { return *staticData; }
  const client_view_data::ViewData_Chest& ViewData() const { return *viewData; }
  const BM_RewardList& PossibleRewardList() const { return *possibleRewardList; }

  const client_view_data::ViewData_Icons& IconsData() const override;
  const std::string& TextName() const override;
  const std::string& TextDescription() const override;
  std::shared_ptr<BM_Reward> GetCopy() const override;

 private:
  std::unique_ptr<const config_game::ChestRewardEntry> staticData;
  const client_view_data::ViewData_Chest* viewData = nullptr;
  std::unique_ptr<BM_RewardList> possibleRewardList;
};

}  // namespace GameModels
