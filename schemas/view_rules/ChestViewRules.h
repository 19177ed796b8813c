#pragma once
// Chest and event presentation lookups.
// - FindChestView: by the chest type's Name (two types with one Name share
//   the entry); missing: "Element with {0} not found.".
// - RequireChestIcons: the icons that reward lists and the daily-tasks
//   screen read; an entry without them is a NullReferenceException naming
//   the chest.
#include <string_view>

#include "client_view_data/view_data_chests.pb.h"

namespace ViewRules {

const client_view_data::ViewData_Chest& FindChestView(
    const client_view_data::ViewDataChestsCollection& chests,
    std::string_view chestName);

const client_view_data::ViewData_Icons& RequireChestIcons(
    const client_view_data::ViewData_Chest& chest,
    std::string_view chestName);

}  // namespace ViewRules
