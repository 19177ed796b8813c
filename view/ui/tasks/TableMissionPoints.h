#pragma once
// The table points of the task group "Table" as fallback customers of its
// task cards.
// - Only the group id "Table" exactly uses table points; any other id
//   (also one differing only in letter case) gives nullopt.
// - A table task's entry id must have a point: a missing one is refused
//   with "Element with {0} not found.".
// - The name is shown verbatim; the icon is IconsData.small_icon, empty when
//   the point carries no IconsData.
#include <optional>
#include <string_view>

#include "client_view_data/view_data_table_missions.pb.h"

#include "view/ui/tasks/TaskCardGroupLooks.h"

namespace ViewRules {

inline constexpr std::string_view TableGroupId = "Table";

std::optional<TaskCustomerFallback> TablePointFallback(
    const client_view_data::ViewDataTableMissionsCollection& points,
    std::string_view groupId,
    std::string_view entryTypeId);

}  // namespace ViewRules
