#include "model/subtasks/BM_SubTask_Order.h"

#include <limits>

#include "model/subtasks/BM_SubTask_OrderPortion.h"

namespace GameModels {

BM_SubTask_Order::BM_SubTask_Order(uint32_t id,
                                   const pdata::SubTaskProgressEntry& entry,
                                   BM_Task& task)
    : BM_SubTask(id, entry, task) {
  const auto& orderTasks = entry.order().ordertasks();
  for (int i = 0; i < orderTasks.size(); ++i) {
    orderPortions.Add(std::make_shared<BM_SubTask_OrderPortion>(
        id, static_cast<uint32_t>(i), orderTasks.Get(i).resulttokentypeid()));
  }
}

BM_SubTask_Order::~BM_SubTask_Order() = default;

void BM_SubTask_Order::UpdateData(const pdata::SubTaskProgressEntry& entry) {
  BM_SubTask::UpdateData(entry);
  orderPortions.UpdateDataNoCreate(entry.order().ordertasks());
}

std::shared_ptr<CoreGame::Requests::IRequest> BM_SubTask_Order::TrySatisfy(
    const BM_SubTask_OrderPortion* orderTask,
    uint32_t recipeTypeId,
    CoreGame::Callback<bool> callback) {
  (void)recipeTypeId;
  uint32_t index = std::numeric_limits<uint32_t>::max();
  const auto& portions = orderPortions.Elements();
  for (size_t i = 0; i < portions.size(); ++i) {
    if (portions[i].get() == orderTask) {
      index = static_cast<uint32_t>(i);
      break;
    }
  }
  std::shared_ptr<CoreGame::Requests::IRequest> request = CompleteSubTask(index, false);
  if (request && callback) {
    auto shared = std::make_shared<CoreGame::Callback<bool>>(std::move(callback));
    request->CompleteEvent().AddListener(
        WeakCallbacks(),
        CoreGame::Callback<CoreGame::Requests::IRequest&>(
            this, [shared](CoreGame::Requests::IRequest& done) { (*shared)(done.IsSuccess()); }),
        false);
  }
  return request;
}

}  // namespace GameModels
