#pragma once
// The bank screen's four sections.
// - RequireBankSection: every section must be present; a missing one is a
//   NullReferenceException naming it.
// - Limits: special offers show the first 2 items, packages the first 6
//   with at least 2 widgets, gems and gold all items, no minimum.
// - LayOutBankSection: of the items within the limit, each lot must exist
//   ("Element with {0} not found."); a lot no longer relevant gets no
//   widget but uses up its place. The lot widgets are ordered by their
//   lot's SortingOrder, ascending and stable; when at least one exists and
//   fewer than the minimum do, placeholders of the last shown item's (in
//   list order) template follow. No lot widget: the section is hidden.
// - IsBankLot: the id is the lot of an item of any section.
// - BankPoolSizes: each distinct template with the number of items naming
//   it, over all four sections, in order of first appearance.
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client_view_data/view_data_bank_screen.pb.h"

namespace ViewRules {

enum class BankSection { Gems, Gold, SpecialOffers, Packages };

struct BankSectionLimits {
  std::size_t MaxItems = 0;  // SIZE_MAX: all items
  std::size_t MinWidgets = 0;
};

BankSectionLimits LimitsOf(BankSection section);

const client_view_data::ViewData_BankGroup& RequireBankSection(
    const client_view_data::ViewDataBankScreenCollection& bank,
    BankSection section);

struct BankWidget {
  std::string LotTypeId;  // empty for a placeholder
  std::string PrefabName;
  bool IsPlaceholder = false;
};

struct BankSectionLayout {
  bool Hidden = true;
  std::vector<BankWidget> Widgets;
};

struct BankLotQueries {
  std::function<bool(std::string_view)> Exists;
  std::function<bool(std::string_view)> IsRelevant;
  std::function<int32_t(std::string_view)> SortingOrder;
};

BankSectionLayout LayOutBankSection(const client_view_data::ViewData_BankGroup& group,
                                    BankSection section,
                                    const BankLotQueries& lots);

// A lot group keeps the widgets it holds when the lots it would show now,
// in order, are the lots of those widgets (placeholders aside).
bool BankGroupKeepsWidgets(const BankSectionLayout& next, std::span<const std::string> heldLotIds);

bool IsBankLot(const client_view_data::ViewDataBankScreenCollection& bank,
               std::string_view lotTypeId);

std::vector<std::pair<std::string, std::size_t>> BankPoolSizes(
    const client_view_data::ViewDataBankScreenCollection& bank);

}  // namespace ViewRules
