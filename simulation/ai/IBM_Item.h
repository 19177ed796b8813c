#pragma once
// IBM_Item: something an AI character or an interaction object holds in its
// inventory (BM_Inventory.h): a dish, an ingredient, a box. Items are
// immutable once made, so holders share them.
#include <string>

namespace client_ai_data {
class AIData_Item;
}

class IBM_Item {
 public:
  virtual ~IBM_Item() = default;
  virtual const std::string& TypeId() const = 0;
  virtual const std::string& DataId() const = 0;
  // The item's carried look; null when its data id has no entry.
  virtual const client_ai_data::AIData_Item* ViewData() const = 0;
  virtual std::string GetDebugInfo() const = 0;
  // Asked of a stored item with another as the argument.
  virtual bool SameItem(const IBM_Item& item) const = 0;
};
