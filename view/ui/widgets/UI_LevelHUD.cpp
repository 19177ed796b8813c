/*
 * Cycles through a list of level widgets, keeping one active. Preparation, the switch button and
 * outside callers share SwitchWidget, which treats "nothing active yet" as a request for the first
 * entry; the tip button reads whichever widget is active at the tap.
 */
#include "view/ui/widgets/UI_LevelHUD.h"

#include "core/Exceptions.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Transform.h"
#include "view/world/ui/IUI_Notifications.h"

namespace CoreGame {

UI_LevelHUD::~UI_LevelHUD() {
  MarkDestroyed();
}

void UI_LevelHUD::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget::Describe(visitor);
  visitor.Field("widgets", widgets);
  visitor.Field("switchButton", switchButton);
  visitor.Field("tipButton", tipButton);
}

void UI_LevelHUD::InitialPrepare() {
  UI_Widget::InitialPrepare();
  // An empty list is rejected before any button is wired.
  if (widgets.items.empty())
    throw ArgumentNullException("widgets");
  if (UI_Button* b = switchButton.Get())
    b->TapClickEvent().AddListener(WeakCallbacks(),
                                   {this, [this](IUI_TapHandler*) { SwitchWidget(); }});
  if (UI_Button* b = tipButton.Get())
    b->TapClickEvent().AddListener(WeakCallbacks(), {this, [this](IUI_TapHandler*) { ShowTip(); }});
  // No widget is active yet, so this first call shows index 0.
  SwitchWidget();
}

void UI_LevelHUD::SwitchWidget() {
  if (widgets.items.empty())
    return;
  UI_LevelHUDWidget* previous = activeWidget.Get();
  // Stays 0 when nothing is active or the active widget is not in the list. With three widgets,
  // index 2 gives (2 + 1) % 3 = 0; with a single one, it is hidden and shown again.
  size_t next = 0;
  if (previous != nullptr) {
    for (size_t i = 0; i < widgets.items.size(); ++i)
      if (widgets[i] == previous)
        next = (i + 1) % widgets.items.size();
    previous->ShowWidget(false);
  }
  activeWidget = widgets.items[next];
  if (UI_LevelHUDWidget* shown = activeWidget.Get())
    shown->ShowWidget(true);
}

void UI_LevelHUD::ShowTip() {
  UI_LevelHUDWidget* shown = activeWidget.Get();
  UI_Button* b = tipButton.Get();
  IUI_Notifications* notifications = IUI_Notifications::Instance();
  if (shown == nullptr || b == nullptr || notifications == nullptr)
    return;
  notifications->ShowTextTipNotification(shown->GetTipTextKey(), b->GetTransform().Position(),
                                         false, true);
}

}  // namespace CoreGame
