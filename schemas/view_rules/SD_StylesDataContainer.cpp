/*
 * Builds the style container from the payload and answers lookups on it. Parsing yields the
 * messages, a second pass over the same bytes yields the key order, and the build step joins the
 * two, then derives the floor and wall lists and the styled objects. All of these hold raw
 * pointers into the records owned by the style list, so records come first and the default style
 * must be known before the lists are filled. The free functions at the end choose a geometry
 * variant and compose the change request from records found here.
 */
#include "schemas/view_rules/SD_StylesDataContainer.h"

#include <algorithm>
#include <set>

#include "core/Exceptions.h"
#include "schemas/support/MapKeyOrder.h"

namespace ViewRules {

namespace {

using Record = SD_StylesDataContainer::StyleRecord;

// Searches in list order, so when several styles share a token the earliest wins. The default
// style closes each list and is therefore matched by its own token only after the others. An
// unknown non-empty token throws instead of falling back to the default.
const Record& ActiveStyle(const std::vector<const Record*>& group,
                          const Record& defaultStyle,
                          std::string_view tokenTypeId,
                          bool floor) {
  if (tokenTypeId.empty())
    return defaultStyle;
  for (const Record* style : group) {
    const std::string& token =
        floor ? style->ViewData.floordecortokentypeid() : style->ViewData.walldecortokentypeid();
    if (token == tokenTypeId)
      return *style;
  }
  throw CoreGame::NullReferenceException("Element with " + std::string(tokenTypeId) +
                                         " not found.");
}

}  // namespace

SD_StylesDataContainer SD_StylesDataContainer::FromPayload(
    std::string_view payload,
    std::span<const config_game::EnvObjType> objectTypes) {
  client_view_data::ViewDataStylesCollection collection;
  if (!collection.ParseFromArray(payload.data(), static_cast<int>(payload.size()))) {
    throw CoreGame::ArgumentException("Payload is no ViewDataStylesCollection.", "payload");
  }
  const auto* field = client_view_data::ViewDataStylesCollection::descriptor()->FindFieldByNumber(
      client_view_data::ViewDataStylesCollection::kStylesDataFieldNumber);
  const auto order = SchemaSupport::MapKeysInWireOrder<std::string>(payload, *field);
  return Build(collection, order, objectTypes);
}

SD_StylesDataContainer SD_StylesDataContainer::Build(
    const client_view_data::ViewDataStylesCollection& collection,
    std::span<const std::string> keyOrder,
    std::span<const config_game::EnvObjType> objectTypes) {
  const auto& map = collection.stylesdata();
  // Equal sizes, together with the test in the loop that each key exists and is new, prove that
  // the order lists exactly the map's keys. For keys a and b, the order a, a passes here but fails
  // at the second a.
  if (keyOrder.size() != map.size()) {
    throw CoreGame::ArgumentException("Key order does not list the styles' keys.", "keyOrder");
  }
  SD_StylesDataContainer container;
  container.styles_.reserve(keyOrder.size());
  for (const std::string& key : keyOrder) {
    auto it = map.find(key);
    if (it == map.end() || container.byKey_.count(key) != 0) {
      throw CoreGame::ArgumentException("Key order does not list the styles' keys.", "keyOrder");
    }
    // Each record gets its own heap allocation, so its address survives both growth of the vector
    // and a move of the container on return. The key index, the lists and the styled objects all
    // rely on that.
    auto record = std::make_unique<Record>(Record{key, it->second});
    // The raw pointer is taken before the move, which leaves `record` null.
    container.byKey_.emplace(key, record.get());
    container.styles_.push_back(std::move(record));
  }

  auto defaultIt = container.byKey_.find(DefaultStyleTypeId);
  if (defaultIt == container.byKey_.end()) {
    throw CoreGame::NullReferenceException(
        "Default style 'it' not found in view data 'view_data_styles'.");
  }
  container.defaultStyle_ = defaultIt->second;

  for (const auto& record : container.styles_) {
    // The default style closes both lists; listing it at its own place too
    // would show it twice.
    if (record.get() == container.defaultStyle_)
      continue;
    // The two tests are independent: a style with both tokens enters both lists, and one with
    // neither enters none, though it can still be found by key.
    if (!record->ViewData.floordecortokentypeid().empty())
      container.floorStyles_.push_back(record.get());
    if (!record->ViewData.walldecortokentypeid().empty())
      container.wallStyles_.push_back(record.get());
  }
  // Added without a token check, so neither list is ever empty, even when the default is the only
  // style.
  container.floorStyles_.push_back(container.defaultStyle_);
  container.wallStyles_.push_back(container.defaultStyle_);

  for (const auto& objectType : objectTypes) {
    if (!objectType.has_styledata())
      continue;
    const auto& styleData = objectType.styledata();
    // Throws for an unknown style, which abandons the whole build; the half-filled local container
    // is destroyed and the caller gets nothing.
    const Record& style = container.FindStyle(styleData.styletypeid());
    container.styledObjects_[styleData.envobjentitytypeid()].push_back(
        StyledObject{objectType.envobjtypeid(), &style});
  }
  return container;
}

const Record& SD_StylesDataContainer::FindStyle(std::string_view styleTypeId) const {
  const Record* record = TryFindStyle(styleTypeId);
  if (record == nullptr) {
    throw CoreGame::NullReferenceException("Element with " + std::string(styleTypeId) +
                                           " not found.");
  }
  return *record;
}

const Record* SD_StylesDataContainer::TryFindStyle(std::string_view styleTypeId) const {
  auto it = byKey_.find(styleTypeId);
  return it == byKey_.end() ? nullptr : it->second;
}

const Record& SD_StylesDataContainer::ActiveFloorStyle(std::string_view floorTokenTypeId) const {
  return ActiveStyle(floorStyles_, *defaultStyle_, floorTokenTypeId, true);
}

const Record& SD_StylesDataContainer::ActiveWallStyle(std::string_view wallTokenTypeId) const {
  return ActiveStyle(wallStyles_, *defaultStyle_, wallTokenTypeId, false);
}

// The result is a view of either the caller's `styleTypeId` text or the constant default name,
// never of an element of `variantNames`. It stays valid only as long as the text passed in. The
// default is returned without testing that the geometry has it.
std::string_view PickStyleVariant(std::span<const std::string> variantNames,
                                  std::string_view styleTypeId) {
  const bool has =
      std::find(variantNames.begin(), variantNames.end(), styleTypeId) != variantNames.end();
  return has ? styleTypeId : SD_StylesDataContainer::DefaultStyleTypeId;
}

tavrel::ChangeStyleEnvLevelRequest BuildChangeStyleRequest(const Record& chosen,
                                                           bool chosenIsFloor,
                                                           const Record& otherActive,
                                                           bool chosenAvailable) {
  // Both token fields are set in either branch, so the request describes the full floor and wall
  // pair and the untouched group keeps its current style. Tokens are copied as they stand, empty
  // ones included, which can occur for the default style.
  tavrel::ChangeStyleEnvLevelRequest request;
  const auto& chosenStyle = chosen.ViewData;
  const auto& otherStyle = otherActive.ViewData;
  if (chosenIsFloor) {
    request.set_stylefloortokentypeid(chosenStyle.floordecortokentypeid());
    request.set_stylewalltokentypeid(otherStyle.walldecortokentypeid());
    // Only the chosen style can add a lot, and it is the lot of the group being changed. The other
    // group's style adds none, whatever its availability.
    if (!chosenAvailable)
      request.add_lottypeids(chosenStyle.floordecorlottypeid());
  } else {
    request.set_stylewalltokentypeid(chosenStyle.walldecortokentypeid());
    request.set_stylefloortokentypeid(otherStyle.floordecortokentypeid());
    if (!chosenAvailable)
      request.add_lottypeids(chosenStyle.walldecorlottypeid());
  }
  return request;
}

}  // namespace ViewRules
