/*
 * Turns two sources, the hand and the current screen, into one yes or no. Either event leads to
 * Recompute, which reads the whole state again rather than the event's argument. The optional is
 * empty until the first computation, so the first result counts as a change even when it is false.
 */
#include "view/ui/hud/UI_SceneHudEnableRule.h"

#include "view/world/ui/IUI_HandWidget.h"
#include "view/world/ui/IUI_Manager.h"

namespace CoreGame {

void UI_SceneHudEnableRule::Attach(std::function<void(bool)> onChange,
                                   OpenHandAllows openHandAllows) {
  // Drops the earlier subscriptions and the last value, so attaching again reports to the new
  // callback.
  Detach();
  changed = std::move(onChange);
  handAllows = std::move(openHandAllows);
  hand.Attach([this] { Recompute(); });
  if (IUI_Manager* ui = IUI_Manager::Instance())
    if (IUI_Manager::CurrentScreenProperty* screen = ui->CurrentScreen())
      screen->ChangeEvent().AddListener(
          callbacks,
          Callback<IUI_Manager::CurrentScreenProperty::EventArg>(
              this, [this](IUI_Manager::CurrentScreenProperty::EventArg) { Recompute(); }),
          false);
  Recompute();
}

void UI_SceneHudEnableRule::Detach() {
  callbacks.Clear();
  hand.Detach();
  enabled.reset();
}

void UI_SceneHudEnableRule::Recompute() {
  IUI_Manager* ui = IUI_Manager::Instance();
  bool onMainScreen = false;
  if (ui != nullptr)
    if (IUI_Manager::CurrentScreenProperty* screen = ui->CurrentScreen())
      onMainScreen = screen->Value() == eScreenType::Ovenry;
  bool handOk = !hand.IsOpen();
  if (!handOk && handAllows)
    if (IUI_HandWidget* widget = IUI_HandWidget::FromUiManager())
      handOk = handAllows(*widget);
  const bool value = onMainScreen && handOk;
  if (enabled == value)
    return;
  // Stored before the call, so a callback that reads Enabled() sees the new value.
  enabled = value;
  if (changed)
    changed(value);
}

}  // namespace CoreGame
