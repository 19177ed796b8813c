/*
 * Recognises the first pointer's press, firing pressed_ only if the state reads back as Ended.
 */
#include "engine/input/PressGesture.h"

namespace Engine {

void PressGesture::OnPressed(const PointerState& p, double now) {
  (void)p, (void)now;
  if (NumPointers() != 1)
    return;
  SetState(GestureState::Ended);
  if (State() == GestureState::Ended)
    pressed_.Invoke(*this);
}

}  // namespace Engine
