#pragma once
// EventedItemBase: what every evented property and collection shares as a
// changeable item of the game cycle: the weak link to its owner, the owner's
// changed-object side (null when the owner is none), the life token the
// cycle checks before touching a queued item, and queuing itself for the
// next flush (nothing is queued once the cycle has been destroyed).
//
// Queuing is out of line (EventedItemBase.cpp): an evented header sees only
// the cycle's interfaces, never the cycle or the components that drive it.
#include <cstdint>
#include <type_traits>

#include "core/cycle/IGameCycleChangableItem.h"
#include "core/cycle/IGameCycleChangedObject.h"
#include "core/events/WeakRef.h"
#include "engine/scene/LifeToken.h"

namespace CoreGame {

namespace EventedDetail {
// Queues `item` on the running game cycle unless that cycle is gone;
// `cycleSlot` is the item's own hint for the cycle (see
// GameCycle::AddChangedItem).
void QueueChange(IGameCycleChangableItem& item, uint32_t& cycleSlot);
}  // namespace EventedDetail

template <typename TParentObj>
class EventedItemBase : public IGameCycleChangableItem, public Engine::WeakReferenceable {
 public:
  IGameCycleChangedObject* GameCicleParent() const override {
    return parentObj.IsAlive() ? changedParent : nullptr;
  }
  const Engine::LifeToken* GameCycleLifeToken() const override { return &GetLifeToken(); }

 protected:
  void BindOwner(TParentObj* owner) {
    parentObj = WeakRef<TParentObj>(owner);
    changedParent = AsChangedObject(owner);
  }
  TParentObj* OwnerTarget() const { return parentObj.Target(); }

  void QueueChange() { EventedDetail::QueueChange(*this, cycleSlot); }

 private:
  // The owner's changed-object side, read only while the owner lives (one
  // weak link for both: every property holds it).
  static IGameCycleChangedObject* AsChangedObject(TParentObj* owner) {
    if constexpr (std::is_convertible_v<TParentObj*, IGameCycleChangedObject*>) {
      return owner;
    } else if constexpr (std::is_polymorphic_v<TParentObj>) {
      return dynamic_cast<IGameCycleChangedObject*>(owner);
    } else {
      return nullptr;
    }
  }

  WeakRef<TParentObj> parentObj;
  IGameCycleChangedObject* changedParent = nullptr;
  uint32_t cycleSlot = UINT32_MAX;
};

}  // namespace CoreGame
