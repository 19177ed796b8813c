#pragma once
// Routines: work a component spreads over several frames.
//
// A routine is a callable `bool step()` that the Runtime calls once per frame
// in its phase until it returns false (done) or is stopped. The first call
// is made by the first pass of its phase that begins after the start (a
// routine started during the per-frame updates first runs in that same
// frame's routine pass; an EndOfFrame routine started then first runs at
// this frame's end).
//
// A routine ends, without further calls, when it returns false, when it is
// stopped (by handle, by name, or all of a component's at once), when its
// component is destroyed, or when its scene object becomes inactive in the
// hierarchy. It can't be started on an inactive object (the start returns
// an empty handle). An error raised by a step is reported (ErrorReporter)
// and ends that routine.
#include <cstdint>
#include <functional>

namespace Engine {

enum class RoutinePhase {
  PerFrame,    // after the per-frame updates
  EndOfFrame,  // after the end-of-frame updates
};

// 0 is the empty handle; handles are never reused.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

using RoutineStep = std::function<bool()>;

}  // namespace Engine
