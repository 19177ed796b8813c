/*
 * Forwards pointer input to whichever handlers are set, moving the gesture no further than
 * Possible.
 */
#include "view/ui/controls/UI_GlobalPointerEvents.h"

namespace CoreGame {

UI_GlobalPointerEvents::~UI_GlobalPointerEvents() {
  MarkDestroyed();
}

void UI_GlobalPointerEvents::OnPressed(const Engine::PointerState& p, double) {
  if (State() == Engine::GestureState::Idle)
    SetState(Engine::GestureState::Possible);
  if (onPressed)
    onPressed(p);
}

void UI_GlobalPointerEvents::OnMoved(const Engine::PointerState& p, double) {
  if (onMoved)
    onMoved(p);
}

void UI_GlobalPointerEvents::OnReleased(const Engine::PointerState& p, double) {
  // With several fingers down, the gesture stays Possible until the last is lifted; the state
  // changes before the handler runs.
  if (NumPointers() == 0)
    SetState(Engine::GestureState::Idle);
  if (onReleased)
    onReleased(p);
}

}  // namespace CoreGame
