#pragma once
// UiEvent<Args...>: a control's event (a button's click, a slider's value
// change), the engine's Signal (engine/platform/Signal.h has its contract:
// removal by handle, changes during a call apply from the next Invoke, errors
// are reported and the other listeners still run).
#include "engine/platform/Signal.h"

namespace Engine {

template <class... Args>
using UiEvent = Signal<Args...>;

}  // namespace Engine
