/*
 * Picks the icon and the subject text of a sub-task card by running the kind's name through a
 * chain of tests where the first match returns. The order of the tests is therefore part of the
 * rule: kinds that ignore the details entry are handled before its own value is considered. Both
 * functions accept a null entry and null target views and treat them as empty text.
 */
#include "schemas/view_rules/TaskCardSubTaskTexts.h"

#include <string_view>

namespace ViewRules {
namespace {

bool IsAny(std::string_view name, std::initializer_list<std::string_view> names) {
  for (auto n : names) {
    if (n == name)
      return true;
  }
  return false;
}

std::string TokenIcon(const SubTaskTargetViews& t) {
  return t.Token ? t.Token->iconsdata().small_icon() : std::string();
}
std::string ObjectIcon(const SubTaskTargetViews& t) {
  return t.Object ? t.Object->iconsdata().small_icon() : std::string();
}

}  // namespace

std::string SubTaskCardIcon(const SubTaskKindInfo& kind,
                            const client_view_data::ViewData_SubTaskDetailsEntry* entry,
                            const SubTaskTargetViews& target) {
  const std::string own = entry ? entry->iconname() : std::string();
  if (IsAny(kind.Name, {"Order", "Wait", "Empty"}))
    return {};
  // Must stay ahead of the test on own: these kinds show the token's icon even when the entry has
  // an IconName.
  if (IsAny(kind.Name, {"MakeRecipes", "UsingIngridients"}))
    return TokenIcon(target);
  // From here on the entry's icon wins, so the target icons below are reached only when it is
  // empty.
  if (!own.empty())
    return own;
  if (IsAny(kind.Name, {"PlaceObjects", "HasEnvObjects"}))
    return ObjectIcon(target);
  if (IsAny(kind.Name, {"SpendResources", "PayResources", "HasResources", "GetResources"}))
    return TokenIcon(target);
  if (kind.Name == "BuyLot")
    return target.ContentIcon;
  return own;
}

SubTaskSubject SubTaskCardSubject(const SubTaskKindInfo& kind,
                                  const client_view_data::ViewData_SubTaskDetailsEntry* entry,
                                  const SubTaskTargetViews& target) {
  const std::string own = entry ? entry->textname() : std::string();
  if (IsAny(kind.Name, {"Order", "Wait", "Empty", "HasAreas"}))
    return {};
  // False marks the value as literal text rather than a text id; the other returns keep the
  // default of true.
  if (kind.Name == "GetAccountLevel")
    return {"Account Level", false};
  if (kind.Name == "GetBeautyLevel")
    return {"Beauty Level", false};
  if (IsAny(kind.Name, {"PlaceObjects", "HasEnvObjects"}))
    return {target.Object ? target.Object->textname() : ""};
  if (IsAny(kind.Name, {"SpendResources", "PayResources", "HasResources", "GetResources",
                        "MakeRecipes", "UsingIngridients"})) {
    return {target.Token ? target.Token->textname() : ""};
  }
  // With an entry TextName of "lot_a" the subject is "lot_a"; with no entry or an empty TextName
  // it is ContentName.
  if (kind.Name == "BuyLot")
    return {own.empty() ? target.ContentName : own};
  return {own};
}

}  // namespace ViewRules
