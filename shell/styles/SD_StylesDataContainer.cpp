/*
 * Turns the parsed styles into ordered records and answers which style is active for floors and
 * for walls. Both public constructors feed AddStyle in key order and then call Finish, which
 * appends the default style; FromPayload first recovers that order from the bytes. The style lists
 * and the object groups point at records held in deques, whose elements stay put while more are
 * appended. RegisterEnvObject joins object types to styles already filed, so it can only follow
 * construction.
 */
#include "shell/styles/SD_StylesDataContainer.h"

#include <algorithm>

#include "core/Exceptions.h"
#include "schemas/support/MapKeyOrder.h"

namespace CoreGameImpl {
namespace {

// `floor` selects which token is compared and must agree with the list passed as `group`. The
// first match wins, so a default style with a token of its own is found at its place in style
// order, not at the trailing entry.
const SD_Style& ActiveStyle(const std::vector<const SD_Style*>& group,
                            const SD_Style& defaultStyle,
                            std::string_view tokenTypeId,
                            bool floor) {
  // Needed before the scan: an empty id would match only a trailing default that has no token of
  // its own, and would throw where the default has one.
  if (tokenTypeId.empty())
    return defaultStyle;
  for (const SD_Style* style : group) {
    const std::string& token = floor ? style->ViewData().floordecortokentypeid()
                                     : style->ViewData().walldecortokentypeid();
    if (token == tokenTypeId)
      return *style;
  }
  throw CoreGame::NullReferenceException("Element with " + std::string(tokenTypeId) +
                                         " not found.");
}

}  // namespace

SD_StylesDataContainer::SD_StylesDataContainer(
    const client_view_data::ViewDataStylesCollection& stylesDataCollection,
    std::span<const std::string> keyOrder) {
  const auto& map = stylesDataCollection.stylesdata();
  // Equal sizes, together with the refusal of unknown and repeated keys below, make keyOrder a
  // complete list of the map's keys. For styles {it, a}, the order {it, it} passes this test but
  // fails at the second "it".
  if (keyOrder.size() != map.size()) {
    throw CoreGame::ArgumentException("Key order does not list the styles' keys.", "keyOrder");
  }
  for (const std::string& key : keyOrder) {
    auto it = map.find(key);
    if (it == map.end() || styles.Contains(key))
      throw CoreGame::ArgumentException("Key order does not list the styles' keys.", "keyOrder");
    AddStyle(key, it->second);
  }
  Finish();
}

SD_StylesDataContainer::SD_StylesDataContainer(
    const ConfigTable<std::string, client_view_data::ViewData_Style>& orderedStyles) {
  for (const auto& [key, viewData] : orderedStyles)
    AddStyle(key, viewData);
  Finish();
}

SD_StylesDataContainer SD_StylesDataContainer::FromPayload(std::string_view payload) {
  client_view_data::ViewDataStylesCollection collection;
  if (!collection.ParseFromArray(payload.data(), static_cast<int>(payload.size()))) {
    throw CoreGame::ArgumentException("Payload is no ViewDataStylesCollection.", "payload");
  }
  const auto* field = client_view_data::ViewDataStylesCollection::descriptor()->FindFieldByNumber(
      client_view_data::ViewDataStylesCollection::kStylesDataFieldNumber);
  // The parsed map gives no order, so the same bytes are read a second time for their keys. The
  // local collection may die on return, because AddStyle copies each view record into its
  // SD_Style.
  const auto order = SchemaSupport::MapKeysInWireOrder<std::string>(payload, *field);
  return SD_StylesDataContainer(collection, order);
}

void SD_StylesDataContainer::AddStyle(const std::string& key,
                                      const client_view_data::ViewData_Style& viewData) {
  // The record goes into the deque first, since the two lists and defaultStyle then take the
  // address of that element.
  SD_Style& style = styleRecords.emplace_back(key, viewData);
  styles.Add(key, style);
  if (key == DefaultStyleTypeId)
    defaultStyle = &style;
  if (!viewData.floordecortokentypeid().empty())
    envFloorStyles.push_back(&style);
  if (!viewData.walldecortokentypeid().empty())
    envWallStyles.push_back(&style);
}

// Must follow the last AddStyle, or the default would not stand last. With styles it, a, b where
// only a and b have floor tokens, the floor list becomes a, b, it.
void SD_StylesDataContainer::Finish() {
  if (defaultStyle == nullptr) {
    // The lists would end in an empty entry the styles model cannot use.
    throw CoreGame::NullReferenceException(
        "Default style 'it' not found in view data 'view_data_styles'.");
  }
  envFloorStyles.push_back(defaultStyle);
  envWallStyles.push_back(defaultStyle);
}

const SD_EnvObject& SD_StylesDataContainer::RegisterEnvObject(
    std::string_view typeId,
    const config_game::EnvObjType& objData,
    const client_view_data::ViewData_EnvObject& viewData) {
  SD_Style* style = nullptr;
  SD_StyledEnvObjects* group = nullptr;
  if (objData.has_styledata()) {
    const auto& styleData = objData.styledata();
    // The table hands out const records while the style must take a new object, hence the cast;
    // the element in styleRecords is itself not const. The lookup comes before the group is made,
    // so an unknown style id leaves no empty group behind.
    style = const_cast<SD_Style*>(&styles.Find(styleData.styletypeid()));
    const std::string& tag = styleData.envobjentitytypeid();
    if (const SD_StyledEnvObjects* existing = styledObjects.TryFind(tag)) {
      group = const_cast<SD_StyledEnvObjects*>(existing);
    } else {
      styledObjects.Emplace(tag, SD_StyledEnvObjects(tag));
      group = const_cast<SD_StyledEnvObjects*>(&styledObjects.Find(tag));
    }
  }
  // The record needs its final address before it is filed, as the group keeps a pointer to it.
  // Without style data both pointers stay null and the record is only stored.
  const SD_EnvObject& record =
      envObjects.emplace_back(std::string(typeId), objData, viewData, style, group);
  if (style)
    style->RegisterEnvObject(record);
  if (group)
    group->AddStyledObject(record);
  return record;
}

const SD_Style& SD_StylesDataContainer::ActiveFloorStyle(std::string_view floorTokenTypeId) const {
  return ActiveStyle(envFloorStyles, *defaultStyle, floorTokenTypeId, true);
}

const SD_Style& SD_StylesDataContainer::ActiveWallStyle(std::string_view wallTokenTypeId) const {
  return ActiveStyle(envWallStyles, *defaultStyle, wallTokenTypeId, false);
}

// The result views either the caller's styleTypeId or the constant, not variantNames, so the text
// behind styleTypeId must outlive it. An empty list gives "it".
std::string_view PickStyleVariant(std::span<const std::string> variantNames,
                                  std::string_view styleTypeId) {
  const bool has =
      std::find(variantNames.begin(), variantNames.end(), styleTypeId) != variantNames.end();
  return has ? styleTypeId : SD_StylesDataContainer::DefaultStyleTypeId;
}

tavrel::ChangeStyleEnvLevelRequest BuildChangeStyleRequest(const SD_Style& chosen,
                                                           bool chosenIsFloor,
                                                           const SD_Style& otherActive,
                                                           bool chosenAvailable) {
  tavrel::ChangeStyleEnvLevelRequest request;
  const auto& chosenStyle = chosen.ViewData();
  const auto& otherStyle = otherActive.ViewData();
  // Both tokens are set whichever group is changed, so the request describes floor and wall
  // together. The other side's token is empty when its active style has none.
  if (chosenIsFloor) {
    request.set_stylefloortokentypeid(chosenStyle.floordecortokentypeid());
    request.set_stylewalltokentypeid(otherStyle.walldecortokentypeid());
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

}  // namespace CoreGameImpl
