#pragma once
// BM_TaskDetails: what a task looks like on screen, from the tasks view data
// in layers, the most specific winning: the data common to all tasks, the
// group's default details (D) and the task's custom details (C), with the
// name and icon the serving character mounts as the last fallback. A text
// counts as set when present and not empty.
//
// - GetSubTaskViewData(kind): a private deep copy of the kind's common view
//   data (or an empty one) overridden by D's and then C's entry of the kind
//   (the task-card readers' layering); nothing for Empty; a value outside
//   the kinds logs "Not implemented view for SubTask type '{0}'" and gives
//   nothing.
// - GetSubTaskDetailsViewDataEntry(record, ids): the default entry, with
//   the texts and icon of the last specific entry (in the payload's order)
//   whose comma-separated key (white space ignored) holds exactly the ids,
//   in any order, put over it.
// - Customer names of tasks served by several customers are made on first
//   need and kept for the life of the details.
// The style, background and icon getters answer the chosen name; the views
// resolve it through their storages.
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/events/WeakRef.h"
#include "engine/scene/Transform.h"

namespace google::protobuf {
template <typename Element>
class RepeatedPtrField;
}  // namespace google::protobuf
namespace ViewRules {
struct ResolvedSubTask;
}  // namespace ViewRules

namespace client_view_data {
class ViewData_Button;
class ViewData_SubTask;
class ViewData_SubTaskDetailsEntry;
class ViewData_Task;
}  // namespace client_view_data
namespace pdata {
enum SubTaskType : int;
}  // namespace pdata

namespace GameModels::Base::Tasks {

class BM_TaskGroupDetailsRandomizer;

class BM_TaskDetails {
 public:
  struct TaskDetailsInfo {
    std::optional<std::string> ViewDataId;
    std::optional<std::string> DescriptionName;
    std::optional<std::string> StyleName;
    std::optional<std::string> HeaderName;
    std::optional<std::string> BackgroundName;
    std::optional<std::string> CustomerName;
    std::optional<std::string> CustomerIcon;
    std::optional<std::string> PrefabName;
    std::optional<std::vector<std::string>> GeneratedCustomersGroup;
    const client_view_data::ViewData_Button* ClaimButtonView = nullptr;
    // The look the layer came from.
    const client_view_data::ViewData_Task* ViewData = nullptr;
    const google::protobuf::RepeatedPtrField<client_view_data::ViewData_SubTask>* SubTasksView =
        nullptr;
  };

  BM_TaskDetails(BM_TaskGroupDetailsRandomizer* groupDetailsRandomizer,
                 TaskDetailsInfo defaultDetails,
                 std::optional<TaskDetailsInfo> customDetails);

  Engine::Transform* OwnerTransform() const { return ownerTransform.Target(); }
  const std::string& OwnerInstanceId() const { return ownerInstanceId; }
  const TaskDetailsInfo& DefaultDetails() const { return defaultDetails; }
  const std::optional<TaskDetailsInfo>& CustomDetails() const { return customDetails; }

  void MountCustomerData(std::string customerName, std::string customerIcon);
  void SetOwnerInfo(Engine::Transform* owner, std::string ownerInstanceId);
  void MountCustomViewData(const std::string& customViewDataId);

  bool CanGenerateCustomersNames() const;
  void GenerateCustomerName();

  std::optional<std::string> GetUi_TaskDescription() const;
  std::string GetUi_TaskStyle() const;
  std::string GetUi_TaskHeader() const;
  std::string GetUi_TaskBackground() const;
  std::string GetUi_CustomerName(int32_t customerIndex);
  std::string GetUi_CustomerName() const;
  std::string GetUi_CustomerIcon() const;
  std::string GetUi_PrefabName() const;
  const client_view_data::ViewData_Button* GetClaimButtonViewData() const;

  // The layered record with the payload order of its specific keys.
  std::unique_ptr<ViewRules::ResolvedSubTask> GetSubTaskViewData(
      pdata::SubTaskType subTaskType) const;
  // None without a record or without the kind's member.
  static std::optional<client_view_data::ViewData_SubTaskDetailsEntry>
  GetSubTaskDetailsViewDataEntry(const ViewRules::ResolvedSubTask* record,
                                 pdata::SubTaskType subTaskType,
                                 std::span<const std::string> entryTypeIds);

 private:
  // The set text of C, else of D.
  std::optional<std::string> Pick(std::optional<std::string> TaskDetailsInfo::*field) const;

  CoreGame::WeakRef<Engine::Transform> ownerTransform;
  std::string ownerInstanceId;
  std::string customerName;
  std::string customerIcon;
  BM_TaskGroupDetailsRandomizer* groupDetailsRandomizer;
  TaskDetailsInfo defaultDetails;
  std::optional<TaskDetailsInfo> customDetails;
  std::optional<std::vector<std::string>> generatedCustomersNames;
};

}  // namespace GameModels::Base::Tasks
