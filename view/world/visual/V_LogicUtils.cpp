/*
 * Answers shop questions about environment objects: whether a lot can be placed or bought, which
 * lot provides a wanted object, and which object a recipe still lacks. Two of the lot searches
 * rank their matches: the first placeable lot wins at once, then the first buyable one, then the
 * first match at all. The search by product takes its first match without asking about stock or
 * limits. Lot searches clear their output strings on entry, so a false answer leaves them empty.
 */
#include "view/world/visual/V_LogicUtils.h"

#include <algorithm>

#include "config_game/config_env_areas.pb.h"

#include "model/commerce/BM_GameShop.h"
#include "model/commerce/BM_GameShopGroup.h"
#include "model/commerce/BM_RewardList.h"
#include "model/commerce/BM_TradeLot.h"
#include "model/commerce/BM_TradeLotContent_EnvObject.h"
#include "model/inventory/BM_Inventory.h"
#include "model/state/BM_Recipe.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/IV_EnvManager.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/config/GameConfigsAccessor.h"
#include "shell/styles/SD_EnvObject.h"

using GameModels::BM_TradeLot;

namespace {

// A type missing from the map counts as none: with only "chair" at 2, "chair" gives 2 and "table"
// gives 0.
int32_t CountOf(const std::map<std::string, int32_t>& counts, const std::string& type) {
  const auto it = counts.find(type);
  return it != counts.end() ? it->second : 0;
}

const GameModels::BM_TradeLotContent_EnvObject* ObjectContentOrNull(BM_TradeLot& lot) {
  // Only object lots reach here; any other content answers false.
  return dynamic_cast<const GameModels::BM_TradeLotContent_EnvObject*>(&lot.LotContent());
}

const config_game::EnvObjType& ObjectConfig(const std::string& envObjTypeId) {
  return CoreGameImpl::GameConfigsAccessor::Instance()->EnvObjects().Find(envObjTypeId);
}

}  // namespace

// Placing draws on the inventory, so one unit in stock is enough; objects already standing in the
// environment do not matter here.
bool V_LogicUtils::CanPlaceTradeLot_EnvObj(BM_TradeLot& lot) {
  const auto* content = ObjectContentOrNull(lot);
  if (content == nullptr || !lot.IsAvailable().Value())
    return false;
  return CountOf(GameModels::GameModelsRoot::BaseRoot().Inventory().ExistedObjects(),
                 content->EnvObjTypeID()) > 0;
}

bool V_LogicUtils::CanBuyTradeLot_EnvObj(BM_TradeLot& lot) {
  const auto* content = ObjectContentOrNull(lot);
  if (content == nullptr || !lot.IsAvailable().Value())
    return false;
  GameModels::BM_Root& root = GameModels::GameModelsRoot::BaseRoot();
  const int32_t stock = CountOf(root.Inventory().ExistedObjects(), content->EnvObjTypeID());
  const int32_t placed =
      CountOf(root.EnvironmentsModel().ExistedObjects(), content->EnvObjTypeID());
  // A limit below 1 means no limit. Otherwise stock and placed objects count together: with a
  // limit of 3, one in stock and one placed give 2 and allow a purchase, while one more of either
  // gives 3 and refuses it.
  const int32_t limit = content->CalculateMaxCount();
  return limit < 1 || stock + placed < limit;
}

bool V_LogicUtils::TryFindIngredientsLot_ByEnvObjTypeId(const std::string& envObjTypeId,
                                                        std::string& lotTypeId) {
  // Clearing comes before the search reads envObjTypeId, so the caller must not pass the same
  // string for both.
  lotTypeId.clear();
  const GameModels::BM_GameShopGroup* group =
      GameModels::GameModelsRoot::BaseRoot().GameShop().IngredientsShopGroup();
  if (group == nullptr)
    return false;
  // These point at keys inside the group's entries, so the entries must not change until the
  // answer is copied out.
  const std::string* firstMatch = nullptr;
  const std::string* buyable = nullptr;
  const auto& entries = group->LotEntries();
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string& id = entries.KeyAt(i);
    BM_TradeLot& lot = *entries.ValueAt(i).TradeLot();
    for (const auto& reward : lot.RewardList().RewardsEnvObjects()) {
      if (reward->ItemTypeId() != envObjTypeId)
        continue;
      if (firstMatch == nullptr)
        firstMatch = &id;
      // Stock the player already owns beats everything else, so the search ends here, even when an
      // earlier lot was noted as buyable.
      if (CanPlaceTradeLot_EnvObj(lot)) {
        lotTypeId = id;
        return true;
      }
      if (buyable == nullptr && CanBuyTradeLot_EnvObj(lot))
        buyable = &id;
    }
  }
  // Say lot A only matches, B can be bought and C can be placed: the answer is C. Without C it is
  // B, and without both it is A.
  const std::string* answer = buyable != nullptr ? buyable : firstMatch;
  if (answer == nullptr)
    return false;
  lotTypeId = *answer;
  return true;
}

bool V_LogicUtils::TryFindIngredientsLot_ByProdTypeId(const std::string& prodTypeId,
                                                      std::string& lotTypeId,
                                                      std::string& envObjTypeId) {
  lotTypeId.clear();
  envObjTypeId.clear();
  const GameModels::BM_GameShopGroup* group =
      GameModels::GameModelsRoot::BaseRoot().GameShop().IngredientsShopGroup();
  if (group == nullptr)
    return false;
  const auto& entries = group->LotEntries();
  for (size_t i = 0; i < entries.size(); ++i) {
    for (const auto& reward : entries.ValueAt(i).TradeLot()->RewardList().RewardsEnvObjects()) {
      const config_game::EnvObjType& config = ObjectConfig(reward->ItemTypeId());
      // has_prod is asked first because an unset protobuf message reads as its default values,
      // which must not be taken for a real token.
      if (!config.has_prod() || config.prod().storedtokentypeid() != prodTypeId)
        continue;
      lotTypeId = entries.KeyAt(i);
      envObjTypeId = reward->ItemTypeId();
      return true;
    }
  }
  return false;
}

// Ranks lots as the search by object type does, but finds its matches through the configs: an
// object fits when at least one of its grids belongs to the wanted group.
bool V_LogicUtils::TryFindFurnitureLot_ByInnerGridType(config_game::EnvGridGroupType gridGroupType,
                                                       std::string& lotTypeId,
                                                       std::string& envObjTypeId) {
  lotTypeId.clear();
  envObjTypeId.clear();
  const GameModels::BM_GameShopGroup* group =
      GameModels::GameModelsRoot::BaseRoot().GameShop().FurnitureShopGroup();
  if (group == nullptr)
    return false;
  const auto& grids = CoreGameImpl::GameConfigsAccessor::Instance()->EnvGrids();
  // Each pair keeps a lot and the object matched in it together, so the answer cannot join the lot
  // of one match to the object of another.
  std::pair<const std::string*, const std::string*> first{nullptr, nullptr};
  std::pair<const std::string*, const std::string*> buyable{nullptr, nullptr};
  const auto& entries = group->LotEntries();
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string& id = entries.KeyAt(i);
    BM_TradeLot& lot = *entries.ValueAt(i).TradeLot();
    for (const auto& reward : lot.RewardList().RewardsEnvObjects()) {
      const config_game::EnvObjType& config = ObjectConfig(reward->ItemTypeId());
      for (const std::string& gridId : config.gridtypeids()) {
        const config_game::EnvGridType* grid = grids.TryFind(gridId);
        // A grid id without a config is skipped like a grid of another group, and the object's
        // other grids still get their chance.
        if (grid == nullptr || grid->grouptype() != gridGroupType)
          continue;
        if (first.first == nullptr)
          first = {&id, &reward->ItemTypeId()};
        if (CanPlaceTradeLot_EnvObj(lot)) {
          lotTypeId = id;
          envObjTypeId = reward->ItemTypeId();
          return true;
        }
        if (buyable.first == nullptr && CanBuyTradeLot_EnvObj(lot))
          buyable = {&id, &reward->ItemTypeId()};
      }
    }
  }
  // Both halves of a pair are set at the same time, so testing the first one also vouches for the
  // second.
  const auto answer = buyable.first != nullptr ? buyable : first;
  if (answer.first == nullptr)
    return false;
  lotTypeId = *answer.first;
  envObjTypeId = *answer.second;
  return true;
}

// Goes through the ingredients in the recipe's sorted order and stops at the first one that no
// placed producer stores and some known object could. If b and c are missing and no object stores
// b, the answer is the first object that stores c. Null means that nothing is missing or that no
// known object stores what is.
const CoreGameImpl::SD_EnvObject* V_LogicUtils::CheckNotHaveEnvObjectForRecipe(
    const GameModels::BM_Recipe& recipe) {
  std::vector<const config_game::EnvObjType*> placed;
  // Without a manager the list stays empty, and every ingredient counts as missing.
  if (GameModels::IV_EnvManager* manager = GameModels::IV_EnvManager::Instance())
    placed = manager->GetAllProdConfigs();
  const auto& views = CoreGameImpl::ClientConfigsAccessor::Instance()->EnvObjects();
  for (const std::string& token : recipe.SortedIngridients()) {
    const bool covered = std::any_of(placed.begin(), placed.end(), [&](const auto* config) {
      return config->has_prod() && config->prod().storedtokentypeid() == token;
    });
    if (covered)
      continue;
    for (size_t i = 0; i < views.size(); ++i) {
      const config_game::EnvObjType& config = views.ValueAt(i).ConfigData();
      // The caller gets a pointer into the accessor's own table and does not own it.
      if (config.has_prod() && config.prod().storedtokentypeid() == token)
        return &views.ValueAt(i);
    }
  }
  return nullptr;
}
