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
// run (SingletonRun). Main thread only.
#include "core/events/WeakEvent.h"

namespace CoreGame {

class AppState {
 public:
  virtual ~AppState() = default;

  virtual bool IsMainPartLoadingComplete() const = 0;
  virtual bool isMainPartPostCompleteFired() const = 0;

  static WeakEventArgs1<AppState*>& StateMainPartLoadingEvent();
  static WeakEventArgs1<AppState*>& StateMainPartPostLoadingEvent();

  static bool IsStateLoaded();
  static void SetStateLoaded(bool loaded);
};

}  // namespace CoreGame
