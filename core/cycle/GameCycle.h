#pragma once
// GameCycle: the game cycle's tables, queues and flush; GameCycleManager, the
// global component that is the running client's cycle, drives it once per
// frame (components/GameCycleManager.h).
//
// Frame order (FrameUpdate and EndOfFrameUpdate, called by the manager's
// engine hooks; tests and benchmarks may call them by hand):
//   per-frame update : Tick, then one flush (UpdateChanges)
//   end-of-frame     : one more flush
//
// Tick: apply queued removals then additions of the strong table, then of the
// weak table; tick every strong updatable; unless in the desync state, tick
// every live weak updatable. An exception from a tick is logged as
// "Error in update cycle." and the walk goes on. Registrations made during a
// tick land in the queues and take effect at the next tick.
//
// Flush: up to cMaxUpdateChangesThreshold passes while changes keep being
// queued; each pass groups the queued items by owner, drops owners
// unregistered since the last pass, fires each owner's event once and then
// its items' events in order of first change, then the ownerless items'
// events, then every item's UpdateDisposing. Exceptions are logged
// ("Error in changed event.", "Error in disposing process.") and the pass
// goes on. After the last allowed pass with changes still queued it logs
// "Max update changes threshold exceeded!" and leaves them for the next flush.
//
// Lifetime: the cycle owns none of what it holds. Every updatable, queued item
// and owner met in a pass is held as (pointer + life state) and skipped, never
// touched, once its life token is dead; so a component or property may be
// destroyed while registered or queued, even in the middle of a tick or pass.
// Dead table entries are dropped at the end of the walk that met them.
// Weak updatables and queued items must have a life token
// (IGameCycleUniqueObject / IGameCycleChangableItem::GameCycleLifeToken,
// worth overriding: the default is a cross-cast); a strong updatable or an
// owner without one is trusted to queue its removal / outlive the pass.
// Owners are grouped by the owner object itself and dropped by the cycle id
// they had when grouped, so owners that were never registered (id 0) are
// never merged. An updatable must be registered before it is added.
//
// Re-entry: updatables and listeners may call every registration operation
// and AddChangedItem at any time; UpdateChanges called while a flush is
// running returns at once (the running flush picks the changes up in its
// next pass).
//
// Steady state allocates nothing: all tables and queues keep their storage,
// so a tick, and a flush of items whose owners were already seen, reuse
// memory reached earlier. Main thread only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/cycle/IGameCycleChangableItem.h"
#include "core/cycle/IGameCycleChangedObject.h"
#include "core/cycle/IGameCycleUpdatable.h"
#include "core/cycle/IndexedVector.h"
#include "engine/scene/LifeToken.h"

namespace CoreGame {

class ILog;

class GameCycle {
 public:
  static constexpr int32_t cMaxUpdateChangesThreshold = 10;

  // The running client's cycle: the GameCycleManager global component, found
  // or created on first use. Defined with that component (the folder above
  // this one), so that what queues on the cycle needs only this header.
  static GameCycle& Current();
  // True once that component has been destroyed (shutdown): code that may
  // run then tests it before touching Current().
  static bool CurrentWasDestroyed();

  // The "GameCycle" logger, shared with the component lifecycle.
  static ILog& Log();

  GameCycle();
  ~GameCycle();
  GameCycle(const GameCycle&) = delete;
  GameCycle& operator=(const GameCycle&) = delete;

  // Gives the object the next cycle id (the first is 1; ids are never reused).
  void RegisterObject(IGameCycleUniqueObject& obj);
  uint32_t GenerateGameCycleUid();
  // Changes queued with the object as owner are dropped at the next pass.
  void UnregisterObject(const IGameCycleUniqueObject& obj);

  // Strong table: the updatable stays until its queued removal is applied.
  void AddObjectToUpdate(IGameCycleUpdatable& obj);
  void RemoveObjectToUpdate(const IGameCycleUpdatable& obj);
  // Weak table: not ticked in the desync state; a dead target is skipped.
  void AddObjectToUpdateWeak(IGameCycleUpdatable& obj);
  void RemoveObjectToUpdateWeak(const IGameCycleUpdatable& obj);

  // Queues the item for the next pass; queuing it again before that does nothing.
  void AddChangedItem(IGameCycleChangableItem& item);
  void UpdateChanges();

  void EnableDesyncState(bool value) { isDesyncState = value; }
  bool IsDesyncState() const { return isDesyncState; }

  uint32_t LastGameCycleUid() const { return uidCounter; }
  size_t UpdatablesCount() const { return updatableContainer.size(); }
  size_t WeakUpdatablesCount() const { return updatableContainerWeak.size(); }

  // The per-frame half of the frame: the tick, then one flush.
  void FrameUpdate();
  // The end-of-frame half: one more flush.
  void EndOfFrameUpdate();

 private:
  struct UpdatableRef {
    IGameCycleUpdatable* target = nullptr;
    std::shared_ptr<const Engine::LifeState> life;  // null: trusted
    uint32_t id = 0;
    bool IsAlive() const { return !life || life->alive; }
    struct Id {
      uint32_t operator()(const UpdatableRef& ref) const { return ref.id; }
    };
  };

  struct ItemRef {
    IGameCycleChangableItem* item = nullptr;
    std::shared_ptr<const Engine::LifeState> life;
    bool IsAlive() const { return !life || life->alive; }
    struct Item {
      const IGameCycleChangableItem* operator()(const ItemRef& ref) const { return ref.item; }
    };
  };

  // One per owner per pass; its items are ChangedItems[first, first + count).
  struct ChangedPropertiesEntry {
    IGameCycleChangedObject* ChangedObj = nullptr;
    std::shared_ptr<const Engine::LifeState> life;  // null: trusted
    uint32_t id = 0;
    uint32_t first = 0;
    uint32_t count = 0;
    bool disposed = false;
    bool IsAlive() const { return !life || life->alive; }
    struct Owner {
      const IGameCycleChangedObject* operator()(const ChangedPropertiesEntry& entry) const {
        return entry.ChangedObj;
      }
    };
  };

  // A table of updatables with its two queues.
  struct UpdatableTable {
    IndexedVector<uint32_t, UpdatableRef, UpdatableRef::Id> entries;  // by id
    IndexedVector<uint32_t, uint32_t> toRemove;                       // ids
    IndexedVector<uint32_t, UpdatableRef, UpdatableRef::Id> toAdd;    // by id

    void QueueAdd(UpdatableRef ref);
    void QueueRemove(uint32_t id);
    void ApplyQueues();
    void DropDead();
    size_t size() const { return entries.size(); }
  };

  void Tick();
  void WalkTable(UpdatableTable& table);
  void RunPass();
  static UpdatableRef MakeRef(IGameCycleUpdatable& obj, bool requireToken);

  uint32_t uidCounter = 0;
  UpdatableTable updatableContainer;      // with updateableToRemove / updatableToAdd
  UpdatableTable updatableContainerWeak;  // with updateableToRemoveWeak / updatableToAddWeak

  // orderlyChangedEntries: owners of the current pass in order of first add,
  // their items grouped in ChangedItems.
  IndexedVector<const IGameCycleChangedObject*,
                ChangedPropertiesEntry,
                ChangedPropertiesEntry::Owner>
      orderlyChangedEntries;
  std::vector<ItemRef> changedItems;
  std::vector<ItemRef> otherChangedEntries;

  IndexedVector<uint32_t, uint32_t> objectsToDispose;  // ids

  IndexedVector<const IGameCycleChangableItem*, ItemRef, ItemRef::Item> changedToAdd;

  // Scratch of one pass's grouping, kept to reuse its storage.
  std::vector<ItemRef> passItems;
  std::vector<uint32_t> passItemOwner;

  bool isDesyncState = false;
  bool isTicking = false;
  bool isFlushing = false;
};

}  // namespace CoreGame
