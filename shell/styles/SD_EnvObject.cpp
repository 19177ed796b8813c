/*
 * Joins the game and view records of one environment object type, and picks the id under which its
 * style variants are grouped.
 */
#include "shell/styles/SD_EnvObject.h"

#include "schemas/view_rules/GridCells.h"
#include "shell/styles/SD_StyledEnvObjects.h"

namespace CoreGameImpl {

// The grid flag reads the member config because configData has already been moved from. Members
// initialise in declaration order, so config must stay declared before placedInSlotableGrid.
SD_EnvObject::SD_EnvObject(std::string typeId,
                           config_game::EnvObjType configData,
                           const client_view_data::ViewData_EnvObject& viewData,
                           const SD_Style* styleData,
                           const SD_StyledEnvObjects* styledObjectsData)
    : typeIdValue(std::move(typeId)),
      config(std::move(configData)),
      view(&viewData),
      style(styleData),
      styledObjects(styledObjectsData),
      placedInSlotableGrid(ViewRules::IsSlotGrid(config.grouptype())) {}

const std::string& SD_EnvObject::StyledTypeId() const {
  return styledObjects ? styledObjects->StyledObjectTag() : typeIdValue;
}

}  // namespace CoreGameImpl
