#pragma once
// AppState: what the core needs of the application's state machine.
//
// The shell's state machine derives from it. IsMainPartLoadingComplete turns
// true when the main part of the loading chain has completed (just before
// StateMainPartLoadingEvent fires) and isMainPartPostCompleteFired once
// StateMainPartPostLoadingEvent has fired (on the first tick after that);
// both turn false again when a desync starts a reload. Each event fires once
// per loading, with the state as argument, after which the shell drops all
// its listeners; components subscribe through a callback storage.
// IsStateLoaded is true while every sub-state of the loading chain has
// loaded; the state machine sets it, the resource manager reads it (loads
// are served inside the call while it is false). It starts false in every
// run (SingletonRun).
//
// The state machine's own loading and desync events live here too, so the
// layers below the app can wait on them: StateStartLoadingEvent when a
// loading chain starts, StatePreCompleteLoadingEvent then
// StateCompleteLoadingEvent when it has loaded (a listener added after them
// in the same loading is called at once: the state machine installs the
// replays), StatePrepareToDesyncEvent when a desync is asked for and
// StateEnterToDesyncEvent when it proceeds, both with its reason. Main thread
// only.
#include <cstdint>
#include <string_view>

#include "core/events/WeakEvent.h"

namespace CoreGame {

// Why a desync reloads; the loading screen and the analytics use the numbers.
enum class eDesyncStateReason : int32_t {
  StartLoading = 0,
  ConnectionLost = 1,
  PredictionError = 2,
  ServerResponseError = 3,
  ChangeSettings = 4,
  AppWasNotActive = 5,
  ConnectError = 6,
  Testing = 7,
};

// The enumerator's name ("ConnectionLost"); "Unknown" for any other value.
std::string_view ToString(eDesyncStateReason reason);

class AppState {
 public:
  virtual ~AppState() = default;

  virtual bool IsMainPartLoadingComplete() const = 0;
  virtual bool isMainPartPostCompleteFired() const = 0;

  using StateEvent = WeakEventArgs1<AppState*>;
  using DesyncEvent = WeakEventArgs2<AppState*, eDesyncStateReason>;

  static StateEvent& StateMainPartLoadingEvent();
  static StateEvent& StateMainPartPostLoadingEvent();
  static StateEvent& StateStartLoadingEvent();
  static StateEvent& StatePreCompleteLoadingEvent();
  static StateEvent& StateCompleteLoadingEvent();
  static DesyncEvent& StatePrepareToDesyncEvent();
  static DesyncEvent& StateEnterToDesyncEvent();

  static bool IsStateLoaded();
  static void SetStateLoaded(bool loaded);
};

}  // namespace CoreGame
