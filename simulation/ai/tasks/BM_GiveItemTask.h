#pragma once
// BM_GiveItemTask: hand `Count` of `Item` to the target ("GiveProduct",
// "DropOffDelivery"). Available while the user holds them. A successful
// hand-over of an ordered item counts against its fake order through the
// level manager; a failed one satisfies nothing.
#include <cstdint>
#include <memory>
#include <string_view>

#include "simulation/ai/IBM_Item.h"
#include "simulation/ai/tasks/BM_Task.h"

namespace GameModels::Base::Level::AI::Tasks {

class BM_GiveItemTask : public BM_Task {
 public:
  BM_GiveItemTask(std::string_view id,
                  IBM_InteractionObject* target,
                  std::shared_ptr<const IBM_Item> item,
                  uint32_t count,
                  std::optional<std::string> usePointName = std::nullopt)
      : BM_Task(id, target, std::move(usePointName)), Item(std::move(item)), Count(count) {}

  bool IsAvailable(IBM_Character& user) override;

  std::shared_ptr<const IBM_Item> Item;
  uint32_t Count;

 protected:
  void OnComplete() override;
};

}  // namespace GameModels::Base::Level::AI::Tasks
