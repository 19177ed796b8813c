#pragma once
// UI_PopupWidget: a notification widget that also closes when the player
// taps anywhere else. From the start of showing to the start of hiding it
// listens (in ControlsCallback) to the lobby game control's global tap and
// has its own object ignored by that event, so a tap on the popup or inside
// it keeps it open and any other tap asks it to hide (which, like any hide,
// waits stayTime first). With stayTime above 0 it also closes by itself.
// Without a game control in the scene only the own timing closes it. A
// popup despawned while it listens lets go of the tap and the ignored
// object, so a pooled copy is not closed by taps meant for others.
// Main thread only.
#include "core/events/WeakCallbacksStorage.h"
#include "view/ui/controls/UI_NotificationWidget.h"

namespace CoreGame {

class UI_PopupWidget : public UI_NotificationWidget {
 public:
  ~UI_PopupWidget() override;

  WeakCallbacksStorage& ControlsCallback() { return controlsCallback; }

 protected:
  void OnStartShowing(bool isInstant) override;
  void OnStartHiding(bool isInstant) override;
  void ClearBeforeDespawn() override;

 private:
  void StopListening();

  WeakCallbacksStorage controlsCallback;
  bool listening = false;
};

}  // namespace CoreGame
