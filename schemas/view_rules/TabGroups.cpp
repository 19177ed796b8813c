/*
 * Expands recipe ranges into id lists and tracks which tab row stands last on a tabbed screen.
 * ExpandGroupRecipes parses each entry with ParseRecipeRange and checks it against the sorted set
 * of recipe ids. TabRowsLayout looks tags up with FindTab and permutes row indices in order_,
 * leaving the view data itself untouched.
 */
#include "schemas/view_rules/TabGroups.h"

#include <algorithm>
#include <charconv>
#include <unordered_set>

#include "core/Exceptions.h"

namespace ViewRules {

namespace {

// Accepts digits only, so signs and spaces fail. Leading zeros pass ("007" is 7), while
// "4294967296" overflows uint32_t and is refused through ec.
bool ParseId(std::string_view text, uint32_t& out) {
  if (text.empty())
    return false;
  for (char c : text) {
    if (c < '0' || c > '9')
      return false;
  }
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

std::pair<uint32_t, uint32_t> ParseRecipeRange(std::string_view entry) {
  // Splits at the first colon; in "1:2:3" the second part is "2:3", which ParseId rejects.
  const auto colon = entry.find(':');
  uint32_t first = 0;
  uint32_t last = 0;
  if (colon == std::string_view::npos || !ParseId(entry.substr(0, colon), first) ||
      !ParseId(entry.substr(colon + 1), last)) {
    throw CoreGame::ArgumentException(
        "Recipe range '" + std::string(entry) + "' is not two ids joined by ':'.",
        "ElementsTypeIds");
  }
  return {first, last};
}

std::vector<uint32_t> ExpandGroupRecipes(const client_view_data::ViewData_UiGroup& group,
                                         const std::set<uint32_t>& recipeIds) {
  std::vector<uint32_t> out;
  std::unordered_set<uint32_t> seen;
  for (const std::string& entry : group.elementstypeids()) {
    const auto [first, last] = ParseRecipeRange(entry);
    if (first > last)
      continue;
    // Every id of the range must be a recipe: count what the game has there.
    const auto begin = recipeIds.lower_bound(first);
    const auto end = recipeIds.upper_bound(last);
    const auto known = static_cast<uint64_t>(std::distance(begin, end));
    // The size is computed in 64 bits because 0:4294967295 holds 4294967296 ids, which would wrap
    // to 0 in 32 bits.
    if (known != uint64_t(last) - first + 1) {
      // Walks the known ids until the first gap. For 5:8 with 5, 6 and 8 known, the count is 3
      // instead of 4 and the walk stops with missing at 7.
      uint32_t missing = first;
      for (auto it = begin; it != end && *it == missing; ++it)
        ++missing;
      throw CoreGame::ArgumentException("Recipe " + std::to_string(missing) + " of range '" +
                                            entry + "' is not a recipe of the game.",
                                        "ElementsTypeIds");
    }
    for (auto it = begin; it != end; ++it) {
      // The seen set spans all entries, so with 1:3 and 2:5 the second range adds only 4 and 5.
      if (seen.insert(*it).second)
        out.push_back(*it);
    }
  }
  return out;
}

void CheckUniqueGameTags(const client_view_data::ViewData_UiTabsDetails& details) {
  std::unordered_set<std::string> tags;
  for (const auto& row : details.tabs()) {
    for (const auto& tab : row.tabsrow()) {
      // An empty tag counts like any other, so two tabs without a tag collide.
      if (!tags.insert(tab.gametag()).second) {
        throw CoreGame::ArgumentException("Two tabs have the game tag '" + tab.gametag() + "'.",
                                          "GameTag");
      }
    }
  }
}

std::optional<TabPosition> FindTab(const client_view_data::ViewData_UiTabsDetails& details,
                                   std::string_view gameTag) {
  for (int r = 0; r < details.tabs_size(); ++r) {
    const auto& row = details.tabs(r).tabsrow();
    for (int i = 0; i < row.size(); ++i) {
      if (row[i].gametag() == gameTag)
        return TabPosition{size_t(r), size_t(i)};
    }
  }
  return std::nullopt;
}

TabRowsLayout::TabRowsLayout(const client_view_data::ViewData_UiTabsDetails& details)
    : details_(details) {
  // order_ has to be filled before Activate, since BringToLast searches it.
  for (int r = 0; r < details.tabs_size(); ++r)
    order_.push_back(size_t(r));
  Activate(details.defaulttab());
}

bool TabRowsLayout::Activate(std::string_view gameTag) {
  auto tab = FindTab(details_, gameTag);
  if (!tab)
    return false;
  active_ = tab;
  BringToLast(tab->Row);
  return true;
}

// Swaps instead of rotating: from 0,1,2, row 0 gives 2,1,0, and then row 1 gives 2,0,1. A row
// already last is swapped with itself.
void TabRowsLayout::BringToLast(std::size_t row) {
  auto it = std::find(order_.begin(), order_.end(), row);
  if (it != order_.end())
    std::iter_swap(it, order_.end() - 1);
}

}  // namespace ViewRules
