#include "view/ui/controls/UI_PopupWidget.h"

#include "view/world/input/V_LobbyGameControl.h"

namespace CoreGame {

UI_PopupWidget::~UI_PopupWidget() {
  MarkDestroyed();
}

void UI_PopupWidget::OnStartShowing(bool isInstant) {
  UI_NotificationWidget::OnStartShowing(isInstant);
  if (!V_LobbyGameControl::IsAlive())
    return;
  V_LobbyGameControl& control = V_LobbyGameControl::Instance();
  control.GlobalTapEvent().AddListener(controlsCallback, {this, [this] { ShowElement(false); }});
  control.SetIgnoringObjectForGlobalTapEvent(&GetSceneObject());
  listening = true;
}

void UI_PopupWidget::OnStartHiding(bool isInstant) {
  UI_NotificationWidget::OnStartHiding(isInstant);
  StopListening();
}

void UI_PopupWidget::ClearBeforeDespawn() {
  UI_NotificationWidget::ClearBeforeDespawn();
  if (listening)
    StopListening();
}

void UI_PopupWidget::StopListening() {
  controlsCallback.Clear();
  listening = false;
  if (V_LobbyGameControl::IsAlive())
    V_LobbyGameControl::Instance().SetIgnoringObjectForGlobalTapEvent(nullptr);
}

}  // namespace CoreGame
