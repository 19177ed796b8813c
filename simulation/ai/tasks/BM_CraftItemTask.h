#pragma once
// BM_CraftItemTask: turn `Items` (one of each) into `ResultItem`
// ("CraftItem"); available while the user holds each of them at least once.
#include <memory>
#include <string_view>
#include <vector>

#include "simulation/ai/IBM_Item.h"
#include "simulation/ai/tasks/BM_Task.h"

namespace GameModels::Base::Level::AI::Tasks {

class BM_CraftItemTask : public BM_Task {
 public:
  BM_CraftItemTask(std::string_view id,
                   IBM_InteractionObject* target,
                   std::vector<std::shared_ptr<const IBM_Item>> items,
                   std::shared_ptr<const IBM_Item> resultItem,
                   std::optional<std::string> usePointName = std::nullopt)
      : BM_Task(id, target, std::move(usePointName)),
        Items(std::move(items)),
        ResultItem(std::move(resultItem)) {}

  bool IsAvailable(IBM_Character& user) override;

  std::vector<std::shared_ptr<const IBM_Item>> Items;
  std::shared_ptr<const IBM_Item> ResultItem;
};

}  // namespace GameModels::Base::Level::AI::Tasks
