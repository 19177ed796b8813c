/*
 * Keeps one task's live state in step with its progress message and builds the requests that act
 * on it. The constructor sets up sub-tasks, prices and listeners; UpdateData then applies a
 * message in a fixed order: data, countdown, accepted flag, sub-tasks, completion and counts. The
 * GetOperationData methods register operations whose callbacks hold the task weakly and give no
 * request once it is gone. The cooking queries scan the inventory for items that belong to this
 * task and find nothing once it is done.
 */
#include "model/tasks/BM_Task.h"

#include <algorithm>

#include "client_view_data/view_data_table_missions.pb.h"
#include "config_game/config_chest_types.pb.h"
#include "config_game/config_env_areas.pb.h"
#include "config_game/config_events_types.pb.h"
#include "config_game/config_simple_token_types.pb.h"
#include "config_game/config_task_system.pb.h"
#include "config_game/config_token_types.pb.h"
#include "pdata/tasks_progress.pb.h"
#include "tavrel/tavrel.pb.h"

#include "core/timing/TimeData.h"
#include "model/commerce/M_OperationsMediator.h"
#include "model/commerce/ModelRequester.h"
#include "model/inventory/BM_InvCookingItem.h"
#include "model/inventory/BM_Inventory.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/ModelLookups.h"
#include "model/subtasks/BM_SubTaskFactory.h"
#include "model/subtasks/BM_SubTask_Order.h"
#include "model/subtasks/BM_SubTask_OrderPortion.h"
#include "model/subtasks/BM_SubTask_Wait.h"
#include "model/tasks/BM_TaskGroup.h"
#include "model/tasks/BM_TaskGroupCollection.h"
#include "model/tasks/BM_TaskGroupDetailsRandomizer.h"
#include "model/tasks/BM_TaskGroupEntry.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/styles/SD_EnvObject.h"

namespace GameModels::Base::Tasks {

namespace {

void SetCountdown(CoreGame::TimeStamp& countdown, uint32_t startTime, uint32_t finishTime) {
  // Unsigned subtraction would wrap if the finish came before the start, so that case gives 0: 100
  // to 160 is 60, 160 to 100 is 0.
  const uint32_t duration = finishTime > startTime ? finishTime - startTime : 0;
  countdown.UpdateData(CoreGame::TimeData::FromUnixTime(startTime), duration);
}

}  // namespace

BM_Task::BM_Task(BM_TaskGroupEntry& entry, const pdata::TaskProgressEntry& progress)
    : dynamicData(std::make_unique<pdata::TaskProgressEntry>(progress)), parentGroupEntry(&entry) {
  BM_TaskGroup* group = entry.ParentTaskGroup();
  taskDetails = group->GroupDetailsRandomizer().GenerateTaskDetails(progress.uniqueid());
  // Here the name and icon come from the client config point with the entry's id. They are mounted
  // on the generated details, which must therefore exist first.
  if (group->TaskGroupId() == "Table") {
    const auto& point = CoreGameImpl::ClientConfigsAccessor::Instance()->TableMissionsPoints().Find(
        entry.TaskGroupEntryId());
    taskDetails->MountCustomerData(point.textname(), point.iconsdata().small_icon());
  }
  // An absent price is passed as null; the protobuf getter alone would hand over a default message
  // that looks like a present one.
  skipPrice = std::make_unique<BM_PriceList_InGame>(progress.has_skipprice() ? &progress.skipprice()
                                                                             : nullptr);
  isAccepted = std::make_unique<Flag>(progress.isaccepted(), this);
  subTasksToUpdate = std::make_unique<SubTasksList>(this);
  subTasksProgress = std::make_unique<VisibleList>(this, false);
  if (progress.finishtime() != 0)
    SetCountdown(completeTime, progress.starttime(), progress.finishtime());
  // subTasksProgress must exist by now, as the factory receives it. The position in the message
  // becomes the sub-task's index, counted from 0.
  for (int i = 0; i < progress.subtasks_size(); ++i) {
    subTasksToUpdate->Add(BM_SubTaskFactory::CreateSubTask(
        static_cast<uint32_t>(i), progress.subtasks(i), *this, *subTasksProgress));
  }
  // Starts false even if the message says completed. UpdateData sets the real value later, when
  // the listener below is already in place.
  isCompleted = std::make_unique<Flag>(false, this);
  isCompleted->ChangeEvent().AddListener(
      WeakCallbacks(),
      [this](CoreGame::IEventedProperty<BM_Task, bool>*) { taskAccomplishedEvent.Invoke(this); },
      false);
  completeTime.TimeComeEvent().AddListener(WeakCallbacks(), [this](CoreGame::TimeStamp*) {
    // Running out of time also counts as accomplished, but only while the task has a finish time.
    if (IsHaveDuration())
      taskAccomplishedEvent.Invoke(this);
  });
  allSubTasksCompleted = std::make_unique<Flag>(false, this);
  subTasksCompletedCount = std::make_unique<CoreGame::EventedProperty<BM_Task, int32_t>>(0, this);
  isDeliveryStarted = std::make_unique<Flag>(false, this);
  rewardList = BM_RewardList(progress.reward());
  // Searches the sub-tasks, so it must come after the loop that creates them. Only a weak
  // reference is kept, which is why UpdateData tests it for null.
  if (BM_SubTask_Wait* wait = TryFindSubTask<BM_SubTask_Wait>(false))
    deliverySubTask = CoreGame::WeakRef<BM_SubTask_Wait>(wait);
  acceptPrice = std::make_unique<BM_PriceList_InGame>(
      progress.has_acceptedprice() ? &progress.acceptedprice() : nullptr);
  const auto& groupConfig = group->StaticData();
  removePrice = std::make_unique<BM_PriceList_InGame>(
      groupConfig.has_removeprice() ? &groupConfig.removeprice() : nullptr);
}

BM_Task::~BM_Task() {
  // The token goes before the countdown, so that no time event reaches a task that is being
  // destroyed.
  KillLifeToken();
  completeTime.Dispose();
}

// The group's config decides; a task whose entry or group is gone is not removable.
bool BM_Task::IsRemovable() const {
  BM_TaskGroupEntry* entry = ParentGroupEntry();
  BM_TaskGroup* group = entry != nullptr ? entry->ParentTaskGroup() : nullptr;
  return group != nullptr && group->StaticData().isremovetasksallowed();
}

// False means the entry is over: completed, with a finish time that has been reached. A completed
// entry finishing at 1000 is valid at 999 and not at 1000; one without a finish time stays valid.
bool BM_Task::IsValidData(const pdata::TaskProgressEntry& entry) {
  if (entry.iscompleted() && entry.finishtime() != 0 &&
      CoreGame::TimeData::ServerUnixTimeNow() >= entry.finishtime()) {
    // A last update lets a task that is already in the model take on its completed state; one that
    // never had an update gets none.
    if (wasAddedToModel)
      UpdateData(entry);
    return false;
  }
  return true;
}

void BM_Task::UpdateData(const pdata::TaskProgressEntry& entry) {
  wasAddedToModel = true;
  // Read before the copy below overwrites it; the countdown is touched only when the finish time
  // changes.
  const uint32_t previousFinishTime = dynamicData->finishtime();
  // The caller may pass this task's own message, and then there is nothing to copy.
  if (&entry != dynamicData.get()) {
    // Copying re-creates the entry's nested messages; comparing the bytes in
    // kept buffers costs no allocation once they have grown.
    entryBytes.resize(entry.ByteSizeLong());
    // Writes with the sizes that ByteSizeLong cached just above, so the two calls must stay
    // together and in this order.
    entry.SerializeWithCachedSizesToArray(reinterpret_cast<uint8_t*>(entryBytes.data()));
    if (entryBytes != dynamicBytes) {
      dynamicData->CopyFrom(entry);
      // After the swap dynamicBytes matches dynamicData, and the old buffer serves as scratch
      // space for the next call.
      dynamicBytes.swap(entryBytes);
    }
  }
  if (entry.finishtime() != previousFinishTime) {
    if (entry.finishtime() != 0) {
      SetCountdown(completeTime, entry.starttime(), entry.finishtime());
    } else {
      // The task has lost its duration, so the old countdown must not go on.
      completeTime.Reset();
    }
  }
  isAccepted->SetValue(entry.isaccepted());
  BM_TaskGroupEntry* groupEntry = ParentGroupEntry();
  BM_TaskGroup* group = groupEntry != nullptr ? groupEntry->ParentTaskGroup() : nullptr;
  // Only phone missions can gain sub-tasks after construction; elsewhere the message just
  // refreshes those already made.
  const bool isPhone = groupEntry != nullptr && group != nullptr &&
                       groupEntry->TaskGroupEntryId() == "Phone" &&
                       group->TaskContainerId() == pdata::TaskContainerType_PhoneMissions;
  if (isPhone) {
    subTasksToUpdate->UpdateData(entry.subtasks(), [this](const pdata::SubTaskProgressEntry& sub) {
      // The number held so far serves as the new index: with two sub-tasks held, the next gets 2,
      // in line with the constructor's numbering.
      return BM_SubTaskFactory::CreateSubTask(static_cast<uint32_t>(subTasksToUpdate->Count()), sub,
                                              *this, *subTasksProgress);
    });
  } else {
    subTasksToUpdate->UpdateDataNoCreate(entry.subtasks());
  }
  isCompleted->SetValue(entry.iscompleted());
  int32_t done = 0;
  // Optional sub-tasks count as done in any state: one completed, one optional and one open give 2
  // of 3, so the task is not finished. With no sub-tasks, 0 equals 0 and the flag is true.
  for (const auto& subTask : subTasksToUpdate->Elements())
    done += subTask->IsCompletedNow() || subTask->IsOptional() ? 1 : 0;
  allSubTasksCompleted->SetValue(done == static_cast<int32_t>(subTasksToUpdate->Count()));
  subTasksCompletedCount->SetValue(done);
  if (BM_SubTask_Wait* delivery = DeliverySubTask())
    isDeliveryStarted->SetValue(delivery->IsStartedNow());
}

// Both branches raise taskAccomplishedEvent. A completion whose change is still waiting is emitted
// now and reaches the event through the constructor's listener; otherwise the event is invoked
// directly, so it is not raised twice here.
void BM_Task::OnDisposed() {
  if (isCompleted->Value() && isCompleted->IsChanged()) {
    isCompleted->EmitChangeEventNow();
  } else {
    taskAccomplishedEvent.Invoke(this);
  }
}

// The part shared by the task requests: it tells which task is meant. If the entry or group is
// gone, their fields stay unset.
tavrel::BaseTaskRequest BM_Task::GetRequestTaskInfo() const {
  tavrel::BaseTaskRequest info;
  info.set_taskinvid(TaskInvId());
  BM_TaskGroupEntry* entry = ParentGroupEntry();
  BM_TaskGroup* group = entry != nullptr ? entry->ParentTaskGroup() : nullptr;
  if (group != nullptr) {
    info.set_taskcontainerid(static_cast<uint32_t>(group->TaskContainerId()));
    info.set_grouptypeid(group->TaskGroupId());
  }
  if (entry != nullptr)
    info.set_groupentrytypeid(entry->TaskGroupEntryId());
  return info;
}

tavrel::SkipTaskRequest BM_Task::GetRequestData_SkipTask() const {
  tavrel::SkipTaskRequest request;
  *request.mutable_base() = GetRequestTaskInfo();
  return request;
}

tavrel::RemoveTaskRequest BM_Task::GetRequestData_RemoveTask() const {
  tavrel::RemoveTaskRequest request;
  *request.mutable_base() = GetRequestTaskInfo();
  return request;
}

BM_Task::RequestPtr BM_Task::AcceptTask() {
  tavrel::AcceptTaskRequest request;
  *request.mutable_base() = GetRequestTaskInfo();
  return ModelRequester().Add(std::move(request));
}

namespace {

// The prefix keeps the operations of one task apart: for id 42 they are "AcceptTask:42",
// "SkipTask:42" and so on.
std::string OperationId(const char* prefix, const BM_Task& task) {
  return std::string(prefix) + std::to_string(task.GetGameCycleUniqueId());
}

}  // namespace

// The callback goes to the mediator and may be called after the task is gone, so it holds a weak
// reference and returns null in that case. The other operations do the same.
M_AbstractOperationData& BM_Task::GetOperationData_AcceptTask() {
  CoreGame::WeakRef<BM_Task> self(this);
  return M_OperationsMediator::Instance().GetOperationData(
      OperationId("AcceptTask:", *this), [self]() -> RequestPtr {
        BM_Task* task = self.Target();
        return task != nullptr ? task->AcceptTask() : nullptr;
      });
}

M_AbstractOperationData& BM_Task::GetOperationData_SkipTask() {
  CoreGame::WeakRef<BM_Task> self(this);
  return M_OperationsMediator::Instance().GetOperationData(
      OperationId("SkipTask:", *this), [self]() -> RequestPtr {
        BM_Task* task = self.Target();
        return task != nullptr ? ModelRequester().Add(task->GetRequestData_SkipTask()) : nullptr;
      });
}

M_AbstractOperationData& BM_Task::GetOperationData_RemoveTask() {
  CoreGame::WeakRef<BM_Task> self(this);
  return M_OperationsMediator::Instance().GetOperationData(
      OperationId("RemoveTask:", *this), [self]() -> RequestPtr {
        BM_Task* task = self.Target();
        return task != nullptr ? ModelRequester().Add(task->GetRequestData_RemoveTask()) : nullptr;
      });
}

M_AbstractOperationData& BM_Task::GetOperationData_CompleteTask() {
  CoreGame::WeakRef<BM_Task> self(this);
  return M_OperationsMediator::Instance().GetOperationData(
      OperationId("CompleteTask:", *this), [self]() -> RequestPtr {
        BM_Task* task = self.Target();
        // completeRequest holds the request in flight; while it is set, no second completion is
        // sent.
        if (task == nullptr || task->completeRequest)
          return nullptr;
        tavrel::CompleteTaskRequest request;
        *request.mutable_base() = task->GetRequestTaskInfo();
        task->completeRequest = ModelRequester().Add(std::move(request));
        // A second owner, so that the request and `raw` stay valid even if the listener clears the
        // member.
        RequestPtr sent = task->completeRequest;
        // The listener captures `raw`, as a shared pointer would make the request own itself
        // through its own event. Registering with the task's WeakCallbacks() ties the captured
        // `task` to its lifetime.
        sent->CompleteEvent().AddListener(
            task->WeakCallbacks(),
            [task, raw = sent.get()](CoreGame::Requests::IRequest&) {
              // Clears the slot only if it still holds this request, so a later one is not dropped
              // by mistake.
              if (task->completeRequest.get() == raw)
                task->completeRequest.reset();
            },
            false);
        return sent;
      });
}

// Goes through the operation, and so shares its check for a request in flight.
BM_Task::RequestPtr BM_Task::CompleteTask() {
  return GetOperationData_CompleteTask().CreateRequest();
}

// The portion is only compared by address, never dereferenced; the result is the order that holds
// it.
BM_SubTask_Order* BM_Task::TryFindSubTaskOrderByPortion(const BM_SubTask_OrderPortion* portion,
                                                        bool includeOptional) const {
  return TryPickSubTask<BM_SubTask_Order>(
      includeOptional, [portion](BM_SubTask_Order& order) -> BM_SubTask_Order* {
        const auto& portions = order.OrderPortions().Elements();
        return std::any_of(portions.begin(), portions.end(),
                           [&](const auto& held) { return held.get() == portion; })
                   ? &order
                   : nullptr;
      });
}

// Either flag is enough, so the cooking queries below already stop when all sub-tasks are
// completed, before the task itself is marked.
bool BM_Task::IsDone() const {
  return isCompleted->Value() || allSubTasksCompleted->Value();
}

// Walks the cooking items of the whole inventory and passes on those whose Task() is this one. The
// visitor returns true to continue and false to stop; without an inventory it is not called.
template <class Visit>
void BM_Task::ForEachOwnCookingItem(Visit&& visit) const {
  BM_Inventory* inventory = TryInventory();
  if (inventory == nullptr)
    return;
  for (const auto& [id, item] : inventory->TokenPackage().Value()->CookingItems().Elements()) {
    if (item->Task().get() == this && !visit(*item))
      return;
  }
}

BM_InvCookingItem* BM_Task::TryFindAnyCookedItem() const {
  if (IsDone())
    return nullptr;
  BM_InvCookingItem* found = nullptr;
  ForEachOwnCookingItem([&](BM_InvCookingItem& item) {
    // This item is not ready yet, so the search goes on to the next.
    if (!item.FinishTime().IsTimeCome())
      return true;
    found = &item;
    return false;
  });
  return found;
}

BM_InvCookingItem* BM_Task::TryFindAnyCookingItem() const {
  if (IsDone())
    return nullptr;
  BM_InvCookingItem* found = nullptr;
  ForEachOwnCookingItem([&](BM_InvCookingItem& item) {
    found = &item;
    return false;
  });
  return found;
}

int32_t BM_Task::CoockedItemsCount() const {
  if (IsDone())
    return 0;
  int32_t count = 0;
  ForEachOwnCookingItem([&](BM_InvCookingItem& item) {
    count += item.FinishTime().IsTimeCome() ? 1 : 0;
    return true;
  });
  return count;
}

// Counts running countdowns, where CoockedItemsCount counts those whose time has come: with two
// items ready and one running, that gives 2 and this gives 1.
int32_t BM_Task::CoockingItemsCount() const {
  if (IsDone())
    return 0;
  int32_t count = 0;
  ForEachOwnCookingItem([&](BM_InvCookingItem& item) {
    count += item.FinishTime().Running() ? 1 : 0;
    return true;
  });
  return count;
}

// Optional orders are searched too. The callable returns a portion instead of the order, and that
// portion is what the caller gets.
BM_SubTask_OrderPortion* BM_Task::TryFindAnyNotCompletelyCookedPortion() const {
  if (IsDone())
    return nullptr;
  return TryPickSubTask<BM_SubTask_Order>(
      true, [](BM_SubTask_Order& order) { return order.TryFindAnyNotCompletelyCookedPortion(); });
}

uint32_t BM_Task::TaskInvId() const {
  return dynamicData->taskinvid();
}

const std::string& BM_Task::UniqueID() const {
  return dynamicData->uniqueid();
}

int32_t BM_Task::TaskSourceTypeId() const {
  return dynamicData->tasksourcetypeid();
}

// A finish time of 0 means no duration, the same rule that the constructor, UpdateData and
// IsValidData follow.
bool BM_Task::IsHaveDuration() const {
  return dynamicData->finishtime() != 0;
}

}  // namespace GameModels::Base::Tasks
