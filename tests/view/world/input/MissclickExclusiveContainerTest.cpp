/*
 * Covers the container that lists objects exempt from a missclick and the tap behaviour that
 * listens to a gesture. The container tests share one parent, child and grandchild chain and the
 * single container instance, so whatever one case lists stays until it is cleared. The tap test
 * fires the gesture's event directly, without any touch input, and counts what reaches the
 * behaviour and its listeners.
 */
#include <gtest/gtest.h>

#include "core/events/WeakCallbacksStorage.h"
#include "engine/input/TapGesture.h"
#include "engine/scene/SceneManager.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/model/support/ModelTestSupport.h"
#include "view/world/input/MissclickExclusiveContainer.h"
#include "view/world/input/TapGameBehaviour.h"

namespace {

class ExclusivesTest : public ::testing::Test {
 public:
  CoreGameTest::CoreTestRuntime rt;
  ModelTest::FakeLobby lobby;
  Engine::Scene& scene = rt.Scenes().ActiveScene();
  Engine::SceneObject& parent = scene.CreateObject("parent");
  Engine::SceneObject& child = parent.CreateChild("child");
  Engine::SceneObject& grandchild = child.CreateChild("grandchild");
  MissclickExclusiveContainer& container = MissclickExclusiveContainer::Instance();

  // Gives one digit per object in the order parent, child, grandchild: "110" means the parent and
  // child are listed and the grandchild is not.
  std::string Listed() {
    std::string out;
    for (Engine::SceneObject* o : {&parent, &child, &grandchild})
      out += container.IsExclusive(o) ? "1" : "0";
    return out;
  }
};

TEST_F(ExclusivesTest, AddingAndRemovingWalkChildrenAsListed) {
  struct Case {
    const char* name;
    // The actions are lambdas without captures, which convert to plain function pointers; that is
    // why the fixture is passed in as an argument.
    void (*act)(ExclusivesTest&);
    const char* listed;
  };
  const Case cases[] = {
      {"a parent with its children",
       [](ExclusivesTest& t) { t.container.AddExclusive(t.parent, true); }, "111"},
      {"a listed parent is not walked again",
       [](ExclusivesTest& t) {
         t.container.AddExclusive(t.parent, false);
         // The parent is already listed, so this call stops there and never reaches the child,
         // although children are asked for.
         t.container.AddExclusive(t.parent, true);
       },
       "100"},
      {"a child added alone keeps its own children out",
       [](ExclusivesTest& t) {
         t.container.AddExclusive(t.child, false);
         // The walk adds the parent, meets the child already listed and does not go below it, so
         // the grandchild stays out: "110".
         t.container.AddExclusive(t.parent, true);
       },
       "110"},
      {"removing an unlisted parent still removes its listed children",
       [](ExclusivesTest& t) {
         t.container.AddExclusive(t.child, true);
         // Removal behaves differently from adding: the parent is not listed, yet the walk still
         // goes down and takes out the child and grandchild.
         t.container.RemoveExclusive(t.parent, true);
       },
       "000"},
      {"removing without children keeps them",
       [](ExclusivesTest& t) {
         t.container.AddExclusive(t.parent, true);
         t.container.RemoveExclusive(t.parent, false);
       },
       "011"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The instance is shared by the cases, so entries left by the previous one would show up in
    // this one's digits.
    container.ClearExclusives();
    c.act(*this);
    EXPECT_EQ(Listed(), c.listed);
  }
}

TEST_F(ExclusivesTest, DestroyedObjectsLiftTheRestrictionAtTheNextQuery) {
  EXPECT_FALSE(container.HasExclusives());
  container.AddExclusive(child, true);
  EXPECT_TRUE(container.HasExclusives());
  Engine::Destroy(&child);
  // Destruction takes effect with the frame. The child takes its grandchild along, so both listed
  // entries are gone although nobody called RemoveExclusive.
  rt.Frame();
  EXPECT_FALSE(container.HasExclusives());
  int missclicks = 0;
  CoreGame::WeakCallbacksStorage listeners;
  container.OnMissclickEvent().AddListener(listeners, [&] { ++missclicks; });
  container.InvokeMissclick();
  EXPECT_EQ(missclicks, 1);
}

class Chest : public TapGameBehaviour {
 public:
  bool IsReadyToTap() override { return ready; }
  void OnTap() override { ++taps; }
  bool ready = true;
  int taps = 0;
};

TEST_F(ExclusivesTest, AnOwnTapGestureReachesTheBehaviourOnlyWhileReady) {
  Engine::SceneObject& view = scene.CreateObject("chest");
  // The gesture sits on a child object, not beside the chest, and exists before the chest is
  // initialised, which is when the chest hooks it.
  Engine::TapGesture& gesture = view.CreateChild("touch").AddComponent<Engine::TapGesture>();
  Chest& chest = view.AddComponent<Chest>();
  CoreGame::BaseUtils::TryInitialize(chest);
  int events = 0;
  CoreGame::WeakCallbacksStorage listeners;
  chest.OnTapEvent().AddListener(listeners, [&](TapGameBehaviour* c) {
    EXPECT_EQ(c, &chest);
    ++events;
  });
  // The first tap finds the chest ready and counts once in OnTap and once in the event; the second
  // comes with ready false and adds to neither, so both totals stay at 1.
  gesture.Tapped().Invoke(gesture);
  chest.ready = false;
  gesture.Tapped().Invoke(gesture);
  EXPECT_EQ(chest.taps, 1);
  EXPECT_EQ(events, 1);
  // Gone before its gesture: the gesture's next tap calls nothing.
  Engine::Destroy(&chest);
  rt.Frame();
  EXPECT_EQ(gesture.Tapped().ListenerCount(), 0u);
}

}  // namespace
