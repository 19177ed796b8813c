/*
 * Checks how recipe ranges of a tab group expand into recipe ids, and how rows of tabs are ordered
 * around the active tab. Ranges are text such as "1:3" with both ends included, and they are
 * tested against a small fixed set of recipes. Row tests share a layout of three rows with two
 * tabs each and follow the row order through successive activations. Malformed ranges, unknown
 * recipes and repeated game tags must end in exceptions.
 */
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "schemas/view_rules/TabGroups.h"

namespace {

client_view_data::ViewData_UiGroup Group(std::initializer_list<const char*> ranges) {
  client_view_data::ViewData_UiGroup g;
  for (const char* r : ranges)
    g.add_elementstypeids(r);
  return g;
}

// The ids 7 and 8 are left out so that a range such as "5:9" runs into a gap.
const std::set<uint32_t> kRecipes = {1, 2, 3, 4, 5, 6, 9};

TEST(TabGroups, RangesExpandInOrderOnce) {
  EXPECT_EQ(ViewRules::ExpandGroupRecipes(Group({"1:3", "5:6"}), kRecipes),
            (std::vector<uint32_t>{1, 2, 3, 5, 6}));
  EXPECT_EQ(ViewRules::ExpandGroupRecipes(Group({"4:4"}), kRecipes), (std::vector<uint32_t>{4}));
  // A range whose start lies above its end is well formed and simply expands to nothing.
  EXPECT_TRUE(ViewRules::ExpandGroupRecipes(Group({"3:1"}), kRecipes).empty());
  // Ranges keep their given order, and an id already taken is not added again: "2:5" contributes
  // only 3 and 4.
  EXPECT_EQ(ViewRules::ExpandGroupRecipes(Group({"5:6", "1:2", "2:5"}), kRecipes),
            (std::vector<uint32_t>{5, 6, 1, 2, 3, 4}));
}

TEST(TabGroups, BadRangesAreClearErrors) {
  // Signs, spaces, absent ends and extra parts are all refused, as is 99999999999, which does not
  // fit in 32 bits.
  for (const char* bad :
       {"1-3", "1:", ":3", "a:3", "1:3:5", "-1:3", " 1:3", "1:99999999999", "+1:3"}) {
    EXPECT_THROW(ViewRules::ParseRecipeRange(bad), CoreGame::ArgumentException) << bad;
  }
  try {
    // 5 and 6 are known, so the message names 7, the first id that is not.
    ViewRules::ExpandGroupRecipes(Group({"5:9"}), kRecipes);
    FAIL();
  } catch (const CoreGame::ArgumentException& e) {
    EXPECT_STREQ(
        e.what(),
        "Recipe 7 of range '5:9' is not a recipe of the game. (Parameter 'ElementsTypeIds')");
  }
  // A huge range is refused without walking it.
  EXPECT_THROW(ViewRules::ExpandGroupRecipes(Group({"0:4294967295"}), kRecipes),
               CoreGame::ArgumentException);
}

client_view_data::ViewData_UiTabsDetails Rows(const char* defaultTab) {
  client_view_data::ViewData_UiTabsDetails d;
  d.set_defaulttab(defaultTab);
  const char* rows[][2] = {{"pizza", "pasta"}, {"drinks", "salads"}, {"desserts", "snacks"}};
  for (auto& row : rows) {
    auto* r = d.add_tabs();
    for (const char* tag : row)
      r->add_tabsrow()->set_gametag(tag);
  }
  return d;
}

TEST(TabGroups, ActiveRowStandsLast) {
  const auto details = Rows("pasta");
  ViewRules::TabRowsLayout layout(details);
  // The default "pasta" sits in row 0, which trades places with the last row: 0, 1, 2 becomes 2,
  // 1, 0. The rows between them do not shift.
  EXPECT_EQ(layout.RowOrder(), (std::vector<size_t>{2, 1, 0}));
  ASSERT_TRUE(layout.ActiveTab().has_value());
  EXPECT_EQ(layout.ActiveTab()->Row, 0u);
  EXPECT_EQ(layout.ActiveTab()->Index, 1u);
  EXPECT_TRUE(layout.Activate("salads"));  // swaps with the row standing last
  EXPECT_EQ(layout.RowOrder(), (std::vector<size_t>{2, 0, 1}));
  EXPECT_TRUE(layout.Activate("drinks"));  // same row: nothing moves
  EXPECT_EQ(layout.RowOrder(), (std::vector<size_t>{2, 0, 1}));
  EXPECT_FALSE(layout.Activate("Drinks"));
}

TEST(TabGroups, UnknownDefaultTabLeavesRowsAndNoActiveTab) {
  const auto details = Rows("burgers");
  ViewRules::TabRowsLayout layout(details);
  // Without a matching default tab nothing is swapped, so the rows keep the payload order.
  EXPECT_EQ(layout.RowOrder(), (std::vector<size_t>{0, 1, 2}));
  EXPECT_FALSE(layout.ActiveTab().has_value());

  client_view_data::ViewData_UiTabsDetails one;
  one.set_defaulttab("b");
  auto* row = one.add_tabs();
  row->add_tabsrow()->set_gametag("a");
  row->add_tabsrow()->set_gametag("b");
  ViewRules::TabRowsLayout single(one);
  single.Activate("a");
  EXPECT_EQ(single.RowOrder(), (std::vector<size_t>{0}));
}

TEST(TabGroups, GameTagsAreUniquePerScreen) {
  auto details = Rows("pizza");
  EXPECT_NO_THROW(ViewRules::CheckUniqueGameTags(details));
  // "pasta" already stands in row 0, so the duplicate is found across rows and not just within
  // one.
  details.mutable_tabs(2)->add_tabsrow()->set_gametag("pasta");
  EXPECT_THROW(ViewRules::CheckUniqueGameTags(details), CoreGame::ArgumentException);
}

}  // namespace
