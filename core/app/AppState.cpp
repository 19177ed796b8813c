#include "core/app/AppState.h"

#include <cstdint>

#include "core/components/SingletonRun.h"

namespace CoreGame {

WeakEventArgs1<AppState*>& AppState::StateMainPartLoadingEvent() {
  static WeakEventArgs1<AppState*> event;
  return event;
}

WeakEventArgs1<AppState*>& AppState::StateMainPartPostLoadingEvent() {
  static WeakEventArgs1<AppState*> event;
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
