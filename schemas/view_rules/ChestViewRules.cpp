/*
 * Looks up a chest's view by name and hands out its icons, throwing a NullReferenceException when
 * either is absent; both results are references into the messages passed in and live only as long
 * as those do.
 */
#include "schemas/view_rules/ChestViewRules.h"

#include <string>

#include "core/Exceptions.h"

namespace ViewRules {

const client_view_data::ViewData_Chest& FindChestView(
    const client_view_data::ViewDataChestsCollection& chests,
    std::string_view chestName) {
  auto it = chests.chestsdata().find(std::string(chestName));
  if (it == chests.chestsdata().end()) {
    throw CoreGame::NullReferenceException("Element with " + std::string(chestName) +
                                           " not found.");
  }
  return it->second;
}

const client_view_data::ViewData_Icons& RequireChestIcons(
    const client_view_data::ViewData_Chest& chest,
    std::string_view chestName) {
  // Without this test an unset message would read as empty icons and raise no error.
  if (!chest.has_iconsdata()) {
    throw CoreGame::NullReferenceException("View of chest '" + std::string(chestName) +
                                           "' has no IconsData.");
  }
  return chest.iconsdata();
}

}  // namespace ViewRules
