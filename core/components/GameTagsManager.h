#pragma once
// GameTagsManager: the global registry that finds scene objects by text tag
// (a ComponentSingleton, ticked once per frame like every game component).
//
// Registration. Tagged components (TaggedBehaviour) are held weakly, under
// each tag in registration order and at most once per tag; registering again
// never reorders. A tag's entry is made at its first registration. Once no
// component's entry lists it and no disappearance watch names it, the next
// update forgets it, and from then it reads as a tag never registered: tags
// made for one customer do not pile up over a session. A component's own
// entry (the tags it holds)
// is keyed by its engine instance id, which is never reused, so a component
// made later never inherits the entry of one that was destroyed without
// clearing its tags. The entry goes when the component's tags are cleared or
// it leaves its last tag. Entries forgotten or dropped keep their storage
// for the next ones made, so a customer's coming and going costs no heap.
//
// Queries allocate nothing: TryFindEntities refills the one shared result
// list (valid until the next query or update; copy what you keep) and
// returns the shared, never-filled empty list for an unknown tag. Every
// query drops destroyed components from the tag's list; nothing else does.
// A component passes the activity test when checkInInactive is set, or when
// its object is active in the hierarchy and the nearest IActivableElement on
// the object or its ancestors (if any) reports IsActive true.
//
// Subscriptions fire once. All subscribers to the appearance of one tag
// share one entry (which keeps the checkInInactive of the subscription that
// made it); a disappearance entry is per tag and object. A new entry waits
// in a pending queue and is first tested at the next update, never inside
// the subscribing call; an entry leaves the watched list before its event is
// invoked, so a listener that subscribes again gets a new entry, tested at
// the following update. A stop that empties an entry queues it for removal;
// a subscription made before that removal is applied takes the entry off
// the removal queue again, so it is not lost with it. Listeners receive the
// found objects in a list of their own (a query made by one listener does
// not change what the next one receives), and the disappearing object as a
// weak reference, since by then it may already be released. Listener errors
// are logged by the event and the pass goes on.
//
// The pending and removal queues and the empty list belong to the class (to
// the current singleton run), not to one registry. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/components/ComponentSingleton.h"
#include "core/components/TaggedBehaviour.h"
#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakEvent.h"
#include "core/events/WeakRef.h"
#include "engine/scene/SceneObject.h"

namespace CoreGame {

class GameTagsManager : public ComponentSingleton<GameTagsManager> {
 public:
  using SceneObjects = std::vector<Engine::SceneObject*>;
  using FindedCallback = Callback<const SceneObjects&>;
  using DisappearCallback = Callback<const WeakRef<Engine::SceneObject>&>;

  class TagEntry {
   public:
    const std::vector<WeakRef<TaggedBehaviour>>& Objects() const { return objects; }

   private:
    friend class GameTagsManager;
    std::vector<WeakRef<TaggedBehaviour>> objects;
    // Component entries that list this one; a destroyed component pruned
    // from `objects` without clearing its tags still holds it.
    int holders = 0;
    bool vacant = false;
    const std::string* name = nullptr;
  };

  struct ObjectEntry {
    std::vector<TagEntry*> TagEntries;
  };

  struct FindEntry {
    std::string Tag;
    WeakEventArgs1<const SceneObjects&> FindedEvent;
    bool CheckInInactive = false;
  };

  struct DisappearEntry {
    std::string Tag;
    WeakRef<Engine::SceneObject> Obj;
    WeakEventArgs1<const WeakRef<Engine::SceneObject>&> FindedEvent;
    bool CheckInInactive = false;
  };

  GameTagsManager();
  ~GameTagsManager() override;

  // The latest registry initialised, while it lives; never creates one.
  // Clearing and unregistering use it (a registry that does not exist holds
  // nothing), also from release hooks while the engine tears a run down.
  static GameTagsManager* ExistingInstance();

  // ---- queries
  const SceneObjects& TryFindEntities(std::string_view tag, bool checkInInactive = false);
  Engine::SceneObject* TryFindEntity(std::string_view tag, bool checkInInactive = false);

  // The first T on the object TryFindEntity returns.
  template <class T>
  T* TryFindEntity(std::string_view tag, bool checkInInactive = false) {
    Engine::SceneObject* object = TryFindEntity(tag, checkInInactive);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
  }

  // A new list of the registered components that pass and are themselves T;
  // none when the tag is unknown or nothing qualifies.
  template <class T>
  std::optional<std::vector<T*>> TryFindObjects(std::string_view tag,
                                                bool checkInInactive = false) {
    std::vector<T*> found;
    if (!FindObjects(tag, found, checkInInactive))
      return std::nullopt;
    return found;
  }
  // The same list written over `out`, whose storage is reused (a caller
  // asking every frame allocates nothing); false when it is empty.
  template <class T>
  bool FindObjects(std::string_view tag, std::vector<T*>& out, bool checkInInactive = false) {
    out.clear();
    TagEntry* entry = FindTag(tag);
    if (entry == nullptr)
      return false;
    auto& objects = entry->objects;
    for (std::size_t i = 0; i < objects.size();) {
      TaggedBehaviour* component = objects[i].Target();
      if (component == nullptr) {
        objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      if (PassesActivityTest(*component, checkInInactive)) {
        if (T* typed = dynamic_cast<T*>(component))
          out.push_back(typed);
      }
      ++i;
    }
    return !out.empty();
  }

  // ---- subscriptions
  void FindEntitiesWithTracking(std::string_view tag,
                                WeakCallbacksStorage& callbacksStorage,
                                FindedCallback callback,
                                bool checkInInactive = false);
  void StopTrackingWhenObjectBeAdded(std::string_view tag, WeakCallbacksStorage& callbackStorage);
  void WhenObjectDisappear(std::string_view tag,
                           Engine::SceneObject& obj,
                           WeakCallbacksStorage& callbacksStorage,
                           DisappearCallback callback,
                           bool checkInInactive = false);
  void StopTrackingWhenObjectDisappear(std::string_view tag,
                                       Engine::SceneObject& obj,
                                       WeakCallbacksStorage& callbackStorage);

  // ---- registration of tagged components
  void RegisterEntity(TaggedBehaviour& obj, const std::vector<std::string>& tags);
  void UnregisterEntity(TaggedBehaviour& obj, const std::vector<std::string>& tags);
  void ClearEntityTags(TaggedBehaviour& obj);

  // ---- registration of any component, through its object's first tagged
  // component (a TaggedDummyBehaviour is added when there is none)
  void RegisterEntity(Engine::Component& obj, const std::vector<std::string>& tags);
  void UnregisterEntity(Engine::Component& obj, const std::vector<std::string>& tags);
  // Clears the TaggedDummyBehaviour of obj's object, if any.
  void ClearEntityTags(Engine::Component& obj);

  // ---- inspection
  const TagEntry* FindTagEntry(std::string_view tag) const;
  // By the component's engine instance id.
  const ObjectEntry* FindObjectEntry(int64_t instanceId) const;
  const std::vector<std::shared_ptr<FindEntry>>& WhenObjectBeAddedWaiting() const {
    return whenObjectBeAddedWaiting;
  }
  const std::vector<std::shared_ptr<DisappearEntry>>& WhenObjectBeDisappearWaiting() const {
    return whenObjectBeDisappearWaiting;
  }
  static const std::vector<std::shared_ptr<FindEntry>>& AddFindEntriesTmpList() {
    return Queues().addFindEntries;
  }
  static const std::vector<std::shared_ptr<FindEntry>>& RemoveFindEntriesTmpList() {
    return Queues().removeFindEntries;
  }
  static const std::vector<std::shared_ptr<DisappearEntry>>& AddDisappearEntriesTmpList() {
    return Queues().addDisappearEntries;
  }
  static const std::vector<std::shared_ptr<DisappearEntry>>& RemoveDisappearEntriesTmpList() {
    return Queues().removeDisappearEntries;
  }

  static bool PassesActivityTest(const TaggedBehaviour& component, bool checkInInactive);

 protected:
  void OnCreated() override;
  void OnUpdate() override;

 private:
  struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };

  // Class-wide state, started afresh with every singleton run.
  struct ClassQueues {
    uint64_t run = 0;
    std::vector<std::shared_ptr<FindEntry>> addFindEntries;
    std::vector<std::shared_ptr<FindEntry>> removeFindEntries;
    std::vector<std::shared_ptr<DisappearEntry>> addDisappearEntries;
    std::vector<std::shared_ptr<DisappearEntry>> removeDisappearEntries;
    SceneObjects emptyRes;
  };
  static ClassQueues& Queues();
  static WeakRef<GameTagsManager>& Existing();

  TagEntry* FindTag(std::string_view tag);
  // Fills resultList with the objects of the tag's live components that pass;
  // drops destroyed components from the tag's list on the way.
  const SceneObjects& TryFindCorrectObjects(TagEntry& entry, bool checkInInactive);
  std::shared_ptr<FindEntry> FindFindEntry(std::string_view tag) const;
  std::shared_ptr<DisappearEntry> FindDisappearEntry(std::string_view tag,
                                                     const Engine::SceneObject& obj) const;
  void UpdateFindEntries();
  void UpdateDisappearEntries();

  using TagsMap = std::unordered_map<std::string, TagEntry, StringHash, std::equal_to<>>;
  using ObjectsMap = std::unordered_map<int64_t, ObjectEntry>;
  // How many forgotten entries of each map keep their storage.
  static constexpr std::size_t cSpareEntries = 16;

  TagEntry& TagFor(std::string_view tag);
  ObjectEntry& ObjectFor(int64_t instanceId);
  void EraseObject(ObjectsMap::iterator it);
  // One component entry fewer lists the tag; at none it waits for the update.
  void Unhold(TagEntry& entry);
  bool DisappearanceWatched(std::string_view tag) const;
  void ForgetVacantTags();

  TagsMap tagsEntries;
  ObjectsMap objectsEntries;
  std::vector<TagEntry*> vacantTags;
  std::vector<TagsMap::node_type> spareTags;
  std::vector<ObjectsMap::node_type> spareObjects;
  std::vector<std::shared_ptr<FindEntry>> whenObjectBeAddedWaiting;
  std::vector<std::shared_ptr<DisappearEntry>> whenObjectBeDisappearWaiting;
  SceneObjects resultList;
  // What appearance listeners receive: a copy of resultList, kept apart so
  // that a listener's own queries leave it alone. Reused, never shrunk.
  SceneObjects findedEventArgs;
};

}  // namespace CoreGame
