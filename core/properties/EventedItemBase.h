#pragma once
// EventedItemBase: what every evented property and collection shares as a
// changeable item of the game cycle: the weak link to its owner, the owner's
// changed-object side (null when the owner is none), the life token the
// cycle checks before touching a queued item, and queuing itself for the
// next flush (nothing is queued once the cycle has been destroyed).
#include "core/components/GameCycleManager.h"
#include "core/components/IGameCycleChangableItem.h"
#include "core/components/IGameCycleChangedObject.h"
#include "core/events/WeakRef.h"
#include "engine/LifeToken.h"

namespace CoreGame {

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

  void QueueChange() {
    if (!GameCycleManager::WasDestroyed())
      GameCycleManager::Instance().AddChangedItem(*this);
  }

 private:
  WeakRef<TParentObj> parentObj;
  WeakRef<IGameCycleChangedObject> gameCicleParent;
};

}  // namespace CoreGame
