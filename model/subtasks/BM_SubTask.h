#pragma once
// BM_SubTask: one sub-task of a player task (the base of the 22 kinds and of
// the order), built from its SubTaskProgressEntry. It publishes progress,
// completion, readiness and whether it may be skipped, and sends at most one
// complete request at a time.
//
// - UpdateData: IsCompleted and IsCanSkip (not completed) from the entry,
//   then the kind's progress, then readiness (UpdateCompleting).
// - Base progress: ProgressValue = ProgressMax - EntryCount (low 32 bits),
//   ProgressMax = StartEntryCount; ready when ProgressValue >= ProgressMax.
//   A completed sub-task is never ready.
// - An auto-complete sub-task sends its complete request the first time an
//   update finds it ready and none is pending; a refused request clears the
//   pending one and the next ready update sends again. Readiness found before
//   the first update (by a kind that watches the model) sends nothing: only
//   the entry tells whether the sub-task is already completed.
// - CompleteSubTask(param, force): the pending request, or a new
//   CompleteSubTaskRequest with OrderSubTaskID = param. The operation roads
//   ("CompleteSubTask:<cycle id>", "SkipSubTask:<cycle id>") are guarded by
//   their operation instead.
// - GetUiProgressPercent: 1 when completed; a target of 0 gives 0 rather
//   than the quotient 0 / 0.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/BoundFunction.h"
#include "core/events/WeakRef.h"
#include "core/properties/EventedProperty.h"
#include "core/properties/IUpdatableObject.h"
#include "core/properties/UpdatableObject.h"
#include "core/timing/TimeStamp.h"
#include "model/commerce/BM_PriceList_InGame.h"
#include "model/commerce/BM_RewardList.h"
#include "model/subtasks/IBM_SubTask.h"
#include "requests/IRequest.h"
#include "schemas/view_rules/TaskCardSubTaskKinds.h"

namespace ViewRules {
struct ResolvedSubTask;
struct SubTaskTargetViews;
}  // namespace ViewRules

namespace client_view_data {
class ViewData_SubTaskDetailsEntry;
}  // namespace client_view_data
namespace pdata {
class SubTaskProgressEntry;
enum SubTaskType : int;
}  // namespace pdata
namespace tavrel {
class SkipSubTaskRequest;
}  // namespace tavrel

namespace GameModels {
class M_AbstractOperationData;
}

namespace GameModels::Base::Tasks {
class BM_Task;
}  // namespace GameModels::Base::Tasks

namespace GameModels {

class BM_SubTask : public CoreGame::UpdatableObject,
                   public IBM_SubTask,
                   public CoreGame::IUpdatableObject<pdata::SubTaskProgressEntry> {
 public:
  using RequestPtr = std::shared_ptr<CoreGame::Requests::IRequest>;
  using Count = CoreGame::EventedProperty<CoreGame::UpdatableObject, uint32_t>;
  using Flag = CoreGame::EventedProperty<CoreGame::UpdatableObject, bool>;

  ~BM_SubTask() override;

  // ---- IBM_SubTask ----
  uint32_t SubTaskId() const override { return subTaskId; }
  const std::string& EntryTypeId() const override { return entryTypeId; }
  CountProperty& ProgressValue() override { return entryProgressValue; }
  CountProperty& ProgressMax() override { return entryProgressMax; }
  FlagProperty& IsCompleted() override { return isCompleted; }
  pdata::SubTaskType SubTaskType() const override { return subTaskType; }
  std::optional<std::string> GetUiSubjectName() const override;
  std::string GetUiProgressValue() const override;
  std::string GetUiProgressMax() const override;
  std::string GetUiProgress() const override;
  float GetUiProgressPercent() const override;
  std::optional<std::string> GetUiSmallIconName() const override;
  bool IsOptional() const override { return isOptional; }
  const BM_RewardList& RewardList() const override { return rewardList; }
  const ViewRules::ResolvedSubTask* ViewData() const override { return viewData.get(); }
  const client_view_data::ViewData_SubTaskDetailsEntry* ViewDataSubTaskDetails() const override {
    return viewDataSubTaskDetails.get();
  }

  bool IsCompletedNow() const { return isCompleted.Value(); }
  uint32_t ProgressValueNow() const { return entryProgressValue.Value(); }
  uint32_t ProgressMaxNow() const { return entryProgressMax.Value(); }
  CoreGame::TimeStamp* CompleteTime() const { return completeTime; }
  Base::Tasks::BM_Task* ParentTask() const { return parentTask.Target(); }
  BM_PriceList_InGame* SkipPrice() const { return skipPrice.get(); }
  FlagProperty& IsCanSkip() { return isCanSkip; }
  FlagProperty& IsReadyForComplete() { return isReadyForComplete; }
  bool IsReadyForCompleteNow() const { return isReadyForComplete.Value(); }
  const std::vector<std::string>& EntryTypeIds() const { return entryTypeIds; }
  bool IsAutoComplete() const { return isAutoComplete; }
  const RequestPtr& CompleteRequest() const { return completeRequest; }

  // ---- updates ----
  bool IsValidData(const pdata::SubTaskProgressEntry&) override { return true; }
  void UpdateData(const pdata::SubTaskProgressEntry& entry) override;
  bool Reset() override { return true; }
  void UpdateCompleting();

  // ---- requests ----
  virtual RequestPtr CompleteSubTask(uint32_t param, bool force);
  M_AbstractOperationData& GetOperationData_CompleteSubTask(bool force);
  virtual tavrel::SkipSubTaskRequest GetRequestData_SkipSubTask() const;
  // With both a storage and a callback, the callback listens to each skip
  // request's completion through that storage.
  M_AbstractOperationData& GetOperationData_SkipSubTask(
      CoreGame::WeakCallbacksStorage* completeCallbacksStorage = nullptr,
      CoreGame::Callback<CoreGame::Requests::IRequest&> completeCallback = {});

  virtual std::optional<std::string> GetUiDescription() const;

 protected:
  BM_SubTask(uint32_t subTaskId,
             const pdata::SubTaskProgressEntry& progressEntry,
             CoreGame::TimeStamp* completeTime,
             Base::Tasks::BM_Task& parentTask);

  virtual void UpdateProgress(const pdata::SubTaskProgressEntry& entry);
  virtual bool IsReadyForComplete_Impl() const;

  // The kind's details entry from its view data, keyed by `ids` (none: the
  // default entry only).
  void MountDetails(const std::vector<std::string>* ids);
  const ViewRules::SubTaskKindInfo& Kind() const { return *kind; }
  // The localised TextDescription of the details entry used as a format.
  std::optional<std::string> FormatDescription(
      std::initializer_list<CoreGame::TextValue> args) const;
  // The details entry's icon when set.
  std::optional<std::string> DetailsIcon() const;
  // The card's icon and subject text id of the kind over its targets' views.
  std::optional<std::string> CardIcon(const ViewRules::SubTaskTargetViews& target) const;
  std::optional<std::string> CardSubject(const ViewRules::SubTaskTargetViews& target) const;

  void SetProgressValue(uint32_t value) { entryProgressValue.SetValue(value); }
  void SetProgressMax(uint32_t value) { entryProgressMax.SetValue(value); }
  void SetCanSkip(bool value) { isCanSkip.SetValue(value); }
  void SetRewardList(BM_RewardList list) { rewardList = std::move(list); }
  void SetEntryTypeIds(std::string id, std::vector<std::string> ids) {
    entryTypeId = std::move(id);
    entryTypeIds = std::move(ids);
  }
  bool HasUpdated() const { return wasUpdated; }

  std::unique_ptr<ViewRules::ResolvedSubTask> viewData;
  std::unique_ptr<const client_view_data::ViewData_SubTaskDetailsEntry> viewDataSubTaskDetails;

 private:
  std::vector<std::string> entryTypeIds;
  uint32_t subTaskId;
  CoreGame::TimeStamp* completeTime;
  Flag isCompleted;
  CoreGame::WeakRef<Base::Tasks::BM_Task> parentTask;
  BM_RewardList rewardList;
  std::unique_ptr<BM_PriceList_InGame> skipPrice;
  Flag isCanSkip;
  std::string entryTypeId;
  Count entryProgressValue;
  Count entryProgressMax;
  Flag isReadyForComplete;
  pdata::SubTaskType subTaskType;
  const ViewRules::SubTaskKindInfo* kind;
  bool isOptional;
  bool isAutoComplete;
  bool wasUpdated = false;
  RequestPtr completeRequest;
};

}  // namespace GameModels
