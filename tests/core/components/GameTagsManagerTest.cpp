/*
 * Exercises the registry that maps tag strings to tagged components and their scene objects, using
 * a fixture that builds a runtime, a loaded lobby and the registry for each test. Tags mostly
 * enter through a component, which keeps its own list while the registry keeps one entry per tag
 * and one per component, and the queries read those entries. Watches for appearing or disappearing
 * objects first go into static pending lists and are served by a later update, so those tests
 * subscribe, change the scene, run a frame and then assert. A callback storage bounds the life of
 * its listeners. Some tests also require that warmed-up work makes no heap allocation.
 */
#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/app/AppState_Lobby.h"
#include "core/components/BaseUtils.h"
#include "core/components/EntityExtension.h"
#include "core/components/GameBehaviour.h"
#include "core/components/GameCycleManager.h"
#include "core/components/GameTagsManager.h"
#include "core/components/IActivableElement.h"
#include "core/components/TaggedBehaviour.h"
#include "core/components/TaggedDummyBehaviour.h"
#include "core/events/WeakCallbacksStorage.h"
#include "core/properties/EventedProperty.h"
#include "engine/scene/SceneManager.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/support/CountingAllocator.h"

namespace CoreGameTest {
namespace {

using CoreGame::GameTagsManager;
using CoreGame::TaggedBehaviour;
using CoreGame::WeakCallbacksStorage;
using CoreGame::WeakRef;
using Objects = std::vector<Engine::SceneObject*>;
using Tags = std::vector<std::string>;

// The lobby with both loading milestones passed, so game components (the
// registry among them) spawn at once and are ticked every frame.
class LoadedLobby : public Engine::WeakReferenceable, public CoreGame::AppState_Lobby {
 public:
  // WeakReferenceable is the first base, so the life token's owner is fully built before this body
  // hands the token over. Unregistering in the destructor body likewise happens while both bases
  // are still intact.
  LoadedLobby() { RegisterInstance(*this, GetLifeToken()); }
  ~LoadedLobby() override { UnregisterInstance(*this); }
  bool IsMainPartLoadingComplete() const override { return true; }
  bool isMainPartPostCompleteFired() const override { return true; }
};

// A plain tagged component: no game lifecycle of its own.
class Tagged : public TaggedBehaviour {};
// A sibling of Tagged, not a subclass, so a typed query for one must skip the other while a query
// for TaggedBehaviour accepts both.
class OtherTagged : public TaggedBehaviour {};
// One that goes the way a despawned game component does.
class Leaving : public TaggedBehaviour {
 public:
  // Lets a test clear the tags while the component stays alive, so the same instance can be
  // registered again as a pooled object would be.
  void Despawn() { ClearBeforeDespawn(); }
};

// A UI-widget-like element whose activity the registry honours.
class Widget : public Engine::Component, public CoreGame::IActivableElement {
 public:
  // Starts active, so adding a Widget hides nothing until SetActiveState(false) is called.
  Widget() : isActive(true, this) {}
  CoreGame::IEventedProperty<Engine::Object, bool>& IsActive() override { return isActive; }
  void SetActiveState(bool on) { isActive.SetValue(on); }

 private:
  CoreGame::EventedProperty<Engine::Object, bool> isActive;
};

// A game component with editor tags.
class TaggedGame : public CoreGame::GameBehaviour {};

class GameTagsManagerTest : public ::testing::Test {
 protected:
  GameTagsManagerTest() : registry(GameTagsManager::Instance()) {}

  Engine::Scene& Scene() { return rt.Scenes().ActiveScene(); }

  // Tags are registered through the component, not directly on the registry, so the component's
  // own list and the registry's entries are both filled. With no tags the registration call is
  // skipped altogether. The scene object owns the returned component, so the reference is good
  // only until that component or its object is destroyed.
  template <class T = Tagged>
  T& Make(const char* name, const Tags& tags = {}, Engine::SceneObject* parent = nullptr) {
    Engine::SceneObject& o =
        parent != nullptr ? parent->CreateChild(name) : Scene().CreateObject(name);
    T& component = o.AddComponent<T>();
    if (!tags.empty())
      component.RegisterDynamicGameTag(tags);
    return component;
  }

  // Records what each appearance callback receives (a copy of the list).
  GameTagsManager::FindedCallback Recorder(std::vector<Objects>& calls) {
    // The lambda holds a reference to calls, so that vector has to outlive each frame in which the
    // watch can still fire.
    return [&calls](const Objects& found) { calls.push_back(found); };
  }

  // Members are built in this order, and the constructor's call to Instance() needs the runtime
  // and the loaded lobby to exist before it. Teardown runs backwards, so the storages and their
  // listeners go before the lobby and the runtime.
  CoreTestRuntime rt;
  LoadedLobby lobby;
  GameTagsManager& registry;
  // Two storages stand for two independent subscribers: a stop call names a storage, so one can be
  // stopped while the other keeps listening.
  WeakCallbacksStorage storage;
  WeakCallbacksStorage storage2;
};

// ------------------------------------------------------------------ queries

TEST_F(GameTagsManagerTest, QueriesListPassingObjectsInRegistrationOrderInTheSharedList) {
  Tagged& a = Make("a", {"Cook_SpawnPoint"});
  Tagged& b = Make("b", {"Cook_SpawnPoint"});
  Tagged& c = Make("c", {"Cook_SpawnPoint"});
  // The hidden object sits between the other two, so one setup checks both filter and order: the
  // strict query gives a, c and the lenient one a, b, c.
  b.GetSceneObject().SetActive(false);

  const Objects& active = registry.TryFindEntities("Cook_SpawnPoint", false);
  EXPECT_EQ(active, (Objects{&a.GetSceneObject(), &c.GetSceneObject()}));
  // This call refills the very list that active refers to, which is why active is checked first. A
  // caller that needs a result beyond the next query has to copy it.
  const Objects& all = registry.TryFindEntities("Cook_SpawnPoint", true);
  EXPECT_EQ(&all, &active);  // one reusable result list
  EXPECT_EQ(all, (Objects{&a.GetSceneObject(), &b.GetSceneObject(), &c.GetSceneObject()}));

  const Objects& none = registry.TryFindEntities("Waiter_SpawnPoint", false);
  EXPECT_TRUE(none.empty());
  EXPECT_NE(&none, &active);  // the shared empty list
  EXPECT_EQ(registry.TryFindEntity("Waiter_SpawnPoint"), nullptr);
  EXPECT_EQ(registry.TryFindEntity<Tagged>("Waiter_SpawnPoint"), nullptr);
  // The typed list query reports no match as an empty optional, not as an empty vector.
  EXPECT_FALSE(registry.TryFindObjects<Tagged>("Waiter_SpawnPoint").has_value());
}

TEST_F(GameTagsManagerTest, RegisteringTwiceListsOnceAndTheFirstPassingObjectIsFound) {
  Tagged& first = Make("first", {"UI_SubTask_Go"});
  Tagged& second = Make("second", {"UI_SubTask_Go"});
  // Duplicates arrive in two ways: a repeated call through the component, and one direct call
  // naming the tag twice. The tag must still list two objects, and each component must hold the
  // tag once.
  first.RegisterDynamicGameTag({"UI_SubTask_Go"});
  registry.RegisterEntity(second, {"UI_SubTask_Go", "UI_SubTask_Go"});

  EXPECT_EQ(registry.FindTagEntry("UI_SubTask_Go")->Objects().size(), 2u);
  EXPECT_EQ(registry.TryFindEntity("UI_SubTask_Go"), &first.GetSceneObject());
  EXPECT_EQ(registry.FindObjectEntry(second.InstanceId())->TagEntries.size(), 1u);
  EXPECT_EQ(first.SettedGameTags(), (Tags{"UI_SubTask_Go"}));

  // Deactivation does not unregister: the strict query moves on to second, while the lenient one
  // still returns first because it has kept its earlier place.
  first.GetSceneObject().SetActive(false);
  EXPECT_EQ(registry.TryFindEntity("UI_SubTask_Go"), &second.GetSceneObject());
  EXPECT_EQ(registry.TryFindEntity("UI_SubTask_Go", true), &first.GetSceneObject());
}

TEST_F(GameTagsManagerTest, TypedQueries) {
  Tagged& plain = Make("plain", {"tag"});
  OtherTagged& other = Make<OtherTagged>("other", {"tag"});
  Widget& widgetOnPlain = plain.GetSceneObject().AddComponent<Widget>();

  // The single-object query picks the first passing object and then looks for the type on it, so
  // an untagged Widget on that object is a valid answer. The list query further down filters the
  // registered components themselves.
  EXPECT_EQ(registry.TryFindEntity<Widget>("tag"), &widgetOnPlain);
  EXPECT_EQ(registry.TryFindEntity<OtherTagged>("tag"),
            nullptr);  // only the first object is looked at
  EXPECT_EQ(registry.TryFindObjects<OtherTagged>("tag"), (std::vector<OtherTagged*>{&other}));
  EXPECT_EQ(registry.TryFindObjects<TaggedBehaviour>("tag"),
            (std::vector<TaggedBehaviour*>{&plain, &other}));
  // The components themselves must be of the type: a Widget beside one does not count.
  EXPECT_FALSE(registry.TryFindObjects<Widget>("tag").has_value());
  other.GetSceneObject().SetActive(false);
  EXPECT_FALSE(registry.TryFindObjects<OtherTagged>("tag").has_value());
  EXPECT_EQ(registry.TryFindObjects<OtherTagged>("tag", true), (std::vector<OtherTagged*>{&other}));
}

TEST_F(GameTagsManagerTest, TheNearestActivableElementDecides) {
  Engine::SceneObject& screen = Scene().CreateObject("screen");
  Widget& widget = screen.AddComponent<Widget>();
  Engine::SceneObject& panel = screen.CreateChild("panel");
  Tagged& button = Make("button", {"UI_Hud_AdvertisingCampaign"}, &panel);

  EXPECT_EQ(registry.TryFindEntity("UI_Hud_AdvertisingCampaign"), &button.GetSceneObject());
  // Only the element's IsActive property changes here; the button and its parents stay active as
  // scene objects. The registry finds the Widget two levels up from the button, and the lenient
  // query ignores its state.
  widget.SetActiveState(false);
  EXPECT_EQ(registry.TryFindEntity("UI_Hud_AdvertisingCampaign", false), nullptr);
  EXPECT_EQ(registry.TryFindEntity("UI_Hud_AdvertisingCampaign", true), &button.GetSceneObject());

  // A nearer element that is active wins over the inactive one above it.
  Widget& inner = panel.AddComponent<Widget>();
  EXPECT_EQ(registry.TryFindEntity("UI_Hud_AdvertisingCampaign"), &button.GetSceneObject());
  // The states are now swapped: inner off, outer on. Before, inner on and outer off gave a match,
  // and now there is none, so the nearest element alone decides and the two states are not
  // combined.
  inner.SetActiveState(false);
  widget.SetActiveState(true);
  EXPECT_EQ(registry.TryFindEntity("UI_Hud_AdvertisingCampaign"), nullptr);
}

TEST_F(GameTagsManagerTest, QueriesDropDestroyedComponentsAndAllocateNothing) {
  Tagged& a = Make("a", {"tag"});
  Tagged& b = Make("b", {"tag"});
  Engine::Destroy(&a);  // destroyed without despawn: stays listed until a query
  EXPECT_EQ(registry.FindTagEntry("tag")->Objects().size(), 2u);
  // The query does more than skip the dead component, it also erases it from the tag's list, which
  // shrinks from 2 to 1.
  EXPECT_EQ(registry.TryFindEntities("tag"), (Objects{&b.GetSceneObject()}));
  EXPECT_EQ(registry.FindTagEntry("tag")->Objects().size(), 1u);

  // Counting starts after a query has already filled the shared list, so its storage exists. Both
  // tag texts are short enough for a std::string's inline buffer, and the loop alternates the two
  // activity rules.
  ScopedAllocationCounter allocations;
  for (int i = 0; i < 10; ++i) {
    registry.TryFindEntities("tag", i % 2 == 0);
    registry.TryFindEntity("missing");
  }
  EXPECT_EQ(allocations.Count(), 0u);
}

// ------------------------------------------------------------ registration

TEST_F(GameTagsManagerTest, UnregisteringLeavesOtherTagsAndDropsTheObjectEntryWhenEmpty) {
  Tagged& obj = Make("obj", {"first", "second"});
  obj.UnregisterDynamicGameTag({"first"});
  EXPECT_EQ(registry.TryFindEntity("first"), nullptr);
  EXPECT_EQ(registry.TryFindEntity("second"), &obj.GetSceneObject());
  EXPECT_EQ(obj.SettedGameTags(), (Tags{"second"}));
  ASSERT_NE(registry.FindObjectEntry(obj.InstanceId()), nullptr);

  // Dropping the last tag removes the component's entry at once, whereas the emptied tag entries
  // remain for now. The unknown tag is ignored, and naming it must not create an entry.
  obj.UnregisterDynamicGameTag({"second", "never"});
  EXPECT_EQ(registry.FindObjectEntry(obj.InstanceId()), nullptr);
  ASSERT_NE(registry.FindTagEntry("first"), nullptr);
  ASSERT_NE(registry.FindTagEntry("second"), nullptr);
  EXPECT_TRUE(registry.FindTagEntry("first")->Objects().empty());
  EXPECT_TRUE(registry.FindTagEntry("second")->Objects().empty());
  EXPECT_EQ(registry.FindTagEntry("never"), nullptr);
  EXPECT_TRUE(obj.SettedGameTags().empty());
}

// A widget flips between tags as its data changes (the new one in before
// the old one out); once each tag has been seen, the flip costs no heap.
// Tags longer than the small-string buffer, so each text is heap-held.
TEST_F(GameTagsManagerTest, FlippingLongTagsKeepsTheListsExactAndAllocatesNothingOnceWarm) {
  Tagged& obj = Make("obj", {"UI_HandItem_Stays_Always_Here"});
  Tagged& other = Make("other", {"UI_HandItem_Other_Component_Tag"});
  const Tags full{"UI_HandItem_Full_Of_Tomato"}, empty{"UI_HandItem_Empty_Of_Tomato"};
  // The empty tag is on at the start, so flip(full, empty) is the right first move and each pair
  // of flips returns to this state.
  obj.RegisterDynamicGameTag(empty);
  auto flip = [&](const Tags& on, const Tags& off) {
    obj.RegisterDynamicGameTag(on);
    obj.UnregisterDynamicGameTag(off);
  };
  // One flip each way is the warm-up, so both texts have been added and removed before counting
  // begins.
  flip(full, empty);
  flip(empty, full);
  ScopedAllocationCounter allocations;
  for (int i = 0; i < 10; ++i) {
    flip(full, empty);
    flip(empty, full);
  }
  EXPECT_EQ(allocations.Count(), 0u);
  flip(full, empty);
  EXPECT_EQ(obj.SettedGameTags(), (Tags{"UI_HandItem_Stays_Always_Here", full[0]}));
  EXPECT_EQ(other.SettedGameTags(), (Tags{"UI_HandItem_Other_Component_Tag"}));
  EXPECT_EQ(registry.TryFindEntity(full[0]), &obj.GetSceneObject());
  EXPECT_EQ(registry.TryFindEntity(empty[0]), nullptr);
  // A kept text of one component serves another's new tag.
  other.RegisterDynamicGameTag({"x"});
  other.RegisterDynamicGameTag(empty);
  EXPECT_EQ(other.SettedGameTags(), (Tags{"UI_HandItem_Other_Component_Tag", "x", empty[0]}));
  obj.UnregisterDynamicGameTag(full);
  EXPECT_EQ(obj.SettedGameTags(), (Tags{"UI_HandItem_Stays_Always_Here"}));
}

// A tag nobody holds any more is forgotten at the registry's next update;
// one still named by the entry of a component destroyed without clearing
// its tags stays, and a forgotten tag can be registered again.
TEST_F(GameTagsManagerTest, ATagNobodyHoldsIsForgottenAtTheNextUpdate) {
  const std::string own = "Character_Dario_Quist_0001";
  Tagged& customer = Make("customer", {own, "Customer"});
  Tagged& other = Make("other", {"Customer"});
  Tagged& stale = Make("stale", {"held"});
  customer.UnregisterDynamicGameTag({own, "Customer"});
  ASSERT_NE(registry.FindTagEntry(own), nullptr);  // until the update
  Engine::Destroy(&stale);                         // no despawn: its entry still names the tag
  // One update settles three cases: the customer's own tag has no holder and goes, "Customer"
  // stays because other still carries it, and "held" stays because the destroyed component's entry
  // still names it.
  rt.Frame();
  EXPECT_EQ(registry.FindTagEntry(own), nullptr);
  EXPECT_EQ(registry.TryFindEntity(own, true), nullptr);
  ASSERT_NE(registry.FindTagEntry("Customer"), nullptr);
  EXPECT_EQ(registry.TryFindEntity("Customer"), &other.GetSceneObject());
  EXPECT_NE(registry.FindTagEntry("held"), nullptr);

  customer.RegisterDynamicGameTag({own});
  rt.Frame();
  EXPECT_EQ(registry.TryFindEntity(own), &customer.GetSceneObject());
  ASSERT_NE(registry.FindObjectEntry(customer.InstanceId()), nullptr);
  ASSERT_EQ(registry.FindObjectEntry(customer.InstanceId())->TagEntries.size(), 1u);
  // Comparing pointers shows that the component's entry refers to the tag entry that lookups find
  // now, not to the one dropped earlier.
  EXPECT_EQ(registry.FindObjectEntry(customer.InstanceId())->TagEntries[0],
            registry.FindTagEntry(own));
}

// Customers come and go, each under a tag of its own (their objects are
// pooled, so two components serve them all): once the first ones went, the
// registry keeps none of the old tags and the next ones cost no heap (their
// entries and texts take the storage the last ones left).
TEST_F(GameTagsManagerTest, CustomersWithTagsOfTheirOwnLeaveTheRegistryBoundedAndCostNoHeap) {
  // Three warm-up visits are enough to use both pooled components and both ways of leaving: visits
  // 0 and 1 unregister, visit 2 despawns. Visits 3 to 39 are counted, 37 in all.
  constexpr std::size_t kCustomers = 40, kWarm = 3;
  Leaving* pooled[2] = {&Make<Leaving>("first"), &Make<Leaving>("second")};
  std::vector<Tags> tags;
  // All texts are built beforehand, so creating them does not show up in the allocation count.
  for (std::size_t i = 0; i < kCustomers; ++i)
    tags.push_back({"Character_visitor_" + std::to_string(1000 + i), "Customer"});
  CoreGame::GameCycleManager& cycle = CoreGame::GameCycleManager::Instance();
  auto visit = [&](std::size_t i) {
    Leaving& customer = *pooled[i % 2];
    customer.RegisterDynamicGameTag(tags[i]);
    // The game cycle is driven directly, unlike the tests that use rt.Frame, so the count covers
    // the cycle's update and the registry calls around it. The second update in this lambda is the
    // one in which the emptied tags are forgotten.
    cycle.FrameUpdate();
    const bool found = registry.TryFindEntity(tags[i][0]) == &customer.GetSceneObject();
    // The component alternates with i % 2 and the way of leaving with i % 4, so any four visits in
    // a row make each component leave once by each route.
    if (i % 4 < 2)
      customer.UnregisterDynamicGameTag(tags[i]);
    else
      customer.Despawn();
    cycle.FrameUpdate();
    return found;
  };
  for (std::size_t i = 0; i < kWarm; ++i)
    EXPECT_TRUE(visit(i));

  ScopedAllocationCounter allocations;
  std::size_t found = 0;
  // Results are added up and checked afterwards, which keeps gtest's assertion macros out of the
  // counted stretch. The sum should be 40 - 3 = 37.
  for (std::size_t i = kWarm; i < kCustomers; ++i)
    found += visit(i) ? 1u : 0u;
  EXPECT_EQ(allocations.Count(), 0u);
  EXPECT_EQ(found, kCustomers - kWarm);
  for (const Tags& own : tags)
    EXPECT_EQ(registry.FindTagEntry(own[0]), nullptr) << own[0];
  EXPECT_EQ(registry.FindTagEntry("Customer"), nullptr);
  for (Leaving* customer : pooled)
    EXPECT_EQ(registry.FindObjectEntry(customer->InstanceId()), nullptr);
}

TEST_F(GameTagsManagerTest, AComponentMayUnregisterItsOwnTagList) {
  Tagged& obj = Make("obj", {"a", "b", "c"});
  // The argument is the very list that the call shrinks. Walking it naively while erasing would
  // skip entries or read past the end, so all three tags must be gone afterwards.
  obj.UnregisterDynamicGameTag(obj.SettedGameTags());
  EXPECT_TRUE(obj.SettedGameTags().empty());
  EXPECT_EQ(registry.FindObjectEntry(obj.InstanceId()), nullptr);
  for (const char* tag : {"a", "b", "c"})
    EXPECT_EQ(registry.TryFindEntity(tag, true), nullptr) << tag;
}

TEST_F(GameTagsManagerTest, ANewComponentNeverInheritsTheEntryOfADestroyedOne) {
  Tagged& old = Make("old", {"stale"});
  // The id is read while the component is still alive, because after the frame below its memory is
  // released and old must not be touched.
  const int64_t oldId = old.InstanceId();
  Engine::Destroy(&old);  // no despawn: its object entry is left behind
  rt.Frame();             // and its memory released

  Tagged& fresh = Make("fresh", {"new"});
  // Entries are looked up by instance id. If a new component received the old id, it would take
  // over the leftover entry and appear to carry "stale" besides its own tag.
  EXPECT_NE(fresh.InstanceId(), oldId);
  ASSERT_NE(registry.FindObjectEntry(fresh.InstanceId()), nullptr);
  ASSERT_EQ(registry.FindObjectEntry(fresh.InstanceId())->TagEntries.size(), 1u);
  EXPECT_EQ(registry.FindObjectEntry(fresh.InstanceId())->TagEntries[0],
            registry.FindTagEntry("new"));
  EXPECT_TRUE(registry.TryFindEntities("stale", true).empty());

  // Leaving its only tag drops its entry entirely.
  fresh.UnregisterDynamicGameTag({"new"});
  EXPECT_EQ(registry.FindObjectEntry(fresh.InstanceId()), nullptr);
}

TEST_F(GameTagsManagerTest, AnyComponentIsTaggedThroughItsObjectsTaggedComponentOrADummy) {
  Engine::SceneObject& plain = Scene().CreateObject("plain");
  Widget& widget = plain.AddComponent<Widget>();
  // The cast selects the overload for any component. A Widget cannot hold a tag list itself, so
  // the registry adds a dummy to the same scene object and the tags live there.
  registry.RegisterEntity(static_cast<Engine::Component&>(widget), {"dummy"});
  auto* dummy = plain.GetComponent<CoreGame::TaggedDummyBehaviour>();
  ASSERT_NE(dummy, nullptr);
  EXPECT_EQ(dummy->SettedGameTags(), (Tags{"dummy"}));
  EXPECT_EQ(registry.TryFindEntity("dummy"), &plain);

  // Further calls reuse the dummy.
  registry.RegisterEntity(static_cast<Engine::Component&>(widget), {"more"});
  std::vector<CoreGame::TaggedDummyBehaviour*> dummies;
  plain.GetComponents(dummies);
  EXPECT_EQ(dummies.size(), 1u);
  registry.UnregisterEntity(static_cast<Engine::Component&>(widget), {"more"});
  EXPECT_EQ(dummy->SettedGameTags(), (Tags{"dummy"}));

  // Clearing drops the registration but leaves the component's own list.
  registry.ClearEntityTags(static_cast<Engine::Component&>(widget));
  EXPECT_EQ(registry.TryFindEntity("dummy"), nullptr);
  EXPECT_EQ(dummy->SettedGameTags(), (Tags{"dummy"}));

  // An object with a tagged component of its own gets no dummy.
  Tagged& tagged = Make("tagged");
  Widget& beside = tagged.GetSceneObject().AddComponent<Widget>();
  registry.RegisterEntity(static_cast<Engine::Component&>(beside), {"own"});
  EXPECT_EQ(tagged.SettedGameTags(), (Tags{"own"}));
  EXPECT_EQ(tagged.GetSceneObject().GetComponent<CoreGame::TaggedDummyBehaviour>(), nullptr);
  registry.ClearEntityTags(static_cast<Engine::Component&>(beside));  // no dummy: nothing
  // Registering went to the object's own tagged component, but clearing through a plain component
  // reaches only a dummy, so "own" survives the call above.
  EXPECT_EQ(registry.TryFindEntity("own"), &tagged.GetSceneObject());
}

TEST_F(GameTagsManagerTest, ADummyRegistersItsEditorTagsWhenAddedAndClearsThemWhenDestroyed) {
  Engine::SceneObject& o = Scene().CreateObject("o");
  // A dummy made from a template carries its editor tags into Awake.
  auto made = std::make_unique<CoreGame::TaggedDummyBehaviour>();
  // The tags have to be set before the component is attached, since attaching runs Awake and that
  // is where they are registered.
  made->SetGameTags({"editor"});
  const int64_t id = o.AttachComponent(std::move(made)).InstanceId();
  EXPECT_EQ(registry.TryFindEntity("editor"), &o);
  // Unlike the plain tagged components destroyed in earlier tests, a dummy clears its tags as it
  // is destroyed, so no entry is left under its id. The id was saved above because the dummy is
  // gone by the time of the lookup.
  Engine::Destroy(&o);
  rt.Frame();
  EXPECT_EQ(registry.FindObjectEntry(id), nullptr);
  EXPECT_EQ(registry.TryFindEntity("editor", true), nullptr);
}

TEST_F(GameTagsManagerTest, AGameComponentRegistersItsEditorTagsAtSpawnAndClearsThemAtDespawn) {
  Engine::SceneObject& o = Scene().CreateObject("staff");
  auto made = std::make_unique<TaggedGame>();
  made->SetGameTags({"Waiter_SpawnPoint"});
  auto& game = static_cast<TaggedGame&>(o.AttachComponent(std::move(made)));
  EXPECT_EQ(registry.TryFindEntity("Waiter_SpawnPoint"), nullptr);  // not spawned yet
  // Attaching alone registers nothing for a game component; its editor tags enter the registry
  // only when this call spawns it.
  CoreGame::BaseUtils::TryInitialize(game);
  EXPECT_EQ(registry.TryFindEntity("Waiter_SpawnPoint"), &o);
  EXPECT_EQ(game.SettedGameTags(), (Tags{"Waiter_SpawnPoint"}));

  game.RegisterDynamicGameTag({"dynamic"});
  game.External_Despawn();
  EXPECT_TRUE(game.IsDespawned());
  EXPECT_TRUE(game.SettedGameTags().empty());
  EXPECT_EQ(registry.FindObjectEntry(game.InstanceId()), nullptr);
  // Inactive objects are included, so a null result means the tags were really removed and not
  // just filtered out. Despawning clears editor and dynamic tags alike.
  EXPECT_EQ(registry.TryFindEntity("Waiter_SpawnPoint", true), nullptr);
  EXPECT_EQ(registry.TryFindEntity("dynamic", true), nullptr);
}

TEST_F(GameTagsManagerTest, AnEmptyEditorTagArrayStillMakesAnObjectEntry) {
  Engine::SceneObject& o = Scene().CreateObject("o");
  auto made = std::make_unique<CoreGame::TaggedDummyBehaviour>();
  made->SetGameTags({});
  auto& dummy = static_cast<CoreGame::TaggedDummyBehaviour&>(o.AttachComponent(std::move(made)));
  // Registering an empty list still creates an entry with no tags, whereas removing a component's
  // last tag deletes its entry. A missing entry and an empty one are therefore different states.
  ASSERT_NE(registry.FindObjectEntry(dummy.InstanceId()), nullptr);
  EXPECT_TRUE(registry.FindObjectEntry(dummy.InstanceId())->TagEntries.empty());
}

// ----------------------------------------------------------- subscriptions

TEST_F(GameTagsManagerTest, AppearanceFiresAtTheNextUpdateWithEveryPassingObjectThenNeverAgain) {
  Tagged& a = Make("a", {"tag"});
  Tagged& hidden = Make("hidden", {"tag"});
  Tagged& b = Make("b", {"tag"});
  hidden.GetSceneObject().SetActive(false);
  std::vector<Objects> calls;
  registry.FindEntitiesWithTracking("tag", storage, Recorder(calls), false);
  EXPECT_TRUE(calls.empty());  // never inside the subscribing call
  // Subscribing only queues an entry in the static add list, even though two objects already pass.
  // The next update takes it up and serves it.
  EXPECT_EQ(GameTagsManager::AddFindEntriesTmpList().size(), 1u);

  rt.Frame();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], (Objects{&a.GetSceneObject(), &b.GetSceneObject()}));
  // An appearance watch fires once: after it has been served its entry is gone, and the three
  // further frames must bring no second call.
  EXPECT_TRUE(registry.WhenObjectBeAddedWaiting().empty());
  rt.Frame(3);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(GameTagsManagerTest, AnEntryWaitsForItsTagAndServesEverySubscriberOnce) {
  std::vector<Objects> calls;
  registry.FindEntitiesWithTracking("later", storage, Recorder(calls));
  registry.FindEntitiesWithTracking("later", storage, Recorder(calls));  // a second subscription
  rt.Frame(2);
  EXPECT_TRUE(calls.empty());
  // Both subscriptions share one entry for the tag, but each keeps its own listener, so the single
  // object that turns up later gives two recorded calls.
  ASSERT_EQ(registry.WhenObjectBeAddedWaiting().size(), 1u);

  Tagged& late = Make("late", {"later"});
  rt.Frame();
  EXPECT_EQ(calls, (std::vector<Objects>{{&late.GetSceneObject()}, {&late.GetSceneObject()}}));
}

TEST_F(GameTagsManagerTest, SubscribersShareTheFirstSubscriptionsActivityRule) {
  Tagged& only = Make("only", {"tag"});
  only.GetSceneObject().SetActive(false);
  std::vector<Objects> strict, lenient;
  registry.FindEntitiesWithTracking("tag", storage, Recorder(strict), false);
  // This subscription joins the entry made just above, and the entry keeps the strict rule it was
  // created with. The true passed here therefore has no effect, and neither listener fires until
  // the object becomes active.
  registry.FindEntitiesWithTracking("tag", storage2, Recorder(lenient), true);
  rt.Frame(2);
  EXPECT_TRUE(strict.empty());
  EXPECT_TRUE(lenient.empty());

  only.GetSceneObject().SetActive(true);
  rt.Frame();
  EXPECT_EQ(strict.size(), 1u);
  EXPECT_EQ(lenient.size(), 1u);
}

TEST_F(GameTagsManagerTest, EveryListenerGetsTheSameObjectsEvenWhenOneQueriesInBetween) {
  Tagged& a = Make("a", {"tag"});
  Make("b", {"other"});
  std::vector<Objects> calls;
  registry.FindEntitiesWithTracking("tag", storage, [&](const Objects& found) {
    calls.push_back(found);
    registry.TryFindEntities("other");  // refills the registry's own result list
  });
  // If listeners were handed the registry's own result list, one served after the querying
  // listener would see the object tagged "other". Both recorded copies must contain just a.
  registry.FindEntitiesWithTracking("tag", storage2, Recorder(calls));
  rt.Frame();
  EXPECT_EQ(calls, (std::vector<Objects>{{&a.GetSceneObject()}, {&a.GetSceneObject()}}));
}

TEST_F(GameTagsManagerTest, AListenerSubscribingAgainIsServedByANewEntryAtTheFollowingUpdate) {
  Make("a", {"tag"});
  int outer = 0, inner = 0;
  registry.FindEntitiesWithTracking("tag", storage, [&](const Objects&) {
    ++outer;
    // A subscription made inside a callback does not join the entry being served but is queued as
    // a new one. The first frame therefore gives outer 1 and inner 0, and the second gives inner 1
    // with outer unchanged.
    registry.FindEntitiesWithTracking("tag", storage, [&](const Objects&) { ++inner; });
  });
  rt.Frame();
  EXPECT_EQ(outer, 1);
  EXPECT_EQ(inner, 0);
  EXPECT_EQ(GameTagsManager::AddFindEntriesTmpList().size(), 1u);
  rt.Frame();
  EXPECT_EQ(outer, 1);
  EXPECT_EQ(inner, 1);
}

TEST_F(GameTagsManagerTest, StoppingTheLastListenerOfAPendingEntryRemovesItBeforeItIsWatched) {
  Make("a", {"tag"});
  int calls = 0;
  registry.FindEntitiesWithTracking("tag", storage, [&](const Objects&) { ++calls; });
  // The entry is still pending, so the stop can take it straight out of the add list, and the
  // following update finds nothing to watch.
  registry.StopTrackingWhenObjectBeAdded("tag", storage);
  EXPECT_TRUE(GameTagsManager::AddFindEntriesTmpList().empty());
  rt.Frame();
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(registry.WhenObjectBeAddedWaiting().empty());
  EXPECT_TRUE(GameTagsManager::RemoveFindEntriesTmpList().empty());
}

TEST_F(GameTagsManagerTest, StoppingOneStorageLeavesTheOthersListening) {
  std::vector<Objects> first, second;
  registry.FindEntitiesWithTracking("tag", storage, Recorder(first));
  registry.FindEntitiesWithTracking("tag", storage2, Recorder(second));
  rt.Frame();
  // The stop drops only the listeners of the named storage. The shared entry still has one in
  // storage2, so it is not queued for removal.
  registry.StopTrackingWhenObjectBeAdded("tag", storage);
  EXPECT_TRUE(GameTagsManager::RemoveFindEntriesTmpList().empty());
  Make("a", {"tag"});
  rt.Frame();
  EXPECT_TRUE(first.empty());
  EXPECT_EQ(second.size(), 1u);
}

TEST_F(GameTagsManagerTest, AWatchResubscribedAfterAStopInTheSameFrameIsNotLost) {
  std::vector<Objects> calls;
  registry.FindEntitiesWithTracking("tag", storage, Recorder(calls));
  rt.Frame();  // now watched
  registry.StopTrackingWhenObjectBeAdded("tag", storage);
  EXPECT_EQ(GameTagsManager::RemoveFindEntriesTmpList().size(), 1u);
  // The entry is already watched, so the stop only queued its removal. Subscribing again has to
  // cancel that removal, or the next update would discard the entry together with its new
  // listener.
  registry.FindEntitiesWithTracking("tag", storage2, Recorder(calls));
  EXPECT_TRUE(GameTagsManager::RemoveFindEntriesTmpList().empty());
  rt.Frame();
  ASSERT_EQ(registry.WhenObjectBeAddedWaiting().size(), 1u);

  Tagged& a = Make("a", {"tag"});
  rt.Frame();
  EXPECT_EQ(calls, (std::vector<Objects>{{&a.GetSceneObject()}}));
}

TEST_F(GameTagsManagerTest, ADisappearWatchResubscribedAfterAStopInTheSameFrameIsNotLost) {
  Tagged& a = Make("a", {"tag"});
  std::vector<WeakRef<Engine::SceneObject>> gone;
  auto record = [&](const WeakRef<Engine::SceneObject>& o) { gone.push_back(o); };
  registry.WhenObjectDisappear("tag", a.GetSceneObject(), storage, record);
  rt.Frame();
  // A disappearance watch is identified by tag and object together, so both are needed to stop it.
  // As with appearances, the subscription that follows in the same frame must outlive the stop.
  registry.StopTrackingWhenObjectDisappear("tag", a.GetSceneObject(), storage);
  registry.WhenObjectDisappear("tag", a.GetSceneObject(), storage2, record);
  rt.Frame();
  EXPECT_TRUE(gone.empty());
  a.UnregisterDynamicGameTag({"tag"});
  rt.Frame();
  ASSERT_EQ(gone.size(), 1u);
  EXPECT_EQ(gone[0].Target(), &a.GetSceneObject());
}

TEST_F(GameTagsManagerTest, DisappearanceFiresOnDeactivationUnregistrationAndDestruction) {
  // The lambdas capture nothing, so they convert to plain function pointers and the table can hold
  // them.
  struct Case {
    const char* name;
    void (*make)(Tagged&);
  };
  const Case cases[] = {
      {"deactivated", [](Tagged& t) { t.GetSceneObject().SetActive(false); }},
      {"unregistered", [](Tagged& t) { t.UnregisterDynamicGameTag({"tag"}); }},
      {"destroyed", [](Tagged& t) { Engine::Destroy(&t.GetSceneObject()); }},
  };
  for (const Case& c : cases) {
    Tagged& t = Make(c.name, {"tag"});
    std::vector<WeakRef<Engine::SceneObject>> gone;
    registry.WhenObjectDisappear("tag", t.GetSceneObject(), storage,
                                 [&](const WeakRef<Engine::SceneObject>& o) { gone.push_back(o); });
    rt.Frame(2);
    EXPECT_TRUE(gone.empty()) << c.name;
    // The reference is taken before the change because t may be destroyed by it. Comparing weak
    // references still identifies the object when the target no longer exists.
    const WeakRef<Engine::SceneObject> key(&t.GetSceneObject());
    c.make(t);
    rt.Frame();
    ASSERT_EQ(gone.size(), 1u) << c.name;
    EXPECT_TRUE(gone[0] == key) << c.name;
    rt.Frame();
    EXPECT_EQ(gone.size(), 1u) << c.name;
    // The listener captures gone by reference, and gone dies at the end of each round, so the
    // shared storage is emptied before the next one.
    storage.Clear();
  }
}

// An emptied tag is kept until the update (and while a disappearance watch
// names it), so a watch made in between still sees its object leave the
// tag; once the tag is forgotten, it reads as one never registered.
TEST_F(GameTagsManagerTest, AnEmptiedTagIsKeptWhileADisappearanceWatchNamesIt) {
  Tagged& left = Make("left", {"tag"});
  Tagged& later = Make("later", {"other"});
  left.UnregisterDynamicGameTag({"tag"});
  later.UnregisterDynamicGameTag({"other"});
  int leftCalls = 0, laterCalls = 0;
  // The object has already left the tag, but the emptied tag entry still exists, so the next
  // update sees a known tag without this object and fires.
  registry.WhenObjectDisappear("tag", left.GetSceneObject(), storage,
                               [&](const auto&) { ++leftCalls; });
  rt.Frame();
  EXPECT_EQ(leftCalls, 1);
  EXPECT_EQ(registry.FindTagEntry("tag"), nullptr);  // the watch fired and went
  EXPECT_EQ(registry.FindTagEntry("other"), nullptr);

  // By now "other" has been forgotten, so it counts as unknown and a live object keeps the watch
  // waiting. Only destroying the object makes it fire.
  registry.WhenObjectDisappear("other", later.GetSceneObject(), storage2,
                               [&](const auto&) { ++laterCalls; });
  rt.Frame(2);
  EXPECT_EQ(laterCalls, 0);
  Engine::Destroy(&later.GetSceneObject());
  rt.Frame();
  EXPECT_EQ(laterCalls, 1);
}

TEST_F(GameTagsManagerTest, DisappearanceHonoursItsOwnActivityRuleAndWaitsForAnUnknownTag) {
  Tagged& t = Make("t", {"tag"});
  int lenientCalls = 0, unknownCalls = 0;
  registry.WhenObjectDisappear(
      "tag", t.GetSceneObject(), storage, [&](const auto&) { ++lenientCalls; }, true);
  registry.WhenObjectDisappear("never", t.GetSceneObject(), storage2,
                               [&](const auto&) { ++unknownCalls; });
  // Being inactive does not count as gone for the lenient watch, and the other watch has no known
  // tag to judge by. Both wait until the object itself is destroyed.
  t.GetSceneObject().SetActive(false);
  rt.Frame(2);
  EXPECT_EQ(lenientCalls, 0);
  EXPECT_EQ(unknownCalls, 0);  // a tag that was never registered keeps a live object waiting
  Engine::Destroy(&t.GetSceneObject());
  rt.Frame();
  EXPECT_EQ(lenientCalls, 1);
  EXPECT_EQ(unknownCalls, 1);
}

TEST_F(GameTagsManagerTest, ADisappearanceSubscriptionLeavesAppearanceEntriesAlone) {
  Tagged& t = Make("t", {"tag"});
  registry.WhenObjectDisappear("tag", t.GetSceneObject(), storage, [](const auto&) {});
  registry.StopTrackingWhenObjectDisappear("tag", t.GetSceneObject(), storage);
  EXPECT_TRUE(GameTagsManager::AddFindEntriesTmpList().empty());
  EXPECT_TRUE(GameTagsManager::RemoveFindEntriesTmpList().empty());
  EXPECT_TRUE(GameTagsManager::AddDisappearEntriesTmpList().empty());
  // Stopping empties the add list and still leaves one removal queued, although no update has run
  // since the subscription. The appearance lists are separate and stay untouched.
  EXPECT_EQ(GameTagsManager::RemoveDisappearEntriesTmpList().size(), 1u);
}

TEST_F(GameTagsManagerTest, AWatchWhoseListenerDiedIsDroppedAndWaitingWatchesCostNoAllocation) {
  Tagged& t = Make("t", {"tag"});
  Tagged& o = Make("o", {"other"});
  o.GetSceneObject().SetActive(false);
  {
    // The storage dies at the end of this block and takes its listener with it. The update then
    // drops the watch, even though an active object with that tag exists.
    WeakCallbacksStorage shortLived;
    registry.FindEntitiesWithTracking("tag", shortLived, [](const Objects&) {});
  }
  int calls = 0;
  registry.FindEntitiesWithTracking("other", storage, [&](const Objects&) { ++calls; });
  registry.WhenObjectDisappear(
      "tag", t.GetSceneObject(), storage, [&](const auto&) { ++calls; }, true);
  rt.Frame();
  ASSERT_EQ(registry.WhenObjectBeAddedWaiting().size(), 1u);
  EXPECT_EQ(registry.WhenObjectBeAddedWaiting()[0]->Tag, "other");
  ASSERT_EQ(registry.WhenObjectBeDisappearWaiting().size(), 1u);

  CoreGame::GameCycleManager& cycle = CoreGame::GameCycleManager::Instance();
  // One more update runs uncounted so that the lists settle. Both remaining watches must stay
  // unmet throughout: the inactive object fails the strict rule, and t remains alive and tagged.
  cycle.FrameUpdate();
  ScopedAllocationCounter allocations;
  for (int i = 0; i < 5; ++i)
    cycle.FrameUpdate();
  EXPECT_EQ(allocations.Count(), 0u);
  EXPECT_EQ(calls, 0);
}

// ----------------------------------------------------------------- lifetime

TEST_F(GameTagsManagerTest, AfterTheRegistryIsDestroyedTagListsAreStillKept) {
  Tagged& t = Make("t", {"before"});
  // From the next frame on the fixture's registry reference is dead, so the rest of the test uses
  // only static functions and the component's own list.
  Engine::Destroy(&registry.GetSceneObject());
  rt.Frame();
  ASSERT_TRUE(GameTagsManager::WasDestroyed());
  EXPECT_EQ(GameTagsManager::ExistingInstance(), nullptr);

  // "before" is already in the component's list, so only "after" is appended. The list works
  // without a registry, while asking for the instance throws instead of creating a new one.
  t.RegisterDynamicGameTag({"after", "before"});
  EXPECT_EQ(t.SettedGameTags(), (Tags{"before", "after"}));
  t.UnregisterDynamicGameTag({"before"});
  EXPECT_EQ(t.SettedGameTags(), (Tags{"after"}));
  EXPECT_THROW(GameTagsManager::Instance(), CoreGame::NotSupportedException);
}

// A plain TEST is used because the fixture's constructor calls Instance() and would itself create
// the registry.
TEST(GameTagsManagerLifetimeTest, ClearingAndUnregisteringNeverCreateTheRegistry) {
  CoreTestRuntime rt;
  LoadedLobby lobby;
  Engine::SceneObject& o = rt.Scenes().ActiveScene().CreateObject("o");
  TaggedGame& game = o.AddComponent<TaggedGame>();
  // No editor tags were set on this dummy, so adding it must not bring the registry into being, in
  // contrast to a dummy given an empty tag array.
  o.AddComponent<CoreGame::TaggedDummyBehaviour>();
  game.UnregisterDynamicGameTag({"x"});
  Engine::Destroy(&o);  // both clear their tags when released
  rt.Frame();
  EXPECT_EQ(GameTagsManager::ExistingInstance(), nullptr);
  EXPECT_TRUE(rt.Scenes().FindComponents<GameTagsManager>(true).empty());
}

}  // namespace
}  // namespace CoreGameTest
