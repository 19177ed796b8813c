/*
 * Sorts the contents of config rewards into model items, keeping a list per kind beside a common
 * list. AddReward creates the items and Store either files them or adds them to a held one;
 * MergeRewardList combines two finished lists. Both paths end by recomputing the emptiness flag.
 */
#include "model/commerce/BM_RewardList.h"

#include <algorithm>

#include "config_game/config_reward.pb.h"

namespace GameModels {

BM_RewardList::BM_RewardList(const config_game::Reward& reward) {
  AddReward(&reward, false);
}

template <class T>
void BM_RewardList::Store(std::shared_ptr<T> item,
                          std::vector<std::shared_ptr<T>>& typed,
                          bool merge) {
  // The search stays within one kind, so a token and a chest with equal ids remain apart. The held
  // item is the same object in rewardsAll, so one addition updates both lists.
  if (merge) {
    for (const auto& held : typed) {
      if (held->ItemTypeId() == item->ItemTypeId()) {
        held->AddCount(item->Count());
        held->AddMaxCount(item->MaxCount());
        return;
      }
    }
  }
  // The pointer is copied here first, because the next line moves it away.
  rewardsAll.push_back(item);
  typed.push_back(std::move(item));
}

void BM_RewardList::AddReward(const config_game::Reward* reward, bool merge) {
  if (reward != nullptr) {
    for (const auto& entry : reward->envobjects())
      Store(std::make_shared<BM_RewardEnvObject>(entry), rewardsEnvObjects, merge);
    for (const auto& entry : reward->tokens())
      Store(std::make_shared<BM_RewardToken>(entry), rewardsTokens, merge);
    for (const auto& entry : reward->chests())
      Store(std::make_shared<BM_RewardChest>(entry), rewardsChests, merge);
    if (!reward->envareas().empty())
      extendAreaTypeId = reward->envareas(0).envareatypeid();
  }
  // Runs for a null reward too, which leaves the contents as they were.
  UpdateIsEmpty();
}

template <class T>
void BM_RewardList::MergeTyped(const std::vector<std::shared_ptr<T>>& from,
                               std::vector<std::shared_ptr<T>>& into) {
  for (const auto& other : from) {
    auto it = std::find_if(into.begin(), into.end(), [&](const std::shared_ptr<T>& held) {
      return held->ItemTypeId() == other->ItemTypeId();
    });
    if (it != into.end()) {
      (*it)->AddCount(other->Count());
    } else {
      // Appending a copy keeps later additions to this list from changing the other list's items.
      // GetCopy returns the base type, hence the cast back to T.
      into.push_back(std::static_pointer_cast<T>(other->GetCopy()));
    }
  }
}

BM_RewardList& BM_RewardList::MergeRewardList(const BM_RewardList& other) {
  MergeTyped(other.rewardsTokens, rewardsTokens);
  MergeTyped(other.rewardsEnvObjects, rewardsEnvObjects);
  MergeTyped(other.rewardsChests, rewardsChests);
  MergeTyped(other.rewardsAll, rewardsAll);
  UpdateIsEmpty();
  return *this;
}

// An item with count 0 does not make the list non-empty, though it stays in the lists.
void BM_RewardList::UpdateIsEmpty() {
  auto anyPositive = [](const auto& items) {
    return std::any_of(items.begin(), items.end(), [](const auto& r) { return r->Count() > 0; });
  };
  isEmpty = !anyPositive(rewardsEnvObjects) && !anyPositive(rewardsTokens) &&
            !anyPositive(rewardsChests) && extendAreaTypeId.empty();
}

}  // namespace GameModels
