/*
 * Moves a component through its lifecycle, with one flag each for create, construct and init so
 * that a repeated call does not run the hook again. Init never starts the component itself: it
 * leaves a request that a later tick turns into OnStart. Despawn and destruction share the same
 * clearing hooks and leave the game cycle last.
 */
#include "core/components/GameBehaviour.h"

#include <exception>
#include <utility>

#include "core/app/AppState.h"
#include "core/app/AppState_Lobby.h"
#include "core/components/GameCycleManager.h"
#include "core/helpers/GuardedCall.h"
#include "engine/scene/SceneObject.h"

namespace CoreGame {

std::vector<bool> GameBehaviour::parentsObjectsActivateStatusBuffer;

namespace {

template <class F>
void GuardedHook(const char* message, F&& call) {
  GuardedCall(GameCycleManager::Log(), message, std::forward<F>(call));
}

}  // namespace

GameBehaviour::GameBehaviour() = default;
GameBehaviour::~GameBehaviour() = default;

void GameBehaviour::External_Create() {
  if (isCreated)
    return;
  // Set before the hook runs, so a hook that re-enters this step returns at once and a failed one
  // is not repeated.
  isCreated = true;
  GuardedHook("Error in OnCreated.", [this] { OnCreated(); });
}

void GameBehaviour::External_Construct() {
  // Every object on the parent chain is active once before construction
  // (the engine wakes what it never woke), then all flags are as they were.
  // A hook woken here may construct another component: nested steps get a
  // buffer of their own instead of the shared one.
  static int depth = 0;
  std::vector<bool> nestedBuffer;
  std::vector<bool>& buffer = depth == 0 ? parentsObjectsActivateStatusBuffer : nestedBuffer;
  ++depth;
  // Lowers the depth on every way out, exceptions included; a depth stuck above 0 would keep the
  // shared buffer from being used again.
  struct DepthGuard {
    int& d;
    ~DepthGuard() { --d; }
  } guard{depth};

  buffer.clear();
  if (!detachedFromScene) {
    // Flags are stored from the object upwards: an inactive object under an active parent gives
    // {false, true}, and the second walk restores them in that same order.
    for (Engine::SceneObject* o = &GetSceneObject(); o != nullptr; o = o->Parent()) {
      buffer.push_back(o->ActiveSelf());
      o->SetActive(true);
    }
    size_t index = 0;
    // The index check keeps the read in bounds if a woken hook has made the parent chain longer.
    for (Engine::SceneObject* o = &GetSceneObject(); o != nullptr && index < buffer.size();
         o = o->Parent()) {
      o->SetActive(buffer[index++]);
    }
  }

  if (!isConstructed) {
    isConstructed = true;
    GuardedHook("Error in OnConstructed.", [this] { OnConstructed(); });
    // The cycle is gone only at shutdown; nothing is ticked any more then.
    if (!GameCycleManager::WasDestroyed()) {
      GameCycleManager& cycle = GameCycleManager::Instance();
      cycle.RegisterObject(*this);
      cycle.AddObjectToUpdate(*this);
    }
  }
  buffer.clear();
}

void GameBehaviour::External_Init() {
  if (isInited)
    return;
  isInited = true;

  AppState_Lobby* lobby = AppState_Lobby::Instance();
  if (lobby != nullptr && lobby->IsMainPartLoadingComplete()) {
    InitialPrepare();
  } else {
    // The listener captures `this`; it sits in systemWeakCallbacks, which ClearBeforeDespawn
    // clears, so a despawn ends the wait.
    AppState::StateMainPartLoadingEvent().AddListener(systemWeakCallbacks,
                                                      [this](AppState*) { InitialPrepare(); });
  }

  if (lobby != nullptr && lobby->isMainPartPostCompleteFired()) {
    SpawnRequest();
  } else {
    AppState::StateMainPartPostLoadingEvent().AddListener(systemWeakCallbacks,
                                                          [this](AppState*) { SpawnRequest(); });
  }
}

void GameBehaviour::SpawnRequest() {
  ResetAfterSpawn();
  isNeedSpawnCall = true;
}

void GameBehaviour::ExternalUpdate() {
  // The start does not depend on activity: an inactive object still gets OnStart, and an active
  // one gets OnStart and OnUpdate in the same tick.
  if (isNeedSpawnCall) {
    OnStart();
    isSpawned = true;
    isNeedSpawnCall = false;
  } else if (!isSpawned) {
    return;
  }
  if (detachedFromScene || GetSceneObject().ActiveInHierarchy())
    OnUpdate();
}

void GameBehaviour::ClearBeforeDespawn() {
  TaggedBehaviour::ClearBeforeDespawn();
  systemWeakCallbacks.Clear();
  weakCallbacks.Clear();
  destroyEvent.Invoke(this);
}

void GameBehaviour::LeaveGameCycle() {
  if (gameCycleUniqueId == 0 || GameCycleManager::WasDestroyed())
    return;
  // Leaving never creates a cycle: one that is not there holds nothing of us.
  GameCycleManager* cycle = GameCycleManager::ExistingInstance();
  if (cycle == nullptr)
    return;
  cycle->RemoveObjectToUpdate(*this);
  cycle->UnregisterObject(*this);
}

void GameBehaviour::External_Despawn() {
  ClearBeforeDespawn();
  ClearBeforeDestroy();
  LeaveGameCycle();
}

void GameBehaviour::External_UpdateInPoolFlag(bool inPool) {
  isInPoolNow = inPool;
  if (inPool) {
    isConstructed = false;
    isInited = false;
    isSpawned = false;
    isNeedSpawnCall = false;
  } else {
    poolCycleWeakCallbacks.Clear();
  }
}

void GameBehaviour::OnDestroy() {
  // A pooled component was already cleared by its despawn. Outside a pool each hook has its own
  // guard, so a failure in the first does not skip the second or the leaving below.
  if (!isInPoolNow) {
    GuardedHook("Error in ClearBeforeDespawn.", [this] { ClearBeforeDespawn(); });
    GuardedHook("Error in ClearBeforeDestroy.", [this] { ClearBeforeDestroy(); });
  }
  LeaveGameCycle();
}

}  // namespace CoreGame
