#pragma once
// GameBehaviour: the base of every game component with logic.
//
// One lifecycle, driven from outside (BaseUtils::TryInitialize, the object
// pool, the game cycle, the engine), in this order:
//   External_Create     once in the component's life: OnCreated.
//   External_Construct  activates the parent chain once and restores every
//                       flag, then OnConstructed, a new cycle id and a place
//                       in the game cycle's strong table.
//   External_Init       InitialPrepare when the lobby's main part has loaded
//                       (at once, or when StateMainPartLoadingEvent fires);
//                       ResetAfterSpawn and a spawn request when its
//                       post-loading event has fired (at once, or then).
//   ExternalUpdate      (game cycle) the spawn request turns into OnStart,
//                       then OnUpdate every tick while the scene object is
//                       active in the hierarchy.
//   External_Despawn    (pool) ClearBeforeDespawn, ClearBeforeDestroy, and the
//                       cycle registration dropped; External_UpdateInPoolFlag
//                       (true) then resets every step but create.
//   destruction         (engine) unless in a pool: ClearBeforeDespawn and
//                       ClearBeforeDestroy, each guarded; then the cycle
//                       registration dropped.
// OnCreated, OnConstructed and the two clearing hooks on destruction are
// guarded ("Error in OnCreated.", "Error in OnConstructed.",
// "Error in ClearBeforeDespawn.", "Error in ClearBeforeDestroy.", on the
// "GameCycle" logger); InitialPrepare, ResetAfterSpawn and the despawn hooks
// raise to their caller; OnStart and OnUpdate raise to the game cycle, and a
// failed OnStart is tried again at the next tick.
//
// Storages: WeakCallbacks and SystemWeakCallbacks end at every despawn and
// at destruction; PoolCycleWeakCallbacks ends each time the component leaves
// its pool. DestroyEvent fires with the component when it is cleared before
// despawn. Once the game cycle's singleton is destroyed (shutdown) the
// lifecycle stops touching it; a component constructed then is not
// registered. Main thread only.
#include <cstdint>
#include <vector>

#include "core/components/IDestroyableElement.h"
#include "core/components/IGameBehaviourExternalControl.h"
#include "core/components/TaggedBehaviour.h"
#include "core/cycle/IGameCycleUpdatable.h"
#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakEvent.h"

namespace CoreGame {

class GameBehaviour : public TaggedBehaviour,
                      public IGameCycleUpdatable,
                      public IDestroyableElement,
                      public IGameBehaviourExternalControl {
 public:
  GameBehaviour();
  ~GameBehaviour() override;

  // IGameCycleUpdatable
  void ExternalUpdate() override;
  uint32_t GetGameCycleUniqueId() const override { return gameCycleUniqueId; }
  void SetGameCycleUniqueId(uint32_t id) override { gameCycleUniqueId = id; }
  const Engine::LifeToken* GameCycleLifeToken() const override { return &GetLifeToken(); }

  // IDestroyableElement
  IWeakEventArgs1<IDestroyableElement*>& DestroyEvent() override { return destroyEvent; }

  // IGameBehaviourExternalControl
  void External_Create() override;
  void External_Construct() override;
  void External_Init() override;
  void External_Despawn() override;
  void External_UpdateInPoolFlag(bool isInPoolNow) override;

  bool IsSpawned() const { return isSpawned; }
  bool IsCreated() const { return isCreated; }
  bool IsConstructed() const { return isConstructed; }
  bool IsInited() const { return isInited; }
  bool IsInPoolNow() const { return isInPoolNow; }

 protected:
  void ClearBeforeDespawn() override;

  virtual void Validate() {}
  virtual void OnCreated() {}
  virtual void InitialPrepare() {}
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void ClearBeforeDestroy() {}

  WeakCallbacksStorage& WeakCallbacks() { return weakCallbacks; }
  // The framework's subscriptions made on the component's behalf.
  WeakCallbacksStorage& SystemWeakCallbacks() { return systemWeakCallbacks; }
  WeakCallbacksStorage& PoolCycleWeakCallbacks() { return poolCycleWeakCallbacks; }

  // Engine hooks: destruction and editor validation. Final: subclasses hook
  // into ClearBeforeDespawn / ClearBeforeDestroy and Validate instead.
  void OnDestroy() final;
  void OnValidate() final { Validate(); }

  // A component made without a scene object (a global singleton asked for
  // while no engine runs): construction walks no parent chain and the
  // component counts as active.
  bool detachedFromScene = false;

 private:
  void SpawnRequest();
  void LeaveGameCycle();

  uint32_t gameCycleUniqueId = 0;
  WeakCallbacksStorage weakCallbacks;
  WeakCallbacksStorage systemWeakCallbacks;
  WeakEventArgs1<IDestroyableElement*> destroyEvent;
  WeakCallbacksStorage poolCycleWeakCallbacks;
  bool isSpawned = false;
  bool isNeedSpawnCall = false;
  bool isCreated = false;
  bool isConstructed = false;
  bool isInited = false;
  bool isInPoolNow = false;

  // Scratch of the construct step, shared by all components.
  static std::vector<bool> parentsObjectsActivateStatusBuffer;
};

}  // namespace CoreGame
