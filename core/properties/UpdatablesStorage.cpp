/*
 * Keeps a registry of updatable containers grouped by owner and runs the three pass stages over
 * them. Adding and removing only queue a container; PreProcess applies the removals, then the
 * additions, and then walks what is filed. Disposing an owner disposes its filed containers at
 * once, but its entry stays until a later stage can erase it outside a walk. Containers and owners
 * are identified by life state where they have one, otherwise by address.
 */
#include "core/properties/UpdatablesStorage.h"

#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/cycle/IGameCycleChangedObject.h"
#include "core/logging/ILog.h"
#include "core/logging/LogManager.h"
#include "core/properties/IPropertyImpl.h"

namespace CoreGame {

namespace {

struct PropertyRef {
  IPropertyImpl* property = nullptr;
  std::shared_ptr<const Engine::LifeState> life;  // null: trusted
  bool IsAlive() const { return property && (!life || life->alive); }
  // Identity that no later container can share while this ref is held.
  const void* Key() const { return life ? static_cast<const void*>(life.get()) : property; }
};

PropertyRef MakeRef(IPropertyImpl& property) {
  PropertyRef ref{&property, nullptr};
  if (const Engine::LifeToken* token = property.PropertyLifeToken())
    ref.life = token->State();
  return ref;
}

// Must agree with PropertyRef::Key for the same container, since queues filled through MakeRef are
// searched with this key.
const void* KeyOf(const IPropertyImpl& property) {
  const Engine::LifeToken* token = property.PropertyLifeToken();
  return token ? static_cast<const void*>(token->State().get()) : &property;
}

// Insertion-ordered set of containers with constant-time membership.
class OrderedRefs {
 public:
  bool Contains(const void* key) const { return index_.contains(key); }
  void Insert(PropertyRef ref) {
    if (index_.emplace(ref.Key(), items_.size()).second)
      items_.push_back(std::move(ref));
  }
  void Erase(const void* key) {
    auto it = index_.find(key);
    if (it == index_.end())
      return;
    // Blanks the slot instead of closing the gap, because index_ stores positions: with A, B, C at
    // 0, 1, 2, erasing B leaves C valid at 2, and inserting B again puts it at 3.
    items_[it->second] = PropertyRef{};
    index_.erase(it);
  }
  // Walks a snapshot-free view; callers must not insert while walking.
  template <typename Fn>
  void ForEach(Fn&& fn) const {
    for (const PropertyRef& ref : items_)
      if (ref.property)
        fn(ref);
  }
  void Clear() {
    items_.clear();
    index_.clear();
  }
  bool Empty() const { return index_.empty(); }

 private:
  std::vector<PropertyRef> items_;
  std::unordered_map<const void*, size_t> index_;
};

// An owner as the registry knows it: its cycle id, which orders the walk, and
// its life state. Cycle ids start again with each run's cycle, and a new owner
// may take a freed one's address, so neither alone tells two owners apart; the
// life state does, and the entry keeps it so no later owner can share it.
struct OwnerKey {
  uint32_t id = 0;
  uintptr_t identity = 0;
  // Field order matters: id is compared before identity, so {2, 900} sorts before {3, 100}.
  auto operator<=>(const OwnerKey&) const = default;
};

struct OwnerRef {
  OwnerKey key;
  std::shared_ptr<const Engine::LifeState> life;  // null: the owner has no token
};

OwnerRef MakeOwnerRef(const IGameCycleChangedObject& owner) {
  OwnerRef ref;
  if (const Engine::LifeToken* token = owner.GameCycleLifeToken())
    ref.life = token->State();
  const void* identity = ref.life ? static_cast<const void*>(ref.life.get()) : &owner;
  // An owner's cycle id must not change while it has filed containers: disposal rebuilds this key
  // and finds the entry only on an exact match.
  ref.key = OwnerKey{owner.GetGameCycleUniqueId(), reinterpret_cast<uintptr_t>(identity)};
  return ref;
}

struct UpdatablesEntry {
  bool IsDisposed = false;
  std::vector<PropertyRef> UpdatableList;
  std::shared_ptr<const Engine::LifeState> ownerLife;
};

struct UpdatableRegistry {
  OrderedRefs propertiesToAdd;
  OrderedRefs propertiesToRemove;
  std::vector<OwnerRef> objectsToDispose;
  std::map<OwnerKey, UpdatablesEntry> updatableProperties;
  // Owner of every filed container, so a withdrawal needs no live owner.
  std::unordered_map<const void*, OwnerKey> filedOwner;
  // Bumped by Dispose; a walk that sees it change stops.
  uint64_t generation = 0;
};

UpdatableRegistry& R() {
  static UpdatableRegistry registry;
  return registry;
}

template <typename Stage>
void WalkStage(Stage stage) {
  UpdatableRegistry& r = R();
  const uint64_t generation = r.generation;
  for (auto& [owner, entry] : r.updatableProperties) {
    // Size and IsDisposed are read again at each step, so when a stage disposes this owner, the
    // rest of its containers are skipped.
    for (size_t i = 0; i < entry.UpdatableList.size() && !entry.IsDisposed; ++i) {
      PropertyRef& ref = entry.UpdatableList[i];
      if (ref.IsAlive())
        stage(*ref.property);
      // Has to run before the loop condition: once Dispose has cleared the map, entry and ref
      // refer to destroyed objects.
      if (r.generation != generation)
        return;
    }
  }
}

}  // namespace

ILog& UpdatablesStorage::Log() {
  static const std::unique_ptr<ILog> log = LogManager::GetLogger("Updatable");
  return *log;
}

void UpdatablesStorage::AddUpdatableProperty(IPropertyImpl& property) {
  UpdatableRegistry& r = R();
  const void* key = KeyOf(property);
  // Cancelling the queued removal lets a filed container keep its place in its owner's list.
  if (r.propertiesToRemove.Contains(key)) {
    r.propertiesToRemove.Erase(key);
    return;
  }
  r.propertiesToAdd.Insert(MakeRef(property));
}

void UpdatablesStorage::RemoveUpdatableProperty(IPropertyImpl& property) {
  UpdatableRegistry& r = R();
  const void* key = KeyOf(property);
  // For a container not filed yet, dropping the queued addition is the whole withdrawal, so one
  // created and destroyed between two passes is not filed.
  if (r.propertiesToAdd.Contains(key)) {
    r.propertiesToAdd.Erase(key);
    return;
  }
  r.propertiesToRemove.Insert(MakeRef(property));
}

void UpdatablesStorage::DisposeObjectProperties(const IGameCycleChangedObject& obj) {
  UpdatableRegistry& r = R();
  OwnerRef owner = MakeOwnerRef(obj);
  auto it = r.updatableProperties.find(owner.key);
  // Queued even when there is no entry: additions still waiting may be filed under this owner by
  // the next PreProcess, and PostProcess then drops that entry too.
  r.objectsToDispose.push_back(std::move(owner));
  if (it == r.updatableProperties.end())
    return;
  UpdatablesEntry& entry = it->second;
  if (entry.IsDisposed)
    return;
  // Set before the loop, so a nested call for the same owner returns above and a stage walking
  // this entry stops.
  entry.IsDisposed = true;
  // A container's Dispose only queues its withdrawal, so the list stays put.
  const uint64_t generation = r.generation;
  for (size_t i = 0; i < entry.UpdatableList.size(); ++i) {
    // Copied because a container's Dispose may lead to the registry being cleared, which would
    // destroy the list element.
    PropertyRef ref = entry.UpdatableList[i];
    if (ref.IsAlive())
      ref.property->Dispose();
    if (r.generation != generation)
      return;
  }
}

void UpdatablesStorage::PreProcess() {
  UpdatableRegistry& r = R();

  // Removals work by key alone and do not touch the container, which may already be destroyed.
  r.propertiesToRemove.ForEach([&](const PropertyRef& ref) {
    auto owner = r.filedOwner.find(ref.Key());
    if (owner == r.filedOwner.end())
      return;
    auto entryIt = r.updatableProperties.find(owner->second);
    // The entry lookup above has to come first, as it reads the owner key through the iterator
    // erased here.
    r.filedOwner.erase(owner);
    if (entryIt == r.updatableProperties.end())
      return;
    auto& list = entryIt->second.UpdatableList;
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (it->Key() == ref.Key()) {
        list.erase(it);
        break;
      }
    }
    if (list.empty())
      r.updatableProperties.erase(entryIt);
  });
  r.propertiesToRemove.Clear();

  r.propertiesToAdd.ForEach([&](const PropertyRef& ref) {
    if (!ref.IsAlive())
      return;
    // The owner is asked for now, not when the container was queued. A container without one is
    // dropped, not retried, since the queue is cleared below.
    IGameCycleChangedObject* owner = ref.property->GameCicleParent();
    if (!owner)
      return;
    OwnerRef ownerRef = MakeOwnerRef(*owner);
    if (!r.filedOwner.emplace(ref.Key(), ownerRef.key).second)
      return;  // already filed
    UpdatablesEntry& entry = r.updatableProperties[ownerRef.key];
    if (!entry.ownerLife)
      entry.ownerLife = std::move(ownerRef.life);
    entry.UpdatableList.push_back(ref);
  });
  r.propertiesToAdd.Clear();

  WalkStage([](IPropertyImpl& p) { p.PreProcess(); });
}

void UpdatablesStorage::Process() {
  WalkStage([](IPropertyImpl& p) { p.Process(); });
}

void UpdatablesStorage::PostProcess() {
  UpdatableRegistry& r = R();
  WalkStage([](IPropertyImpl& p) { p.PostProcess(); });
  // Runs after the walk because erasing an entry during it would invalidate the map iterator.
  // Withdrawals still queued for these containers find no filedOwner at the next PreProcess and
  // are skipped.
  for (const OwnerRef& owner : r.objectsToDispose) {
    auto it = r.updatableProperties.find(owner.key);
    if (it == r.updatableProperties.end())
      continue;
    for (const PropertyRef& ref : it->second.UpdatableList)
      r.filedOwner.erase(ref.Key());
    r.updatableProperties.erase(it);
  }
  r.objectsToDispose.clear();
}

// Forgets the containers without disposing them; a later withdrawal by one of them finds no owner
// and has no effect.
void UpdatablesStorage::Dispose() {
  UpdatableRegistry& r = R();
  r.propertiesToAdd.Clear();
  r.propertiesToRemove.Clear();
  r.updatableProperties.clear();
  r.filedOwner.clear();
  r.objectsToDispose.clear();
  ++r.generation;
}

// Queued changes do not show here until PreProcess applies them: a waiting addition is not
// counted, a waiting removal still is.
size_t UpdatablesStorage::FiledCount() {
  return R().filedOwner.size();
}
size_t UpdatablesStorage::EntriesCount() {
  return R().updatableProperties.size();
}
bool UpdatablesStorage::IsFiled(const IPropertyImpl& property) {
  return R().filedOwner.contains(KeyOf(property));
}

}  // namespace CoreGame
