#pragma once
// SD_StylesDataContainer: every decoration style of "view_data_styles" and
// the styled object groups, built once per config load (by the client
// config accessor, after the game configs are in) and read-only afterwards.
//
// - Styles stand in the order their keys first appear in the payload (a
//   repeated key keeps its first place and takes the later value); the
//   payload bytes or an explicit key order give that order, a parsed map
//   has none.
// - DefaultStyle is the style "it"; a collection without it is refused with
//   NullReferenceException "Default style 'it' not found in view data
//   'view_data_styles'." and no container is built.
// - EnvFloorStyles / EnvWallStyles: the styles with a non-empty floor / wall
//   token type id in style order, then DefaultStyle (so the default stands
//   last, and a second time when its own token for that list is set).
// - RegisterEnvObject(typeId, objData, viewData): makes the joined record of
//   one object type; with style data, its style is looked up by StyleTypeId
//   (Find: "Element with <id> not found.") and its group by
//   EnvObjEntityTypeId (made on first use); the record is filed under both.
//   The container owns the records; they never move. `viewData` must live
//   as long as the record (the client accessor's own view record).
// Main thread only.
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "client_view_data/view_data_styles.pb.h"
#include "config_game/config_env_objects.pb.h"
#include "tavrel/tavrel.pb.h"

#include "shell/config/ConfigTable.h"
#include "shell/styles/SD_EnvObject.h"
#include "shell/styles/SD_Style.h"
#include "shell/styles/SD_StyledEnvObjects.h"

namespace CoreGameImpl {

class SD_StylesDataContainer {
 public:
  static constexpr std::string_view DefaultStyleTypeId = "it";

  // `keyOrder` lists the collection's keys in payload order, each once.
  SD_StylesDataContainer(const client_view_data::ViewDataStylesCollection& stylesDataCollection,
                         std::span<const std::string> keyOrder);
  // From the styles in payload order (the client accessor's ordered table).
  explicit SD_StylesDataContainer(
      const ConfigTable<std::string, client_view_data::ViewData_Style>& orderedStyles);
  // From the encoded collection; bytes that do not parse are an
  // ArgumentException.
  static SD_StylesDataContainer FromPayload(std::string_view payload);

  SD_StylesDataContainer(const SD_StylesDataContainer&) = delete;
  SD_StylesDataContainer& operator=(const SD_StylesDataContainer&) = delete;
  SD_StylesDataContainer(SD_StylesDataContainer&&) noexcept = default;

  const SD_Style& DefaultStyle() const { return *defaultStyle; }
  const ConfigTable<std::string, SD_Style>& Styles() const { return styles; }
  const ConfigTable<std::string, SD_StyledEnvObjects>& StyledObjects() const {
    return styledObjects;
  }
  const std::vector<const SD_Style*>& EnvFloorStyles() const { return envFloorStyles; }
  const std::vector<const SD_Style*>& EnvWallStyles() const { return envWallStyles; }

  const SD_EnvObject& RegisterEnvObject(std::string_view typeId,
                                        const config_game::EnvObjType& objData,
                                        const client_view_data::ViewData_EnvObject& viewData);

  // The active style of a group: the default style for an empty token type
  // id, else the first style of the group with that token type id (a
  // missing match is NullReferenceException "Element with <id> not found.").
  const SD_Style& ActiveFloorStyle(std::string_view floorTokenTypeId) const;
  const SD_Style& ActiveWallStyle(std::string_view wallTokenTypeId) const;

 private:
  SD_StylesDataContainer() = default;
  void AddStyle(const std::string& key, const client_view_data::ViewData_Style& viewData);
  void Finish();

  std::deque<SD_Style> styleRecords;
  ConfigTable<std::string, SD_Style> styles;
  const SD_Style* defaultStyle = nullptr;
  std::vector<const SD_Style*> envFloorStyles;
  std::vector<const SD_Style*> envWallStyles;
  ConfigTable<std::string, SD_StyledEnvObjects> styledObjects;
  std::deque<SD_EnvObject> envObjects;
};

// A style whose token the inventory does not hold (nullopt) is available;
// one that it holds is available while the count is above 0.
inline bool IsStyleAvailable(std::optional<uint64_t> heldTokenCount) {
  return !heldTokenCount.has_value() || *heldTokenCount > 0;
}

// The geometry variant of a style: the style's own name when the geometry
// has it, else the default style's "it".
std::string_view PickStyleVariant(std::span<const std::string> variantNames,
                                  std::string_view styleTypeId);

// The request of choosing `chosen` in its group (floors when
// `chosenIsFloor`): the chosen style's token for that group, the other
// group's active style's token for the other, and the chosen style's trade
// lot in LotTypeIDs while the style is not yet available.
tavrel::ChangeStyleEnvLevelRequest BuildChangeStyleRequest(const SD_Style& chosen,
                                                           bool chosenIsFloor,
                                                           const SD_Style& otherActive,
                                                           bool chosenAvailable);

}  // namespace CoreGameImpl
