#include "core/cycle/GameCycle.h"

#include <exception>
#include <utility>

#include "core/Exceptions.h"
#include "core/helpers/GuardedCall.h"
#include "core/logging/LogManager.h"

namespace CoreGame {

namespace {

template <class F>
void Guarded(ILog& log, const char* message, F&& call) {
  GuardedCall(log, message, std::forward<F>(call));
}

}  // namespace

ILog& GameCycle::Log() {
  static const std::unique_ptr<ILog> log = LogManager::GetLogger("GameCycle");
  return *log;
}

GameCycle::GameCycle() = default;
GameCycle::~GameCycle() = default;

void GameCycle::RegisterObject(IGameCycleUniqueObject& obj) {
  obj.SetGameCycleUniqueId(++uidCounter);
}

uint32_t GameCycle::GenerateGameCycleUid() {
  return ++uidCounter;
}

void GameCycle::UnregisterObject(const IGameCycleUniqueObject& obj) {
  uint32_t id = obj.GetGameCycleUniqueId();
  // Id 0 was never handed out; queuing it would drop nothing anyway.
  if (id == 0)
    return;
  objectsToDispose.PushBackNew(id);
}

GameCycle::UpdatableRef GameCycle::MakeRef(IGameCycleUpdatable& obj, bool requireToken) {
  uint32_t id = obj.GetGameCycleUniqueId();
  if (id == 0) {
    throw ArgumentException(
        "An updatable must be registered with the game cycle before it is added.", "obj");
  }
  UpdatableRef ref;
  ref.target = &obj;
  ref.id = id;
  if (const Engine::LifeToken* token = obj.GameCycleLifeToken()) {
    ref.life = token->State();
  } else if (requireToken) {
    throw ArgumentException("A weakly held updatable needs a life token.", "obj");
  }
  return ref;
}

void GameCycle::AddObjectToUpdate(IGameCycleUpdatable& obj) {
  updatableContainer.QueueAdd(MakeRef(obj, false));
}

void GameCycle::RemoveObjectToUpdate(const IGameCycleUpdatable& obj) {
  updatableContainer.QueueRemove(obj.GetGameCycleUniqueId());
}

void GameCycle::AddObjectToUpdateWeak(IGameCycleUpdatable& obj) {
  updatableContainerWeak.QueueAdd(MakeRef(obj, true));
}

void GameCycle::RemoveObjectToUpdateWeak(const IGameCycleUpdatable& obj) {
  updatableContainerWeak.QueueRemove(obj.GetGameCycleUniqueId());
}

namespace {

const Engine::LifeToken& RequireToken(const IGameCycleChangableItem& item) {
  const Engine::LifeToken* token = item.GameCycleLifeToken();
  if (!token)
    throw ArgumentException("A changeable item needs a life token.", "item");
  return *token;
}

}  // namespace

void GameCycle::AddChangedItem(IGameCycleChangableItem& item) {
  uint32_t noHint = UINT32_MAX;
  AddChangedItem(item, noHint);
}

void GameCycle::AddChangedItem(IGameCycleChangableItem& item, uint32_t& slotHint) {
  const uint32_t k = FindKnownItem(item, slotHint);
  if (k == knownItems.npos) {
    const Engine::LifeToken& token = RequireToken(item);
    slotHint = static_cast<uint32_t>(knownItems.size());
    knownItems.PushBackNew(KnownItem{&item, token.State(), queueGeneration,
                                     static_cast<uint32_t>(changedToAdd.size())});
    changedToAdd.push_back(ItemRef{&item, token.State().get(), slotHint});
    return;
  }
  slotHint = k;
  KnownItem& known = knownItems[k];
  // A live entry at this address is this very item, with the token it had
  // (an item keeps one token for life).
  const bool same = known.life->alive;
  if (known.queueStamp == queueGeneration) {
    if (same)
      return;  // already queued
    // The queued one died and a new item took its address: queue the new one
    // in the old one's place (the dead one would be skipped anyway).
    const Engine::LifeToken& token = RequireToken(item);
    if (token.State() != known.life) {
      releasedLives.push_back(std::move(known.life));
      known.life = token.State();
    }
    changedToAdd[known.queuePos].life = known.life.get();
    return;
  }
  if (!same) {
    const Engine::LifeToken& token = RequireToken(item);
    if (token.State() != known.life) {
      // Another item at a remembered address: a pass may still point at the
      // old state, so it is let go of after the flush.
      releasedLives.push_back(std::move(known.life));
      known.life = token.State();
    }
  }
  known.queueStamp = queueGeneration;
  known.queuePos = static_cast<uint32_t>(changedToAdd.size());
  changedToAdd.push_back(ItemRef{&item, known.life.get(), k});
}

// --- tables ---------------------------------------------------------------

void GameCycle::UpdatableTable::QueueAdd(UpdatableRef ref) {
  // A pending removal is cancelled: the updatable stays where it is.
  if (toRemove.SwapErase(ref.id))
    return;
  toAdd.Upsert(std::move(ref));
}

void GameCycle::UpdatableTable::QueueRemove(uint32_t id) {
  // A pending addition is cancelled: the updatable is never ticked.
  if (toAdd.SwapErase(id))
    return;
  toRemove.PushBackNew(id);
}

void GameCycle::UpdatableTable::ApplyQueues() {
  if (!toRemove.empty()) {
    for (uint32_t id : toRemove)
      entries.SwapErase(id);
    toRemove.Clear();
  }
  if (!toAdd.empty()) {
    // Already in the table: keep one entry, with the newest reference.
    for (auto& ref : toAdd)
      entries.Upsert(std::move(ref));
    toAdd.Clear();
  }
}

void GameCycle::UpdatableTable::DropDead() {
  entries.EraseIf([](const UpdatableRef& ref) { return !ref.IsAlive(); });
}

// --- tick -----------------------------------------------------------------

void GameCycle::WalkTable(UpdatableTable& table) {
  bool sawDead = false;
  // Ticks only queue changes to the table, so its storage stays put; the
  // size is read once so that nothing added meanwhile could be walked.
  const size_t count = table.entries.size();
  if (count == 0)
    return;
  ILog& log = Log();
  for (size_t i = 0; i < count; ++i) {
    UpdatableRef& ref = table.entries[i];
    if (!ref.IsAlive()) {
      sawDead = true;
      continue;
    }
    IGameCycleUpdatable* target = ref.target;
    Guarded(log, "Error in update cycle.", [target] { target->ExternalUpdate(); });
  }
  if (sawDead)
    table.DropDead();
}

void GameCycle::Tick() {
  if (isTicking)
    return;
  isTicking = true;
  updatableContainer.ApplyQueues();
  updatableContainerWeak.ApplyQueues();
  WalkTable(updatableContainer);
  if (!isDesyncState)
    WalkTable(updatableContainerWeak);
  isTicking = false;
}

// --- flush ----------------------------------------------------------------

void GameCycle::UpdateChanges() {
  if (isFlushing)
    return;
  isFlushing = true;
  for (int32_t passes = 1;; ++passes) {
    RunPass();
    if (changedToAdd.empty())
      break;
    if (passes >= cMaxUpdateChangesThreshold) {
      Log().Error("Max update changes threshold exceeded!");
      break;
    }
  }
  isFlushing = false;
  releasedLives.clear();
  if (knownItems.size() + knownOwners.size() >= sweepAt)
    SweepKnown();
}

void GameCycle::SweepKnown() {
  // Only outside a pass: nothing but the queue points at a remembered state,
  // and a queued item keeps its entry.
  knownItems.EraseIf([this](const KnownItem& known) {
    return !known.life->alive && known.queueStamp != queueGeneration;
  });
  knownOwners.EraseIf([](const KnownOwner& known) { return !known.life || !known.life->alive; });
  const size_t kept = knownItems.size() + knownOwners.size();
  sweepAt = kept * 2 > 256 ? kept * 2 : 256;
}

void GameCycle::RunPass() {
  // 1. Grouping. The queue is swapped out so that changes raised by this
  // pass's events collect, in the emptied queue, for the next pass.
  if (!changedToAdd.empty()) {
    // Both buffers take turns as the queue and keep one size.
    passItems.clear();
    passItems.swap(changedToAdd);
    changedToAdd.reserve(passItems.capacity());
    if (++queueGeneration == 0) {
      for (KnownItem& known : knownItems)
        known.queueStamp = 0;
      queueGeneration = 1;
    }
    if (++passGeneration == 0) {
      for (KnownOwner& known : knownOwners)
        known.passStamp = 0;
      passGeneration = 1;
    }

    constexpr uint32_t kDead = UINT32_MAX;
    constexpr uint32_t kOwnerless = UINT32_MAX - 1;
    passItemOwner.clear();
    bool grouped = true;
    for (const ItemRef& ref : passItems) {
      uint32_t ownerPos = kDead;
      if (ref.IsAlive()) {
        ownerPos = kOwnerless;
        if (IGameCycleChangedObject* owner = ref.item->GameCicleParent()) {
          // A queued item is always remembered; its entry keeps a hint to
          // its owner's.
          const uint32_t itemPos = FindKnownItem(*ref.item, ref.known);
          uint32_t noHint = UINT32_MAX;
          uint32_t& ownerHint = itemPos != knownItems.npos ? knownItems[itemPos].ownerHint : noHint;
          uint32_t k = FindKnownOwner(*owner, ownerHint);
          if (k != knownOwners.npos)
            ownerHint = k;
          if (k != knownOwners.npos && knownOwners[k].passStamp == passGeneration) {
            // Nothing ran since the entry was made: the owner is still alive.
            ownerPos = knownOwners[k].passPos;
          } else {
            // A live owner at a remembered address is that owner, token and all.
            bool alive = k != knownOwners.npos && knownOwners[k].life && knownOwners[k].life->alive;
            if (!alive) {
              const Engine::LifeToken* token = owner->GameCycleLifeToken();
              // An owner already destroyed counts as none.
              alive = !token || token->IsAlive();
              if (alive && k == knownOwners.npos) {
                k = static_cast<uint32_t>(knownOwners.size());
                knownOwners.PushBackNew(KnownOwner{owner, token ? token->State() : nullptr, 0, 0});
              } else if (alive &&
                         knownOwners[k].life.get() != (token ? token->State().get() : nullptr)) {
                // Another owner at a remembered address: no entry of a pass
                // points at the old state (passes are over or not started).
                knownOwners[k].life = token ? token->State() : nullptr;
              }
            }
            if (alive) {
              ownerHint = k;
              KnownOwner& known = knownOwners[k];
              ownerPos = static_cast<uint32_t>(orderlyChangedEntries.size());
              known.passStamp = passGeneration;
              known.passPos = ownerPos;
              orderlyChangedEntries.push_back(
                  ChangedPropertiesEntry{owner, known.life.get(), 0, 0, false});
            }
          }
          if (ownerPos != kOwnerless) {
            ++orderlyChangedEntries[ownerPos].count;
            // Each owner's items stand together while every one belongs to
            // the owner met last.
            grouped = grouped && ownerPos + 1 == orderlyChangedEntries.size();
          }
        }
      }
      if (ownerPos >= kOwnerless)
        grouped = false;
      passItemOwner.push_back(ownerPos);
    }
    uint32_t offset = 0;
    for (auto& entry : orderlyChangedEntries) {
      entry.first = offset;
      offset += entry.count;
    }
    if (grouped) {
      // Already in owner order, none dead or ownerless: the queue is the
      // grouping as it stands.
      changedItems.swap(passItems);
    } else {
      // Counting sort of the items by owner, keeping their queue order.
      for (auto& entry : orderlyChangedEntries)
        entry.count = 0;
      changedItems.resize(offset);
      for (size_t i = 0; i < passItems.size(); ++i) {
        uint32_t ownerPos = passItemOwner[i];
        if (ownerPos == kDead)
          continue;  // never touched
        if (ownerPos == kOwnerless) {
          otherChangedEntries.push_back(passItems[i]);
          continue;
        }
        auto& entry = orderlyChangedEntries[ownerPos];
        changedItems[entry.first + entry.count++] = passItems[i];
      }
    }
    passItems.clear();
  }

  // 2. Disposal of owners unregistered since the last pass. Nothing ran
  // since the grouping, so every owner there is still alive and keeps the id
  // it had then.
  if (!objectsToDispose.empty()) {
    for (auto& entry : orderlyChangedEntries) {
      const uint32_t id = entry.ChangedObj->GetGameCycleUniqueId();
      if (id != 0 && objectsToDispose.Contains(id))
        entry.disposed = true;
    }
    objectsToDispose.Clear();
  }

  if (orderlyChangedEntries.empty() && otherChangedEntries.empty())
    return;
  ILog& log = Log();

  // 3. Owners' events, each owner before its items. Indexing, not iterators:
  // the vectors are not resized by listeners, but stay explicit about it.
  for (size_t o = 0; o < orderlyChangedEntries.size(); ++o) {
    ChangedPropertiesEntry& entry = orderlyChangedEntries[o];
    if (entry.disposed)
      continue;
    if (entry.IsAlive()) {
      IGameCycleChangedObject* owner = entry.ChangedObj;
      Guarded(log, "Error in changed event.", [owner] { owner->EmitChangeEvent(); });
    }
    for (uint32_t i = entry.first; i < entry.first + entry.count; ++i) {
      const ItemRef& ref = changedItems[i];
      if (!ref.IsAlive())
        continue;
      IGameCycleChangableItem* item = ref.item;
      Guarded(log, "Error in changed event.", [item] { item->EmitChangeEvent(); });
    }
  }

  // 4. Ownerless events.
  for (size_t i = 0; i < otherChangedEntries.size(); ++i) {
    const ItemRef& ref = otherChangedEntries[i];
    if (!ref.IsAlive())
      continue;
    IGameCycleChangableItem* item = ref.item;
    Guarded(log, "Error in changed event.", [item] { item->EmitChangeEvent(); });
  }

  // 5. Owners' disposing.
  if (!orderlyChangedEntries.empty()) {
    for (const auto& entry : orderlyChangedEntries) {
      if (entry.disposed)
        continue;
      for (uint32_t i = entry.first; i < entry.first + entry.count; ++i) {
        const ItemRef& ref = changedItems[i];
        if (!ref.IsAlive())
          continue;
        IGameCycleChangableItem* item = ref.item;
        Guarded(log, "Error in disposing process.", [item] { item->UpdateDisposing(); });
      }
    }
    orderlyChangedEntries.clear();
    changedItems.clear();
  }

  // 6. Ownerless disposing.
  if (!otherChangedEntries.empty()) {
    for (const auto& ref : otherChangedEntries) {
      if (!ref.IsAlive())
        continue;
      IGameCycleChangableItem* item = ref.item;
      Guarded(log, "Error in disposing process.", [item] { item->UpdateDisposing(); });
    }
    otherChangedEntries.clear();
  }
}

// --- frame entry points ---------------------------------------------------

void GameCycle::FrameUpdate() {
  Tick();
  UpdateChanges();
}

void GameCycle::EndOfFrameUpdate() {
  UpdateChanges();
}

}  // namespace CoreGame
