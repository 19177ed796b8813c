#pragma once
// A property or collection with deferred change events, queued on the game
// cycle when it changes and delivered at the next flush, grouped by owner.
//
// GameCicleParent is the owner given at construction, held weakly: an item
// whose owner is gone, or whose owner is no changed object, reports nullptr.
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
};

}  // namespace CoreGame
