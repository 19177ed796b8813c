/*
 * Looks up the customer name and icon that a table task falls back to.
 */
#include "view/ui/tasks/TableMissionPoints.h"

#include "core/Exceptions.h"

namespace ViewRules {

std::optional<TaskCustomerFallback> TablePointFallback(
    const client_view_data::ViewDataTableMissionsCollection& points,
    std::string_view groupId,
    std::string_view entryTypeId) {
  if (groupId != TableGroupId)
    return std::nullopt;
  auto it = points.tablepoints().find(std::string(entryTypeId));
  // The group check comes first, so a missing point throws only for table tasks; other groups
  // return before the lookup.
  if (it == points.tablepoints().end()) {
    throw CoreGame::NullReferenceException("Element with " + std::string(entryTypeId) +
                                           " not found.");
  }
  return TaskCustomerFallback{it->second.textname(), it->second.iconsdata().small_icon()};
}

}  // namespace ViewRules
