/*
 * Chooses the looks of a task and merges them, field by field, into the values its card shows.
 * LooksFor picks the custom look and CardValues combines it with the group look and the fallback.
 * Both can advance a rotation kept in this object, so repeating a call for the same task may give
 * another look or description; call each once per task and keep the result.
 */
#include "view/ui/tasks/TaskCardGroupLooks.h"

#include <utility>

namespace ViewRules {
namespace {

using client_view_data::ViewData_TaskDetails;

// A missing look reads as an empty message, so the merge needs no null checks: its fields are
// empty and it has no claim button.
const ViewData_TaskDetails& DetailsOf(const client_view_data::ViewData_Task* look) {
  return look != nullptr ? look->taskdetailsdata() : ViewData_TaskDetails::default_instance();
}

const std::string& Pick(const std::string& custom, const std::string& group) {
  return custom.empty() ? group : custom;
}

std::vector<std::string> PoolOf(const client_view_data::ViewData_Task& look) {
  const auto& d = look.taskdetailsdata().taskdescriptions();
  return {d.begin(), d.end()};
}

}  // namespace

// The initialisers rely on the member order: group_ and customIds_ read groupId_, which must be
// declared before them.
TaskCardGroupLooks::TaskCardGroupLooks(const client_view_data::ViewDataTasksCollection& tasks,
                                       std::string groupId,
                                       Engine::IRandom& random)
    : tasks_(tasks),
      groupId_(std::move(groupId)),
      random_(random),
      group_(&FindGroupLook(tasks, groupId_)),
      customIds_(
          [&] {
            const auto& ids = tasks.groupstaskdetails().at(groupId_).customtaskdetailsids();
            return std::vector<std::string>(ids.begin(), ids.end());
          }(),
          random) {}

TaskLooks TaskCardGroupLooks::LooksFor(std::string_view uniqueId,
                                       const client_view_data::ViewData_Narrative* narrative) {
  TaskLooks looks;
  looks.GroupId = groupId_;
  looks.Group = group_;
  if (uniqueId.empty()) {
    // An empty rotation gives null, and CustomId then stays empty.
    if (const std::string* id = customIds_.Next())
      looks.CustomId = *id;
  } else if (narrative != nullptr) {
    looks.CustomId = CustomDetailsIdOfUniqueTask(*narrative, uniqueId);
  }
  looks.Custom = FindCustomLook(tasks_, looks.CustomId);
  return looks;
}

TaskCardRotation& TaskCardGroupLooks::Descriptions(const std::string& customId,
                                                   const client_view_data::ViewData_Task& look) {
  // The group look is recognised by address, not by id, and customId is ignored for it.
  if (&look == group_) {
    if (!groupDescriptions_)
      groupDescriptions_.emplace(PoolOf(look), random_);
    return *groupDescriptions_;
  }
  // The pool is copied only when an id is first used. Map nodes do not move, so the returned
  // reference survives later insertions.
  auto it = customDescriptions_.find(customId);
  if (it == customDescriptions_.end())
    it = customDescriptions_.emplace(customId, TaskCardRotation(PoolOf(look), random_)).first;
  return it->second;
}

TaskCardValues TaskCardGroupLooks::CardValues(const TaskLooks& looks,
                                              const TaskCustomerFallback* fallback) {
  const ViewData_TaskDetails& c = DetailsOf(looks.Custom);
  const ViewData_TaskDetails& g = DetailsOf(looks.Group != nullptr ? looks.Group : group_);
  TaskCardValues v;
  v.TaskStyleName = Pick(c.taskstylename(), g.taskstylename());
  v.TaskTypeName = Pick(c.tasktypename(), g.tasktypename());
  v.TaskTypeBackground = Pick(c.tasktypebackground(), g.tasktypebackground());
  v.PrefabName = Pick(c.prefabname(), g.prefabname());
  if (c.has_claimbutton()) {
    // Points into the loaded collection, so the card values must not outlive it.
    v.ClaimButton = &c.claimbutton();
  } else if (g.has_claimbutton()) {
    v.ClaimButton = &g.claimbutton();
  }

  const std::string* description = nullptr;
  if (looks.Custom != nullptr && c.taskdescriptions_size() > 0) {
    description = Descriptions(looks.CustomId, *looks.Custom).Next();
  } else {
    description = Descriptions({}, *group_).Next();
  }
  if (description != nullptr && !description->empty())
    v.Description = *description;

  // The fallback counts only if both looks lack a name. With an empty custom name and a group name
  // "x" the result is "x" as a text id. The icon is decided separately, so name and icon can come
  // from different sources.
  if (!c.customername().empty() || !g.customername().empty()) {
    v.CustomerName = {Pick(c.customername(), g.customername()), true};
  } else if (fallback != nullptr) {
    v.CustomerName = {fallback->Name, false};
  }
  if (!c.customericon().empty() || !g.customericon().empty()) {
    v.CustomerIcon = Pick(c.customericon(), g.customericon());
  } else if (fallback != nullptr) {
    v.CustomerIcon = fallback->Icon;
  }
  const auto& groups = c.generatedcustomersgroup_size() > 0 ? c.generatedcustomersgroup()
                                                            : g.generatedcustomersgroup();
  v.GeneratedCustomersGroup.assign(groups.begin(), groups.end());
  return v;
}

}  // namespace ViewRules
