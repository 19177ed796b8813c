#pragma once
// BM_TakeItemTask: take `Count` of `Item` from the target ("TakeProduct",
// "PickUpDelivery"); only targets holding them are available.
#include <cstdint>
#include <memory>
#include <string_view>

#include "simulation/ai/IBM_Item.h"
#include "simulation/ai/tasks/BM_Task.h"

namespace GameModels::Base::Level::AI::Tasks {

class BM_TakeItemTask : public BM_Task {
 public:
  BM_TakeItemTask(std::string_view id,
                  IBM_InteractionObject* target,
                  std::shared_ptr<const IBM_Item> item,
                  uint32_t count,
                  std::optional<std::string> usePointName = std::nullopt)
      : BM_Task(id, target, std::move(usePointName)), Item(std::move(item)), Count(count) {}

  bool AvailableTargetCheck(IBM_InteractionObject& target) override {
    return Item != nullptr && target.HasInInventory(*Item, Count);
  }

  std::shared_ptr<const IBM_Item> Item;
  uint32_t Count;
};

}  // namespace GameModels::Base::Level::AI::Tasks
