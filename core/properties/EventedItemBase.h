#pragma once
// EventedItemBase: what every evented property and collection shares as a
// changeable item of the game cycle: the weak link to its owner, the owner's
// changed-object side (null when the owner is none), the life token the
// cycle checks before touching a queued item, and queuing itself for the
// next flush (nothing is queued once the cycle has been destroyed).
//
// Queuing is out of line (EventedItemBase.cpp): an evented header sees only
// the cycle's interfaces, never the cycle or the components that drive it.
#include "core/cycle/IGameCycleChangableItem.h"
#include "core/cycle/IGameCycleChangedObject.h"
#include "core/events/WeakRef.h"
#include "engine/scene/LifeToken.h"

namespace CoreGame {

namespace EventedDetail {
// Queues `item` on the running game cycle unless that cycle is gone.
void QueueChange(IGameCycleChangableItem& item);
}  // namespace EventedDetail

template <typename TParentObj>
class EventedItemBase : public IGameCycleChangableItem, public Engine::WeakReferenceable {
 public:
  IGameCycleChangedObject* GameCicleParent() const override { return gameCicleParent.Target(); }
  const Engine::LifeToken* GameCycleLifeToken() const override { return &GetLifeToken(); }

 protected:
  void BindOwner(TParentObj* owner) {
    parentObj = WeakRef<TParentObj>(owner);
    gameCicleParent = WeakRef<IGameCycleChangedObject>(owner);
  }
  TParentObj* OwnerTarget() const { return parentObj.Target(); }

  void QueueChange() { EventedDetail::QueueChange(*this); }

 private:
  WeakRef<TParentObj> parentObj;
  WeakRef<IGameCycleChangedObject> gameCicleParent;
};

}  // namespace CoreGame
