/*
 * Links tags to components in two tables, one by tag and one by instance id, and answers which
 * scene objects carry a tag. Registration edits both sides together and counts the links in
 * `holders`; a tag that loses its last link is parked and dropped at the end of a tick.
 * Subscriptions enter per-run queues first, and OnUpdate merges these into the waiting lists
 * before testing them. An entry is taken off its list before its event is raised, so it fires
 * once. Queries share one result buffer, so a returned list holds only until the next query or
 * tick.
 */
#include "core/components/GameTagsManager.h"

#include <algorithm>

#include "core/app/SingletonRun.h"
#include "core/components/IActivableElement.h"
#include "core/components/TaggedDummyBehaviour.h"
#include "engine/scene/CachedComponent.h"

namespace CoreGame {

namespace {

// Erases at most one match, keeps the order of the rest and reports whether there was one;
// UnregisterEntity relies on that answer to keep its counts right.
template <class T>
bool RemoveFirst(std::vector<T>& list, const T& value) {
  auto it = std::find(list.begin(), list.end(), value);
  if (it == list.end())
    return false;
  list.erase(it);
  return true;
}

}  // namespace

GameTagsManager::GameTagsManager() = default;
GameTagsManager::~GameTagsManager() = default;

GameTagsManager::ClassQueues& GameTagsManager::Queues() {
  static ClassQueues queues;
  // Compared at each access, so the first call in a new run finds the old number and starts with
  // empty queues.
  const uint64_t run = SingletonRun::Current();
  if (queues.run != run) {
    // Entries of another run would call into listeners of a finished run.
    queues = ClassQueues{};
    queues.run = run;
  }
  return queues;
}

// The latest registry that was initialised. Deliberately not tied to the
// singleton run: release hooks ask for it while the engine tears a run down,
// when the run's records can no longer be reached. A destroyed registry reads
// as gone at once.
WeakRef<GameTagsManager>& GameTagsManager::Existing() {
  static WeakRef<GameTagsManager> existing;
  return existing;
}

GameTagsManager* GameTagsManager::ExistingInstance() {
  return Existing().Target();
}

void GameTagsManager::OnCreated() {
  ComponentSingleton<GameTagsManager>::OnCreated();
  // Recorded in the create step, so ExistingInstance can find the registry before it is
  // constructed or initialised.
  Existing() = WeakRef<GameTagsManager>(this);
}

// ---------------------------------------------------------------- queries

bool GameTagsManager::PassesActivityTest(const TaggedBehaviour& component, bool checkInInactive) {
  if (checkInInactive)
    return true;
  const Engine::SceneObject& object = component.GetSceneObject();
  if (!object.ActiveInHierarchy())
    return false;
  // Activity in the hierarchy is not enough when an activable element is found: its own IsActive
  // must be true as well. Without such an element the hierarchy alone decides.
  IActivableElement* element = Engine::CachedComponentInParentWithMe<IActivableElement>(object);
  return element == nullptr || element->IsActive().Value();
}

GameTagsManager::TagEntry* GameTagsManager::FindTag(std::string_view tag) {
  auto it = tagsEntries.find(tag);
  return it != tagsEntries.end() ? &it->second : nullptr;
}

const GameTagsManager::SceneObjects& GameTagsManager::TryFindCorrectObjects(TagEntry& entry,
                                                                            bool checkInInactive) {
  // The buffer is refilled on every call, so an earlier result changes under whoever still holds
  // the reference.
  resultList.clear();
  auto& objects = entry.objects;
  // Dead references are purged during the walk. After an erase the index stays, because the next
  // element has moved into its place: with {dead, A}, index 0 is read twice and A is not skipped.
  for (std::size_t i = 0; i < objects.size();) {
    TaggedBehaviour* component = objects[i].Target();
    if (component == nullptr) {
      objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // Inactive components are only left out of the result and stay registered. Two components of
    // one object under the same tag put that object in the list twice.
    if (PassesActivityTest(*component, checkInInactive))
      resultList.push_back(&component->GetSceneObject());
    ++i;
  }
  return resultList;
}

const GameTagsManager::SceneObjects& GameTagsManager::TryFindEntities(std::string_view tag,
                                                                      bool checkInInactive) {
  TagEntry* entry = FindTag(tag);
  if (entry == nullptr)
    return Queues().emptyRes;
  return TryFindCorrectObjects(*entry, checkInInactive);
}

Engine::SceneObject* GameTagsManager::TryFindEntity(std::string_view tag, bool checkInInactive) {
  const SceneObjects& found = TryFindEntities(tag, checkInInactive);
  // Registration order is kept, so this is the earliest registered object that passes the activity
  // test.
  return found.empty() ? nullptr : found.front();
}

// ---------------------------------------------------------- subscriptions

std::shared_ptr<GameTagsManager::FindEntry> GameTagsManager::FindFindEntry(
    std::string_view tag) const {
  // Looks through the queued entries as well as the waiting ones, so a second subscription in the
  // same frame joins the first entry instead of making another.
  for (const auto& entry : Queues().addFindEntries)
    if (entry->Tag == tag)
      return entry;
  for (const auto& entry : whenObjectBeAddedWaiting)
    if (entry->Tag == tag)
      return entry;
  return nullptr;
}

std::shared_ptr<GameTagsManager::DisappearEntry> GameTagsManager::FindDisappearEntry(
    std::string_view tag,
    const Engine::SceneObject& obj) const {
  // A dead entry's target reads as null, so it never matches a live object
  // made later at the same address.
  for (const auto& entry : Queues().addDisappearEntries)
    if (entry->Tag == tag && entry->Obj.Target() == &obj)
      return entry;
  for (const auto& entry : whenObjectBeDisappearWaiting)
    if (entry->Tag == tag && entry->Obj.Target() == &obj)
      return entry;
  return nullptr;
}

void GameTagsManager::FindEntitiesWithTracking(std::string_view tag,
                                               WeakCallbacksStorage& callbacksStorage,
                                               FindedCallback callback,
                                               bool checkInInactive) {
  ClassQueues& queues = Queues();
  std::shared_ptr<FindEntry> entry = FindFindEntry(tag);
  if (entry == nullptr) {
    entry = std::make_shared<FindEntry>();
    entry->Tag = std::string(tag);
    // The activity option is stored when the entry is made; later listeners for the same tag share
    // the entry and its option.
    entry->CheckInInactive = checkInInactive;
    queues.addFindEntries.push_back(entry);
  } else {
    // A stop earlier in this frame may have queued the entry for removal;
    // the new listener keeps it watched.
    RemoveFirst(queues.removeFindEntries, entry);
  }
  entry->FindedEvent.AddListener(callbacksStorage, std::move(callback));
}

void GameTagsManager::StopTrackingWhenObjectBeAdded(std::string_view tag,
                                                    WeakCallbacksStorage& callbackStorage) {
  std::shared_ptr<FindEntry> entry = FindFindEntry(tag);
  if (entry == nullptr)
    return;
  // Takes away only the listeners held by this storage; while another storage still listens, the
  // entry stays watched.
  callbackStorage.ClearListeners(entry->FindedEvent);
  if (!entry->FindedEvent.IsEmpty())
    return;
  ClassQueues& queues = Queues();
  // The entry may still be queued or already be waiting. This drops the queued case at once, and
  // the removal queue below handles the waiting one at the next tick, so the waiting list is not
  // changed from inside a callback.
  std::erase_if(queues.addFindEntries,
                [&](const std::shared_ptr<FindEntry>& e) { return e->Tag == tag; });
  queues.removeFindEntries.push_back(entry);
}

void GameTagsManager::WhenObjectDisappear(std::string_view tag,
                                          Engine::SceneObject& obj,
                                          WeakCallbacksStorage& callbacksStorage,
                                          DisappearCallback callback,
                                          bool checkInInactive) {
  ClassQueues& queues = Queues();
  std::shared_ptr<DisappearEntry> entry = FindDisappearEntry(tag, obj);
  if (entry == nullptr) {
    entry = std::make_shared<DisappearEntry>();
    entry->Tag = std::string(tag);
    // A weak reference, so the watch does not depend on the object staying alive: its destruction
    // reads as a null target, which the tick treats as a disappearance.
    entry->Obj = WeakRef<Engine::SceneObject>(&obj);
    entry->CheckInInactive = checkInInactive;
    queues.addDisappearEntries.push_back(entry);
  } else {
    RemoveFirst(queues.removeDisappearEntries, entry);
  }
  entry->FindedEvent.AddListener(callbacksStorage, std::move(callback));
}

void GameTagsManager::StopTrackingWhenObjectDisappear(std::string_view tag,
                                                      Engine::SceneObject& obj,
                                                      WeakCallbacksStorage& callbackStorage) {
  std::shared_ptr<DisappearEntry> entry = FindDisappearEntry(tag, obj);
  if (entry == nullptr)
    return;
  callbackStorage.ClearListeners(entry->FindedEvent);
  if (!entry->FindedEvent.IsEmpty())
    return;
  ClassQueues& queues = Queues();
  // Matches tag and object together, since one tag can have separate watches on several objects.
  std::erase_if(queues.addDisappearEntries, [&](const std::shared_ptr<DisappearEntry>& e) {
    return e->Tag == tag && e->Obj.Target() == &obj;
  });
  queues.removeDisappearEntries.push_back(entry);
}

// ------------------------------------------------------------ registration

GameTagsManager::TagEntry& GameTagsManager::TagFor(std::string_view tag) {
  auto it = tagsEntries.find(tag);
  if (it == tagsEntries.end()) {
    if (spareTags.empty()) {
      it = tagsEntries.emplace(std::string(tag), TagEntry{}).first;
    } else {
      // Reuses a parked map node with its entry; only the key is rewritten, which is possible
      // while the node is outside the map.
      TagsMap::node_type node = std::move(spareTags.back());
      spareTags.pop_back();
      node.key().assign(tag);
      it = tagsEntries.insert(std::move(node)).position;
    }
    // Points at the key inside the map node, which stays put while other tags come and go.
    // ForgetVacantTags needs it to get from an entry back to its key.
    it->second.name = &it->first;
  }
  return it->second;
}

GameTagsManager::ObjectEntry& GameTagsManager::ObjectFor(int64_t instanceId) {
  auto it = objectsEntries.find(instanceId);
  if (it != objectsEntries.end())
    return it->second;
  // Without a spare node, the subscript inserts an empty entry and returns it.
  if (spareObjects.empty())
    return objectsEntries[instanceId];
  ObjectsMap::node_type node = std::move(spareObjects.back());
  spareObjects.pop_back();
  node.key() = instanceId;
  return objectsEntries.insert(std::move(node)).position->second;
}

void GameTagsManager::EraseObject(ObjectsMap::iterator it) {
  // The node leaves the map in either case; when enough spares are parked, it is simply freed on
  // return.
  ObjectsMap::node_type node = objectsEntries.extract(it);
  if (spareObjects.size() == cSpareEntries)
    return;
  if (spareObjects.capacity() < cSpareEntries)
    spareObjects.reserve(cSpareEntries);
  // Emptied before parking, so the next object that receives this node does not inherit the tags
  // of the last one.
  node.mapped().TagEntries.clear();
  spareObjects.push_back(std::move(node));
}

void GameTagsManager::Unhold(TagEntry& entry) {
  // `vacant` means the entry is already in vacantTags. A tag emptied, filled and emptied again
  // within one tick is therefore queued once, and no pointer is left behind twice when its node is
  // freed.
  if (--entry.holders > 0 || entry.vacant)
    return;
  entry.vacant = true;
  vacantTags.push_back(&entry);
}

bool GameTagsManager::DisappearanceWatched(std::string_view tag) const {
  // Queued watches count too: one added by a listener in this tick is not yet in the waiting list
  // but still needs its tag.
  for (const auto& entry : Queues().addDisappearEntries)
    if (entry->Tag == tag)
      return true;
  for (const auto& entry : whenObjectBeDisappearWaiting)
    if (entry->Tag == tag)
      return true;
  return false;
}

// A watch on an object under an emptied tag still fires (the object is no
// longer among the tag's), so the tag is kept while one names it.
void GameTagsManager::ForgetVacantTags() {
  std::size_t kept = 0;
  for (TagEntry* entry : vacantTags) {
    // The tag was taken up again after it was parked, so it only leaves the list; clearing the
    // flag lets a later Unhold queue it again.
    if (entry->holders > 0 || !entry->objects.empty()) {
      entry->vacant = false;
      continue;
    }
    if (DisappearanceWatched(*entry->name)) {
      // Entries to keep are moved to the front while the loop runs. `kept` never passes the read
      // position, so nothing unread is overwritten: of {A, B, C} with only C watched, C lands in
      // slot 0 and the list shrinks to one.
      vacantTags[kept++] = entry;
      continue;
    }
    // No object entry points at this tag any more, because `holders` counts exactly those
    // pointers, so the node can be taken out or freed.
    TagsMap::node_type node = tagsEntries.extract(tagsEntries.find(*entry->name));
    if (spareTags.size() == cSpareEntries)
      continue;
    if (spareTags.capacity() < cSpareEntries)
      spareTags.reserve(cSpareEntries);
    node.mapped().vacant = false;
    // The old name pointed at this node's key, which TagFor overwrites on reuse before setting the
    // name again.
    node.mapped().name = nullptr;
    spareTags.push_back(std::move(node));
  }
  vacantTags.resize(kept);
}

void GameTagsManager::RegisterEntity(TaggedBehaviour& obj, const std::vector<std::string>& tags) {
  ObjectEntry& objectEntry = ObjectFor(obj.InstanceId());
  const WeakRef<TaggedBehaviour> ref(&obj);
  for (const std::string& tag : tags) {
    TagEntry& tagEntry = TagFor(tag);
    // Keeps each component at most once per tag. With tags {"a", "a"} the second pass finds the
    // reference and skips it, so `holders` rises by one, not two.
    if (std::find(tagEntry.objects.begin(), tagEntry.objects.end(), ref) != tagEntry.objects.end())
      continue;
    tagEntry.objects.push_back(ref);
    objectEntry.TagEntries.push_back(&tagEntry);
    ++tagEntry.holders;
  }
}

void GameTagsManager::UnregisterEntity(TaggedBehaviour& obj, const std::vector<std::string>& tags) {
  auto objectIt = objectsEntries.find(obj.InstanceId());
  if (objectIt == objectsEntries.end())
    return;
  ObjectEntry& objectEntry = objectIt->second;
  const WeakRef<TaggedBehaviour> ref(&obj);
  for (const std::string& tag : tags) {
    TagEntry* tagEntry = FindTag(tag);
    // The count falls only when both sides of the link were removed, so a tag the component never
    // had leaves `holders` unchanged.
    if (tagEntry != nullptr && RemoveFirst(tagEntry->objects, ref) &&
        RemoveFirst(objectEntry.TagEntries, tagEntry))
      Unhold(*tagEntry);
  }
  // Only an object with no tags left loses its entry; `objectEntry` must not be used after this.
  if (objectEntry.TagEntries.empty())
    EraseObject(objectIt);
}

void GameTagsManager::ClearEntityTags(TaggedBehaviour& obj) {
  auto objectIt = objectsEntries.find(obj.InstanceId());
  if (objectIt == objectsEntries.end())
    return;
  const WeakRef<TaggedBehaviour> ref(&obj);
  // Walks the object's own list of tags, so other tags are not searched. Unhold runs even if a
  // query has already purged the reference, because the link from this object still counts as a
  // holder.
  for (TagEntry* tagEntry : objectIt->second.TagEntries) {
    RemoveFirst(tagEntry->objects, ref);
    Unhold(*tagEntry);
  }
  // Has to follow the loop, since it clears or frees the list being walked.
  EraseObject(objectIt);
}

void GameTagsManager::RegisterEntity(Engine::Component& obj, const std::vector<std::string>& tags) {
  Engine::SceneObject& object = obj.GetSceneObject();
  TaggedBehaviour* tagged = object.GetComponent<TaggedBehaviour>();
  // Tags are held by a TaggedBehaviour, so an object without one gets a dummy to carry them.
  if (tagged == nullptr)
    tagged = &object.AddComponent<TaggedDummyBehaviour>();
  tagged->RegisterDynamicGameTag(tags);
}

void GameTagsManager::UnregisterEntity(Engine::Component& obj,
                                       const std::vector<std::string>& tags) {
  if (TaggedBehaviour* tagged = obj.GetSceneObject().GetComponent<TaggedBehaviour>())
    tagged->UnregisterDynamicGameTag(tags);
}

void GameTagsManager::ClearEntityTags(Engine::Component& obj) {
  // Acts only on the dummy carrier; an object whose tags sit on another kind of TaggedBehaviour is
  // left as it is.
  if (TaggedDummyBehaviour* dummy = obj.GetSceneObject().GetComponent<TaggedDummyBehaviour>())
    ClearEntityTags(static_cast<TaggedBehaviour&>(*dummy));
}

const GameTagsManager::TagEntry* GameTagsManager::FindTagEntry(std::string_view tag) const {
  auto it = tagsEntries.find(tag);
  return it != tagsEntries.end() ? &it->second : nullptr;
}

const GameTagsManager::ObjectEntry* GameTagsManager::FindObjectEntry(int64_t instanceId) const {
  auto it = objectsEntries.find(instanceId);
  return it != objectsEntries.end() ? &it->second : nullptr;
}

// ------------------------------------------------------------ frame update

void GameTagsManager::OnUpdate() {
  ComponentSingleton<GameTagsManager>::OnUpdate();
  // Vacant tags come last: a watch on an emptied tag can fire in this tick, and the tag it was
  // holding can then go in the same tick.
  UpdateFindEntries();
  UpdateDisappearEntries();
  if (!vacantTags.empty())
    ForgetVacantTags();
}

void GameTagsManager::UpdateFindEntries() {
  ClassQueues& queues = Queues();
  if (!queues.addFindEntries.empty()) {
    whenObjectBeAddedWaiting.insert(whenObjectBeAddedWaiting.end(), queues.addFindEntries.begin(),
                                    queues.addFindEntries.end());
    queues.addFindEntries.clear();
  }
  if (!queues.removeFindEntries.empty()) {
    for (const auto& entry : queues.removeFindEntries)
      RemoveFirst(whenObjectBeAddedWaiting, entry);
    queues.removeFindEntries.clear();
  }
  for (std::size_t i = 0; i < whenObjectBeAddedWaiting.size();) {
    // A copy of the shared pointer, which keeps the entry alive after it is erased from the list
    // and while its listeners run.
    std::shared_ptr<FindEntry> entry = whenObjectBeAddedWaiting[i];
    // Listeners can vanish without a stop call, for example when their storage is cleared; such an
    // entry is dropped without firing.
    if (entry->FindedEvent.IsEmpty()) {
      whenObjectBeAddedWaiting.erase(whenObjectBeAddedWaiting.begin() +
                                     static_cast<std::ptrdiff_t>(i));
      continue;
    }
    TagEntry* tagEntry = FindTag(entry->Tag);
    if (tagEntry != nullptr && !TryFindCorrectObjects(*tagEntry, entry->CheckInInactive).empty()) {
      // Erased before the event is raised, so a listener that subscribes to the same tag again
      // gets a new entry, which waits in the queue until the next tick.
      whenObjectBeAddedWaiting.erase(whenObjectBeAddedWaiting.begin() +
                                     static_cast<std::ptrdiff_t>(i));
      // Listeners get a copy, because a query made inside one refills resultList.
      findedEventArgs.assign(resultList.begin(), resultList.end());
      entry->FindedEvent.Invoke(findedEventArgs);
      findedEventArgs.clear();
      continue;
    }
    ++i;
  }
  resultList.clear();
}

void GameTagsManager::UpdateDisappearEntries() {
  ClassQueues& queues = Queues();
  if (!queues.addDisappearEntries.empty()) {
    whenObjectBeDisappearWaiting.insert(whenObjectBeDisappearWaiting.end(),
                                        queues.addDisappearEntries.begin(),
                                        queues.addDisappearEntries.end());
    queues.addDisappearEntries.clear();
  }
  if (!queues.removeDisappearEntries.empty()) {
    for (const auto& entry : queues.removeDisappearEntries)
      RemoveFirst(whenObjectBeDisappearWaiting, entry);
    queues.removeDisappearEntries.clear();
  }
  for (std::size_t i = 0; i < whenObjectBeDisappearWaiting.size();) {
    std::shared_ptr<DisappearEntry> entry = whenObjectBeDisappearWaiting[i];
    if (entry->FindedEvent.IsEmpty()) {
      whenObjectBeDisappearWaiting.erase(whenObjectBeDisappearWaiting.begin() +
                                         static_cast<std::ptrdiff_t>(i));
      continue;
    }
    bool fire = false;
    Engine::SceneObject* obj = entry->Obj.Target();
    if (obj == nullptr) {
      // A destroyed object counts as gone whatever its tag holds.
      fire = true;
    } else if (TagEntry* tagEntry = FindTag(entry->Tag)) {
      const SceneObjects& found = TryFindCorrectObjects(*tagEntry, entry->CheckInInactive);
      // Also true when the object is alive but lost the tag or, unless inactive objects are
      // included, became inactive: with A and B under a tag and A switched off, the result is {B}
      // and the watch on A fires. If the tag has no entry at all, the watch keeps waiting.
      fire = std::find(found.begin(), found.end(), obj) == found.end();
    }
    if (fire) {
      whenObjectBeDisappearWaiting.erase(whenObjectBeDisappearWaiting.begin() +
                                         static_cast<std::ptrdiff_t>(i));
      // Passes the weak reference itself, so a listener must expect a null target when the object
      // was destroyed.
      entry->FindedEvent.Invoke(entry->Obj);
      continue;
    }
    ++i;
  }
  resultList.clear();
}

}  // namespace CoreGame
