#pragma once
// The recipe book's tabs. The tabs themselves are read by the tab-row rules
// (TabGroups.h); this requires the part they read without a check.
// - RequireRecipeTabs: TabsDetails must be present; a payload without it is
//   a NullReferenceException instead of an empty screen.
#include "client_view_data/view_data_recipes_screen.pb.h"

namespace ViewRules {

const client_view_data::ViewData_UiTabsDetails& RequireRecipeTabs(
    const client_view_data::ViewDataRecipesScreenCollection& screen);

}  // namespace ViewRules
