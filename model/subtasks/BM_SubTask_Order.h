#pragma once
// BM_SubTask_Order: a customer's order: one portion per ordered dish type,
// made once from the entry and updated by position; never ready by itself.
// PortionsRewardList sums the portions' rewards (each dish's worth times its
// required count); TipsRewardList follows the entry's tips.
//
// Serving (TrySatisfy): a served dish sends a CompleteSubTaskRequest whose
// OrderSubTaskID is the portion's index. A sub-task keeps at most one such
// request in flight, so a dish served while an earlier serving's request is
// pending waits behind it and is sent when that one completes; every serving
// is thus judged by the rules on its own request. Each serving's callback
// gets its own request's outcome, and OnRecipeSatisfy fires once for each
// serving the rules accepted.
// The finders and the stepping through portions answer nothing once the
// order is completed.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "core/events/WeakEvent.h"
#include "core/properties/UpdatableList.h"
#include "model/subtasks/BM_SubTask.h"
#include "model/subtasks/BM_SubTask_OrderPortion.h"
#include "model/subtasks/IBM_Order.h"

namespace GameModels {

class BM_SubTask_Order final : public BM_SubTask, public IBM_Order {
 public:
  using PortionsList =
      CoreGame::UpdatableList<BM_SubTask_Order, std::shared_ptr<BM_SubTask_OrderPortion>>;

  BM_SubTask_Order(uint32_t subTaskId,
                   const pdata::SubTaskProgressEntry& progressEntry,
                   CoreGame::TimeStamp* completeTime,
                   Base::Tasks::BM_Task& parentTask);
  ~BM_SubTask_Order() override;

  const BM_RewardList& PortionsRewardList() const { return portionsRewardList; }
  const BM_RewardList& TipsRewardList() const { return tipsRewardList; }
  PortionsList& OrderPortions() { return orderPortions; }
  CoreGame::IWeakEventArgs1<uint32_t>& OnRecipeSatisfy() { return onRecipeSatisfy; }

  void UpdateData(const pdata::SubTaskProgressEntry& entry) override;

  // ---- IBM_Order ----
  uint32_t OrderGameCycleUniqueId() const override { return GetGameCycleUniqueId(); }
  bool IsReal() const override { return true; }
  bool IsSpecial() const override { return isSpecial; }
  const BM_RewardList& OrderRewardList() const override { return RewardList(); }
  CoreGame::TimeStamp* OrderCompleteTime() const override { return CompleteTime(); }
  std::size_t OrderPortionsCount() const override { return orderPortions.Count(); }
  IBM_OrderTask* OrderPortionAt(std::size_t index) const override;
  CoreGame::IEventedProperty<CoreGame::UpdatableObject, bool>& OrderIsCompleted() override {
    return IsCompleted();
  }
  void TrySatisfy(IBM_OrderTask& orderTask,
                  uint32_t recipeTypeId,
                  SatisfyCallback callback) override;
  std::string GetDebugInfo() const override;

  // ---- finders ----
  BM_SubTask_OrderPortion* TryFindActiveOrderTaskWithResult(
      const std::string& resultTokenTypeId) const;
  BM_SubTask_OrderPortion* TryFindActiveOrderTask(const std::string& tasksGroupTypeId,
                                                  bool onlySpecial) const;
  BM_SubTask_OrderPortion* TryFindActiveOrderTaskWithIngredient(
      const std::string& ingredientTokenTypeId) const;
  BM_SubTask_OrderPortion* TryFindAnyNotCompletelyCookedPortion() const;
  bool HasAnyOtherNotCompletlyCookedPortions(const BM_SubTask_OrderPortion* exceptPortion) const;
  BM_SubTask_OrderPortion* TryFindAnyNotCompletelyCookedPortion_Prev(
      const BM_SubTask_OrderPortion* portion,
      bool isLoop) const;
  BM_SubTask_OrderPortion* TryFindAnyNotCompletelyCookedPortion_Next(
      const BM_SubTask_OrderPortion* portion,
      bool isLoop) const;

 protected:
  bool IsReadyForComplete_Impl() const override { return false; }

 private:
  struct Serving {
    uint32_t portionIndex;
    uint32_t recipeTypeId;
    SatisfyCallback callback;
  };

  void SendServing(Serving serving);
  int32_t IndexOf(const BM_SubTask_OrderPortion* portion) const;

  BM_RewardList portionsRewardList;
  BM_RewardList tipsRewardList;
  bool isSpecial = false;
  PortionsList orderPortions;
  CoreGame::WeakEventArgs1<uint32_t> onRecipeSatisfy;
  // Servings waiting for the pending request, oldest first.
  std::deque<Serving> waitingServings;
};

}  // namespace GameModels
