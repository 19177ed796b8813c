/*
 * Decides which lot widgets each bank section shows and answers questions over all the sections.
 * LayOutBankSection takes a group, which RequireBankSection can supply, cuts it to the limits from
 * LimitsOf, asks the lot queries about each item, then sorts and pads the widgets.
 * BankGroupKeepsWidgets compares such a layout with the lots already held, so a caller can tell
 * whether they still match.
 */
#include "schemas/view_rules/BankScreenSections.h"

#include <algorithm>
#include <cstdint>

#include "core/Exceptions.h"

namespace ViewRules {
namespace {

// This order decides which missing section is reported first and the order of the BankPoolSizes
// result.
constexpr BankSection kAll[] = {BankSection::Gems, BankSection::Gold, BankSection::SpecialOffers,
                                BankSection::Packages};

}  // namespace

BankSectionLimits LimitsOf(BankSection section) {
  switch (section) {
    case BankSection::SpecialOffers:
      return {2, 0};
    case BankSection::Packages:
      return {6, 2};
    case BankSection::Gems:
    case BankSection::Gold:
      break;
  }
  // SIZE_MAX makes the std::min in LayOutBankSection pick the item count.
  return {SIZE_MAX, 0};
}

const client_view_data::ViewData_BankGroup& RequireBankSection(
    const client_view_data::ViewDataBankScreenCollection& bank,
    BankSection section) {
  // Only builds the exception; each caller below throws it.
  const auto missing = [](const char* name) {
    return CoreGame::NullReferenceException(std::string("Bank screen view data has no ") + name +
                                            ".");
  };
  switch (section) {
    case BankSection::Gems:
      if (!bank.has_gemsgroup())
        throw missing("gemsGroup");
      return bank.gemsgroup();
    case BankSection::Gold:
      if (!bank.has_goldgroup())
        throw missing("goldGroup");
      return bank.goldgroup();
    case BankSection::SpecialOffers:
      if (!bank.has_specialoffersgroup())
        throw missing("specialOffersGroup");
      return bank.specialoffersgroup();
    case BankSection::Packages:
      break;
  }
  if (!bank.has_packagesgroup())
    throw missing("packagesGroup");
  return bank.packagesgroup();
}

BankSectionLayout LayOutBankSection(const client_view_data::ViewData_BankGroup& group,
                                    BankSection section,
                                    const BankLotQueries& lots) {
  const BankSectionLimits limits = LimitsOf(section);
  const std::size_t count =
      std::min<std::size_t>(limits.MaxItems, static_cast<std::size_t>(group.items_size()));
  struct Shown {
    BankWidget Widget;
    int32_t Order;
  };
  std::vector<Shown> shown;
  for (std::size_t i = 0; i < count; ++i) {
    const auto& item = group.items(static_cast<int>(i));
    // Existence is checked before relevance, so an unknown lot throws even if it would have been
    // skipped. Items past the limit are not checked at all: a seventh package may name an unknown
    // lot.
    if (!lots.Exists(item.trade_lot_type_id())) {
      throw CoreGame::NullReferenceException("Element with " + item.trade_lot_type_id() +
                                             " not found.");
    }
    if (!lots.IsRelevant(item.trade_lot_type_id()))
      continue;
    shown.push_back({{item.trade_lot_type_id(), item.prefab_name(), false},
                     lots.SortingOrder(item.trade_lot_type_id())});
  }
  BankSectionLayout layout;
  if (shown.empty())
    return layout;
  // Copied now because the loop below moves the strings out of `shown`.
  const std::string placeholderPrefab = shown.back().Widget.PrefabName;
  std::stable_sort(shown.begin(), shown.end(),
                   [](const Shown& a, const Shown& b) { return a.Order < b.Order; });
  layout.Hidden = false;
  for (auto& s : shown)
    layout.Widgets.push_back(std::move(s.Widget));
  // With a minimum of 2, one shown package gets one placeholder. Sections with a minimum of 0
  // never enter this loop.
  while (layout.Widgets.size() < limits.MinWidgets)
    layout.Widgets.push_back({{}, placeholderPrefab, true});
  return layout;
}

// `i` counts lot widgets only, so placeholders don't shift the comparison.
bool BankGroupKeepsWidgets(const BankSectionLayout& next, std::span<const std::string> heldLotIds) {
  std::size_t i = 0;
  for (const auto& w : next.Widgets) {
    if (w.IsPlaceholder)
      continue;
    if (i >= heldLotIds.size() || heldLotIds[i] != w.LotTypeId)
      return false;
    ++i;
  }
  // Catches held lots left over: for held a, b and a layout of a plus a placeholder, `i` ends at 1
  // and the result is false.
  return i == heldLotIds.size();
}

bool IsBankLot(const client_view_data::ViewDataBankScreenCollection& bank,
               std::string_view lotTypeId) {
  // A missing section is an error even when an earlier one names the lot.
  for (auto section : kAll)
    RequireBankSection(bank, section);
  for (auto section : kAll) {
    for (const auto& item : RequireBankSection(bank, section).items()) {
      if (item.trade_lot_type_id() == lotTypeId)
        return true;
    }
  }
  return false;
}

// Counts every item regardless of the display limits, so nine packages add nine. The linear search
// over a vector keeps first-appearance order: prefabs P, Q, P give (P, 2), (Q, 1).
std::vector<std::pair<std::string, std::size_t>> BankPoolSizes(
    const client_view_data::ViewDataBankScreenCollection& bank) {
  std::vector<std::pair<std::string, std::size_t>> sizes;
  for (auto section : kAll) {
    for (const auto& item : RequireBankSection(bank, section).items()) {
      auto it = std::find_if(sizes.begin(), sizes.end(),
                             [&](const auto& p) { return p.first == item.prefab_name(); });
      if (it == sizes.end()) {
        sizes.emplace_back(item.prefab_name(), 1);
      } else {
        ++it->second;
      }
    }
  }
  return sizes;
}

}  // namespace ViewRules
