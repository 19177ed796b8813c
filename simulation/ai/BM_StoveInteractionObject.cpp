/*
 * Turns a dish name into an order-bound item, stores it in the stove and passes the same shared
 * item to the level's serving goal.
 */
#include "simulation/ai/BM_StoveInteractionObject.h"

#include <memory>
#include <vector>

#include "client_view_data/view_data_tokens.pb.h"

#include "model/subtasks/IBM_Order.h"
#include "schemas/view_rules/AiItemViews.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "simulation/ai/BM_SimpleItem.h"
#include "simulation/ai/IBM_LevelManager.h"

void BM_StoveInteractionObject::StartProduction(const std::string& dish,
                                                GameModels::IBM_Order& order,
                                                uint32_t count) {
  using Token = client_view_data::ViewData_Token;
  // Looked up before anything is stored, so a lookup error leaves the inventory unchanged.
  const Token& token = CoreGameImpl::ClientConfigsAccessor::Instance()->TokensData().Find(dish);
  std::vector<std::string> groups;
  groups.reserve(static_cast<std::size_t>(token.specificgroupstype_size()));
  for (int raw : token.specificgroupstype())
    groups.push_back(Token::eSpecificGroupType_Name(raw));
  const std::string dataId(ViewRules::DishItemDataId(groups));
  // The order's id keeps this item distinct under SameItem from the same dish made for another
  // order.
  std::shared_ptr<const IBM_Item> item =
      std::make_shared<BM_OrderedItem>(dish, dataId, order.OrderGameCycleUniqueId());
  // Stored first, so the stove has been given the item before a goal to fetch it exists.
  AddToInventory(item, 1);
  if (IBM_LevelManager* level = IBM_LevelManager::Instance())
    level->CreateGoal_ServeProduct(*this, order, item, count);
}
