#pragma once
// The tab rows of a tabbed screen (the recipe book's ViewData_UiTabsDetails).
// - ParseRecipeRange: "first:last", two unsigned decimal ids joined by one
//   colon, both included. Anything else is an ArgumentException naming the
//   entry.
// - ExpandGroupRecipes: the ranges in order, each recipe once; a range whose
//   first id is above its last adds nothing. An id the game lacks is an
//   ArgumentException (checked without walking ids beyond what the game has,
//   so a huge range costs nothing).
// - CheckUniqueGameTags: two tabs of one screen with one GameTag are an
//   ArgumentException.
// - TabRowsLayout: the row of the active tab always stands in the last
//   place; activating a tab of another row swaps the two rows. The default
//   tab's row starts last; a DefaultTab that names no tab leaves the rows in
//   their order and no tab active. The layout keeps a reference to the
//   details, which must outlive it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client_view_data/view_data_ui_settings.pb.h"

namespace ViewRules {

std::pair<uint32_t, uint32_t> ParseRecipeRange(std::string_view entry);

std::vector<uint32_t> ExpandGroupRecipes(const client_view_data::ViewData_UiGroup& group,
                                         const std::set<uint32_t>& recipeIds);

void CheckUniqueGameTags(const client_view_data::ViewData_UiTabsDetails& details);

struct TabPosition {
  std::size_t Row = 0;
  std::size_t Index = 0;
};

std::optional<TabPosition> FindTab(const client_view_data::ViewData_UiTabsDetails& details,
                                   std::string_view gameTag);

class TabRowsLayout {
 public:
  explicit TabRowsLayout(const client_view_data::ViewData_UiTabsDetails& details);

  // Display order: data row index per place, first place first.
  const std::vector<std::size_t>& RowOrder() const { return order_; }
  const std::optional<TabPosition>& ActiveTab() const { return active_; }

  // Makes the tab active; a tag that names no tab changes nothing and
  // returns false.
  bool Activate(std::string_view gameTag);

 private:
  void BringToLast(std::size_t row);

  const client_view_data::ViewData_UiTabsDetails& details_;
  std::vector<std::size_t> order_;
  std::optional<TabPosition> active_;
};

}  // namespace ViewRules
