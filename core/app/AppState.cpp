#include "core/app/AppState.h"

namespace CoreGame {

WeakEventArgs1<AppState*>& AppState::StateMainPartLoadingEvent() {
  static WeakEventArgs1<AppState*> event;
  return event;
}

WeakEventArgs1<AppState*>& AppState::StateMainPartPostLoadingEvent() {
  static WeakEventArgs1<AppState*> event;
  return event;
}

}  // namespace CoreGame
