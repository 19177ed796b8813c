/*
 * Chooses the default and custom looks for a group's tasks from the client view data.
 * GenerateTaskDetails is the main path: it finds a custom look id, either from the shuffled cycle
 * or from the narrative config, turns it into details through a randomizer kept per id, and pairs
 * the result with default details.
 */
#include "model/tasks/BM_TaskGroupDetailsRandomizer.h"

#include "client_view_data/view_data_tasks.pb.h"

#include "core/Exceptions.h"
#include "core/helpers/ShfuffleExtension.h"
#include "schemas/view_rules/TaskCardLayers.h"
#include "shell/config/ClientConfigsAccessor.h"

namespace GameModels::Base::Tasks {

namespace {

const client_view_data::ViewDataTasksCollection& TasksViewData() {
  const auto* client = CoreGameImpl::ClientConfigsAccessor::Instance();
  if (client == nullptr || client->TasksViewDataCollection() == nullptr)
    throw CoreGame::NullReferenceException("No tasks view data.");
  return *client->TasksViewDataCollection();
}

}  // namespace

BM_TaskGroupDetailsRandomizer::BM_TaskGroupDetailsRandomizer(std::string groupId)
    : taskGroupId(std::move(groupId)) {
  const auto& tasks = TasksViewData();
  // Throws for a group without its look or without DefaultTaskDetails.
  const client_view_data::ViewData_Task& defaults = ViewRules::FindGroupLook(tasks, taskGroupId);
  // This is a raw pointer into the client config, so the config object must outlive this
  // randomizer. The same holds for the looks handed to the detail randomizers.
  viewData = &tasks.groupstaskdetails().at(taskGroupId);
  defaultTaskDetailsRandomizer = std::make_unique<BM_TaskDetailsRandomizer>(
      std::string(BM_TaskDetailsRandomizer::cDefaultViewDataId), &defaults);
  customTaskDetailsView.assign(viewData->customtaskdetailsids().begin(),
                               viewData->customtaskdetailsids().end());
  CoreGame::ShfuffleExtension::Shuffle(customTaskDetailsView);
}

std::optional<std::string> BM_TaskGroupDetailsRandomizer::GetNextTaskCustomViewDataId() {
  if (customTaskDetailsView.empty())
    return std::nullopt;
  // The id is read before the index moves on. With three ids the index goes 0, 1, 2 and back to 0,
  // so the fourth call returns the first id again.
  std::string id = customTaskDetailsView[static_cast<std::size_t>(taskCustomDataIndex)];
  if (++taskCustomDataIndex >= static_cast<int32_t>(customTaskDetailsView.size()))
    taskCustomDataIndex = 0;
  return id;
}

std::optional<BM_TaskDetails::TaskDetailsInfo>
BM_TaskGroupDetailsRandomizer::GenerateCustomTaskDetails(
    const std::optional<std::string>& detailsViewId) {
  if (!detailsViewId || detailsViewId->empty())
    return std::nullopt;
  // A randomizer is made on the first use of its id and reused afterwards, so its state carries
  // over between tasks with the same look. An id without a look is not remembered and is searched
  // for again on the next call.
  auto it = detailsRandomizers.find(*detailsViewId);
  if (it == detailsRandomizers.end()) {
    const client_view_data::ViewData_Task* look =
        ViewRules::FindCustomLook(TasksViewData(), *detailsViewId);
    if (look == nullptr)
      return std::nullopt;
    it = detailsRandomizers
             .emplace(*detailsViewId,
                      std::make_unique<BM_TaskDetailsRandomizer>(*detailsViewId, look))
             .first;
  }
  return it->second->GenerateTaskInfo();
}

std::unique_ptr<BM_TaskDetails> BM_TaskGroupDetailsRandomizer::GenerateTaskDetails(
    const std::string& taskUniqueID) {
  std::optional<BM_TaskDetails::TaskDetailsInfo> custom;
  // An empty unique id takes the next id of the cycle. A task with a unique id leaves the cycle
  // where it is, so narrative tasks do not use up looks meant for generated ones.
  if (taskUniqueID.empty()) {
    custom = GenerateCustomTaskDetails(GetNextTaskCustomViewDataId());
  } else {
    const auto* client = CoreGameImpl::ClientConfigsAccessor::Instance();
    if (client != nullptr && client->Narrative() != nullptr) {
      const std::string id =
          ViewRules::CustomDetailsIdOfUniqueTask(*client->Narrative(), taskUniqueID);
      if (!id.empty())
        custom = GenerateCustomTaskDetails(id);
    }
  }
  // Default details are drawn even when a custom look was found, since BM_TaskDetails takes both;
  // custom stays empty when no look applies.
  BM_TaskDetails::TaskDetailsInfo defaults = defaultTaskDetailsRandomizer->GenerateTaskInfo();
  return std::make_unique<BM_TaskDetails>(this, std::move(defaults), std::move(custom));
}

}  // namespace GameModels::Base::Tasks
