/*
 * Checks how the tabs of the recipes screen are read from view data: the tab details must be
 * present, id ranges in a tab row expand to recipe ids, and the rows feed a TabRowsLayout that
 * picks the active row and the row order.
 */
#include <set>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "schemas/view_rules/RecipesScreenTabs.h"
#include "schemas/view_rules/TabGroups.h"

namespace {

using namespace ViewRules;

TEST(RecipesScreenTabsTest, GroupsAndTheActiveRowFromThePayload) {
  client_view_data::ViewDataRecipesScreenCollection screen;
  EXPECT_THROW(RequireRecipeTabs(screen), CoreGame::NullReferenceException);

  auto* tabs = screen.mutable_tabsdetails();
  tabs->set_defaulttab("pizza");
  for (const char* tag : {"pizza", "drinks", "snacks"}) {
    auto* tab = tabs->add_tabs()->add_tabsrow();
    tab->set_gametag(tag);
  }
  auto* pizza = tabs->mutable_tabs(0)->mutable_tabsrow(0);
  pizza->add_elementstypeids("1:3");
  pizza->add_elementstypeids("10:11");
  auto* drinks = tabs->mutable_tabs(1)->mutable_tabsrow(0);
  drinks->add_elementstypeids("5:5");
  // Ranges include both ends, so 5:5 gives the single recipe 5. The reversed 7:5 gives nothing,
  // and 5 appears once in the result.
  drinks->add_elementstypeids("7:5");

  const std::set<uint32_t> recipes = {1, 2, 3, 5, 10, 11};
  EXPECT_EQ(ExpandGroupRecipes(*pizza, recipes), (std::vector<uint32_t>{1, 2, 3, 10, 11}));
  EXPECT_EQ(ExpandGroupRecipes(*drinks, recipes), std::vector<uint32_t>{5});

  const TabRowsLayout layout(RequireRecipeTabs(screen));
  ASSERT_TRUE(layout.ActiveTab().has_value());
  EXPECT_EQ(layout.ActiveTab()->Row, 0u);  // the first of three rows is the active row
  // The active row comes last in the order, although it was added first.
  EXPECT_EQ(layout.RowOrder().back(), 0u);
}

}  // namespace
