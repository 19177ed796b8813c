#pragma once
// UI_HandStateWatch: whether the cook's hand is open, kept from the hand's
// change event instead of being asked each frame. The views over the world
// (character HUDs, bubbles, the cooking HUD) own one each.
//
// - Attach(onChange): subscribes to the hand of the installed UI manager
//   (IUI_HandWidget::FromUiManager) and takes its state; onChange runs on
//   every later change event, after the state is taken again (the event
//   also comes for recipe and slot changes: the owner reads what it needs).
//   Without a hand nothing is subscribed and the hand reads closed; the
//   next IsOpen tries again, so a hand that arrives later is found.
// - IsOpen: the state taken at the last event. Once attached it reads no
//   hand at all.
// - Detach ends the subscription (also at destruction).
// Main thread only.
#include <functional>

#include "core/events/WeakCallbacksStorage.h"

namespace CoreGame {

class UI_HandStateWatch {
 public:
  void Attach(std::function<void()> onChange = {});
  void Detach();
  bool IsOpen();
  bool IsAttached() const { return attached; }

 private:
  void OnHandChanged();

  std::function<void()> changed;
  bool attached = false;
  bool open = false;
  WeakCallbacksStorage callbacks;
};

}  // namespace CoreGame
