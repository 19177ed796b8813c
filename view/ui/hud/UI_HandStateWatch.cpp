/*
 * Caches the hand's state: Attach takes a snapshot, change events refresh it, and IsOpen returns
 * it.
 */
#include "view/ui/hud/UI_HandStateWatch.h"

#include "core/events/WeakDelegate.h"
#include "view/world/ui/IUI_HandWidget.h"

namespace CoreGame {

void UI_HandStateWatch::Attach(std::function<void()> onChange) {
  changed = std::move(onChange);
  callbacks.Clear();
  attached = false;
  open = false;
  IUI_HandWidget* hand = IUI_HandWidget::FromUiManager();
  if (hand == nullptr)
    return;
  attached = true;
  open = hand->IsWidgetActive();
  hand->ChangedEvent().AddListener(callbacks, {this, [this]() { OnHandChanged(); }});
}

void UI_HandStateWatch::Detach() {
  callbacks.Clear();
  attached = false;
  open = false;
}

bool UI_HandStateWatch::IsOpen() {
  // Attach takes its argument by value, so the callback leaves the field and is stored back, even
  // when no hand is found.
  if (!attached)
    Attach(std::move(changed));
  return open;
}

void UI_HandStateWatch::OnHandChanged() {
  const IUI_HandWidget* hand = IUI_HandWidget::FromUiManager();
  // Refreshed before the callback, so an owner calling IsOpen there reads the new state.
  open = hand != nullptr && hand->IsWidgetActive();
  if (changed)
    changed();
}

}  // namespace CoreGame
