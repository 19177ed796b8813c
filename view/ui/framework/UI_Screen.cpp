/*
 * Connects a screen to the UI manager's navigation: the back key and content that closes by itself
 * both ask the manager for the previous screen. The screen only stores which one that was.
 */
#include "view/ui/framework/UI_Screen.h"

#include "engine/scene/FieldVisitor.h"
#include "shell/resources/ResourceManager.h"
#include "view/world/ui/IUI_Manager.h"

namespace CoreGame {

void UI_Screen::Describe(Engine::FieldVisitor& visitor) {
  UI_BaseWidget::Describe(visitor);
  visitor.Field("bakeBackground", bakeBackground);
  visitor.Field("allowMultiTouch", allowMultiTouch);
}

void UI_Screen::Init(eScreenType myScreenType) {
  PoolContentOnFirstUse();
  InitImpl("UI_Screen_", myScreenType);
}

// Empty while the element has no type.
std::optional<eScreenType> UI_Screen::ScreenType() const {
  if (!ElementType())
    return std::nullopt;
  return ElementType()->As<eScreenType>();
}

void UI_Screen::ShowScreen(std::optional<eScreenType> previous) {
  ShowElement(true);
  // Stored after ShowElement, so code run inside that call still sees the earlier value. Passing
  // nullopt clears it.
  previousScreen = previous;
}

bool UI_Screen::OnBackButton() {
  if (IUI_Manager* ui = IUI_Manager::Instance())
    ui->ShowPreviousScreen();
  // The key counts as handled even when there is no manager to go back with.
  return true;
}

void UI_Screen::OnContentSelfClosed() {
  UI_BaseWidget::OnContentSelfClosed();
  if (IUI_Manager* ui = IUI_Manager::Instance())
    ui->ShowPreviousScreen();
}

void UI_Screen::OnBaseContentUnloaded() {
  UI_BaseWidget::OnBaseContentUnloaded();
  ClearOldModel();
}

}  // namespace CoreGame
