/*
 * Checks how a styles payload becomes an ordered container of floor and wall styles, and how
 * styled objects, style variants and change requests are derived from it. Payloads are joined from
 * separately serialized map entries, because the order of entries on the wire decides the order of
 * the lists. The style with the key "it" is the default: it must be present, and it closes both
 * the floor and the wall list. Tests build a container from the payload and a list of object
 * types, then compare style ids or the text of the exception.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "schemas/view_rules/SD_StylesDataContainer.h"

namespace {

using ViewRules::SD_StylesDataContainer;

// One map entry on the wire, so a payload can put entries in any order.
std::string Entry(const std::string& key,
                  const std::string& floorToken,
                  const std::string& wallToken) {
  // Concatenated protobuf messages parse as one merged message, so joining the results of several
  // calls gives a payload with its entries in exactly that order. Serializing one message with
  // several keys would leave the order to the map.
  client_view_data::ViewDataStylesCollection one;
  auto& style = (*one.mutable_stylesdata())[key];
  style.set_floordecortokentypeid(floorToken);
  // The lot id follows from the floor token: "a_floor" gives "lot_a_floor", and an empty token
  // leaves the lot empty too.
  style.set_floordecorlottypeid(floorToken.empty() ? "" : "lot_" + floorToken);
  style.set_walldecortokentypeid(wallToken);
  return one.SerializeAsString();
}

// Copies the ids out of the records, so the result stays valid after the container that owns the
// records is gone.
std::vector<std::string> Keys(const std::vector<const SD_StylesDataContainer::StyleRecord*>& list) {
  std::vector<std::string> out;
  for (const auto* r : list)
    out.push_back(r->StyleTypeId);
  return out;
}

// Builds an object type that belongs to a style; the entity is the key under which the container
// groups it.
config_game::EnvObjType Styled(const std::string& id,
                               const std::string& style,
                               const std::string& entity) {
  config_game::EnvObjType type;
  type.set_envobjtypeid(id);
  type.mutable_styledata()->set_styletypeid(style);
  type.mutable_styledata()->set_envobjentitytypeid(entity);
  return type;
}

TEST(StylesDataContainer, DefaultStyleClosesBothListsInPayloadOrder) {
  const std::string payload =
      Entry("A", "a_floor", "a_wall") + Entry("it", "", "") + Entry("B", "b_floor", "b_wall");
  const auto container = SD_StylesDataContainer::FromPayload(payload, {});
  EXPECT_EQ(Keys(container.EnvFloorStyles()), (std::vector<std::string>{"A", "B", "it"}));
  EXPECT_EQ(Keys(container.EnvWallStyles()), (std::vector<std::string>{"A", "B", "it"}));
  EXPECT_EQ(container.DefaultStyle().StyleTypeId, "it");
  ASSERT_EQ(container.Styles().size(), 3u);
  // Unlike the floor and wall lists, Styles() leaves the default where the payload put it, here
  // second of three.
  EXPECT_EQ(container.Styles()[1]->StyleTypeId, "it");
  // Not sorted: the wire order decides.
  const std::string reversed =
      Entry("B", "b_floor", "b_wall") + Entry("it", "", "") + Entry("A", "a_floor", "a_wall");
  // The container is a temporary that lives until the end of the full expression, which is long
  // enough for Keys to copy the ids.
  EXPECT_EQ(Keys(SD_StylesDataContainer::FromPayload(reversed, {}).EnvFloorStyles()),
            (std::vector<std::string>{"B", "A", "it"}));
  EXPECT_EQ(container.FindStyle("A").ViewData.floordecorlottypeid(), "lot_a_floor");
}

TEST(StylesDataContainer, FloorAndWallListsAreSeparate) {
  const std::string payload = Entry("floor_only", "f", "") + Entry("wall_only", "", "w") +
                              Entry("none", "", "") + Entry("both", "bf", "bw") +
                              Entry("it", "", "");
  const auto container = SD_StylesDataContainer::FromPayload(payload, {});
  EXPECT_EQ(Keys(container.EnvFloorStyles()),
            (std::vector<std::string>{"floor_only", "both", "it"}));
  EXPECT_EQ(Keys(container.EnvWallStyles()), (std::vector<std::string>{"wall_only", "both", "it"}));
  // Neither a floor nor a wall style, yet a style objects can belong to.
  EXPECT_NE(container.TryFindStyle("none"), nullptr);
}

// A default style with token ids of its own still stands once, last.
TEST(StylesDataContainer, DefaultStyleWithTokensStandsOnce) {
  // The default comes first on the wire and has both tokens, so it would qualify as an ordinary
  // entry as well; it must still appear once and at the end. "A" has no wall token, which leaves
  // the default alone in the wall list.
  const std::string payload = Entry("it", "it_floor", "it_wall") + Entry("A", "a_floor", "");
  const auto container = SD_StylesDataContainer::FromPayload(payload, {});
  EXPECT_EQ(Keys(container.EnvFloorStyles()), (std::vector<std::string>{"A", "it"}));
  EXPECT_EQ(Keys(container.EnvWallStyles()), (std::vector<std::string>{"it"}));
  EXPECT_EQ(container.ActiveFloorStyle("it_floor").StyleTypeId, "it");
}

TEST(StylesDataContainer, RepeatedKeyKeepsItsFirstPlace) {
  const std::string payload =
      Entry("A", "a1", "") + Entry("B", "b", "") + Entry("it", "", "") + Entry("A", "a2", "");
  const auto container = SD_StylesDataContainer::FromPayload(payload, {});
  EXPECT_EQ(Keys(container.EnvFloorStyles()), (std::vector<std::string>{"A", "B", "it"}));
  // For a repeated map key the last value wins in protobuf, so the record carries "a2" while its
  // place before "B" comes from the first occurrence.
  EXPECT_EQ(container.FindStyle("A").ViewData.floordecortokentypeid(), "a2");
}

TEST(StylesDataContainer, MissingDefaultStyleIsAClearError) {
  try {
    SD_StylesDataContainer::FromPayload(Entry("A", "a", "a"), {});
    FAIL();
  } catch (const CoreGame::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "Default style 'it' not found in view data 'view_data_styles'.");
  }
  // Empty bytes are a valid message without entries, so this fails on the absent default style.
  // Bytes that do not parse give ArgumentException instead.
  EXPECT_THROW(SD_StylesDataContainer::FromPayload("", {}), CoreGame::NullReferenceException);
  EXPECT_THROW(SD_StylesDataContainer::FromPayload(std::string("\x0a\x05", 2), {}),
               CoreGame::ArgumentException);
}

TEST(StylesDataContainer, ActiveStyleByToken) {
  const std::string payload = Entry("A", "a_floor", "a_wall") + Entry("it", "", "");
  const auto container = SD_StylesDataContainer::FromPayload(payload, {});
  // An empty token means that nothing has been chosen, and the default style stands in. A token
  // that is set but unknown throws, as the last check shows.
  EXPECT_EQ(container.ActiveFloorStyle("").StyleTypeId, "it");
  EXPECT_EQ(container.ActiveWallStyle("").StyleTypeId, "it");
  EXPECT_EQ(container.ActiveFloorStyle("a_floor").StyleTypeId, "A");
  EXPECT_EQ(container.ActiveWallStyle("a_wall").StyleTypeId, "A");
  // The wall token names no floor style.
  EXPECT_THROW(container.ActiveFloorStyle("a_wall"), CoreGame::NullReferenceException);
}

TEST(StylesDataContainer, StyledObjectsGroupByEntity) {
  const std::string payload = Entry("A", "a", "") + Entry("it", "", "");
  std::vector<config_game::EnvObjType> types = {Styled("chair_it", "it", "chair"),
                                                Styled("chair_a", "A", "chair"),
                                                Styled("table_a", "A", "table")};
  // A type without style data is skipped without an error, so the groups stay at two: "chair" and
  // "table".
  types.emplace_back().set_envobjtypeid("stove");  // no style data
  const auto container = SD_StylesDataContainer::FromPayload(payload, types);
  const auto& chairs = container.StyledObjects().at("chair");
  ASSERT_EQ(chairs.size(), 2u);
  EXPECT_EQ(chairs[0].EnvObjTypeID, "chair_it");
  // The pointers are equal, so a styled object refers to the container's own record rather than to
  // a copy and must not outlive the container.
  EXPECT_EQ(chairs[0].Style, &container.DefaultStyle());
  EXPECT_EQ(chairs[1].Style->StyleTypeId, "A");
  EXPECT_EQ(container.StyledObjects().size(), 2u);

  // A type that does name a style must name an existing one; otherwise building the whole
  // container fails, not just this entry.
  types.push_back(Styled("lamp", "missing", "lamp"));
  try {
    SD_StylesDataContainer::FromPayload(payload, types);
    FAIL();
  } catch (const CoreGame::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "Element with missing not found.");
  }
}

TEST(StylesDataContainer, AvailabilityAndGeometryVariant) {
  // No value at all counts as available, while an explicit zero does not.
  EXPECT_TRUE(ViewRules::IsStyleAvailable(std::nullopt));
  EXPECT_FALSE(ViewRules::IsStyleAvailable(0));
  EXPECT_TRUE(ViewRules::IsStyleAvailable(1));
  const std::vector<std::string> variants = {"it", "loft"};
  EXPECT_EQ(ViewRules::PickStyleVariant(variants, "loft"), "loft");
  // The comparison is case-sensitive, so "Loft" matches nothing and the result falls back on "it".
  EXPECT_EQ(ViewRules::PickStyleVariant(variants, "Loft"), "it");
}

TEST(StylesDataContainer, ChangeStyleRequestCarriesBothGroups) {
  std::string payload = Entry("A", "a_floor", "a_wall") + Entry("it", "", "");
  // Entry would also derive a lot id from the floor token, so this default is filled in by hand to
  // have tokens but no lot. Appended after the first "it", it replaces that entry's empty values.
  client_view_data::ViewDataStylesCollection extra;
  auto& def = (*extra.mutable_stylesdata())["it"];
  def.set_floordecortokentypeid("it_floor");
  def.set_walldecortokentypeid("it_wall");
  payload += extra.SerializeAsString();
  const auto container = SD_StylesDataContainer::FromPayload(payload, {});
  const auto& a = container.FindStyle("A");
  // The request names a floor and a wall token even though one of them is being changed. Here the
  // floor comes from "A" and the wall from the default; with both flags reversed, as below, the
  // sources swap.
  const auto floor = ViewRules::BuildChangeStyleRequest(a, true, container.DefaultStyle(), false);
  EXPECT_EQ(floor.stylefloortokentypeid(), "a_floor");
  EXPECT_EQ(floor.stylewalltokentypeid(), "it_wall");
  ASSERT_EQ(floor.lottypeids_size(), 1);
  EXPECT_EQ(floor.lottypeids(0), "lot_a_floor");
  const auto wall = ViewRules::BuildChangeStyleRequest(a, false, container.DefaultStyle(), true);
  EXPECT_EQ(wall.stylewalltokentypeid(), "a_wall");
  EXPECT_EQ(wall.stylefloortokentypeid(), "it_floor");
  // The lot belongs to the floor side, so a wall change sends none, although "A" has a lot id.
  EXPECT_EQ(wall.lottypeids_size(), 0);
}

}  // namespace
