#pragma once
// The task looks of one task group and the card values they give a task.
// Made with the group's model; holds references into the loaded tasks
// collection (and the narrative view data), which stay unchanged until the
// next config load, and the group's rotations:
// - the group's CustomTaskDetailsIds rotation, taken by tasks without a
//   unique id; a task with one takes its narrative stage's details id;
// - one description rotation for the group look and one per custom id its
//   tasks used, each made (and shuffled) at first use.
// The constructor requires the group's entry (see FindGroupLook). The
// random source, used for every shuffle, must outlive the object.
//
// Card values: each from the custom look when not empty (ClaimButton: when
// present), else from the group look; the description is the custom look's
// next one when its pool is not empty, else the group look's (an empty text
// in a pool: no description). The customer name and icon go custom look,
// group look, then the task's fallback (a table point or the character that
// takes the task); a fallback name is shown verbatim, a look's is a text id.
// Generated customer groups: the custom look's list when not empty, else the
// group look's.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client_view_data/view_data_narrative.pb.h"
#include "client_view_data/view_data_tasks.pb.h"

#include "schemas/view_rules/TaskCardLayers.h"
#include "view/ui/tasks/TaskCardRotation.h"

namespace ViewRules {

struct TaskCustomerFallback {
  std::string Name;  // shown as it stands
  std::string Icon;  // a sprite of the customers' icons
};

struct TaskCustomerName {
  std::string Value;
  bool IsTextId = false;
};

struct TaskCardValues {
  std::string TaskStyleName;
  std::string TaskTypeName;
  std::string TaskTypeBackground;
  std::string PrefabName;
  const client_view_data::ViewData_Button* ClaimButton = nullptr;
  std::optional<std::string> Description;  // nullopt: no description
  TaskCustomerName CustomerName;
  std::string CustomerIcon;
  std::vector<std::string> GeneratedCustomersGroup;
};

class TaskCardGroupLooks {
 public:
  TaskCardGroupLooks(const client_view_data::ViewDataTasksCollection& tasks,
                     std::string groupId,
                     Engine::IRandom& random);

  const std::string& GroupId() const { return groupId_; }
  const client_view_data::ViewData_Task& GroupLook() const { return *group_; }

  // Looks of a task: `uniqueId` empty takes the next custom id of the
  // group's rotation; `narrative` may be nullptr (no stage is found then).
  TaskLooks LooksFor(std::string_view uniqueId,
                     const client_view_data::ViewData_Narrative* narrative);

  // Takes the next description of the rotation it uses.
  TaskCardValues CardValues(const TaskLooks& looks, const TaskCustomerFallback* fallback = nullptr);

 private:
  TaskCardRotation& Descriptions(const std::string& customId,
                                 const client_view_data::ViewData_Task& look);

  const client_view_data::ViewDataTasksCollection& tasks_;
  std::string groupId_;
  Engine::IRandom& random_;
  const client_view_data::ViewData_Task* group_;
  TaskCardRotation customIds_;
  std::optional<TaskCardRotation> groupDescriptions_;
  std::map<std::string, TaskCardRotation, std::less<>> customDescriptions_;
};

}  // namespace ViewRules
