/*
 * Keeps one constant table of sub-task kinds and answers lookups into it by name or by number.
 * Both lookups hand out pointers into that table, so a result stays valid for the whole run and is
 * never owned by the caller. The name lookup scans the rows, while the number lookup uses the
 * value directly as an index.
 */
#include "schemas/view_rules/TaskCardSubTaskKinds.h"

#include <array>

namespace ViewRules {
namespace {

using K = SubTaskDetailsKeyFrom;

// Row position must equal the second column, because SubTaskKindOf indexes by it: BuyLot has value
// 3 and sits at index 3. Insert or reorder rows only with that kept. The third column follows no
// such order, as PayResources (value 9, member 15) shows.
constexpr std::array<SubTaskKindInfo, 23> kKinds = {{
    {"Order", 0, 10, K::EntryTypeId, true, false},
    {"Wait", 1, 11, K::DefaultOnly, false, false},
    {"PlaceObjects", 2, 12, K::EntryTypeId, true, false},
    {"BuyLot", 3, 13, K::EntryTypeIds, true, false},
    {"SpendResources", 4, 14, K::EntryTypeId, true, false},
    {"Empty", 5, 0, K::None, false, false},
    {"MakeRecipes", 6, 16, K::EntryTypeId, true, true},
    {"CompleteTasks", 7, 17, K::EntryTypeIds, true, true},
    {"CompleteTasksWithSpices", 8, 25, K::EntryTypeIds, true, true},
    {"PayResources", 9, 15, K::EntryTypeId, false, false},
    {"HasResources", 10, 18, K::EntryTypeId, true, false},
    {"UsingIngridients", 11, 19, K::EntryTypeIds, true, true},
    {"GetAccountLevel", 12, 20, K::DefaultOnly, false, false},
    {"HasAreas", 13, 21, K::EntryTypeIds, true, false},
    {"HasEnvObjects", 14, 22, K::EntryTypeId, true, false},
    {"HasEnvObjectsByTypeTag", 15, 23, K::EntryTypeId, true, false},
    {"GetBeautyLevel", 16, 24, K::DefaultOnly, true, false},
    {"CompleteSubTasks", 17, 26, K::EntryTypeIds, true, true},
    {"GetResources", 18, 27, K::EntryTypeId, true, false},
    {"MakeRecipesByTag", 19, 28, K::EntryTypeId, true, true},
    {"HasSpiceBoxes", 20, 29, K::DefaultOnly, true, false},
    {"HasSimpleTokens", 21, 30, K::EntryTypeIds, true, true},
    {"OpenChests", 22, 31, K::EntryTypeIds, true, true},
}};

}  // namespace

std::span<const SubTaskKindInfo> SubTaskKinds() {
  return kKinds;
}

const SubTaskKindInfo* FindSubTaskKind(std::string_view name) {
  for (const auto& k : kKinds) {
    if (k.Name == name)
      return &k;
  }
  return nullptr;
}

const SubTaskKindInfo* SubTaskKindOf(int32_t value) {
  // The negative test comes first, since a negative value cast to size_t would turn into a huge
  // index.
  if (value < 0 || static_cast<size_t>(value) >= kKinds.size())
    return nullptr;
  return &kKinds[static_cast<size_t>(value)];
}

}  // namespace ViewRules
