/*
 * Holds the class-level state behind AppState: one event object per loading or desync stage, and
 * one loaded flag. Each event is a function-local static built on first call, so a subscriber
 * running during static initialisation still finds it constructed. The flag carries the number of
 * the run it was set in; reader and writer both go through CurrentLoadedFlag, which resets it once
 * the run has changed.
 */
#include "core/app/AppState.h"

#include <cstdint>

#include "core/app/SingletonRun.h"

namespace CoreGame {

std::string_view ToString(eDesyncStateReason reason) {
  switch (reason) {
    case eDesyncStateReason::StartLoading:
      return "StartLoading";
    case eDesyncStateReason::ConnectionLost:
      return "ConnectionLost";
    case eDesyncStateReason::PredictionError:
      return "PredictionError";
    case eDesyncStateReason::ServerResponseError:
      return "ServerResponseError";
    case eDesyncStateReason::ChangeSettings:
      return "ChangeSettings";
    case eDesyncStateReason::AppWasNotActive:
      return "AppWasNotActive";
    case eDesyncStateReason::ConnectError:
      return "ConnectError";
    case eDesyncStateReason::Testing:
      return "Testing";
  }
  // Reached by a value outside the enumerators, such as one cast from an integer.
  return "Unknown";
}

AppState::StateEvent& AppState::StateMainPartLoadingEvent() {
  static StateEvent event;
  return event;
}

AppState::StateEvent& AppState::StateMainPartPostLoadingEvent() {
  static StateEvent event;
  return event;
}

AppState::StateEvent& AppState::StateStartLoadingEvent() {
  static StateEvent event;
  return event;
}

AppState::StateEvent& AppState::StatePreCompleteLoadingEvent() {
  static StateEvent event;
  return event;
}

AppState::StateEvent& AppState::StateCompleteLoadingEvent() {
  static StateEvent event;
  return event;
}

AppState::DesyncEvent& AppState::StatePrepareToDesyncEvent() {
  static DesyncEvent event;
  return event;
}

AppState::DesyncEvent& AppState::StateEnterToDesyncEvent() {
  static DesyncEvent event;
  return event;
}

namespace {
struct LoadedFlag {
  bool loaded = false;
  uint64_t run = 0;
};
LoadedFlag& CurrentLoadedFlag() {
  static LoadedFlag flag;
  const uint64_t run = SingletonRun::Current();
  // Run numbers start at 1, so the initial 0 never matches. A flag set true in run 1 reads false
  // in run 2.
  if (flag.run != run) {
    flag.loaded = false;
    flag.run = run;
  }
  return flag;
}
}  // namespace

bool AppState::IsStateLoaded() {
  return CurrentLoadedFlag().loaded;
}

void AppState::SetStateLoaded(bool loaded) {
  CurrentLoadedFlag().loaded = loaded;
}

}  // namespace CoreGame
