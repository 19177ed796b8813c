/*
 * Walks GameBehaviour through its life: create, construct, init, start, update, despawn into a
 * pool, take-out and destruction. BaseUtils::TryInitialize drives the first three, rt.Frame() lets
 * GameCycleManager start and update, and External_Despawn with External_UpdateInPoolFlag plays the
 * pool. Probe writes its hooks to the journal and can throw in a chosen one, while FakeLobby
 * decides when the two loading milestones are reached. Tests that need a running component set
 * both lobby flags before initialising; otherwise the init hooks and the start wait for the
 * events.
 */
#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/app/AppState_Lobby.h"
#include "core/components/BaseUtils.h"
#include "core/components/GameBehaviour.h"
#include "core/components/GameCycleManager.h"
#include "core/logging/CapturingAppender.h"
#include "engine/scene/SceneManager.h"
#include "tests/core/support/CoreTestRuntime.h"

namespace CoreGameTest {
namespace {

using CoreGame::AppState;
using CoreGame::BaseUtils;
using CoreGame::GameBehaviour;
using CoreGame::GameCycleManager;
using Journal = std::vector<std::string>;

// The lobby state with its two loading milestones under the test's control.
class FakeLobby : public Engine::WeakReferenceable, public CoreGame::AppState_Lobby {
 public:
  FakeLobby() { RegisterInstance(*this, GetLifeToken()); }
  ~FakeLobby() override { UnregisterInstance(*this); }
  bool IsMainPartLoadingComplete() const override { return mainPart; }
  bool isMainPartPostCompleteFired() const override { return postFired; }

  void CompleteMainPart() {
    // The flag is set before the event, so a listener that queries the lobby already finds the
    // milestone reached. Clear() then drops the listeners, which makes the event a one-time
    // signal.
    mainPart = true;
    StateMainPartLoadingEvent().Invoke(this);
    StateMainPartLoadingEvent().Clear();
  }
  void FirePostLoading() {
    postFired = true;
    StateMainPartPostLoadingEvent().Invoke(this);
    StateMainPartPostLoadingEvent().Clear();
  }

  bool mainPart = false;
  bool postFired = false;
};

class Probe : public GameBehaviour {
 public:
  explicit Probe(Journal& sink, std::string probeName = "p")
      : journal(sink), name(std::move(probeName)) {}

  Journal& journal;
  std::string name;
  std::string throwIn;  // the hook that raises
  int updates = 0;

  using GameBehaviour::PoolCycleWeakCallbacks;
  using GameBehaviour::WeakCallbacks;

 protected:
  // The entry is made before the throw, so a failing hook still shows in the journal. throwIn
  // stays set until the test clears it, so the chosen hook fails on each run.
  void Hook(const char* hook) {
    journal.push_back(name + "." + hook);
    if (throwIn == hook)
      throw std::runtime_error(std::string(hook) + " failed");
  }
  void OnCreated() override { Hook("OnCreated"); }
  void OnConstructed() override {
    GameBehaviour::OnConstructed();
    Hook("OnConstructed");
  }
  void InitialPrepare() override { Hook("InitialPrepare"); }
  void ResetAfterSpawn() override { Hook("ResetAfterSpawn"); }
  void OnStart() override { Hook("OnStart"); }
  void OnUpdate() override {
    ++updates;
    Hook("OnUpdate");
  }
  void ClearBeforeDespawn() override {
    GameBehaviour::ClearBeforeDespawn();
    Hook("ClearBeforeDespawn");
  }
  void ClearBeforeDestroy() override { Hook("ClearBeforeDestroy"); }
};

class GameBehaviourTest : public ::testing::Test {
 protected:
  Journal journal;  // outlives the runtime, whose shutdown still runs hooks
  CoreGame::ScopedLogCapture log{"GameCycle"};
  CoreTestRuntime rt;

  Probe& Add(const std::string& name, Engine::SceneObject* parent = nullptr) {
    Engine::SceneObject& object =
        parent ? parent->CreateChild(name) : rt.Scenes().ActiveScene().CreateObject(name);
    return object.AddComponent<Probe>(journal, name);
  }
  std::vector<std::string> Logged() const {
    std::vector<std::string> out;
    for (const auto& e : log.EventsOf("GameCycle"))
      out.push_back(e.Msg());
    return out;
  }
};

TEST_F(GameBehaviourTest,
       InitialiserRunsAllCreatesThenAllConstructsThenAllInitsAndTheStartComesAtTheNextTick) {
  FakeLobby lobby;
  lobby.mainPart = lobby.postFired = true;
  Probe& a = Add("a");
  Probe& b = Add("b");
  // Create and construct each go over the whole list before the next pass, so b is already created
  // when a is constructed. Init then runs both its hooks per component: a completes before b
  // begins.
  BaseUtils::TryInitialize({&a, &b});
  EXPECT_EQ(journal, (Journal{"a.OnCreated", "b.OnCreated", "a.OnConstructed", "b.OnConstructed",
                              "a.InitialPrepare", "a.ResetAfterSpawn", "b.InitialPrepare",
                              "b.ResetAfterSpawn"}));
  EXPECT_TRUE(a.IsCreated() && a.IsConstructed() && a.IsInited());
  EXPECT_FALSE(a.IsSpawned());
  EXPECT_NE(a.GetGameCycleUniqueId(), 0u);
  EXPECT_NE(a.GetGameCycleUniqueId(), b.GetGameCycleUniqueId());

  journal.clear();
  BaseUtils::TryInitialize({&a, &b});  // every step already done
  a.External_Create();
  a.External_Construct();
  a.External_Init();
  EXPECT_TRUE(journal.empty());

  rt.Frame();
  EXPECT_TRUE(a.IsSpawned());
  EXPECT_EQ(a.updates, 1);  // the start tick also updates
  rt.Frame();
  EXPECT_EQ(a.updates, 2);
  EXPECT_EQ(b.updates, 2);
}

TEST_F(GameBehaviourTest, InitBeforeLoadingWaitsForTheTwoLoadingEvents) {
  FakeLobby lobby;
  Probe& p = Add("p");
  BaseUtils::TryInitialize(p);
  rt.Frame();
  EXPECT_EQ(journal, (Journal{"p.OnCreated", "p.OnConstructed"}));

  // The two milestones release one hook each: the main part lets InitialPrepare run, the
  // post-loading event lets ResetAfterSpawn run. Both run inside the raising call, but the start
  // still needs a frame after them.
  lobby.CompleteMainPart();
  EXPECT_EQ(journal.back(), "p.InitialPrepare");
  rt.Frame();
  EXPECT_FALSE(p.IsSpawned());

  lobby.FirePostLoading();
  EXPECT_EQ(journal.back(), "p.ResetAfterSpawn");
  rt.Frame();
  EXPECT_TRUE(p.IsSpawned());
  EXPECT_EQ(p.updates, 1);
}

TEST_F(GameBehaviourTest, WithoutALobbyTheComponentWaitsForTheEvents) {
  Probe& p = Add("p");
  BaseUtils::TryInitialize(p);
  rt.Frame();
  // A missing lobby is treated as loading not finished: creation and construction go ahead, the
  // rest is held back.
  EXPECT_EQ(journal, (Journal{"p.OnCreated", "p.OnConstructed"}));
  EXPECT_FALSE(p.IsSpawned());
}

TEST_F(GameBehaviourTest,
       ConstructionInsideAnInactiveParentRestoresFlagsAndUpdatesWaitForActivity) {
  FakeLobby lobby;
  lobby.mainPart = lobby.postFired = true;
  Engine::SceneObject& root = rt.Scenes().ActiveScene().CreateObject("root");
  Engine::SceneObject& parent = root.CreateChild("parent");
  parent.SetActive(false);
  Probe& p = Add("p", &parent);
  p.GetSceneObject().SetActive(false);

  // Three levels are mixed here, with root active, parent and p inactive. Whatever construction
  // switches on has to be switched off again, and root, which was active, must not be turned off.
  BaseUtils::TryInitialize(p);
  EXPECT_TRUE(root.ActiveSelf());
  EXPECT_FALSE(parent.ActiveSelf());
  EXPECT_FALSE(p.GetSceneObject().ActiveSelf());

  rt.Frame();
  EXPECT_TRUE(p.IsSpawned());  // the start call does not wait for activity
  EXPECT_EQ(p.updates, 0);
  parent.SetActive(true);
  p.GetSceneObject().SetActive(true);
  rt.Frame();
  EXPECT_EQ(p.updates, 1);
}

// Waking a parent chain runs OnEnable hooks, which may construct other
// components before the first construction has restored its chain.
class WakeHook : public Engine::Component {
 public:
  GameBehaviour* toInit = nullptr;

 protected:
  void OnEnable() override {
    // The pointer is emptied before the call, so a further OnEnable during or after the nested
    // initialisation finds null and does not start it again.
    if (GameBehaviour* c = std::exchange(toInit, nullptr))
      BaseUtils::TryInitialize(*c);
  }
};

TEST_F(GameBehaviourTest, ConstructionNestedInAWakeHookRestoresBothChains) {
  Engine::SceneObject& outerRoot = rt.Scenes().ActiveScene().CreateObject("outerRoot");
  WakeHook& hook = outerRoot.AddComponent<WakeHook>();
  outerRoot.SetActive(false);
  Probe& outer = Add("outer", &outerRoot);
  Engine::SceneObject& innerRoot = rt.Scenes().ActiveScene().CreateObject("innerRoot");
  innerRoot.SetActive(false);
  Probe& inner = Add("inner", &innerRoot);
  hook.toInit = &inner;

  // Constructing outer wakes outerRoot, whose hook constructs inner and so wakes innerRoot. The
  // inner run restores its chain first, then the outer one; state shared between the two runs
  // could leave a root active.
  BaseUtils::TryInitialize(outer);
  EXPECT_TRUE(inner.IsConstructed());
  EXPECT_FALSE(outerRoot.ActiveSelf());
  EXPECT_FALSE(innerRoot.ActiveSelf());
  EXPECT_TRUE(outer.GetSceneObject().ActiveSelf());
  EXPECT_TRUE(inner.GetSceneObject().ActiveSelf());
}

TEST_F(GameBehaviourTest, GuardedHooksLogTheirTextAndTheLifecycleGoesOn) {
  FakeLobby lobby;
  lobby.mainPart = lobby.postFired = true;
  struct Case {
    const char* hook;
    const char* text;
  };
  const Case cases[] = {{"OnCreated", "Error in OnCreated."},
                        {"OnConstructed", "Error in OnConstructed."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hook);
    log.Clear();
    Probe& p = Add("p");
    p.throwIn = c.hook;
    BaseUtils::TryInitialize(p);
    rt.Frame();
    EXPECT_EQ(Logged(), (std::vector<std::string>{c.text}));
    EXPECT_TRUE(log.EventsOf("GameCycle")[0].hasException);
    EXPECT_TRUE(p.IsSpawned()) << "still registered and ticked";
    EXPECT_EQ(p.updates, 1);
  }
}

TEST_F(GameBehaviourTest, FailedStartIsLoggedByTheCycleAndTriedAgain) {
  FakeLobby lobby;
  lobby.mainPart = lobby.postFired = true;
  Probe& p = Add("p");
  p.throwIn = "OnStart";
  BaseUtils::TryInitialize(p);
  rt.Frame();
  // The failed start leaves the component registered but unspawned, and its update is skipped for
  // that frame: updates is 1, not 2, after the second one.
  EXPECT_FALSE(p.IsSpawned());
  EXPECT_EQ(Logged(), (std::vector<std::string>{"Error in update cycle."}));
  p.throwIn.clear();
  rt.Frame();
  EXPECT_TRUE(p.IsSpawned());
  EXPECT_EQ(p.updates, 1);
}

TEST_F(GameBehaviourTest, InitErrorsReachTheCaller) {
  FakeLobby lobby;
  lobby.mainPart = lobby.postFired = true;
  Probe& p = Add("p");
  // Both milestones are set, so InitialPrepare runs inside TryInitialize. Unlike the create and
  // construct hooks it has no guard: the exception passes through and nothing is logged.
  p.throwIn = "InitialPrepare";
  EXPECT_THROW(BaseUtils::TryInitialize(p), std::runtime_error);
  EXPECT_TRUE(Logged().empty());
}

TEST_F(GameBehaviourTest, DespawnAndTakeOutRunTheLifecycleAgainUnderANewId) {
  FakeLobby lobby;
  lobby.mainPart = lobby.postFired = true;
  Probe& p = Add("p");
  BaseUtils::TryInitialize(p);
  rt.Frame();
  const uint32_t firstId = p.GetGameCycleUniqueId();

  CoreGame::WeakCallbacksStorage listenerCallbacks;
  int destroyEvents = 0;
  p.DestroyEvent().AddListener(listenerCallbacks, [&](CoreGame::IDestroyableElement* e) {
    EXPECT_EQ(e, &p);
    ++destroyEvents;
  });
  int ownCalls = 0, poolCycleCalls = 0;
  CoreGame::WeakEventArgs0 ping;
  // Two listeners on one event with different storages: the first is dropped by External_Despawn,
  // the second only when the in-pool flag is cleared. The event is raised once in the pool and
  // once after the take-out, so poolCycleCalls stays at 1.
  ping.AddListener(p.WeakCallbacks(), [&] { ++ownCalls; });
  ping.AddListener(p.PoolCycleWeakCallbacks(), [&] { ++poolCycleCalls; });

  journal.clear();
  // The pool takes the instance back.
  p.External_Despawn();
  p.External_UpdateInPoolFlag(true);
  EXPECT_EQ(journal, (Journal{"p.ClearBeforeDespawn", "p.ClearBeforeDestroy"}));
  EXPECT_EQ(destroyEvents, 1);
  EXPECT_TRUE(p.IsDespawned());
  // Creation happens once per instance, so this flag survives the pool and the next round starts
  // with OnConstructed.
  EXPECT_TRUE(p.IsCreated());
  EXPECT_FALSE(p.IsConstructed() || p.IsInited() || p.IsSpawned());
  ping.Invoke();
  EXPECT_EQ(ownCalls, 0) << "own subscriptions end at despawn";
  EXPECT_EQ(poolCycleCalls, 1) << "pool-cycle subscriptions last until the take-out";
  const int updatesInPool = p.updates;
  rt.Frame();
  EXPECT_EQ(p.updates, updatesInPool);

  // The pool hands it out again.
  journal.clear();
  p.External_UpdateInPoolFlag(false);
  ping.Invoke();
  EXPECT_EQ(poolCycleCalls, 1);
  BaseUtils::TryInitialize(p);
  EXPECT_EQ(journal, (Journal{"p.OnConstructed", "p.InitialPrepare", "p.ResetAfterSpawn"}));
  EXPECT_FALSE(p.IsDespawned());
  EXPECT_GT(p.GetGameCycleUniqueId(), firstId);
  rt.Frame();
  EXPECT_EQ(journal.back(), "p.OnUpdate");
  // The journal was cleared before the take-out, so this counts the new stay only: OnStart runs
  // again, once.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "p.OnStart"), 1);
  const int before = p.updates;
  rt.Frame();
  EXPECT_EQ(p.updates, before + 1) << "ticked once per frame, not once per past stay";
  EXPECT_EQ(destroyEvents, 1);
}

TEST_F(GameBehaviourTest, DestructionClearsUnlessInAPoolAndAlwaysLeavesTheCycle) {
  FakeLobby lobby;
  lobby.mainPart = lobby.postFired = true;
  Probe& live = Add("live");
  Probe& pooled = Add("pooled");
  BaseUtils::TryInitialize({&live, &pooled});
  rt.Frame();
  pooled.External_Despawn();
  pooled.External_UpdateInPoolFlag(true);
  rt.Frame();
  // Read after a frame has passed since the despawn, so pooled is already out of the table.
  // Destroying both objects then lowers the count by 1, for live alone.
  const size_t tableBefore = GameCycleManager::Instance().UpdatablesCount();

  journal.clear();
  live.throwIn = "ClearBeforeDespawn";
  Engine::DestroyImmediate(&live.GetSceneObject());
  Engine::DestroyImmediate(&pooled.GetSceneObject());
  // live goes on to ClearBeforeDestroy although its first hook throws. pooled adds no entry, since
  // both hooks already ran when it was despawned.
  EXPECT_EQ(journal, (Journal{"live.ClearBeforeDespawn", "live.ClearBeforeDestroy"}));
  EXPECT_EQ(Logged(), (std::vector<std::string>{"Error in ClearBeforeDespawn."}));
  rt.Frame();
  EXPECT_EQ(GameCycleManager::Instance().UpdatablesCount(), tableBefore - 1);
}

TEST_F(GameBehaviourTest, FailingClearBeforeDestroyOnDestructionIsLogged) {
  Probe& p = Add("p");
  // Without a lobby p gets no further than construction, yet its destruction still runs
  // ClearBeforeDestroy.
  BaseUtils::TryInitialize(p);
  p.throwIn = "ClearBeforeDestroy";
  Engine::DestroyImmediate(&p.GetSceneObject());
  EXPECT_EQ(Logged(), (std::vector<std::string>{"Error in ClearBeforeDestroy."}));
}

TEST_F(GameBehaviourTest, OnceTheCycleIsDestroyedComponentsStopTouchingIt) {
  Probe& p = Add("p");
  BaseUtils::TryInitialize(p);
  GameCycleManager& cycle = GameCycleManager::Instance();
  Engine::Destroy(&cycle.GetSceneObject());
  EXPECT_TRUE(GameCycleManager::WasDestroyed());
  EXPECT_THROW(GameCycleManager::Instance(), CoreGame::NotSupportedException);

  // p was initialised while the cycle existed; its teardown must neither bring a manager back nor
  // leave an engine error.
  Engine::DestroyImmediate(&p.GetSceneObject());
  rt.Frame();
  EXPECT_TRUE(GameCycleManager::WasDestroyed());
  EXPECT_TRUE(rt.Scenes().FindComponents<GameCycleManager>(true).empty());
  EXPECT_TRUE(rt.EngineErrors().empty());
}

}  // namespace
}  // namespace CoreGameTest
