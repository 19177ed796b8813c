/*
 * Hands out a reference into the caller's message, so the tabs are valid only while `screen` lives
 * and stays unchanged.
 */
#include "schemas/view_rules/RecipesScreenTabs.h"

#include "core/Exceptions.h"

namespace ViewRules {

const client_view_data::ViewData_UiTabsDetails& RequireRecipeTabs(
    const client_view_data::ViewDataRecipesScreenCollection& screen) {
  if (!screen.has_tabsdetails()) {
    throw CoreGame::NullReferenceException("Recipes screen view data has no TabsDetails.");
  }
  return screen.tabsdetails();
}

}  // namespace ViewRules
