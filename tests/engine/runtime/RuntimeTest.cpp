/*
 * Pins what a Runtime does in a frame by stepping it with a manual clock and comparing the hooks
 * that Recorder components write to a shared journal. The tests set up objects in the active
 * scene, usually clear the journal of its set-up entries, call Step and compare the exact order.
 * Much of it rests on one rule: Destroy and scene unloading mark things dead at once, but the
 * disable and destroy hooks and the freeing wait until the destroy queue is processed at the end
 * of the frame. Other tests cover routines, scene loading, quitting and making components by name
 * or type.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "tests/engine/TestSupport.h"

namespace {

using Engine::ManualClock;
using Engine::Runtime;
using Engine::SceneObject;
using EngineTest::CapturedErrors;
using EngineTest::Journal;
using EngineTest::Recorder;
using ::testing::ElementsAre;

class RuntimeTest : public ::testing::Test {
 protected:
  // The order of these members matters. The runtime is given the clock's address and the recorders
  // hold the journal's, and members are destroyed in reverse order, so both must be declared
  // before the runtime to outlive it.
  Journal journal;
  ManualClock clock{1'000'000};
  Runtime runtime{Runtime::Options{&clock, {}, 0.5f}};
  Engine::SceneManager& scenes = runtime.Scenes();

  // The flags are set before attaching. Attaching runs Awake and OnEnable at once, which puts two
  // entries in the journal; tests that care only about later hooks clear it afterwards.
  Recorder& Add(SceneObject& o, const std::string& tag, bool frame = true, bool end = true) {
    auto r = std::make_unique<Recorder>(&journal, tag);
    r->SetReceivesFrameUpdate(frame);
    r->SetReceivesEndOfFrameUpdate(end);
    return static_cast<Recorder&>(o.AttachComponent(std::move(r)));
  }
};

TEST_F(RuntimeTest, InstallsItsClockAndStepsIt) {
  EXPECT_EQ(&Engine::Time::Clock(), &clock);
  EXPECT_EQ(Runtime::Current(), &runtime);
  // The script gives one delta per frame: 250 ms and 500 ms take the clock from 1'000'000 to
  // 1'000'750. StepFrames uses the 0.5 s from the options instead, so two more frames add 1000 ms
  // and end at 1'001'750.
  const float script[] = {0.25f, 0.5f};
  runtime.RunScripted(script);
  EXPECT_EQ(clock.FrameCount(), 2);
  EXPECT_FLOAT_EQ(Engine::Time::DeltaTime(), 0.5f);
  EXPECT_EQ(clock.UtcNowMs(), 1'000'750);
  runtime.StepFrames(2);
  EXPECT_EQ(clock.UtcNowMs(), 1'001'750);
}

TEST_F(RuntimeTest, FrameOrderUpdatesThenEndOfFrameOverSnapshots) {
  SceneObject& o = scenes.ActiveScene().CreateObject("o");
  Add(o, "a");
  Add(o, "b", false, true);
  journal.clear();
  runtime.Step(0.1f);
  EXPECT_THAT(journal,
              ElementsAre("a.OnFrameUpdate", "a.OnEndOfFrameUpdate", "b.OnEndOfFrameUpdate"));

  // Inactive objects and disabled components get no updates.
  journal.clear();
  o.SetActive(false);
  runtime.Step(0.1f);
  o.SetActive(true);
  // GetComponent returns the first match, which is "a" because it was attached first. In the next
  // step only "b" is enabled, and it asked for end-of-frame updates alone, so it logs a single
  // entry.
  o.GetComponent<Recorder>()->SetEnabled(false);
  runtime.Step(0.1f);
  EXPECT_THAT(journal, ElementsAre("a.OnDisable", "b.OnDisable", "a.OnEnable", "b.OnEnable",
                                   "a.OnDisable", "b.OnEndOfFrameUpdate"));
}

// Attaches a recorder from inside its own update. The flag limits this to the first frame; without
// it another "late" recorder would appear each frame.
class Spawner : public Engine::Component {
 public:
  Journal* journal = nullptr;
  bool spawned = false;

 protected:
  void OnFrameUpdate() override {
    if (spawned)
      return;
    spawned = true;
    auto r = std::make_unique<Recorder>(journal, "late");
    r->SetReceivesFrameUpdate(true);
    GetSceneObject().AttachComponent(std::move(r));
  }
};

TEST_F(RuntimeTest, ComponentAddedDuringUpdatesFirstRunsNextFrame) {
  SceneObject& o = scenes.ActiveScene().CreateObject("o");
  auto s = std::make_unique<Spawner>();
  s->journal = &journal;
  s->SetReceivesFrameUpdate(true);
  o.AttachComponent(std::move(s));
  runtime.Step(0.1f);
  // Awake and OnEnable run during the attach itself, yet no update follows in this frame, because
  // the components to update were listed before the new one existed.
  EXPECT_THAT(journal, ElementsAre("late.Awake", "late.OnEnable"));
  runtime.Step(0.1f);
  EXPECT_EQ(journal.back(), "late.OnFrameUpdate");
}

TEST_F(RuntimeTest, DestroyIsDeadAtOnceAndReleasedAtEndOfFrame) {
  SceneObject& parent = scenes.ActiveScene().CreateObject("parent");
  SceneObject& child = parent.CreateChild("child");
  Recorder& pr = Add(parent, "p", true, false);
  Recorder& cr = Add(child, "c", true, false);
  // The shared states are held separately, so they can be read whatever becomes of the objects
  // themselves.
  const auto parentLife = parent.GetLifeToken().State();
  const auto childLife = cr.GetLifeToken().State();
  journal.clear();

  Engine::Destroy(&parent);
  EXPECT_FALSE(parentLife->alive);
  EXPECT_FALSE(childLife->alive);
  EXPECT_FALSE(Engine::Object::Alive(&pr));
  EXPECT_TRUE(journal.empty());  // hooks wait for the end of the frame
  // The dead parent still holds its place among the roots until the frame ends, so the count stays
  // 1 although look-ups by name or type already pass it over.
  EXPECT_EQ(scenes.ActiveScene().RootCount(), 1u);
  EXPECT_EQ(scenes.ActiveScene().FindRoot("parent"), nullptr);
  EXPECT_TRUE(scenes.FindComponents<Recorder>(true).empty());
  Engine::Destroy(&parent);  // destroying the dead again does nothing
  // One entry stands for the whole subtree: the child died with its parent and isn't queued by
  // itself, and the repeated Destroy added nothing.
  EXPECT_EQ(scenes.PendingDestroyCount(), 1u);

  runtime.Step(0.1f);
  // Dead components get no update; release hooks: disables, then destroys.
  EXPECT_THAT(journal, ElementsAre("p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"));
  EXPECT_EQ(scenes.ActiveScene().RootCount(), 0u);
  EXPECT_EQ(scenes.PendingDestroyCount(), 0u);
}

// A member that reports, from its destructor, whether its component still
// reads alive.
class Probe : public Engine::Component {
 public:
  // A member's destructor runs after the body of its owner's destructor but before the Component
  // base is destroyed, so the owner can still be asked here. It answers false only if it was
  // marked dead before its destruction began.
  struct Member {
    Probe* owner = nullptr;
    bool* aliveWhenFreed = nullptr;
    ~Member() {
      if (aliveWhenFreed)
        *aliveWhenFreed = owner->IsAlive();
    }
  } member;
};

// Adds a Probe to its own object while that object is being released.
class LateAdder : public Engine::Component {
 public:
  bool* aliveWhenFreed = nullptr;

 protected:
  // This hook runs while the object's components are already being released, so the Probe arrives
  // after the object was marked dead and has to be marked separately before it is freed.
  void OnDestroy() override {
    Probe& probe = GetSceneObject().AddComponent<Probe>();
    probe.member.owner = &probe;
    probe.member.aliveWhenFreed = aliveWhenFreed;
  }
};

TEST_F(RuntimeTest, AComponentAddedToADyingObjectReadsGoneBeforeItsMembersGo) {
  SceneObject& object = scenes.ActiveScene().CreateObject("dying");
  // Starts as true, so the false expected at the end also proves that the Probe's member was
  // destroyed and wrote its answer.
  bool aliveWhenFreed = true;
  object.AddComponent<LateAdder>().aliveWhenFreed = &aliveWhenFreed;
  Engine::Destroy(&object);
  runtime.Step(0.1f);
  EXPECT_EQ(scenes.ActiveScene().RootCount(), 0u);
  EXPECT_FALSE(aliveWhenFreed);
}

TEST_F(RuntimeTest, QueuedChildOfQueuedParentIsReleasedOnce) {
  SceneObject& parent = scenes.ActiveScene().CreateObject("parent");
  SceneObject& child = parent.CreateChild("child");
  Add(child, "c", false, false);
  // The child is queued first and then comes up again as part of its parent's subtree. Its hooks
  // must still run once, and handling the parent must not touch a child that has already been
  // freed.
  Engine::Destroy(&child);
  Engine::Destroy(&parent);
  journal.clear();
  scenes.ProcessDestroyQueue();
  EXPECT_THAT(journal, ElementsAre("c.OnDisable", "c.OnDestroy"));
  EXPECT_EQ(scenes.ActiveScene().RootCount(), 0u);
}

TEST_F(RuntimeTest, DestroyComponentAloneAndTransformRefused) {
  CapturedErrors errors;
  SceneObject& o = scenes.ActiveScene().CreateObject("o");
  Recorder& r = Add(o, "r", false, false);
  Engine::Destroy(&o.GetTransform());
  EXPECT_EQ(errors.entries.size(), 1u);
  EXPECT_TRUE(o.GetTransform().IsAlive());
  Engine::Destroy(&r);
  EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
  // The two are the transform and the dead recorder, which GetComponent already hides but which
  // stays in the object until the frame ends. After the step only the transform is left.
  EXPECT_EQ(o.ComponentCount(), 2u);
  runtime.Step(0.1f);
  EXPECT_EQ(o.ComponentCount(), 1u);
  EXPECT_TRUE(o.IsAlive());
}

// Throws from two hooks. A failed Awake doesn't detach the component, so its update is still
// called and reports a second error, and the recorder attached after it still gets its own update.
class Thrower : public Engine::Component {
 protected:
  void Awake() override { throw std::runtime_error("awake failed"); }
  void OnFrameUpdate() override { throw std::runtime_error("update failed"); }
};

TEST_F(RuntimeTest, HookErrorsAreReportedAndTheFrameGoesOn) {
  CapturedErrors errors;
  SceneObject& o = scenes.ActiveScene().CreateObject("o");
  auto t = std::make_unique<Thrower>();
  t->SetReceivesFrameUpdate(true);
  o.AttachComponent(std::move(t));
  Recorder& r = Add(o, "r");
  runtime.Step(0.1f);
  EXPECT_THAT(errors.entries, ElementsAre("Awake: awake failed", "OnFrameUpdate: update failed"));
  EXPECT_EQ(r.updates, 1);
}

TEST_F(RuntimeTest, RoutinesRunUntilDoneOrStopped) {
  SceneObject& o = scenes.ActiveScene().CreateObject("o");
  Recorder& r = Add(o, "r", false, false);
  int a = 0, b = 0, c = 0;
  // A routine goes on while it returns true. This one returns true at 1 and 2 and false at 3, so
  // it stops at 3 although five frames are stepped. Routine b is stopped by its handle after two
  // frames, and c runs through all five.
  r.StartRoutine([&] { return ++a < 3; });
  const auto hb = r.StartRoutine(
      [&] {
        ++b;
        return true;
      },
      Engine::RoutinePhase::EndOfFrame, "b");
  r.StartRoutine(
      [&] {
        ++c;
        return true;
      },
      Engine::RoutinePhase::PerFrame, "c");
  runtime.StepFrames(2);
  EXPECT_TRUE(r.IsRoutineRunning(hb));
  r.StopRoutine(hb);
  EXPECT_FALSE(r.IsRoutineRunning(hb));
  runtime.StepFrames(3);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(c, 5);
  // Deactivating the object ends its routines; an inactive object can't start one.
  o.SetActive(false);
  EXPECT_FALSE(r.IsRoutineRunning("c"));
  // The refused start shows as a handle that tests false. Activating the object again doesn't
  // revive the routines that ended, so c stays at 5 after the next step.
  EXPECT_FALSE(r.StartRoutine([] { return true; }));
  o.SetActive(true);
  runtime.Step(0.1f);
  EXPECT_EQ(c, 5);
}

class FrameProbe : public Engine::Component {
 public:
  Journal* journal = nullptr;
  FrameProbe() { SetReceivesFrameUpdate(true); }

 protected:
  void OnFrameUpdate() override {
    // std::to_string writes 0.25 as "0.250000", and the first four characters keep "0.25".
    journal->push_back("update dt=" + std::to_string(Engine::Time::DeltaTime()).substr(0, 4) +
                       " frame=" + std::to_string(Engine::Time::FrameCount()));
    // Both routines are started in the first frame only, and each returns false so that it runs
    // once. Their entries in that same frame show that routines are picked up after the updates.
    if (Engine::Time::FrameCount() != 1)
      return;
    StartRoutine([this] {
      journal->push_back("per-frame routine");
      return false;
    });
    StartRoutine(
        [this] {
          journal->push_back("end-of-frame routine");
          return false;
        },
        Engine::RoutinePhase::EndOfFrame);
  }
};

TEST_F(RuntimeTest, ClockAdvancesFirstAndRoutinesStartedInUpdatesRunThatFrame) {
  auto& probe = scenes.ActiveScene().CreateObject("p").AddComponent<FrameProbe>();
  probe.journal = &journal;
  runtime.Step(0.25f);
  EXPECT_THAT(journal,
              ElementsAre("update dt=0.25 frame=1", "per-frame routine", "end-of-frame routine"));
}

TEST_F(RuntimeTest, AsyncAdditiveLoadCompletesInALaterFrame) {
  scenes.RegisterSceneBuilder(
      "Level", [&](Engine::Scene& s) { Add(s.CreateObject("lvl"), "lvl", false, false); });
  // A name without a registered builder gives no operation at all. For a known name the scene
  // isn't built until a later step, so until then it can't be found by name either.
  EXPECT_EQ(scenes.LoadSceneAsync("Nope"), nullptr);
  auto op = scenes.LoadSceneAsync("Level");
  bool called = false;
  op->OnCompleted([&](Engine::AsyncOperation& done) { called = done.IsDone(); });
  EXPECT_FALSE(op->IsDone());
  EXPECT_EQ(scenes.GetSceneByName("Level"), nullptr);
  runtime.Step(0.1f);
  EXPECT_TRUE(op->IsDone());
  EXPECT_TRUE(called);
  ASSERT_NE(scenes.GetSceneByName("Level"), nullptr);
  EXPECT_EQ(scenes.SceneCount(), 2u);
  // An additive load leaves the active scene as it was, still at index 0, with the new one after
  // it.
  EXPECT_EQ(&scenes.GetSceneAt(0), &scenes.ActiveScene());
}

TEST_F(RuntimeTest, SingleLoadUnloadsScenesButKeepsPersistentObjects) {
  SceneObject& kept = scenes.ActiveScene().CreateObject("kept");
  SceneObject& keptChild = kept.CreateChild("keptChild");
  Add(keptChild, "kept", false, false);
  Add(scenes.ActiveScene().CreateObject("gone"), "gone", false, false);
  keptChild.SetKeepAcrossSceneLoads();  // moves the whole root
  EXPECT_TRUE(kept.KeepAcrossSceneLoads());
  scenes.RegisterSceneBuilder("Next", [](Engine::Scene& s) { s.CreateObject("new"); });
  journal.clear();
  ASSERT_NE(scenes.LoadScene("Next"), nullptr);
  EXPECT_TRUE(journal.empty());  // the old scene's objects are dead, released at the frame's end
  EXPECT_EQ(scenes.SceneCount(), 1u);
  runtime.Step(0.1f);
  EXPECT_THAT(journal, ElementsAre("gone.OnDisable", "gone.OnDestroy"));
  EXPECT_EQ(scenes.ActiveScene().Name(), "Next");
  EXPECT_EQ(scenes.FindComponents<Recorder>().size(), 1u);
  EXPECT_EQ(&scenes.PersistentScene().Root(0), &kept);
}

TEST_F(RuntimeTest, FindComponentsCoversEveryScene) {
  SceneObject& a = scenes.ActiveScene().CreateObject("a");
  Recorder& ra = Add(a, "a", false, false);
  Engine::Scene& other = scenes.CreateScene("Other");
  SceneObject& b = other.CreateObject("b");
  Recorder& rb = Add(b, "b", false, false);
  SceneObject& p = scenes.ActiveScene().CreateObject("p");
  Recorder& rp = Add(p, "p", false, false);
  // Moves p to the persistent scene, which is searched last. Had it stayed in the active scene, rp
  // would come before rb in the full list.
  p.SetKeepAcrossSceneLoads();
  b.SetActive(false);
  EXPECT_THAT(scenes.FindComponents<Recorder>(), ElementsAre(&ra, &rp));
  EXPECT_THAT(scenes.FindComponents<Recorder>(true), ElementsAre(&ra, &rb, &rp));
  // Disabling a component doesn't hide it from the search; only an inactive object does, and only
  // while inactive ones aren't asked for. A destroyed component is left out either way.
  ra.SetEnabled(false);
  EXPECT_THAT(scenes.FindComponents<Recorder>(), ElementsAre(&ra, &rp));
  Engine::Destroy(&rp);
  EXPECT_THAT(scenes.FindComponents<Recorder>(true), ElementsAre(&ra, &rb));
}

TEST_F(RuntimeTest, QuitDispatchesQuitHookThenDestroysEverything) {
  SceneObject& a = scenes.ActiveScene().CreateObject("a");
  Add(a, "a", true, false);
  SceneObject& off = scenes.ActiveScene().CreateObject("off");
  Add(off, "off", false, false);
  off.SetActive(false);
  journal.clear();
  // Its object is created last, so "a" has already had its update when Quit is called. The
  // inactive object still gets the quit hook, but no OnDisable, since it was disabled when it was
  // deactivated.
  struct Quitter : Engine::Component {
    Runtime* rt;
    explicit Quitter(Runtime* r) : rt(r) { SetReceivesFrameUpdate(true); }
    void OnFrameUpdate() override { rt->Quit(); }
  };
  scenes.ActiveScene().CreateObject("q").AddComponent<Quitter>(&runtime);
  runtime.Step(0.1f);
  EXPECT_TRUE(runtime.HasShutDown());
  EXPECT_THAT(journal,
              ElementsAre("a.OnFrameUpdate", "a.OnApplicationQuit", "off.OnApplicationQuit",
                          "a.OnDisable", "a.OnDestroy", "off.OnDestroy"));
  runtime.Step(0.1f);  // nothing runs after shutdown
  EXPECT_EQ(journal.size(), 6u);
}

TEST_F(RuntimeTest, AddComponentByRegisteredName) {
  Engine::ComponentRegistry::Register<Recorder>("Recorder");
  SceneObject& o = scenes.ActiveScene().CreateObject("o");
  EXPECT_EQ(o.AddComponent("NoSuchType"), nullptr);
  Engine::Component* c = o.AddComponent("Recorder");
  ASSERT_NE(c, nullptr);
  EXPECT_NE(dynamic_cast<Recorder*>(c), nullptr);
  EXPECT_EQ(Engine::ComponentRegistry::NameOf<Recorder>(), "Recorder");
  // A component has no name of its own here: it answers with that of its object.
  EXPECT_EQ(c->Name(), "o");
}

// A copy is made by the component's type, whose factory is remembered; a
// later registration of the type must still be the one that makes it.
TEST_F(RuntimeTest, ACopyByTypeIsMadeByTheTypesLatestRegistration) {
  using Engine::ComponentRegistry;
  struct Tagged : Recorder {
    explicit Tagged(std::string tag) : Recorder(nullptr, std::move(tag)) {}
  };
  const std::type_index type(typeid(Tagged));
  EXPECT_EQ(ComponentRegistry::Create(type), nullptr);  // not registered yet
  for (const char* tag : {"first", "second"}) {
    ComponentRegistry::Register("Tagged", type, [tag] { return std::make_unique<Tagged>(tag); });
    // Asks twice for each registration, so the second answer may come from the remembered factory.
    // When "second" is registered, that memory must give way, or the tag would still read "first".
    for (int i = 0; i < 2; ++i) {
      std::unique_ptr<Engine::Component> made = ComponentRegistry::Create(type);
      ASSERT_NE(made, nullptr);
      EXPECT_EQ(static_cast<Tagged&>(*made).tag_, tag);
    }
  }
}

class SceneSwitcher : public Recorder {
 public:
  using Recorder::Recorder;
  Engine::SceneManager* scenes = nullptr;

 protected:
  void OnFrameUpdate() override {
    Recorder::OnFrameUpdate();
    // The component is dead after this call but not yet freed, so the Log below may still use its
    // members. Its disable and destroy hooks come at the end of the frame.
    scenes->LoadScene("Next");  // unloads the scene this component lives in
    Log("still running");
  }
};

TEST_F(RuntimeTest, ComponentMayUnloadItsOwnScene) {
  scenes.RegisterSceneBuilder("Next", [](Engine::Scene& s) { s.CreateObject("new"); });
  auto& sw =
      scenes.ActiveScene().CreateObject("switcher").AddComponent<SceneSwitcher>(&journal, "s");
  sw.scenes = &scenes;
  sw.SetReceivesFrameUpdate(true);
  journal.clear();
  runtime.Step(0.1f);
  EXPECT_THAT(journal,
              ElementsAre("s.OnFrameUpdate", "s.still running", "s.OnDisable", "s.OnDestroy"));
  EXPECT_EQ(scenes.ActiveScene().Name(), "Next");
  EXPECT_EQ(scenes.ActiveScene().RootCount(), 1u);
}

TEST(ObjectIds, AreUniqueAndIncreasing) {
  Engine::SceneManager m;
  auto& a = m.ActiveScene().CreateObject("a");
  // The id is copied before the object is freed. The next object may well get the same memory, but
  // it must still get a larger id.
  const int64_t idA = a.InstanceId();
  Engine::DestroyImmediate(&a);
  auto& b = m.ActiveScene().CreateObject("b");
  EXPECT_GT(b.InstanceId(), idA);
  EXPECT_NE(b.GetTransform().InstanceId(), b.InstanceId());
}

}  // namespace

namespace {

TEST_F(RuntimeTest, LateUpdateRunsAfterEndOfFrameWorkAndBeforeDestroys) {
  SceneObject& o = scenes.ActiveScene().CreateObject("o");
  Recorder& a = Add(o, "a");
  a.SetReceivesLateUpdate(true);
  // Returns false so that it runs once. Its entry falls between the component's own end-of-frame
  // update and its late update, which fixes the order of all three.
  a.StartRoutine(
      [this] {
        journal.push_back("routine.EndOfFrame");
        return false;
      },
      Engine::RoutinePhase::EndOfFrame);
  journal.clear();
  runtime.Step(0.1f);
  EXPECT_THAT(journal, ElementsAre("a.OnFrameUpdate", "a.OnEndOfFrameUpdate", "routine.EndOfFrame",
                                   "a.OnLateUpdate"));
  journal.clear();
  a.SetReceivesLateUpdate(false);
  scenes.Destroy(o);
  runtime.Step(0.1f);
  EXPECT_THAT(journal, ElementsAre("a.OnDisable", "a.OnDestroy"));
}

}  // namespace
