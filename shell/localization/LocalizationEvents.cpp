/*
 * Holds one process-wide event, built at the first call and shared by its callers.
 */
#include "shell/localization/LocalizationEvents.h"

namespace Kelvra::Game {

CoreGame::WeakEventArgs0& LanguageTextsChangedEvent() {
  static CoreGame::WeakEventArgs0 event;
  return event;
}

}  // namespace Kelvra::Game
