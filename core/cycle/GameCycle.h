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
// memory reached earlier.
//
// Items and owners met once are remembered with their life states, so that
// queuing and grouping them again copies no shared life state: the queue and
// a pass hold plain pointers to states the cycle keeps. A remembered entry
// whose state is alive is that very object (a live object's address is its
// own, and an object keeps one token for life), so its token is not asked
// for again. A remembered entry whose object is gone is forgotten by a sweep
// after a flush, once the remembered entries have doubled since the last
// sweep. A queue already in owner order is taken as the pass's grouping.
// Main thread only.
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
  // Current(), or null once CurrentWasDestroyed(): the two in one look-up.
  static GameCycle* CurrentUnlessDestroyed();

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
  // The same; `slotHint` is where the item last stood among the items the
  // cycle remembers, kept by the item to spare a look-up. Any value works:
  // a wrong one is found wrong and corrected.
  void AddChangedItem(IGameCycleChangableItem& item, uint32_t& slotHint);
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

  // A queued item; its life state is kept by the item's KnownItem.
  struct ItemRef {
    IGameCycleChangableItem* item = nullptr;
    const Engine::LifeState* life = nullptr;
    uint32_t known = 0;  // where its KnownItem stood when queued (a hint)
    bool IsAlive() const { return life->alive; }
  };

  // One per owner per pass; its items are ChangedItems[first, first + count).
  struct ChangedPropertiesEntry {
    IGameCycleChangedObject* ChangedObj = nullptr;
    const Engine::LifeState* life = nullptr;  // null: trusted; kept by its KnownOwner
    uint32_t first = 0;
    uint32_t count = 0;
    bool disposed = false;
    bool IsAlive() const { return !life || life->alive; }
  };

  // An item met before: its life state, and where it stands in the queue
  // while queueStamp is the queue's current generation.
  struct KnownItem {
    const IGameCycleChangableItem* item = nullptr;
    std::shared_ptr<const Engine::LifeState> life;
    uint32_t queueStamp = 0;
    uint32_t queuePos = 0;
    uint32_t ownerHint = UINT32_MAX;  // where its owner's KnownOwner last stood
    struct Item {
      const IGameCycleChangableItem* operator()(const KnownItem& known) const { return known.item; }
    };
  };

  // An owner met before: its life state (null: it has no token), and its
  // entry of the running pass while passStamp is that pass's generation.
  struct KnownOwner {
    const IGameCycleChangedObject* owner = nullptr;
    std::shared_ptr<const Engine::LifeState> life;
    uint32_t passStamp = 0;
    uint32_t passPos = 0;
    struct Owner {
      const IGameCycleChangedObject* operator()(const KnownOwner& known) const {
        return known.owner;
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
  void SweepKnown();
  // The remembered entry of an item or owner (npos: none), tried first at
  // the position it is said to have.
  uint32_t FindKnownItem(const IGameCycleChangableItem& item, uint32_t hint) const {
    if (hint < knownItems.size() && knownItems[hint].item == &item)
      return hint;
    return knownItems.Find(&item);
  }
  uint32_t FindKnownOwner(const IGameCycleChangedObject& owner, uint32_t hint) const {
    if (hint < knownOwners.size() && knownOwners[hint].owner == &owner)
      return hint;
    return knownOwners.Find(&owner);
  }
  static UpdatableRef MakeRef(IGameCycleUpdatable& obj, bool requireToken);

  uint32_t uidCounter = 0;
  UpdatableTable updatableContainer;      // with updateableToRemove / updatableToAdd
  UpdatableTable updatableContainerWeak;  // with updateableToRemoveWeak / updatableToAddWeak

  // orderlyChangedEntries: owners of the current pass in order of first add,
  // their items grouped in ChangedItems.
  std::vector<ChangedPropertiesEntry> orderlyChangedEntries;
  std::vector<ItemRef> changedItems;
  std::vector<ItemRef> otherChangedEntries;

  IndexedVector<uint32_t, uint32_t> objectsToDispose;  // ids

  // The queue, in order of first add; KnownItem::queueStamp says who is in.
  std::vector<ItemRef> changedToAdd;
  uint32_t queueGeneration = 1;
  uint32_t passGeneration = 0;

  IndexedVector<const IGameCycleChangableItem*, KnownItem, KnownItem::Item> knownItems;
  IndexedVector<const IGameCycleChangedObject*, KnownOwner, KnownOwner::Owner> knownOwners;
  // Life states let go of while a pass may still point at them; released
  // once no pass runs.
  std::vector<std::shared_ptr<const Engine::LifeState>> releasedLives;
  size_t sweepAt = 256;

  // Scratch of one pass's grouping, kept to reuse its storage.
  std::vector<ItemRef> passItems;
  std::vector<uint32_t> passItemOwner;

  bool isDesyncState = false;
  bool isTicking = false;
  bool isFlushing = false;
};

}  // namespace CoreGame
