#pragma once
// BM_InvCookingItem: one dish cooking in one slot of a station for one
// portion of one order (a CookingItem of the hand). Valid only while the
// model knows its task (group, entry and TaskInvID); Reset answers false, so
// an item whose task is gone, or that the document no longer lists, is
// dropped by the pass.
//
// - UpdateData resolves the task, the order sub-task and the portion; a
//   task, order or portion that is not there, or a recipe without model, is
//   a clear error ("Element with <id> not found."). FinishTime runs from
//   StartTime for FinishTime - StartTime seconds (0 when the finish is not
//   after the start); it and the skip price are set again only when the
//   item's times or recipe changed, so a pass that changes nothing raises
//   no time event.
// - The skip price follows every time update of FinishTime (remaining ms,
//   0 once come).
// - GetOperationData_SkipCooking: the operation "SkipCooking:<cycle id>"
//   (this object's, not the cooking item id), whose factory queues a
//   SkipCookingRequest with the remaining milliseconds at that moment;
//   nothing once the item is gone.
#include <cstdint>
#include <memory>

#include "core/properties/IUpdatableObject.h"
#include "core/properties/UpdatableObject.h"
#include "core/timing/TimeStamp.h"

namespace pdata {
class CookingItem;
}  // namespace pdata

namespace GameModels::Base::Tasks {
class BM_Task;
}

namespace GameModels {

class BM_DynamicPriceList;
class BM_Recipe;
class BM_SubTask_Order;
class BM_SubTask_OrderPortion;
class M_AbstractOperationData;

class BM_InvCookingItem final : public CoreGame::UpdatableObject,
                                public CoreGame::IUpdatableObject<pdata::CookingItem> {
 public:
  BM_InvCookingItem();
  ~BM_InvCookingItem() override;

  uint32_t Id() const { return id; }
  const std::shared_ptr<Base::Tasks::BM_Task>& Task() const { return task; }
  const std::shared_ptr<BM_SubTask_Order>& SubTaskOrder() const { return subTaskOrder; }
  const std::shared_ptr<BM_SubTask_OrderPortion>& OrderPortion() const { return orderPortion; }
  CoreGame::TimeStamp& FinishTime() const { return *finishTime; }
  uint32_t EnvObjectInvId() const { return envObjectInvId; }
  uint32_t EnvObjectSlotIdx() const { return envObjectSlotIdx; }
  BM_DynamicPriceList& SkipPrice() const { return *skipPrice; }

  bool IsValidData(const pdata::CookingItem& data) override;
  void UpdateData(const pdata::CookingItem& data) override;
  bool Reset() override { return false; }

  void UpdateSkipPrice();
  M_AbstractOperationData& GetOperationData_SkipCooking();

 protected:
  void OnDisposed() override;

 private:
  uint32_t id = 0;
  std::shared_ptr<Base::Tasks::BM_Task> task;
  std::shared_ptr<BM_SubTask_Order> subTaskOrder;
  std::shared_ptr<BM_SubTask_OrderPortion> orderPortion;
  std::unique_ptr<CoreGame::TimeStamp> finishTime;
  uint32_t envObjectInvId = 0;
  uint32_t envObjectSlotIdx = 0;
  std::shared_ptr<BM_Recipe> recipe;
  std::unique_ptr<BM_DynamicPriceList> skipPrice;
  // What FinishTime and the skip price were last set from.
  bool timesApplied = false;
  uint32_t appliedStart = 0;
  uint32_t appliedFinish = 0;
  uint32_t appliedRecipe = 0;
};

}  // namespace GameModels
