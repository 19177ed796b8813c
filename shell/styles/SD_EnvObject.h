#pragma once
// SD_EnvObject: one environment object type joined from its game record
// (EnvObjType) and its view record (ViewData_EnvObject), with the style it
// belongs to and its group of style variants (both null when the game
// record has no style data).
//
// StyledTypeId: the group's tag when there is a group, else TypeId.
// IsPlacedInSlotableGrid: the game record's grid group is a slot grid.
// The game record is a copy, so the joined record stays whole when the game
// accessor is replaced first; the view record is the client accessor's own
// (the accessor that holds this record keeps it). Read-only once built.
#include <string>

#include "client_view_data/view_data_env_objects.pb.h"
#include "config_game/config_env_objects.pb.h"

namespace CoreGameImpl {

class SD_Style;
class SD_StyledEnvObjects;

class SD_EnvObject {
 public:
  SD_EnvObject(std::string typeId,
               config_game::EnvObjType configData,
               const client_view_data::ViewData_EnvObject& viewData,
               const SD_Style* styleData,
               const SD_StyledEnvObjects* styledObjectsData);
  SD_EnvObject(const SD_EnvObject&) = delete;
  SD_EnvObject& operator=(const SD_EnvObject&) = delete;
  SD_EnvObject(SD_EnvObject&&) noexcept = default;

  const std::string& TypeId() const { return typeIdValue; }
  const config_game::EnvObjType& ConfigData() const { return config; }
  const client_view_data::ViewData_EnvObject& ViewData() const { return *view; }
  const SD_Style* StyleData() const { return style; }
  const SD_StyledEnvObjects* StyledObjectsData() const { return styledObjects; }
  bool IsPlacedInSlotableGrid() const { return placedInSlotableGrid; }
  const std::string& StyledTypeId() const;

 private:
  std::string typeIdValue;
  config_game::EnvObjType config;
  const client_view_data::ViewData_EnvObject* view;
  const SD_Style* style;
  const SD_StyledEnvObjects* styledObjects;
  bool placedInSlotableGrid;
};

}  // namespace CoreGameImpl
