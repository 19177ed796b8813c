#pragma once
// GestureEvent<Args...>: the event of a gesture or of the gesture manager,
// the engine's Signal (engine/platform/Signal.h has its contract).
#include "engine/platform/Signal.h"

namespace Engine {

template <class... Args>
using GestureEvent = Signal<Args...>;

}  // namespace Engine
