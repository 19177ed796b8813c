#pragma once
// IBM_Order: an order, real (a task's order sub-task) or a decorative
// visitor's fake one: its dishes, completion and serving.
#include <cstdint>
#include <optional>
#include <string>

#include "core/events/WeakDelegate.h"
#include "core/properties/EventedProperty.h"
#include "core/properties/UpdatableObject.h"
#include "core/timing/TimeStamp.h"

namespace GameModels {
class BM_RewardList;
}

namespace GameModels {

class IBM_OrderTask;

class IBM_Order {
 public:
  // Called with whether the serving was accepted; none: no callback.
  using SatisfyCallback = std::optional<CoreGame::WeakDelegate<bool>>;

  virtual ~IBM_Order() = default;
  virtual uint32_t OrderGameCycleUniqueId() const = 0;
  virtual bool IsReal() const = 0;
  virtual bool IsSpecial() const = 0;
  virtual const BM_RewardList& OrderRewardList() const = 0;
  virtual CoreGame::TimeStamp* OrderCompleteTime() const = 0;
  virtual std::size_t OrderPortionsCount() const = 0;
  virtual IBM_OrderTask* OrderPortionAt(std::size_t index) const = 0;
  virtual CoreGame::IEventedProperty<CoreGame::UpdatableObject, bool>& OrderIsCompleted() = 0;
  virtual void TrySatisfy(IBM_OrderTask& orderTask,
                          uint32_t recipeTypeId,
                          SatisfyCallback callback) = 0;
  virtual std::string GetDebugInfo() const = 0;
};

}  // namespace GameModels
