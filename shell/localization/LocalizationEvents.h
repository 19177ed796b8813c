#pragma once
// The texts of the current language changed: another language's table was
// imported, or the current language switched to one the package already
// holds. A label that shows a fixed text id reads it again; texts the UI
// writes anew at each showing or model change need not listen. Main
// thread only.
#include "core/events/WeakEvent.h"

namespace Kelvra::Game {

CoreGame::WeakEventArgs0& LanguageTextsChangedEvent();

}  // namespace Kelvra::Game
