/*
 * Keeps stacks of shared items in a vector, found by a linear search that asks the stored item,
 * not the argument, for SameItem. A change edits the vector first and then tells the hooks, if
 * set, so a hook reading the slots sees the finished state.
 */
#include "simulation/ai/BM_Inventory.h"

#include <algorithm>

std::vector<BM_InventorySlot>::iterator BM_Inventory::FindSame(const IBM_Item& item) {
  return std::find_if(slots_.begin(), slots_.end(),
                      [&item](const BM_InventorySlot& s) { return s.Item->SameItem(item); });
}

bool BM_Inventory::HasInInventory(const IBM_Item& item, uint32_t count) const {
  const auto it = std::find_if(slots_.begin(), slots_.end(), [&item](const BM_InventorySlot& s) {
    return s.Item->SameItem(item);
  });
  return it != slots_.end() && it->Count >= count;
}

void BM_Inventory::AddToInventory(const std::shared_ptr<const IBM_Item>& item, uint32_t count) {
  if (!item)
    return;
  const auto it = FindSame(*item);
  // Taken before push_back, which may reallocate the vector and invalidate `it`.
  const bool isNew = it == slots_.end();
  if (isNew)
    slots_.push_back(BM_InventorySlot{item, count});
  else
    it->Count += count;
  if (hooks_ != nullptr)
    hooks_->OnItemAdded(item, isNew);
}

bool BM_Inventory::RemoveFromInventory(const std::shared_ptr<const IBM_Item>& item,
                                       uint32_t count) {
  if (!item)
    return false;
  const auto it = FindSame(*item);
  if (it == slots_.end() || it->Count < count)
    return false;
  it->Count -= count;
  // Read before erase invalidates `it`. Of 3 held, removing 3 drops the stack; removing 2 leaves
  // 1.
  const bool noneLeft = it->Count == 0;
  if (noneLeft)
    slots_.erase(it);
  if (hooks_ != nullptr)
    hooks_->OnItemRemoved(item, noneLeft);
  return true;
}

void BM_Inventory::RemoveMatching(const std::function<bool(const IBM_Item&)>& match) {
  // Keeps the items alive past their slots, so the hooks can run after erase_if has finished.
  std::vector<std::shared_ptr<const IBM_Item>> removed;
  std::erase_if(slots_, [&](const BM_InventorySlot& s) {
    if (!match(*s.Item))
      return false;
    removed.push_back(s.Item);
    return true;
  });
  if (hooks_ != nullptr)
    for (const auto& item : removed)
      hooks_->OnItemRemoved(item, true);
}
