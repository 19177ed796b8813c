#pragma once
// AppState: the scene component that drives the application through its
// loading chain, an ordered list of sub-states loaded first to last and
// unloaded last to first, one hand-over per frame. The lobby (AppState_Lobby)
// is the one concrete state.
//
// Creation (the component's Awake): the "AppState" and "Transport" loggers;
// the app data and the single point on the settings' server address; a new
// request queue; the inactivity limit; StateInstance; the late-listener
// replays of the pre-complete, complete, main-part and main-part-post
// events; the transport (AppStateServices::makeTransport with the local
// handler); IsStateUnloadedAndReadyToLoad true.
// Start (the first frame after creation): every game component of the loaded
// scenes goes through create, construct and init, one component at a time;
// one that fails is logged and the walk goes on with the next. Then the state
// joins the game cycle, which steps it from the next tick on.
//
// Frame step (ExternalUpdate), in order:
//   1. the main-part-post event, once, in the frame after the main part;
//   2. a desync unload starts at the last sub-state;
//   3. unless a desync reason is pending: the loading sub-state hands over
//      when loaded (the main-part sub-state first completes the main part)
//      or is updated; an unloading one waits while still loaded, then the
//      one before it unloads; then the inactivity check (not during Connect
//      and PrivacyPolicy, nor while a purchase is pending);
//   4. the transport's Update.
// Desync: EnableDesyncState resets the transport, marks the unload, fires
// StatePrepareToDesyncEvent and either shows the alert (its button runs
// Desync) or runs Desync at once. Desync fires StateEnterToDesyncEvent,
// clears the loaded flags and both callback storages.
// The static events and flags are one set per process, filled by the
// current state. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/services/AppStateServices.h"
#include "app/states/AppStateTypes.h"
#include "app/states/SubState.h"
#include "core/app/AppState.h"
#include "core/cycle/IGameCycleUpdatable.h"
#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakEvent.h"
#include "core/logging/ILog.h"
#include "core/properties/EventedProperty.h"
#include "engine/scene/Component.h"

namespace CoreGame::NetTransports {
class INetTransport;
}

namespace CoreGame::App {

class AppState : public Engine::Component, public CoreGame::AppState, public IGameCycleUpdatable {
 public:
  // Process-wide values: no owner.
  using Flag = EventedProperty<Engine::WeakReferenceable, bool>;
  using InstanceProperty = EventedProperty<Engine::WeakReferenceable, AppState*>;

  ~AppState() override;

  // ---- one set per process ----
  static InstanceProperty& StateInstance();
  // The loading, main-part and desync events are the core's
  // (CoreGame::AppState), so that the layers below wait on the same ones;
  // they pass this state as a CoreGame::AppState.
  static WeakEventArgs1<SubState*>& SubStateStartLoadingEvent();
  static Flag& IsStateLoaded();
  static Flag& IsStateUnloadedAndReadyToLoad();
  static ILog& Log();
  static ILog& TransportLog();

  // ---- IGameCycleUpdatable ----
  void ExternalUpdate() override { UpdateImpl(); }
  uint32_t GetGameCycleUniqueId() const override { return gameCycleUniqueId; }
  void SetGameCycleUniqueId(uint32_t id) override { gameCycleUniqueId = id; }
  const Engine::LifeToken* GameCycleLifeToken() const override { return &GetLifeToken(); }

  // ---- CoreGame::AppState ----
  bool IsMainPartLoadingComplete() const override { return isMainPartLoadingComplete; }
  bool isMainPartPostCompleteFired() const override { return isMainPartPostCompleteFiredFlag; }

  void StartStatesLoading();
  void StartStatesUnloading();
  virtual void EnableDesyncState(eDesyncStateReason reason,
                                 std::optional<DesyncStateError> error = std::nullopt);

  std::size_t SubStatesCount() const { return subStatesEntries.size(); }
  std::size_t LoadedSubStatesCount() const;
  const std::vector<std::unique_ptr<SubState>>& SubStatesEntries() const {
    return subStatesEntries;
  }
  const SubState* SubStateToLoad() const { return subStateToLoad; }
  const SubState* SubStateToUnload() const { return subStateToUnload; }
  const std::optional<eDesyncStateReason>& NeedDesyncReason() const { return needDesyncReason; }
  bool IsStarted() const { return isStarted; }
  // Null only before creation and after destruction.
  NetTransports::INetTransport* NetTransport() const { return netTransport.get(); }
  const AppStateServices& Services() const { return services; }

 protected:
  explicit AppState(AppStateServices appStateServices);

  virtual CoreGameImpl::Requests::Handlers::RequestsHandler_Local& LocalRequestsHandler() = 0;

  // The creation and destruction steps; an override calls the base first
  // (creation) or last (destruction).
  virtual void OnStateCreated();
  virtual void OnStateDestroyed();
  virtual void UpdateImpl();
  virtual void OnStartStatesLoading();
  virtual void OnStartStatesUnloading() {}
  virtual void OnCompleteStatesMainPartLoading();
  virtual void OnCompleteStatesLoading();
  virtual void OnCompleteStatesUnloading();

  template <class TSubState>
  TSubState& AddState(std::unique_ptr<TSubState> subState) {
    TSubState& added = *subState;
    subStatesEntries.push_back(std::move(subState));
    return added;
  }
  void SetMainPartLoadingCompleteSubState(SubState& subState) {
    mainPartLoadingCompleteSubState = &subState;
  }

  WeakCallbacksStorage& WeakCallbacks() { return weakCallbacks; }
  WeakCallbacksStorage& WeakCallbacksDynamic() { return weakCallbacksDynamic; }
  // Frees the transport ahead of the members of a derived state that it
  // refers to (the local handler).
  void ReleaseTransport();

 private:
  void Awake() final;
  void OnFrameUpdate() final;
  void OnDestroy() final;

  void Start();
  void InitializeSceneComponents();
  void LeaveGameCycle();
  void InstallLateListenerHooks();
  void StartLoadingAfter(const SubState* subState);
  void StartUnloadingBefore(const SubState* subState);
  bool IsInactivityCheckSkipped() const;
  void Desync();
  void ProcessConnectionLost();
  static void SetLoadedFlag(bool loaded);
  void ClearSlots() {
    subStateToLoad = nullptr;
    subStateToUnload = nullptr;
  }

  AppStateServices services;
  uint32_t gameCycleUniqueId = 0;
  WeakCallbacksStorage weakCallbacks;
  WeakCallbacksStorage weakCallbacksDynamic;
  std::vector<std::unique_ptr<SubState>> subStatesEntries;
  SubState* mainPartLoadingCompleteSubState = nullptr;
  SubState* subStateToLoad = nullptr;
  SubState* subStateToUnload = nullptr;
  std::unique_ptr<NetTransports::INetTransport> netTransport;
  bool isMainPartLoadingComplete = false;
  bool isMainPartPostCompleteFiredFlag = false;
  bool isStatePreCompleteLoaded = false;
  bool needDesyncUnload = false;
  std::optional<eDesyncStateReason> needDesyncReason;
  float applicationNotActiveResyncDuration = 60.0f;
  int64_t lastUpdateTimeMs = 0;
  bool isStarted = false;
  bool isInCycle = false;
  bool isDestroyed = false;
};

}  // namespace CoreGame::App
