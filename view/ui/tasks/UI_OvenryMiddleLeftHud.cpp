/*
 * Adds the container of active task buttons to the fields the base widget describes; validation is
 * left to the base.
 */
#include "view/ui/tasks/UI_OvenryMiddleLeftHud.h"

#include "engine/scene/FieldVisitor.h"

namespace Client::View::UI::Widgets::OvenryHUD {

UI_OvenryMiddleLeftHud::~UI_OvenryMiddleLeftHud() {
  MarkDestroyed();
}

void UI_OvenryMiddleLeftHud::Describe(Engine::FieldVisitor& visitor) {
  CoreGame::UI_ScreenWidget::Describe(visitor);
  visitor.Field("activeTasksContainer", activeTasksContainer);
}

void UI_OvenryMiddleLeftHud::Validate() {
  CoreGame::UI_ScreenWidget::Validate();
}

}  // namespace Client::View::UI::Widgets::OvenryHUD
