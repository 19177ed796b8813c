#pragma once
// A property or collection with deferred change events, queued on the game
// cycle when it changes and delivered at the next flush, grouped by owner.
//
// GameCicleParent is the owner given at construction, held weakly: an item
// whose owner is gone, or whose owner is no changed object, reports nullptr.
//
// The cycle keeps a queued item as (pointer + life state) and skips it once
// its token is dead, so an item may be destroyed while queued. An item must
// have a life token: the default finds that of an Engine::WeakReferenceable
// base; classes with their own token override GameCycleLifeToken.
#include "engine/scene/LifeToken.h"

namespace CoreGame {

class IGameCycleChangedObject;

class IGameCycleChangableItem {
 public:
  virtual ~IGameCycleChangableItem() = default;
  virtual IGameCycleChangedObject* GameCicleParent() const = 0;
  // Fires the item's deferred events and ends its changed state.
  virtual void EmitChangeEvent() = 0;
  // Releases what the item kept only for its deferred events.
  virtual void UpdateDisposing() = 0;
  virtual void Dispose() = 0;

  virtual const Engine::LifeToken* GameCycleLifeToken() const {
    auto* weak = dynamic_cast<const Engine::WeakReferenceable*>(this);
    return weak ? &weak->GetLifeToken() : nullptr;
  }
};

}  // namespace CoreGame
