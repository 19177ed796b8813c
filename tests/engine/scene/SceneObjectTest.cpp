/*
 * Drives scene objects through activation, reparenting, sibling moves, destruction and component
 * queries. Recorder components write their lifecycle hooks to a shared journal, and the tests
 * compare that journal with the exact expected order, so an extra, missing or misplaced hook
 * fails. Several tests clear the journal after setup to leave just the hooks of the step under
 * test. Tests without hooks check the hierarchy directly, by child order, parent, transform values
 * or the pointers a query returns.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "tests/engine/TestSupport.h"

namespace {

using Engine::SceneManager;
using Engine::SceneObject;
using EngineTest::CapturedErrors;
using EngineTest::Journal;
using EngineTest::Recorder;
using ::testing::ElementsAre;

class SceneObjectTest : public ::testing::Test {
 protected:
  Journal journal;  // outlives the manager: release hooks still write to it
  SceneManager manager;
  // Initialised from the manager, so it has to be declared after it: members are built in
  // declaration order.
  Engine::Scene& scene = manager.ActiveScene();
};

TEST_F(SceneObjectTest, AwakeRunsOnInactiveObjectsEnableOnlyWhenActiveInHierarchy) {
  SceneObject& parent = scene.CreateObject("parent");
  parent.SetActive(false);
  SceneObject& child = parent.CreateChild("child");
  // The component is added under an inactive parent, so Awake comes at once while OnEnable waits
  // for the parent to be activated.
  child.AddComponent<Recorder>(&journal, "c");
  EXPECT_THAT(journal, ElementsAre("c.Awake"));
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_FALSE(child.ActiveInHierarchy());

  parent.SetActive(true);
  EXPECT_TRUE(child.ActiveInHierarchy());
  EXPECT_THAT(journal, ElementsAre("c.Awake", "c.OnEnable"));

  // Deactivating an already inactive subtree again changes nothing.
  child.SetActive(false);
  // The child has switched itself off by now, so turning the parent off and on leaves it inactive
  // in the hierarchy and adds no hook to the single OnDisable.
  parent.SetActive(false);
  parent.SetActive(true);
  EXPECT_THAT(journal, ElementsAre("c.Awake", "c.OnEnable", "c.OnDisable"));
}

TEST_F(SceneObjectTest, ActivityChangePropagatesPreOrder) {
  SceneObject& a = scene.CreateObject("a");
  a.AddComponent<Recorder>(&journal, "a");
  SceneObject& b = a.CreateChild("b");
  b.AddComponent<Recorder>(&journal, "b");
  b.CreateChild("b1").AddComponent<Recorder>(&journal, "b1");
  a.CreateChild("c").AddComponent<Recorder>(&journal, "c");
  // Drops the Awake and OnEnable entries of the setup.
  journal.clear();
  a.SetActive(false);
  EXPECT_THAT(journal, ElementsAre("a.OnDisable", "b.OnDisable", "b1.OnDisable", "c.OnDisable"));
}

TEST_F(SceneObjectTest, DescendantsComePreOrderInactiveOnesIncludedWithoutTheObjectItself) {
  SceneObject& a = scene.CreateObject("a");
  SceneObject& b = a.CreateChild("b");
  b.CreateChild("b1").SetActive(false);
  // Child(0) is the inactive b1, so b11 checks that the walk goes on below an inactive object.
  b.Child(0).CreateChild("b11");
  a.CreateChild("c");
  std::vector<SceneObject*> below{&a};  // appended to, not replaced
  a.GetDescendants(below);
  std::vector<std::string> names;
  for (const SceneObject* o : below)
    names.push_back(o->Name());
  EXPECT_THAT(names, ElementsAre("a", "b", "b1", "b11", "c"));
  below.clear();
  // Child(1) is c, which has no children: the list stays empty and c is not added itself.
  a.Child(1).GetDescendants(below);
  EXPECT_TRUE(below.empty());
}

TEST_F(SceneObjectTest, ComponentEnabledFlagAndHookAlternation) {
  SceneObject& o = scene.CreateObject("o");
  auto& r = o.AddComponent<Recorder>(&journal, "r");
  // Gives the first OnDisable. Deactivating the object next adds no second one, because the
  // component is already disabled; enabling and disabling hooks have to alternate.
  r.SetEnabled(false);
  o.SetActive(false);
  r.SetEnabled(true);  // object still inactive: no hook
  o.SetActive(true);
  EXPECT_THAT(journal, ElementsAre("r.Awake", "r.OnEnable", "r.OnDisable", "r.OnEnable"));
}

TEST_F(SceneObjectTest, SiblingIndexOperations) {
  SceneObject& root = scene.CreateObject("root");
  SceneObject& a = root.CreateChild("a");
  SceneObject& b = root.CreateChild("b");
  SceneObject& c = root.CreateChild("c");
  // The order is now c, a, b, which puts a at index 1.
  c.SetAsFirstSibling();
  EXPECT_EQ(&root.Child(0), &c);
  EXPECT_EQ(a.GetSiblingIndex(), 1u);
  // With three children the last index is 2, so the order becomes c, b, a and b moves up to index
  // 1.
  a.SetSiblingIndex(99);  // clamped
  EXPECT_EQ(&root.Child(2), &a);
  EXPECT_EQ(b.GetSiblingIndex(), 1u);
  EXPECT_EQ(root.Find("b"), &b);
  EXPECT_EQ(root.Find("missing"), nullptr);
}

// A move shifts exactly the siblings between the two places, either way.
TEST_F(SceneObjectTest, AMoveAmongSiblingsShiftsOnlyThoseBetween) {
  struct Case {
    size_t from, to;
    const char* order;
  };
  // For 1 -> 3, b leaves "abcde" and the target index counts in the list without it: "acde" with b
  // put in at 3 gives "acdbe". The other cases cover the opposite direction, both ends and a move
  // to the same place.
  for (const Case& k : {Case{1, 3, "acdbe"}, Case{3, 1, "adbce"}, Case{0, 4, "bcdea"},
                        Case{4, 0, "eabcd"}, Case{2, 2, "abcde"}}) {
    SceneObject& root = scene.CreateObject("root");
    for (const char* name : {"a", "b", "c", "d", "e"})
      root.CreateChild(name);
    root.Child(k.from).SetSiblingIndex(k.to);
    std::string order;
    for (size_t i = 0; i < root.ChildCount(); ++i)
      order += root.Child(i).Name();
    EXPECT_EQ(order, k.order) << k.from << " -> " << k.to;
  }
}

TEST_F(SceneObjectTest, SetParentKeepsOrDropsWorldPlacement) {
  SceneObject& p1 = scene.CreateObject("p1");
  SceneObject& p2 = scene.CreateObject("p2");
  p2.GetTransform().SetLocalPosition({10, 0, 0});
  p2.GetTransform().SetLocalScale({2, 2, 2});
  SceneObject& o = p1.CreateChild("o");
  o.GetTransform().SetLocalPosition({1, 2, 3});

  // Keeping the world placement makes the local values absorb the new parent: x becomes (1 - 10) /
  // 2 = -4.5, and the local scale has to halve so that the world scale stays 1.
  ASSERT_TRUE(o.SetParent(&p2, true));
  EXPECT_EQ(o.Parent(), &p2);
  EXPECT_EQ(p1.ChildCount(), 0u);
  const glm::vec3 world = o.GetTransform().Position();
  EXPECT_FLOAT_EQ(world.x, 1);
  EXPECT_FLOAT_EQ(world.y, 2);
  EXPECT_FLOAT_EQ(o.GetTransform().LocalPosition().x, -4.5f);
  EXPECT_FLOAT_EQ(o.GetTransform().LossyScale().x, 1.0f);

  // Back under p1 with local values kept; the position is then set again because the first move
  // had rewritten it. Under p2, local x 1 now stays 1 and lands at 10 + 2 * 1 = 12 in the world.
  ASSERT_TRUE(o.SetParent(&p1, false));
  o.GetTransform().SetLocalPosition({1, 2, 3});
  ASSERT_TRUE(o.SetParent(&p2, false));
  EXPECT_FLOAT_EQ(o.GetTransform().LocalPosition().x, 1.0f);
  EXPECT_FLOAT_EQ(o.GetTransform().Position().x, 12.0f);

  // A null parent makes the object a root, placed after the existing ones.
  ASSERT_TRUE(o.SetParent(nullptr));
  EXPECT_EQ(o.Parent(), nullptr);
  EXPECT_EQ(&scene.Root(scene.RootCount() - 1), &o);
}

TEST_F(SceneObjectTest, SetParentUnderOwnDescendantIsRefused) {
  CapturedErrors errors;
  SceneObject& a = scene.CreateObject("a");
  SceneObject& b = a.CreateChild("b");
  // Either move would close a loop in the hierarchy. Both return false, leave the parent unchanged
  // and report one error each, hence two captured entries.
  EXPECT_FALSE(a.SetParent(&b));
  EXPECT_FALSE(a.SetParent(&a));
  EXPECT_EQ(a.Parent(), nullptr);
  EXPECT_EQ(errors.entries.size(), 2u);
}

TEST_F(SceneObjectTest, ReparentingUnderInactiveParentDisables) {
  SceneObject& off = scene.CreateObject("off");
  off.SetActive(false);
  SceneObject& o = scene.CreateObject("o");
  o.AddComponent<Recorder>(&journal, "o");
  // The object's own flag is not touched; it turns inactive through its new parent, and that alone
  // has to fire OnDisable.
  o.SetParent(&off);
  EXPECT_FALSE(o.ActiveInHierarchy());
  EXPECT_THAT(journal, ElementsAre("o.Awake", "o.OnEnable", "o.OnDisable"));
}

// Switches its object off from inside OnEnable, so a second activity change starts while the first
// is still being passed down.
class SelfDeactivator : public Recorder {
 public:
  using Recorder::Recorder;

 protected:
  void OnEnable() override {
    Recorder::OnEnable();
    GetSceneObject().SetActive(false);
  }
};

TEST_F(SceneObjectTest, HookThatDeactivatesItsObjectStopsThePropagation) {
  SceneObject& p = scene.CreateObject("p");
  // Deactivated before the components are added, so that their first OnEnable comes from the
  // SetActive(true) under test.
  p.SetActive(false);
  p.AddComponent<SelfDeactivator>(&journal, "x");
  p.CreateChild("c").AddComponent<Recorder>(&journal, "c");
  journal.clear();
  p.SetActive(true);
  // The child sees neither hook: the object was off again before the activation reached it, so
  // there is nothing to enable and nothing to disable.
  EXPECT_THAT(journal, ElementsAre("x.OnEnable", "x.OnDisable"));
  EXPECT_FALSE(p.ActiveSelf());
  EXPECT_FALSE(p.Child(0).ActiveInHierarchy());
}

// Destroys its own object while AddComponent is still running Awake on it.
class DestroyOwnObjectInAwake : public Recorder {
 public:
  using Recorder::Recorder;

 protected:
  void Awake() override {
    Recorder::Awake();
    Engine::Destroy(&GetSceneObject());
  }
};

TEST_F(SceneObjectTest, AwakeThatDestroysItsObjectGetsNoEnable) {
  SceneObject& o = scene.CreateObject("dup");
  auto& c = o.AddComponent<DestroyOwnObjectInAwake>(&journal, "d");
  // Both references are still usable here although the objects already count as dead; the root
  // leaves the scene's list by the time the destroy queue has been processed.
  EXPECT_FALSE(c.IsAlive());
  EXPECT_FALSE(o.IsAlive());
  manager.ProcessDestroyQueue();
  EXPECT_THAT(journal, ElementsAre("d.Awake", "d.OnDestroy"));
  EXPECT_EQ(scene.RootCount(), 0u);
}

// Two related types, so that a query for Base also has to match a Derived component.
struct Base : Engine::Component {};
struct Derived : Base {};

TEST_F(SceneObjectTest, ComponentQueries) {
  SceneObject& root = scene.CreateObject("root");
  auto& rootBase = root.AddComponent<Base>();
  SceneObject& off = root.CreateChild("off");
  off.SetActive(false);
  auto& offDerived = off.AddComponent<Derived>();
  SceneObject& deep = off.CreateChild("deep");
  auto& deepBase = deep.AddComponent<Base>();
  SceneObject& on = root.CreateChild("on");
  auto& onDerived = on.AddComponent<Derived>();

  EXPECT_EQ(root.GetComponent<Base>(), &rootBase);
  EXPECT_NE(root.GetComponent<Engine::Transform>(), nullptr);
  EXPECT_EQ(root.GetComponent<Derived>(), nullptr);

  std::vector<Base*> all;
  root.GetComponentsInChildren(all, true);
  // Pre-order: root, then off with deep below it, then on.
  EXPECT_THAT(all, ElementsAre(&rootBase, &offDerived, &deepBase, &onDerived));
  std::vector<Base*> active;
  root.GetComponentsInChildren(active, false);
  // deep is active by its own flag but sits under off, so it is left out along with off.
  EXPECT_THAT(active, ElementsAre(&rootBase, &onDerived));

  // deep holds just a Base, so the search climbs to its parent. The argument true admits inactive
  // objects, which both of these are.
  EXPECT_EQ(deep.GetComponentInParent<Derived>(true), &offDerived);
  EXPECT_EQ(on.GetComponentInParent<Base>(), &onDerived);
  // By default the inactive off is passed over and the match comes from on; with true, off comes
  // first in pre-order.
  EXPECT_EQ(root.GetComponentInChildren<Derived>(), &onDerived);
  EXPECT_EQ(root.GetComponentInChildren<Derived>(true), &offDerived);
}

}  // namespace
