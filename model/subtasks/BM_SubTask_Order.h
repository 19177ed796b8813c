#pragma once
// BM_SubTask_Order: an order sub-task, split into one portion per ordered
// dish (OrderTasks of the entry's Order), paired by position on every update
// (extra order tasks are ignored, surplus portions keep their state).
// TrySatisfy serves one dish to a portion: it completes the sub-task with the
// portion's index in the order (the unsigned form of -1 for a portion of
// another order, which the rules refuse); the callback, when given, gets the
// request's success once it completes locally.
#include <cstdint>
#include <memory>

#include "core/events/BoundFunction.h"
#include "core/properties/UpdatableList.h"
#include "model/subtasks/BM_SubTask.h"
#include "model/subtasks/BM_SubTask_OrderPortion.h"

namespace GameModels {

class BM_SubTask_OrderPortion;

class BM_SubTask_Order final : public BM_SubTask {
 public:
  using Portions =
      CoreGame::UpdatableList<BM_SubTask_Order, std::shared_ptr<BM_SubTask_OrderPortion>>;

  BM_SubTask_Order(uint32_t subTaskId,
                   const pdata::SubTaskProgressEntry& entry,
                   BM_Task& parentTask);
  ~BM_SubTask_Order() override;

  Portions& OrderPortions() { return orderPortions; }

  void UpdateData(const pdata::SubTaskProgressEntry& entry) override;
  std::shared_ptr<CoreGame::Requests::IRequest> TrySatisfy(const BM_SubTask_OrderPortion* orderTask,
                                                           uint32_t recipeTypeId,
                                                           CoreGame::Callback<bool> callback = {});

 private:
  Portions orderPortions{this};
};

}  // namespace GameModels
