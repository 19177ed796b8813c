/*
 * Gives shell widgets their set-up, closing and back key handling, and holds the registers through
 * which group popups take turns. Those registers are static, so they outlive any single widget and
 * need an explicit reset.
 */
#include "view/ui/framework/UI_ScreenWidget.h"

#include "engine/scene/FieldVisitor.h"
#include "shell/resources/ResourceManager.h"
#include "view/ui/framework/UI_Widget_Content.h"

namespace CoreGame {

void UI_ScreenWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget::Describe(visitor);
  visitor.Field("isBackButtonAllowed", isBackButtonAllowed);
}

UI_ScreenWidget::GroupRegisters& UI_ScreenWidget::Groups() {
  static GroupRegisters registers;
  return registers;
}

IEventedProperty<Engine::Object, bool>& UI_ScreenWidget::IsAnyGroupWidgetShowing() {
  return Groups().isAnyGroupWidgetShowing;
}

void UI_ScreenWidget::ResetGroupRegisters() {
  GroupRegisters& groups = Groups();
  groups.groupWidgetsQueue.clear();
  groups.currentShownGroups.clear();
  // The property is set, not replaced, so references handed out by IsAnyGroupWidgetShowing stay
  // valid.
  groups.isAnyGroupWidgetShowing.SetValue(false);
}

void UI_ScreenWidget::Init(eWidgetType myWidgetType) {
  DisableWidget();
  PoolContentOnFirstUse();
  InitImpl("UI_ScreenWidget_", myWidgetType);
}

void UI_ScreenWidget::OnContentSelfClosed() {
  UI_Widget::OnContentSelfClosed();
  ShowElement(false);
}

bool UI_ScreenWidget::OnBackButton() {
  if (!isBackButtonAllowed)
    return false;
  // Loaded content decides whether the key is consumed; without content the widget consumes it
  // itself.
  if (UI_Widget_Content* content = BaseContentPtr())
    return content->OnBackButton();
  return true;
}

}  // namespace CoreGame
