#pragma once
// BM_Task: one running task of the task system (a visitor's order, a
// delivery, a phone mission, a daily task, a narrative step), mirroring its
// TaskProgressEntry: its sub-tasks, prices, reward, lifetime and view
// details, and the requests that accept, skip, remove or complete it. It
// never changes the entry; the document that comes back is applied again.
//
// - IsValidData: a completed entry whose lifetime has ended (server time at
//   or past FinishTime) is applied once more (when the task was updated
//   before) and then answers false, so the pass removes the task.
// - Reset answers false: a task the document no longer lists is removed.
// - Sub-tasks pair with the entry's by position; only a "Phone" task of the
//   phone-missions container grows new sub-tasks from extra entries.
// - TaskAccomplishedEvent fires at every delivery of IsCompleted's deferred
//   change, when the lifetime of a task with a lifetime ends, and once on
//   disposal.
// - The operations ("AcceptTask:", "SkipTask:", "RemoveTask:", "CompleteTask:"
//   with the task's cycle id) are free again once the local prediction of
//   their request has finished; CompleteTask keeps at most one complete
//   request in flight.
// The class's full name is GameModels::Base::Tasks::BM_Task; the simulation
// has an unrelated AI task of the same short name.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/events/WeakEvent.h"
#include "core/events/WeakRef.h"
#include "core/properties/EventedList.h"
#include "core/properties/EventedProperty.h"
#include "core/properties/IUpdatableObject.h"
#include "core/properties/UpdatableList.h"
#include "core/properties/UpdatableObject.h"
#include "core/timing/TimeStamp.h"
#include "model/commerce/BM_PriceList_InGame.h"
#include "model/commerce/BM_RewardList.h"
#include "model/subtasks/BM_SubTask.h"
#include "model/subtasks/IBM_SubTask.h"
#include "model/tasks/BM_TaskDetails.h"
#include "requests/IRequest.h"

namespace pdata {
class TaskProgressEntry;
}  // namespace pdata
namespace tavrel {
class BaseTaskRequest;
class RemoveTaskRequest;
class SkipTaskRequest;
}  // namespace tavrel

namespace GameModels {
class M_AbstractOperationData;
class BM_InvCookingItem;
class BM_SubTask_Wait;
class BM_SubTask_Order;
class BM_SubTask_OrderPortion;
}  // namespace GameModels

namespace GameModels::Base::Tasks {

class BM_TaskGroupEntry;

class BM_Task final : public CoreGame::UpdatableObject,
                      public CoreGame::IUpdatableObject<pdata::TaskProgressEntry> {
 public:
  using VisibleList = CoreGame::EventedList<BM_Task, std::shared_ptr<IBM_SubTask>>;
  using SubTasksList = CoreGame::UpdatableList<BM_Task, std::shared_ptr<BM_SubTask>>;
  using Flag = CoreGame::EventedProperty<BM_Task, bool>;
  using RequestPtr = std::shared_ptr<CoreGame::Requests::IRequest>;

  BM_Task(BM_TaskGroupEntry& parentGroupEntry, const pdata::TaskProgressEntry& taskProgressEntry);
  ~BM_Task() override;

  // ---- state ----
  CoreGame::IEventedList<BM_Task, std::shared_ptr<IBM_SubTask>>& SubTasksProgress() {
    return *subTasksProgress;
  }
  SubTasksList& SubTasksToUpdate() { return *subTasksToUpdate; }
  CoreGame::IEventedProperty<BM_Task, bool>& IsCompleted() { return *isCompleted; }
  CoreGame::IEventedProperty<BM_Task, bool>& IsAccepted() { return *isAccepted; }
  CoreGame::IEventedProperty<BM_Task, bool>& AllSubTasksCompleted() {
    return *allSubTasksCompleted;
  }
  CoreGame::IEventedProperty<BM_Task, int32_t>& SubTasksCompletedCount() {
    return *subTasksCompletedCount;
  }
  CoreGame::IEventedProperty<BM_Task, bool>& IsDeliveryStarted() { return *isDeliveryStarted; }
  CoreGame::IWeakEventArgs1<BM_Task*>& TaskAccomplishedEvent() { return taskAccomplishedEvent; }
  CoreGame::TimeStamp& CompleteTime() { return completeTime; }
  const BM_RewardList& RewardList() const { return rewardList; }
  const pdata::TaskProgressEntry& DynamicData() const { return *dynamicData; }
  BM_SubTask_Wait* DeliverySubTask() const { return deliverySubTask.Target(); }
  BM_PriceList_InGame& SkipPrice() const { return *skipPrice; }
  BM_PriceList_InGame& RemovePrice() const { return *removePrice; }
  BM_PriceList_InGame& AcceptPrice() const { return *acceptPrice; }
  BM_TaskDetails& TaskDetails() const { return *taskDetails; }
  BM_TaskGroupEntry* ParentGroupEntry() const { return parentGroupEntry.Target(); }
  const RequestPtr& CompleteRequest() const { return completeRequest; }

  uint32_t TaskInvId() const;
  const std::string& UniqueID() const;
  int32_t TaskSourceTypeId() const;
  bool IsHaveDuration() const;
  bool IsRemovable() const;
  bool IsCompletedNow() const { return isCompleted && isCompleted->Value(); }
  bool IsAcceptedNow() const { return isAccepted && isAccepted->Value(); }

  // ---- updates ----
  bool IsValidData(const pdata::TaskProgressEntry& entry) override;
  void UpdateData(const pdata::TaskProgressEntry& entry) override;
  bool Reset() override { return false; }

  // ---- requests ----
  virtual tavrel::BaseTaskRequest GetRequestTaskInfo() const;
  virtual tavrel::SkipTaskRequest GetRequestData_SkipTask() const;
  virtual tavrel::RemoveTaskRequest GetRequestData_RemoveTask() const;
  RequestPtr AcceptTask();
  M_AbstractOperationData& GetOperationData_AcceptTask();
  M_AbstractOperationData& GetOperationData_SkipTask();
  M_AbstractOperationData& GetOperationData_RemoveTask();
  M_AbstractOperationData& GetOperationData_CompleteTask();
  RequestPtr CompleteTask();

  // ---- sub-task queries ----
  template <class T>
  std::vector<T*> TryFindSubTasks(bool includeOptional) const {
    std::vector<T*> found;
    for (const auto& subTask : subTasksToUpdate->Elements()) {
      if (auto* kind = dynamic_cast<T*>(subTask.get())) {
        if (includeOptional || !subTask->IsOptional())
          found.push_back(kind);
      }
    }
    return found;
  }
  // The first sub-task of kind T (in TryFindSubTasks' order) for which
  // `pick` gives non-null, and that answer; null when none does. Per-frame
  // queries use it: it allocates nothing.
  template <class T, class Pick>
  auto TryPickSubTask(bool includeOptional, Pick&& pick) const
      -> decltype(pick(std::declval<T&>())) {
    for (const auto& subTask : subTasksToUpdate->Elements()) {
      if (auto* kind = dynamic_cast<T*>(subTask.get())) {
        if (includeOptional || !subTask->IsOptional())
          if (auto picked = pick(*kind))
            return picked;
      }
    }
    return nullptr;
  }
  template <class T>
  T* TryFindSubTask(bool includeOptional) const {
    for (const auto& subTask : subTasksToUpdate->Elements()) {
      if (auto* kind = dynamic_cast<T*>(subTask.get())) {
        if (includeOptional || !subTask->IsOptional())
          return kind;
      }
    }
    return nullptr;
  }
  template <class T>
  T& FindSubTask() const {
    T* found = TryFindSubTask<T>(false);
    if (found == nullptr)
      throw CoreGame::NullReferenceException();
    return *found;
  }
  // The sub-task of kind T at `idxInRow` among those of the kind (optional
  // ones included); none for an index outside them.
  template <class T>
  T* TryGetSpecificSubTaskInRow(int32_t idxInRow) const {
    if (idxInRow < 0)
      return nullptr;
    int32_t seen = 0;
    for (const auto& subTask : subTasksToUpdate->Elements()) {
      if (auto* kind = dynamic_cast<T*>(subTask.get())) {
        if (seen++ == idxInRow)
          return kind;
      }
    }
    return nullptr;
  }
  BM_SubTask_Order* TryFindSubTaskOrderByPortion(const BM_SubTask_OrderPortion* portion,
                                                 bool includeOptional) const;

  // ---- cooking queries (empty answers once completed or all done) ----
  BM_InvCookingItem* TryFindAnyCookedItem() const;
  BM_InvCookingItem* TryFindAnyCookingItem() const;
  bool HasAnyCookingItem() const { return TryFindAnyCookingItem() != nullptr; }
  int32_t CoockedItemsCount() const;
  int32_t CoockingItemsCount() const;
  BM_SubTask_OrderPortion* TryFindAnyNotCompletelyCookedPortion() const;
  bool IsAnyPortionCooked() const { return TryFindAnyCookedItem() != nullptr; }
  bool IsAnyPortionInCooking() const { return TryFindAnyCookingItem() != nullptr; }
  bool IsAnyPortionNotCompletelyCooked() const {
    return TryFindAnyNotCompletelyCookedPortion() != nullptr;
  }

 protected:
  void OnDisposed() override;

 private:
  bool IsDone() const;
  template <class Visit>
  void ForEachOwnCookingItem(Visit&& visit) const;

  CoreGame::WeakEventArgs1<BM_Task*> taskAccomplishedEvent;
  // Never null.
  std::unique_ptr<pdata::TaskProgressEntry> dynamicData;
  // The wire form of dynamicData and a buffer for the next entry's: an
  // entry whose bytes are unchanged is not copied again.
  std::string dynamicBytes;
  std::string entryBytes;
  CoreGame::WeakRef<BM_TaskGroupEntry> parentGroupEntry;
  std::unique_ptr<BM_TaskDetails> taskDetails;
  std::unique_ptr<BM_PriceList_InGame> skipPrice;
  std::unique_ptr<Flag> isAccepted;
  std::unique_ptr<SubTasksList> subTasksToUpdate;
  std::unique_ptr<VisibleList> subTasksProgress;
  CoreGame::TimeStamp completeTime;
  std::unique_ptr<Flag> isCompleted;
  std::unique_ptr<Flag> allSubTasksCompleted;
  std::unique_ptr<CoreGame::EventedProperty<BM_Task, int32_t>> subTasksCompletedCount;
  std::unique_ptr<Flag> isDeliveryStarted;
  BM_RewardList rewardList;
  CoreGame::WeakRef<BM_SubTask_Wait> deliverySubTask;
  std::unique_ptr<BM_PriceList_InGame> acceptPrice;
  std::unique_ptr<BM_PriceList_InGame> removePrice;
  RequestPtr completeRequest;
  bool wasAddedToModel = false;
};

}  // namespace GameModels::Base::Tasks
