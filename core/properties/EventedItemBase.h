#pragma once
// EventedItemBase: what every evented property and collection shares as a
// changeable item of the game cycle: the weak link to its owner, the owner's
// changed-object side (null when the owner is none), the life token the
// cycle checks before touching a queued item, and queuing itself for the
// next flush (nothing is queued once the cycle has been destroyed).
//
// When the owner's declared type does not tell whether it is a changed
// object, the owner is asked once, at the first flush that needs it: most
// items are made by owners under construction and never change, so a type
// test at every construction would be paid for nothing.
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
    if (!parentObj.IsAlive())
      return nullptr;
    if constexpr (kAskOwner) {
      if (!changedParentKnown) {
        changedParent = dynamic_cast<IGameCycleChangedObject*>(parentObj.Target());
        changedParentKnown = true;
      }
    }
    return changedParent;
  }
  const Engine::LifeToken* GameCycleLifeToken() const override { return &GetLifeToken(); }

 protected:
  void BindOwner(TParentObj* owner) {
    parentObj = WeakRef<TParentObj>(owner);
    if constexpr (std::is_convertible_v<TParentObj*, IGameCycleChangedObject*>)
      changedParent = owner;
    changedParentKnown = false;
  }
  TParentObj* OwnerTarget() const { return parentObj.Target(); }

  void QueueChange() { EventedDetail::QueueChange(*this, cycleSlot); }

 private:
  // Only a polymorphic owner whose type does not say needs the question.
  static constexpr bool kAskOwner = !std::is_convertible_v<TParentObj*, IGameCycleChangedObject*> &&
                                    std::is_polymorphic_v<TParentObj>;

  // The owner's changed-object side, read only while the owner lives (one
  // weak link for both: every property holds it).
  WeakRef<TParentObj> parentObj;
  mutable IGameCycleChangedObject* changedParent = nullptr;
  uint32_t cycleSlot = UINT32_MAX;
  mutable bool changedParentKnown = false;
};

}  // namespace CoreGame
