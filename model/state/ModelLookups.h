#pragma once
// ModelLookups: the few lookups into the player-state model that many model
// objects make, with the framework's errors for what is missing
// ("Element with <key> not found."), and the model's inventory when there is
// a model (null before it is created and after it is destroyed).
#include <string>
#include <string_view>
#include <vector>

namespace GameModels {

class BM_Inventory;
class BM_InvTokenPackage;
class BM_SimpleToken;
class BM_ValuableElement;

BM_Inventory* TryInventory();
BM_ValuableElement& FindValuableElement(const std::string& tokenTypeId);
BM_SimpleToken& FindSimpleToken(std::string_view name);
BM_InvTokenPackage& TokenPackage();

// Names as the simple-token listeners take them.
template <class Range>
std::vector<std::string> NamesOf(const Range& names) {
  return std::vector<std::string>(names.begin(), names.end());
}

}  // namespace GameModels
