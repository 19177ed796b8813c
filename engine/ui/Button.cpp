/*
 * Sends left clicks and submits through Press, whose single check decides whether the listeners
 * run.
 */
#include "engine/ui/Button.h"

namespace Engine {

void Button::Press() {
  if (!IsActiveAndEnabled() || !IsInteractable())
    return;
  onClick_.Invoke();
}

void Button::OnPointerClick(PointerEventData& data) {
  if (data.button == 0)
    Press();
}

void Button::OnSubmit(BaseEventData&) {
  Press();
}

}  // namespace Engine
