/*
 * Turns progress entries into the published state of a sub-task, and that state into complete and
 * skip requests. An update runs in a fixed order, completion, progress, then readiness, and the
 * last step may send the complete request by itself. Kinds plug in through the virtual progress,
 * readiness and request methods, while the steps around them stay here. Requests leave either
 * directly through CompleteSubTask, which remembers the pending one, or through operations that
 * build their request when run. The remaining methods format the same values and the mounted
 * details for the screen.
 */
#include "model/subtasks/BM_SubTask.h"

#include "client_view_data/view_data_tasks.pb.h"
#include "pdata/tasks_progress.pb.h"
#include "tavrel/tavrel.pb.h"

#include "core/text/CompositeFormatter.h"
#include "model/commerce/M_OperationsMediator.h"
#include "model/commerce/ModelRequester.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_TaskDetails.h"
#include "schemas/view_rules/TaskCardLayers.h"
#include "schemas/view_rules/TaskCardSubTaskTexts.h"
#include "shell/localization/LocalizationManager.h"

namespace GameModels {

namespace {

// The one form of the sub-task's completion: the task's request info naming
// this sub-task, and for an order the portion served (0 otherwise).
tavrel::CompleteSubTaskRequest CompleteSubTaskRequestOf(const Base::Tasks::BM_Task& task,
                                                        uint32_t subTaskInvId,
                                                        uint32_t orderSubTaskId,
                                                        bool force) {
  tavrel::CompleteSubTaskRequest request;
  *request.mutable_base() = task.GetRequestTaskInfo();
  // The ids are set after the base has been copied in; the copy replaces the whole message and
  // would wipe them if it came later.
  request.set_force(force);
  request.mutable_base()->set_subtaskinvid(subTaskInvId);
  request.mutable_base()->set_ordersubtaskid(orderSubTaskId);
  return request;
}

}  // namespace

// Takes only the fixed parts of the entry. Completion starts as false and progress as 0 whatever
// the entry says; both are read from it by the first UpdateData.
BM_SubTask::BM_SubTask(uint32_t id,
                       const pdata::SubTaskProgressEntry& entry,
                       CoreGame::TimeStamp* taskCompleteTime,
                       Base::Tasks::BM_Task& task)
    : subTaskId(id),
      completeTime(taskCompleteTime),
      isCompleted{false, this},
      parentTask(&task),
      rewardList(entry.reward()),
      isCanSkip{false, this},
      entryProgressValue{0u, this},
      entryProgressMax{0u, this},
      isReadyForComplete{false, this},
      subTaskType(entry.tasktype()),
      kind(ViewRules::SubTaskKindOf(entry.tasktype())),
      isOptional(entry.isoptional()),
      isAutoComplete(entry.isautocomplete()) {
  if (entry.has_subtaskskipprice()) {
    skipPrice = std::make_unique<BM_PriceList_InGame>(&entry.subtaskskipprice());
    // Completion is still false at this point, so a sub-task with a price starts out as skippable.
    isCanSkip.SetValue(!isCompleted.Value());
  }
  entryTypeId = entry.entrytypeid();
  entryTypeIds.assign(entry.entrytypeids().begin(), entry.entrytypeids().end());
  entryProgressMax.SetValue(static_cast<uint32_t>(entry.startentrycount()));
  viewData = task.TaskDetails().GetSubTaskViewData(subTaskType);
}

BM_SubTask::~BM_SubTask() {
  KillLifeToken();
}

// The constructor does not call this, so until a kind does, the details are null and
// FormatDescription and DetailsIcon return nullopt. A lookup that finds nothing also clears
// details mounted earlier.
void BM_SubTask::MountDetails(const std::vector<std::string>* ids) {
  // A lasting empty list lets the conditional below bind by reference, without copying the ids.
  static const std::vector<std::string> none;
  auto entry = Base::Tasks::BM_TaskDetails::GetSubTaskDetailsViewDataEntry(
      viewData.get(), subTaskType, ids ? *ids : none);
  viewDataSubTaskDetails =
      entry ? std::make_unique<const client_view_data::ViewData_SubTaskDetailsEntry>(
                  std::move(*entry))
            : nullptr;
}

void BM_SubTask::UpdateData(const pdata::SubTaskProgressEntry& entry) {
  // Must be set before UpdateCompleting runs below, or the first update could not send the
  // automatic request.
  wasUpdated = true;
  isCompleted.SetValue(entry.iscompleted());
  isCanSkip.SetValue(!isCompleted.Value());
  // Readiness is judged from the progress, so this comes before UpdateCompleting; the other way
  // round it would lag one update behind.
  UpdateProgress(entry);
  UpdateCompleting();
}

void BM_SubTask::UpdateProgress(const pdata::SubTaskProgressEntry& entry) {
  // The entry counts down while the published value counts up: with a start of 5, an entry count
  // of 2 gives 3, and a count of 0 gives 5, which makes the sub-task ready.
  entryProgressValue.SetValue(entryProgressMax.Value() - static_cast<uint32_t>(entry.entrycount()));
}

bool BM_SubTask::IsReadyForComplete_Impl() const {
  // A target of 0 is met at once, since 0 >= 0.
  return entryProgressValue.Value() >= entryProgressMax.Value();
}

void BM_SubTask::UpdateCompleting() {
  // Returning here also keeps a completed sub-task from reaching the automatic request below.
  if (isCompleted.Value()) {
    isReadyForComplete.SetValue(false);
    return;
  }
  isReadyForComplete.SetValue(IsReadyForComplete_Impl());
  if (isAutoComplete && isReadyForComplete.Value() && wasUpdated)
    CompleteSubTask(0, false);
}

BM_SubTask::RequestPtr BM_SubTask::CompleteSubTask(uint32_t param, bool force) {
  // While a request is pending its pointer is handed back, and the param and force of the new call
  // have no effect.
  if (completeRequest)
    return completeRequest;
  Base::Tasks::BM_Task* task = ParentTask();
  // The parent is held weakly and may be gone. Nothing is sent or remembered then, so callers must
  // expect null.
  if (task == nullptr)
    return nullptr;
  completeRequest = ModelRequester().Add(CompleteSubTaskRequestOf(*task, subTaskId, param, force));
  // The local copy keeps the returned pointer valid even if the listener has cleared the member.
  RequestPtr sent = completeRequest;
  sent->CompleteEvent().AddListener(
      WeakCallbacks(),
      [this, raw = sent.get()](CoreGame::Requests::IRequest&) {
        // The raw pointer serves only for comparison, so a request that finishes late cannot clear
        // a newer one. Capturing the shared_ptr instead would make the request own itself.
        if (completeRequest.get() == raw)
          completeRequest.reset();
      },
      false);
  return sent;
}

// The request is built when the operation runs, not here, hence the weak reference and the second
// look at the parent. This path neither reads nor sets completeRequest, and it sends 0 as the
// order portion.
M_AbstractOperationData& BM_SubTask::GetOperationData_CompleteSubTask(bool force) {
  CoreGame::WeakRef<BM_SubTask> self(this);
  return M_OperationsMediator::Instance().GetOperationData(
      "CompleteSubTask:" + std::to_string(GetGameCycleUniqueId()),
      [self, force]() -> M_AbstractOperationData::RequestPtr {
        BM_SubTask* subTask = self.Target();
        Base::Tasks::BM_Task* task = subTask != nullptr ? subTask->ParentTask() : nullptr;
        if (task == nullptr)
          return nullptr;
        return ModelRequester().Add(
            CompleteSubTaskRequestOf(*task, subTask->SubTaskId(), 0, force));
      });
}

// Without a parent the request still carries the sub-task id, but the rest of its base keeps the
// default values.
tavrel::SkipSubTaskRequest BM_SubTask::GetRequestData_SkipSubTask() const {
  tavrel::SkipSubTaskRequest request;
  if (Base::Tasks::BM_Task* task = ParentTask())
    *request.mutable_base() = task->GetRequestTaskInfo();
  request.mutable_base()->set_subtaskinvid(subTaskId);
  return request;
}

M_AbstractOperationData& BM_SubTask::GetOperationData_SkipSubTask(
    CoreGame::WeakCallbacksStorage* completeCallbacksStorage,
    CoreGame::Callback<CoreGame::Requests::IRequest&> completeCallback) {
  CoreGame::WeakRef<BM_SubTask> self(this);
  // Shared because the operation's function may run more than once, and each request's listener
  // needs the same callback.
  auto callback = std::make_shared<CoreGame::Callback<CoreGame::Requests::IRequest&>>(
      std::move(completeCallback));
  // Decided once, so the storage is dereferenced only when it was given. It is kept as a raw
  // pointer and must outlive every run of the operation.
  const bool listen = completeCallbacksStorage != nullptr && static_cast<bool>(*callback);
  return M_OperationsMediator::Instance().GetOperationData(
      "SkipSubTask:" + std::to_string(GetGameCycleUniqueId()),
      [self, callback, listen, completeCallbacksStorage]() -> M_AbstractOperationData::RequestPtr {
        BM_SubTask* subTask = self.Target();
        if (subTask == nullptr)
          return nullptr;
        RequestPtr request = ModelRequester().Add(subTask->GetRequestData_SkipSubTask());
        if (listen) {
          request->CompleteEvent().AddListener(
              *completeCallbacksStorage,
              [callback](CoreGame::Requests::IRequest& r) { (*callback)(r); }, false);
        }
        return request;
      });
}

std::optional<std::string> BM_SubTask::DetailsIcon() const {
  // An empty icon name counts as not set.
  if (viewDataSubTaskDetails && !viewDataSubTaskDetails->iconname().empty())
    return viewDataSubTaskDetails->iconname();
  return std::nullopt;
}

std::optional<std::string> BM_SubTask::CardIcon(const ViewRules::SubTaskTargetViews& target) const {
  return ViewRules::SubTaskCardIcon(
      *kind, viewDataSubTaskDetails ? &*viewDataSubTaskDetails : nullptr, target);
}

std::optional<std::string> BM_SubTask::CardSubject(
    const ViewRules::SubTaskTargetViews& target) const {
  return ViewRules::SubTaskCardSubject(
             *kind, viewDataSubTaskDetails ? &*viewDataSubTaskDetails : nullptr, target)
      .Value;
}

std::optional<std::string> BM_SubTask::FormatDescription(
    std::initializer_list<CoreGame::TextValue> args) const {
  if (!viewDataSubTaskDetails)
    return std::nullopt;
  // The description field is a text id: it is localised first, and the arguments are then put into
  // the translated format.
  const std::string format =
      Kelvra::Game::LocalizationManager::GetText(viewDataSubTaskDetails->textdescription());
  return CoreGame::CompositeFormatter::Format(format, args);
}

std::optional<std::string> BM_SubTask::GetUiSubjectName() const {
  return std::nullopt;
}

std::optional<std::string> BM_SubTask::GetUiSmallIconName() const {
  return std::nullopt;
}

std::optional<std::string> BM_SubTask::GetUiDescription() const {
  return std::nullopt;
}

std::string BM_SubTask::GetUiProgressValue() const {
  // Completion overrides the count, so a sub-task completed at 3 of 5 shows 5/5.
  return std::to_string(isCompleted.Value() ? entryProgressMax.Value()
                                            : entryProgressValue.Value());
}

std::string BM_SubTask::GetUiProgressMax() const {
  return std::to_string(entryProgressMax.Value());
}

std::string BM_SubTask::GetUiProgress() const {
  return GetUiProgressValue() + "/" + GetUiProgressMax();
}

float BM_SubTask::GetUiProgressPercent() const {
  // Tested before the zero target, so a completed sub-task with nothing to count still shows as
  // full. Otherwise 3 of 5 gives 0.6.
  if (isCompleted.Value())
    return 1.0f;
  if (entryProgressMax.Value() == 0)
    return 0.0f;
  return static_cast<float>(entryProgressValue.Value()) /
         static_cast<float>(entryProgressMax.Value());
}

}  // namespace GameModels
