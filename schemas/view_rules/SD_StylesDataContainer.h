#pragma once
// SD_StylesDataContainer: the decor styles of "view_data_styles" as the
// model, the world view and the style screens read them, built once after
// the game and client configs are loaded.
//
// Guarantees:
// - Styles stand in the order their keys first appear in the payload (a
//   repeated key keeps its first place and takes the later value); the
//   payload bytes are needed for that, a parsed map has no order.
// - DefaultStyle is the entry "it"; a payload without it is refused
//   (NullReferenceException) and no container is built.
// - EnvFloorStyles / EnvWallStyles: the styles with a non-empty floor / wall
//   token type id in payload order, then the default style, which stands
//   last and only once whatever its own token type ids.
// - StyledObjects: object types with style data, by EnvObjEntityTypeId, in
//   the order of the object types; a StyleTypeId without an entry is a
//   NullReferenceException.
// - Records live as long as the container and never move; pointers to
//   them stay valid. The container owns copies of its messages.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "client_view_data/view_data_styles.pb.h"
#include "config_game/config_env_objects.pb.h"
#include "tavrel/tavrel.pb.h"

namespace ViewRules {

class SD_StylesDataContainer {
 public:
  struct StyleRecord {
    std::string StyleTypeId;
    client_view_data::ViewData_Style ViewData;
  };

  struct StyledObject {
    std::string EnvObjTypeID;
    const StyleRecord* Style = nullptr;
  };

  static constexpr std::string_view DefaultStyleTypeId = "it";

  // `payload` is the encoded ViewDataStylesCollection. Bytes that do not
  // parse are an ArgumentException.
  static SD_StylesDataContainer FromPayload(std::string_view payload,
                                            std::span<const config_game::EnvObjType> objectTypes);

  // `keyOrder` must list exactly the keys of `collection`, each once.
  static SD_StylesDataContainer Build(const client_view_data::ViewDataStylesCollection& collection,
                                      std::span<const std::string> keyOrder,
                                      std::span<const config_game::EnvObjType> objectTypes);

  // Every style in payload order.
  const std::vector<std::unique_ptr<StyleRecord>>& Styles() const { return styles_; }
  // The style of a key: Find semantics (NullReferenceException when absent).
  const StyleRecord& FindStyle(std::string_view styleTypeId) const;
  const StyleRecord* TryFindStyle(std::string_view styleTypeId) const;

  const StyleRecord& DefaultStyle() const { return *defaultStyle_; }
  const std::vector<const StyleRecord*>& EnvFloorStyles() const { return floorStyles_; }
  const std::vector<const StyleRecord*>& EnvWallStyles() const { return wallStyles_; }
  const std::map<std::string, std::vector<StyledObject>, std::less<>>& StyledObjects() const {
    return styledObjects_;
  }

  // The active style of a group: the default style for an empty token type
  // id, else the first style of the group with that token type id (a
  // missing match is a NullReferenceException).
  const StyleRecord& ActiveFloorStyle(std::string_view floorTokenTypeId) const;
  const StyleRecord& ActiveWallStyle(std::string_view wallTokenTypeId) const;

 private:
  SD_StylesDataContainer() = default;

  std::vector<std::unique_ptr<StyleRecord>> styles_;
  std::map<std::string, const StyleRecord*, std::less<>> byKey_;
  const StyleRecord* defaultStyle_ = nullptr;
  std::vector<const StyleRecord*> floorStyles_;
  std::vector<const StyleRecord*> wallStyles_;
  std::map<std::string, std::vector<StyledObject>, std::less<>> styledObjects_;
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
tavrel::ChangeStyleEnvLevelRequest BuildChangeStyleRequest(
    const SD_StylesDataContainer::StyleRecord& chosen,
    bool chosenIsFloor,
    const SD_StylesDataContainer::StyleRecord& otherActive,
    bool chosenAvailable);

}  // namespace ViewRules
