/*
 * Waits in Possible from the first press; once no pointer is down it ends, then fires released_.
 */
#include "engine/input/ReleaseGesture.h"

namespace Engine {

void ReleaseGesture::OnPressed(const PointerState& p, double now) {
  (void)p, (void)now;
  if (State() == GestureState::Idle)
    SetState(GestureState::Possible);
}

void ReleaseGesture::OnReleased(const PointerState& p, double now) {
  (void)p, (void)now;
  if (NumPointers() != 0)
    return;
  SetState(GestureState::Ended);
  released_.Invoke(*this);
}

}  // namespace Engine
