#include "view/ui/framework/UI_Widget.h"

#include <algorithm>

#include "engine/scene/FieldVisitor.h"
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/ui/shell/UI_Manager.h"

namespace CoreGame {

void UI_Widget::Describe(Engine::FieldVisitor& visitor) {
  UI_BaseWidget::Describe(visitor);
  visitor.Field("isActiveOnStart", isActiveOnStart);
}

void UI_Widget::EnableWidget() {
  if (isWidgetEnabled.Value())
    return;
  isWidgetEnabled.SetValue(true);
  UpdateState();
}

void UI_Widget::DisableWidget() {
  if (!isWidgetEnabled.Value())
    return;
  isWidgetEnabled.SetValue(false);
  UpdateState();
}

void UI_Widget::AddBlockingLogic(uint32_t id) {
  if (std::find(blockingByLogicUniqueIds.begin(), blockingByLogicUniqueIds.end(), id) !=
      blockingByLogicUniqueIds.end())
    return;
  blockingByLogicUniqueIds.push_back(id);
  isBlockedByLogic.SetValue(!blockingByLogicUniqueIds.empty());
  UpdateState();
}

void UI_Widget::RemoveBlockingLogic(uint32_t id) {
  auto it = std::find(blockingByLogicUniqueIds.begin(), blockingByLogicUniqueIds.end(), id);
  if (it == blockingByLogicUniqueIds.end())
    return;
  blockingByLogicUniqueIds.erase(it);
  isBlockedByLogic.SetValue(!blockingByLogicUniqueIds.empty());
  UpdateState();
}

void UI_Widget::UpdateBlockedUiState() {
  if (!UI_Manager::IsAlive())
    return;
  const auto& blocked = UI_Manager::Instance().BlockedUiTags().Elements();
  const auto& tags = SettedGameTags();
  const bool any = !blocked.empty() && std::any_of(tags.begin(), tags.end(), [&](const auto& t) {
    return std::find(blocked.begin(), blocked.end(), t) != blocked.end();
  });
  isBlocked.SetValue(any);
  // Setting the same state again changes nothing.
  UpdateState();
}

void UI_Widget::RegisterDynamicGameTag(const std::vector<std::string>& tags) {
  UI_BaseWidget::RegisterDynamicGameTag(tags);
  UpdateBlockedUiState();
}

void UI_Widget::UnregisterDynamicGameTag(const std::vector<std::string>& tags) {
  UI_BaseWidget::UnregisterDynamicGameTag(tags);
  UpdateBlockedUiState();
}

void UI_Widget::InitialPrepare() {
  UI_BaseWidget::InitialPrepare();
  auto& list = UI_Manager::Instance().BlockedUiTags();
  list.AddedEvent().AddListener(
      SystemWeakCallbacks(), [this](const auto&) { UpdateBlockedUiState(); }, false);
  list.RemoveEvent().AddListener(
      SystemWeakCallbacks(), [this](const auto&) { UpdateBlockedUiState(); }, false);
  UpdateBlockedUiState();
}

bool UI_Widget::GetParentActiveState() {
  return isWidgetEnabled.Value() && !isBlocked.Value() && !isBlockedByLogic.Value();
}

void UI_Widget::StartShowing(bool isInstant) {
  UI_BaseWidget::StartShowing(isInstant);
  if (screenWidgetsToHide.empty() || !UI_Manager::IsAlive())
    return;
  for (eWidgetType type : screenWidgetsToHide)
    if (UI_ScreenWidget* widget = UI_Manager::Instance().GetScreenWidget(type))
      widget->AddBlockingLogic(GetGameCycleUniqueId());
}

void UI_Widget::StartHiding(bool isInstant) {
  UI_BaseWidget::StartHiding(isInstant);
  if (screenWidgetsToHide.empty() || !UI_Manager::IsAlive())
    return;
  for (eWidgetType type : screenWidgetsToHide)
    if (UI_ScreenWidget* widget = UI_Manager::Instance().GetScreenWidget(type))
      widget->RemoveBlockingLogic(GetGameCycleUniqueId());
}

}  // namespace CoreGame
