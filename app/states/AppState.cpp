/*
 * Steps an ordered chain of sub-states through loading and unloading, and turns a lost connection
 * or a long pause into a desync. The first frame update joins the game cycle; from then on
 * UpdateImpl hands over from one sub-state to the next through the slots subStateToLoad and
 * subStateToUnload. A desync has two halves: EnableDesyncState marks it and Desync finishes it, at
 * once or later from an alert's button, and hand-overs wait while needDesyncReason is set. The
 * flags and events outlive a state, so creation resets the loaded flag and installs hooks for late
 * listeners.
 */
#include "app/states/AppState.h"

#include <exception>
#include <string_view>

#include "app/services/ILobbyResources.h"
#include "app/states/SubState_Connect.h"
#include "app/states/SubState_PrivacyPolicy.h"
#include "core/components/BaseUtils.h"
#include "core/components/GameBehaviour.h"
#include "core/cycle/GameCycle.h"
#include "core/events/WeakRef.h"
#include "core/logging/LogManager.h"
#include "core/text/CompositeFormatter.h"
#include "engine/platform/Clock.h"
#include "engine/scene/SceneManager.h"
#include "requests/Requester.h"
#include "requests/transports/INetTransport.h"
#include "shell/appdata/AppNetworkFactory.h"
#include "shell/appdata/CoreInitializer.h"
#include "shell/appdata/FolvanoAppData.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/settings/AppSettings.h"
#include "shell/storages/AppKeyValueStorage.h"
#include "view/world/ui/IUI_Manager.h"

namespace CoreGame::App {
namespace {

using Kelvra::Game::LocalizationManager;

constexpr std::string_view cDesyncReloadButton = "ui_desync_error_alert_reload_btn";
constexpr std::string_view cConnectionLostHeader = "ui_connection_lost_alert_header";
constexpr std::string_view cConnectionLostMessage = "ui_connection_lost_alert_message";

// Replays a state event to a listener added after the fact while the flag
// of the current state holds.
template <class TEvent, class TFlag>
void InstallReplay(TEvent& event, WeakRef<AppState> state, TFlag flag) {
  // The event is shared by the process and can outlive this state, so the hook holds a weak
  // reference and does nothing once the state is gone.
  event.InitAddedEvent([state, flag](const typename TEvent::Delegate& listener) {
    AppState* current = state.Target();
    if (current != nullptr && flag(*current))
      listener.Invoke(current);
  });
}

}  // namespace

AppState::AppState(AppStateServices appStateServices) : services(std::move(appStateServices)) {}

// Repeats the cleanup of OnStateDestroyed for a state that goes without OnDestroy. LeaveGameCycle
// may run twice, as isInCycle lets only the first call through.
AppState::~AppState() {
  KillLifeToken();
  LeaveGameCycle();
  weakCallbacks.Clear();
  weakCallbacksDynamic.Clear();
}

// ---- statics ---------------------------------------------------------------

AppState::InstanceProperty& AppState::StateInstance() {
  static InstanceProperty property(nullptr, nullptr);
  return property;
}

WeakEventArgs1<SubState*>& AppState::SubStateStartLoadingEvent() {
  static WeakEventArgs1<SubState*> event;
  return event;
}

AppState::Flag& AppState::IsStateLoaded() {
  static Flag flag(false, nullptr);
  return flag;
}

AppState::Flag& AppState::IsStateUnloadedAndReadyToLoad() {
  static Flag flag(false, nullptr);
  return flag;
}

ILog& AppState::Log() {
  static const std::unique_ptr<ILog> log = LogManager::GetLogger("AppState");
  return *log;
}

ILog& AppState::TransportLog() {
  static const std::unique_ptr<ILog> log = LogManager::GetLogger("Transport");
  return *log;
}

void AppState::SetLoadedFlag(bool loaded) {
  // The core's copy tells the resource services whether loads may wait.
  CoreGame::AppState::SetStateLoaded(loaded);
  // Set after the core's copy, so code that reacts to this property already finds the core's flag
  // up to date.
  IsStateLoaded().SetValue(loaded);
}

std::size_t AppState::LoadedSubStatesCount() const {
  std::size_t count = 0;
  for (const auto& subState : subStatesEntries)
    count += subState->IsLoadedNow() ? 1u : 0u;
  return count;
}

// ---- creation and destruction ---------------------------------------------

void AppState::Awake() {
  OnStateCreated();
  // The start step runs in the first frame after creation.
  SetReceivesFrameUpdate(true);
}

void AppState::OnStateCreated() {
  // Both calls are made for their side effect: the loggers are created on first use, and this
  // makes sure they exist before the steps below.
  Log();
  TransportLog();

  const AppSettings& settings = AppSettings::Instance();
  const std::optional<std::string> serverUrl = settings.ServerUrl();
  // The chosen language is kept in the local store and read back at Init.
  static AppKeyValueStorage languageStorage;
  // The manager receives a pointer, which is why the storage is a static and not a local. It must
  // be set before the Init call below, whose callback reads the language.
  LocalizationManager::SetStorage(&languageStorage);
  CoreInitializer::Init(std::make_unique<FolvanoAppData>(PlatformDevice::Current(),
                                                         [](std::string_view defaultCode) {
                                                           LocalizationManager::Init(defaultCode);
                                                         }),
                        serverUrl.value_or(std::string()), std::string(), nullptr);
  Requests::Requester::CreateInstance();

  applicationNotActiveResyncDuration =
      static_cast<float>(settings.ResyncLoadingConfig().ApplicationNotActiveResyncDuration());

  // A new state starts unloaded whatever an earlier one of the process left.
  SetLoadedFlag(false);
  StateInstance().SetValue(this);
  InstallLateListenerHooks();

  // A null factory or a null result ends creation with an exception, so a derived creation step
  // may dereference NetTransport() without a test.
  if (!services.makeTransport)
    throw NullReferenceException("The app state was made without a transport factory.");
  // The factory gets the optional itself and can tell a missing address from an empty one, unlike
  // the app data above. LocalRequestsHandler is pure virtual in this class, so this can't move
  // into the constructor.
  netTransport = services.makeTransport(serverUrl, LocalRequestsHandler());
  if (!netTransport)
    throw NullReferenceException("The transport factory made no transport.");

  IsStateUnloadedAndReadyToLoad().SetValue(true);
}

void AppState::InstallLateListenerHooks() {
  // Each hook reads its flag when a listener is added, not now. Before the flag is up the listener
  // simply waits for the event; after Desync lowers the flags, replays stop until the next load
  // raises them.
  const WeakRef<AppState> self(this);
  InstallReplay(StatePreCompleteLoadingEvent(), self,
                [](const AppState& s) { return s.isStatePreCompleteLoaded; });
  InstallReplay(StateCompleteLoadingEvent(), self,
                [](const AppState&) { return IsStateLoaded().Value(); });
  // This event and the next are cleared once fired, so without the replay a listener added later
  // would hear nothing until another load.
  CoreGame::AppState::StateMainPartLoadingEvent().InitAddedEvent(
      [self](const WeakDelegate<CoreGame::AppState*>& listener) {
        AppState* current = self.Target();
        if (current != nullptr && current->isMainPartLoadingComplete)
          listener.Invoke(current);
      });
  CoreGame::AppState::StateMainPartPostLoadingEvent().InitAddedEvent(
      [self](const WeakDelegate<CoreGame::AppState*>& listener) {
        AppState* current = self.Target();
        if (current != nullptr && current->isMainPartPostCompleteFiredFlag)
          listener.Invoke(current);
      });
}

void AppState::OnFrameUpdate() {
  // Frame updates serve only to reach Start once; later steps arrive through ExternalUpdate from
  // the game cycle.
  SetReceivesFrameUpdate(false);
  if (!isStarted)
    Start();
}

void AppState::Start() {
  isStarted = true;
  // The field starts at 0. Left so, the first gap measured would be the clock's whole reading, far
  // over the inactivity limit.
  lastUpdateTimeMs = Engine::Time::UtcNowMs();
  InitializeSceneComponents();
  if (GameCycle::CurrentWasDestroyed())
    return;
  GameCycle& cycle = GameCycle::Current();
  cycle.RegisterObject(*this);
  cycle.AddObjectToUpdate(*this);
  // Set only after both registrations, so LeaveGameCycle undoes them exactly when they were made.
  // If the cycle is already destroyed, Start returns earlier and the flag stays false.
  isInCycle = true;
}

void AppState::InitializeSceneComponents() {
  Engine::SceneManager* scenes = Engine::SceneManager::Current();
  if (scenes == nullptr)
    return;
  const std::vector<GameBehaviour*> components = scenes->FindComponents<GameBehaviour>(true);
  for (GameBehaviour* component : components) {
    if (component == nullptr || !component->IsAlive())
      continue;
    // One broken component must not keep the rest of the scene from
    // starting: it is reported and the walk goes on.
    try {
      BaseUtils::TryInitialize(*component);
    } catch (const std::exception& e) {
      Log().Error(CompositeFormatter::Format(
                      "Component '{0}' failed to initialise at start; the other components "
                      "are initialised.",
                      {component->GetSceneObject().Name()}),
                  e);
    } catch (...) {
      // Reached by thrown values that don't derive from std::exception; they carry no text to pass
      // on, so only the component's name is logged.
      Log().ErrorFormat(
          "Component '{0}' failed to initialise at start; the other components are initialised.",
          {component->GetSceneObject().Name()});
    }
  }
}

void AppState::OnDestroy() {
  if (isDestroyed)
    return;
  isDestroyed = true;
  OnStateDestroyed();
}

void AppState::OnStateDestroyed() {
  // Leaving the cycle comes first, so no further step can reach a state whose callbacks are
  // cleared. The instance property is reset only if it still names this state, as a newer one may
  // have replaced it.
  LeaveGameCycle();
  weakCallbacks.Clear();
  weakCallbacksDynamic.Clear();
  if (StateInstance().Value() == this)
    StateInstance().SetValue(nullptr);
}

void AppState::LeaveGameCycle() {
  if (!isInCycle)
    return;
  isInCycle = false;
  if (GameCycle::CurrentWasDestroyed())
    return;
  GameCycle& cycle = GameCycle::Current();
  cycle.RemoveObjectToUpdate(*this);
  cycle.UnregisterObject(*this);
}

void AppState::ReleaseTransport() {
  netTransport.reset();
}

// ---- frame step -------------------------------------------------------------

void AppState::UpdateImpl() {
  // Tested before the chain is stepped, so the event waits one frame: if the main part completes
  // in frame 10, this runs at the start of frame 11. The second flag keeps it to one firing per
  // load, until Desync lowers both.
  if (isMainPartLoadingComplete && !isMainPartPostCompleteFiredFlag) {
    auto& postEvent = CoreGame::AppState::StateMainPartPostLoadingEvent();
    postEvent.Invoke(this);
    postEvent.Clear();
    isMainPartPostCompleteFiredFlag = true;
  }

  // Does not depend on needDesyncReason. With an alert on screen the last sub-state is told to
  // unload now, but the chain goes no further until Desync has cleared the reason.
  if (needDesyncUnload) {
    needDesyncUnload = false;
    if (services.resources != nullptr)
      services.resources->StartUnloadAll();
    OnStartStatesUnloading();
    ClearSlots();
    StartUnloadingBefore(nullptr);
  }

  // Asks whether a reason is present, not what it is; an enumerator with the value 0 blocks the
  // chain as well.
  if (!needDesyncReason) {
    if (subStateToLoad != nullptr) {
      if (subStateToLoad->IsLoadedNow()) {
        SubState* loaded = subStateToLoad;
        // The main part is completed before the next sub-state starts, so the sub-states after it
        // begin with its listeners already run.
        if (loaded == mainPartLoadingCompleteSubState)
          OnCompleteStatesMainPartLoading();
        StartLoadingAfter(loaded);
      } else {
        subStateToLoad->Update();
      }
    } else if (subStateToUnload != nullptr) {
      if (subStateToUnload->IsLoadedNow()) {
        subStateToUnload->Update();
      } else {
        StartUnloadingBefore(subStateToUnload);
      }
    }

    if (!IsInactivityCheckSkipped()) {
      // Milliseconds are turned into seconds before the comparison. With a limit of 60, a gap of
      // 61500 ms gives 61.5 and starts a desync, while exactly 60.0 does not.
      const double gapSeconds =
          static_cast<double>(Engine::Time::UtcNowMs() - lastUpdateTimeMs) / 1000.0;
      if (gapSeconds > static_cast<double>(applicationNotActiveResyncDuration))
        EnableDesyncState(eDesyncStateReason::AppWasNotActive);
    }
  }

  // Runs even while a desync reason is pending. The time is stamped after it, so the work of this
  // step is not counted in the next gap.
  if (netTransport)
    netTransport->Update();
  lastUpdateTimeMs = Engine::Time::UtcNowMs();
}

bool AppState::IsInactivityCheckSkipped() const {
  // A cast of a null slot gives null, so with nothing loading the answer rests on the pending
  // purchase alone.
  if (dynamic_cast<const SubState_Connect*>(subStateToLoad) != nullptr ||
      dynamic_cast<const SubState_PrivacyPolicy*>(subStateToLoad) != nullptr)
    return true;
  return netTransport && netTransport->IsPendingPurchase();
}

// Null means the start of the chain. With ten entries, null gives index 0, the entry at index 6
// gives 7, and the entry at index 9 gives 10, which is past the end and completes the loading. A
// pointer that is not in the list also gives 0.
void AppState::StartLoadingAfter(const SubState* subState) {
  std::size_t next = 0;
  if (subState != nullptr) {
    for (std::size_t i = 0; i < subStatesEntries.size(); ++i) {
      if (subStatesEntries[i].get() == subState) {
        next = i + 1;
        break;
      }
    }
  }
  // Restarts the inactivity measure, so the check later in the same step does not count the time
  // before this hand-over.
  lastUpdateTimeMs = Engine::Time::UtcNowMs();
  if (next < subStatesEntries.size()) {
    // The slot is filled before the event, so listeners can already read SubStateToLoad. A
    // sub-state that is ready straight after StartLoad is still noticed only by a later step.
    subStateToLoad = subStatesEntries[next].get();
    SubStateStartLoadingEvent().Invoke(subStateToLoad);
    subStateToLoad->StartLoad();
  } else {
    // Emptied before the completion hook: ProcessConnectionLost takes an empty slot to mean that
    // nothing is loading.
    subStateToLoad = nullptr;
    OnCompleteStatesLoading();
  }
}

void AppState::StartUnloadingBefore(const SubState* subState) {
  // Walks the chain backwards, and null stands for the position past the end. With ten entries,
  // null unloads index 9, then the entry at 9 leads to 8, and the entry at 0 completes the
  // unloading. An empty list completes at once.
  std::size_t index = subStatesEntries.size();
  if (subState != nullptr) {
    for (std::size_t i = 0; i < subStatesEntries.size(); ++i) {
      if (subStatesEntries[i].get() == subState) {
        index = i;
        break;
      }
    }
  }
  if (index == 0) {
    subStateToUnload = nullptr;
    OnCompleteStatesUnloading();
    return;
  }
  subStateToUnload = subStatesEntries[index - 1].get();
  subStateToUnload->StartUnload();
  lastUpdateTimeMs = Engine::Time::UtcNowMs();
}

// ---- hooks -------------------------------------------------------------------

void AppState::OnStartStatesLoading() {
  if (netTransport) {
    // The listener lives in weakCallbacks, which Desync clears, so every start of loading has to
    // add it again.
    netTransport->ConnectionLostEvent().AddListener(weakCallbacks,
                                                    [this] { ProcessConnectionLost(); });
  }
  IsStateUnloadedAndReadyToLoad().SetValue(false);
}

void AppState::OnCompleteStatesMainPartLoading() {
  // Raised before the event, so listeners that ask IsMainPartLoadingComplete get true.
  isMainPartLoadingComplete = true;
  auto& mainPartEvent = CoreGame::AppState::StateMainPartLoadingEvent();
  mainPartEvent.Invoke(this);
  mainPartEvent.Clear();
}

void AppState::OnCompleteStatesLoading() {
  // Pre-complete listeners run while IsStateLoaded is still false; complete listeners run after it
  // has turned true. Neither event is cleared here, so their listeners also hear later loads.
  isStatePreCompleteLoaded = true;
  StatePreCompleteLoadingEvent().Invoke(this);
  SetLoadedFlag(true);
  StateCompleteLoadingEvent().Invoke(this);
}

void AppState::OnCompleteStatesUnloading() {
  IsStateUnloadedAndReadyToLoad().SetValue(true);
}

void AppState::StartStatesLoading() {
  OnStartStatesLoading();
  ClearSlots();
  // The first sub-state is started before StateStartLoadingEvent fires, so listeners hear
  // SubStateStartLoadingEvent first. With an empty chain, even the completion events come before
  // it.
  StartLoadingAfter(nullptr);
  StateStartLoadingEvent().Invoke(this);
}

// Starts an unload without a desync: this path does not reset the transport, lower the loaded
// flags or clear the callback storages.
void AppState::StartStatesUnloading() {
  OnStartStatesUnloading();
  ClearSlots();
  StartUnloadingBefore(nullptr);
}

// ---- desync --------------------------------------------------------------------

void AppState::EnableDesyncState(eDesyncStateReason reason, std::optional<DesyncStateError> error) {
  if (netTransport)
    netTransport->Reset();
  // The unload is only marked here and starts in UpdateImpl, since this call may itself come from
  // inside a step. The reason is stored before the event, so listeners already see the desync as
  // pending.
  needDesyncUnload = true;
  ClearSlots();
  needDesyncReason = reason;
  StatePrepareToDesyncEvent().Invoke(this, reason);
  // Without an error text or a UI manager there is nobody to wait for, so Desync runs at once.
  // Otherwise the reason stays set until the player answers the alert.
  if (error && services.ui != nullptr) {
    services.ui->ShowSystemErrorWidget(error->alertHeader, error->alertMessage,
                                       LocalizationManager::GetText(cDesyncReloadButton), true,
                                       weakCallbacks.CreateDelegate<>([this] { Desync(); }));
    return;
  }
  Desync();
}

void AppState::Desync() {
  const eDesyncStateReason reason = needDesyncReason.value_or(eDesyncStateReason::StartLoading);
  // Fired before anything is reset, so listeners still see the pending reason and the loaded flags
  // of the load that is ending.
  StateEnterToDesyncEvent().Invoke(this, reason);
  needDesyncReason.reset();
  isStatePreCompleteLoaded = false;
  SetLoadedFlag(false);
  isMainPartPostCompleteFiredFlag = false;
  isMainPartLoadingComplete = false;
  // Drops this load's subscriptions, the connection-lost one among them, so that the next load can
  // subscribe afresh without doubling them.
  weakCallbacks.Clear();
  weakCallbacksDynamic.Clear();
  // Memory is released as its holders go; there is nothing to reclaim here.
}

void AppState::ProcessConnectionLost() {
  // A desync already pending keeps its own reason and alert; a further loss changes nothing. Past
  // this test, a loss during loading shows an alert first, and one with no sub-state loading
  // desyncs at once.
  if (needDesyncReason)
    return;
  if (subStateToLoad == nullptr) {
    EnableDesyncState(eDesyncStateReason::ConnectionLost);
    return;
  }
  EnableDesyncState(eDesyncStateReason::ConnectionLost,
                    DesyncStateError{LocalizationManager::GetText(cConnectionLostHeader),
                                     LocalizationManager::GetText(cConnectionLostMessage)});
}

}  // namespace CoreGame::App
