#pragma once
// BM_Inventory: the item stacks of one interaction object, in insertion
// order, at most one per item in the sense of SameItem asked of the stored
// item. The object reacts to changes through its IBM_InventoryHooks:
// - Add: the first same stack grows (OnItemAdded(item, false)), or a new one
//   is appended (OnItemAdded(item, true));
// - Remove: the first same stack, when it holds at least `count`, shrinks
//   (OnItemRemoved(item, false)) or goes (OnItemRemoved(item, true)); fewer,
//   or none, is false and changes nothing. The hooks get the item asked for,
//   not the stored one;
// - RemoveAll<T>(match): every stack whose item is a T the predicate accepts
//   goes, each followed by OnItemRemoved(stored item, true).
// Hooks run after the stacks changed. Items are shared with whoever handed
// them over. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "simulation/ai/IBM_Item.h"

class IBM_InventoryHooks {
 public:
  virtual ~IBM_InventoryHooks() = default;
  virtual void OnItemAdded(const std::shared_ptr<const IBM_Item>& item, bool dontHaveBefore) = 0;
  virtual void OnItemRemoved(const std::shared_ptr<const IBM_Item>& item, bool dontHaveAny) = 0;
};

struct BM_InventorySlot {
  std::shared_ptr<const IBM_Item> Item;
  uint32_t Count = 0;
};

class BM_Inventory {
 public:
  // `hooks` may be null (a plain object reacts to nothing).
  explicit BM_Inventory(IBM_InventoryHooks* hooks = nullptr) : hooks_(hooks) {}
  // A derived object installs its hooks once it has built them.
  void SetHooks(IBM_InventoryHooks* hooks) { hooks_ = hooks; }

  bool HasInInventory(const IBM_Item& item, uint32_t count) const;
  void AddToInventory(const std::shared_ptr<const IBM_Item>& item, uint32_t count);
  bool RemoveFromInventory(const std::shared_ptr<const IBM_Item>& item, uint32_t count);

  template <class T>
  void RemoveFormInventory(const std::function<bool(const T&)>& match) {
    RemoveMatching([&match](const IBM_Item& item) {
      const auto* typed = dynamic_cast<const T*>(&item);
      return typed != nullptr && match(*typed);
    });
  }

  const std::vector<BM_InventorySlot>& Slots() const { return slots_; }

 private:
  std::vector<BM_InventorySlot>::iterator FindSame(const IBM_Item& item);
  void RemoveMatching(const std::function<bool(const IBM_Item&)>& match);

  IBM_InventoryHooks* hooks_;
  std::vector<BM_InventorySlot> slots_;
};
