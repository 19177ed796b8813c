/*
 * Builds a chest reward from its config entry and works out at once what the chest type may
 * contain. The constructor resolves the chest type, takes its view data, then feeds guaranteed
 * rewards and group lots into one merging list. The presentation getters read the view data found
 * there.
 */
#include "model/commerce/BM_RewardChest.h"

#include <algorithm>

#include "client_view_data/view_data_chests.pb.h"
#include "config_game/config_chest_types.pb.h"
#include "config_game/config_reward.pb.h"

#include "model/commerce/BM_RewardList.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/config/GameConfigsAccessor.h"

namespace GameModels {

BM_RewardChest::BM_RewardChest(const config_game::ChestRewardEntry& config)
    : staticData(std::make_unique<const config_game::ChestRewardEntry>(config)),
      possibleRewardList(std::make_unique<BM_RewardList>()) {
  itemTypeId = std::to_string(staticData->chesttypeid());
  count = static_cast<int32_t>(staticData->count());
  // Count 5 with a max count of 0 gives 5, so the maximum holds even when the entry leaves it out.
  maxCount = static_cast<int32_t>(std::max(staticData->count(), staticData->maxcount()));

  const auto& game = *CoreGameImpl::GameConfigsAccessor::Instance();
  const config_game::ChestType& chest = game.ChestTypes().Find(staticData->chesttypeid());
  viewData = &CoreGameImpl::ClientConfigsAccessor::Instance()->ChestsData().Find(chest.name());
  // A chest entry in these rewards creates another BM_RewardChest with its own list, so
  // construction goes down through nested chest types.
  for (const config_game::Reward& guaranteed : chest.guaranteedreward())
    possibleRewardList->AddReward(&guaranteed, true);
  // The groups in the order the payload holds them.
  for (const auto& [groupId, group] : game.ChestRewardGroups(staticData->chesttypeid())) {
    const config_game::RewardGroupType& groupType = game.ChestRewardGroupTypes().Find(groupId);
    // Lots are summed, not treated as alternatives: lots of 10 and 20 gems show as one item of 30.
    for (const config_game::Reward& lot : groupType.lots())
      possibleRewardList->AddReward(&lot, true);
  }
}

BM_RewardChest::~BM_RewardChest() = default;

const client_view_data::ViewData_Icons& BM_RewardChest::IconsData() const {
  return viewData->iconsdata();
}

const std::string& BM_RewardChest::TextName() const {
  return viewData->textname();
}

const std::string& BM_RewardChest::TextDescription() const {
  return viewData->textdescription();
}

std::shared_ptr<BM_Reward> BM_RewardChest::GetCopy() const {
  return std::make_shared<BM_RewardChest>(*staticData);
}

}  // namespace GameModels
