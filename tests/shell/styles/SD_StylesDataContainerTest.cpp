/*
 * Checks how SD_StylesDataContainer builds its floor and wall style lists from a payload, finds
 * the active style by token, and files registered objects under their style and their shared
 * entity id. Payloads are joined from single map entries because the order on the wire decides the
 * order of the lists. The style "it" is the default that must be present. The last two tests cover
 * the free functions for style availability, geometry variants and the change-style request, which
 * takes its styles from the container.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "shell/styles/SD_StylesDataContainer.h"

namespace {

using CoreGameImpl::SD_EnvObject;
using CoreGameImpl::SD_Style;
using CoreGameImpl::SD_StylesDataContainer;
using Keys = std::vector<std::string>;

// One map entry on the wire, so a payload can put entries in any order.
std::string Entry(const std::string& key,
                  const std::string& floorToken,
                  const std::string& wallToken) {
  // A message holding a single map entry serialises to just that entry, so several results can be
  // joined with + and parse as one collection.
  client_view_data::ViewDataStylesCollection one;
  auto& style = (*one.mutable_stylesdata())[key];
  style.set_floordecortokentypeid(floorToken);
  // The lot id follows from the token, "a_floor" giving "lot_a_floor", and stays empty without
  // one. No lot is set for the wall.
  style.set_floordecorlottypeid(floorToken.empty() ? "" : "lot_" + floorToken);
  style.set_walldecortokentypeid(wallToken);
  return one.SerializeAsString();
}

// Reduces a list of style pointers to their ids, so that order and repeats can be compared in one
// step.
Keys StyleKeys(const std::vector<const SD_Style*>& list) {
  Keys out;
  for (const auto* r : list)
    out.push_back(r->StyleTypeId());
  return out;
}

// An object type that belongs to `style` and shares the entity id `entity` with its counterparts
// in other styles.
config_game::EnvObjType Styled(
    const std::string& id,
    const std::string& style,
    const std::string& entity,
    config_game::EnvGridGroupType group = config_game::EnvGridGroupType_Floor) {
  config_game::EnvObjType type;
  type.set_envobjtypeid(id);
  type.set_grouptype(group);
  type.mutable_styledata()->set_styletypeid(style);
  type.mutable_styledata()->set_envobjentitytypeid(entity);
  return type;
}

// A style enters a list only if it has a token for that group, and the default comes last. In the
// plain Styles() map "it" keeps its payload place, index 1.
TEST(SD_StylesDataContainer, DefaultStyleClosesBothListsInPayloadOrder) {
  // A (floor token), "it" (none), B (wall token), in that payload order.
  const std::string payload =
      Entry("A", "a_floor", "") + Entry("it", "", "") + Entry("B", "", "b_wall");
  const auto container = SD_StylesDataContainer::FromPayload(payload);
  EXPECT_EQ(StyleKeys(container.EnvFloorStyles()), (Keys{"A", "it"}));
  EXPECT_EQ(StyleKeys(container.EnvWallStyles()), (Keys{"B", "it"}));
  EXPECT_EQ(container.DefaultStyle().StyleTypeId(), "it");
  ASSERT_EQ(container.Styles().size(), 3u);
  EXPECT_EQ(container.Styles().KeyAt(1), "it");
  // Not sorted: the wire order decides.
  const std::string reversed =
      Entry("B", "b_floor", "b_wall") + Entry("it", "", "") + Entry("A", "a_floor", "a_wall");
  EXPECT_EQ(StyleKeys(SD_StylesDataContainer::FromPayload(reversed).EnvFloorStyles()),
            (Keys{"B", "A", "it"}));
  EXPECT_EQ(container.Styles().Find("A").ViewData().floordecorlottypeid(), "lot_a_floor");
}

// "both" stands in each list and "none" in neither. A style without tokens is still kept in
// Styles().
TEST(SD_StylesDataContainer, FloorAndWallListsAreSeparate) {
  const std::string payload = Entry("floor_only", "f", "") + Entry("wall_only", "", "w") +
                              Entry("none", "", "") + Entry("both", "bf", "bw") +
                              Entry("it", "", "");
  const auto container = SD_StylesDataContainer::FromPayload(payload);
  EXPECT_EQ(StyleKeys(container.EnvFloorStyles()), (Keys{"floor_only", "both", "it"}));
  EXPECT_EQ(StyleKeys(container.EnvWallStyles()), (Keys{"wall_only", "both", "it"}));
  // Neither a floor nor a wall style, yet a style objects can belong to.
  EXPECT_NE(container.Styles().TryFind("none"), nullptr);
}

// The default style is appended whatever its own tokens: with a floor token
// it stands at its place and again at the end.
TEST(SD_StylesDataContainer, DefaultStyleWithATokenStandsTwice) {
  const std::string payload = Entry("it", "it_floor", "") + Entry("A", "a_floor", "");
  const auto container = SD_StylesDataContainer::FromPayload(payload);
  EXPECT_EQ(StyleKeys(container.EnvFloorStyles()), (Keys{"it", "A", "it"}));
  // Without a wall token "it" is only appended here, so it stands once.
  EXPECT_EQ(StyleKeys(container.EnvWallStyles()), (Keys{"it"}));
  EXPECT_EQ(container.ActiveFloorStyle("it_floor").StyleTypeId(), "it");
}

// The second "A" replaces the value, giving token "a2", but the key stays at the position of the
// first, ahead of "B".
TEST(SD_StylesDataContainer, RepeatedKeyKeepsItsFirstPlace) {
  const std::string payload =
      Entry("A", "a1", "") + Entry("B", "b", "") + Entry("it", "", "") + Entry("A", "a2", "");
  const auto container = SD_StylesDataContainer::FromPayload(payload);
  EXPECT_EQ(StyleKeys(container.EnvFloorStyles()), (Keys{"A", "B", "it"}));
  EXPECT_EQ(container.Styles().Find("A").ViewData().floordecortokentypeid(), "a2");
}

TEST(SD_StylesDataContainer, MissingDefaultStyleIsAClearError) {
  try {
    SD_StylesDataContainer::FromPayload(Entry("A", "a", "a"));
    FAIL();
  } catch (const CoreGame::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "Default style 'it' not found in view data 'view_data_styles'.");
  }
  // An empty payload parses as a collection without styles, so it fails for want of the default
  // style and not as a parse error.
  EXPECT_THROW(SD_StylesDataContainer::FromPayload(""), CoreGame::NullReferenceException);
  // These two bytes announce a field of five bytes and then end, so parsing itself fails, with a
  // different exception type. The explicit length 2 fixes the size of the string.
  EXPECT_THROW(SD_StylesDataContainer::FromPayload(std::string("\x0a\x05", 2)),
               CoreGame::ArgumentException);
}

// An empty token means that nothing is chosen and gives the default style. Any other token must
// match within its own group: "a_wall" is known, but only as a wall token, so the floor lookup
// throws.
TEST(SD_StylesDataContainer, ActiveStyleByToken) {
  const std::string payload = Entry("A", "a_floor", "a_wall") + Entry("it", "", "");
  const auto container = SD_StylesDataContainer::FromPayload(payload);
  EXPECT_EQ(container.ActiveFloorStyle("").StyleTypeId(), "it");
  EXPECT_EQ(container.ActiveWallStyle("").StyleTypeId(), "it");
  EXPECT_EQ(container.ActiveFloorStyle("a_floor").StyleTypeId(), "A");
  EXPECT_EQ(container.ActiveWallStyle("a_wall").StyleTypeId(), "A");
  // The wall token names no floor style.
  EXPECT_THROW(container.ActiveFloorStyle("a_wall"), CoreGame::NullReferenceException);
}

TEST(SD_StylesDataContainer, RegisterEnvObjectFilesUnderStyleAndGroup) {
  auto container = SD_StylesDataContainer::FromPayload(Entry("A", "a", "") + Entry("B", "", "b") +
                                                       Entry("it", "", ""));
  client_view_data::ViewData_EnvObject view;
  view.set_levelprefabname("Objects/Chair");
  // The references are used after further registrations, so the container must keep its objects at
  // a stable address while it grows.
  const SD_EnvObject& chairA = container.RegisterEnvObject(
      "chair_a", Styled("chair_a", "A", "chair", config_game::EnvGridGroupType_Tables), view);
  const SD_EnvObject& chairB =
      container.RegisterEnvObject("chair_b", Styled("chair_b", "B", "chair"), view);
  // A type without style data can be registered too; it just joins no style and no styled group.
  config_game::EnvObjType stoveType;
  stoveType.set_envobjtypeid("stove");
  const SD_EnvObject& stove = container.RegisterEnvObject("stove", stoveType, view);

  const auto& chairs = container.StyledObjects().Find("chair");
  // The chairs have different styles but the same entity id, so both land in the group "chair", in
  // order of registration.
  ASSERT_EQ(chairs.StyledEnvObjectsList().size(), 2u);
  EXPECT_EQ(chairs.StyledEnvObjectsList()[0], &chairA);
  EXPECT_EQ(chairs.StyledEnvObjectsList()[1], &chairB);
  EXPECT_EQ(chairA.StyledTypeId(), "chair");
  // Identity is checked, not equality: the object points to the style held by this container.
  EXPECT_EQ(chairB.StyleData(), &container.Styles().Find("B"));
  EXPECT_EQ(&container.Styles().Find("A").EnvObjects().Find("chair_a"), &chairA);
  EXPECT_EQ(chairA.ViewData().levelprefabname(), "Objects/Chair");
  // Grid group 3 is a slot grid, group 0 is not.
  EXPECT_TRUE(chairA.IsPlacedInSlotableGrid());
  EXPECT_FALSE(chairB.IsPlacedInSlotableGrid());
  // No style data: no style, no group, its own id.
  EXPECT_EQ(stove.StyleData(), nullptr);
  EXPECT_EQ(stove.StyledObjectsData(), nullptr);
  EXPECT_EQ(stove.StyledTypeId(), "stove");
  // Only the chairs formed a group; the stove added none.
  EXPECT_EQ(container.StyledObjects().size(), 1u);

  try {
    // A style id that is set but unknown is an error, unlike absent style data.
    container.RegisterEnvObject("lamp", Styled("lamp", "missing", "lamp"), view);
    FAIL();
  } catch (const CoreGame::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "Element with missing not found.");
  }
}

// No value at all counts as available, 0 does not, and 1 does. A variant must match exactly in
// case, so "Loft" falls back to "it".
TEST(SD_StylesDataContainer, AvailabilityAndGeometryVariant) {
  EXPECT_TRUE(CoreGameImpl::IsStyleAvailable(std::nullopt));
  EXPECT_FALSE(CoreGameImpl::IsStyleAvailable(0));
  EXPECT_TRUE(CoreGameImpl::IsStyleAvailable(1));
  const std::vector<std::string> variants = {"it", "loft"};
  EXPECT_EQ(CoreGameImpl::PickStyleVariant(variants, "loft"), "loft");
  EXPECT_EQ(CoreGameImpl::PickStyleVariant(variants, "Loft"), "it");
}

TEST(SD_StylesDataContainer, ChangeStyleRequestCarriesBothGroups) {
  std::string payload = Entry("A", "a_floor", "a_wall") + Entry("it", "", "");
  // Built by hand because Entry() would also give the default style a floor lot; here it gets
  // tokens only.
  client_view_data::ViewDataStylesCollection extra;
  auto& def = (*extra.mutable_stylesdata())["it"];
  def.set_floordecortokentypeid("it_floor");
  def.set_walldecortokentypeid("it_wall");
  // "it" now stands twice in the payload. The later entry wins, so the default style has both
  // tokens.
  payload += extra.SerializeAsString();
  const auto container = SD_StylesDataContainer::FromPayload(payload);
  const auto& a = container.Styles().Find("A");
  // The flag true applies style A to the floor, and the wall token is taken from the other style
  // passed in. With false as the last argument the request also carries A's floor lot.
  const auto floor =
      CoreGameImpl::BuildChangeStyleRequest(a, true, container.DefaultStyle(), false);
  EXPECT_EQ(floor.stylefloortokentypeid(), "a_floor");
  EXPECT_EQ(floor.stylewalltokentypeid(), "it_wall");
  ASSERT_EQ(floor.lottypeids_size(), 1);
  EXPECT_EQ(floor.lottypeids(0), "lot_a_floor");
  // The mirrored case: A supplies the wall token and the other style the floor token. With true as
  // the last argument no lot is added.
  const auto wall = CoreGameImpl::BuildChangeStyleRequest(a, false, container.DefaultStyle(), true);
  EXPECT_EQ(wall.stylewalltokentypeid(), "a_wall");
  EXPECT_EQ(wall.stylefloortokentypeid(), "it_floor");
  EXPECT_EQ(wall.lottypeids_size(), 0);
}

}  // namespace
