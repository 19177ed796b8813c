/*
 * Decides whether a widget may be active from three flags: enabled, blocked by tag and blocked by
 * logic. Each change sets its flag first and then calls UpdateState, as GetParentActiveState reads
 * the flags. Showing a widget also blocks the screen widgets it lists, and hiding it lifts those
 * blocks.
 */
#include "view/ui/framework/UI_Widget.h"

#include <algorithm>

#include "engine/scene/FieldVisitor.h"
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/world/ui/IUI_Manager.h"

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

// Each id counts once, however often it is added. After adding 7, 7 and 9, removing 7 once leaves
// only 9, and the widget stays blocked until 9 goes too.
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

// Recomputed in full from both tag lists, so one shared tag is enough to block. Without a manager
// or list the last state stays.
void UI_Widget::UpdateBlockedUiState() {
  IUI_Manager* ui = IUI_Manager::Instance();
  IEventedList<Engine::Object, std::string>* list = ui != nullptr ? ui->BlockedUiTags() : nullptr;
  if (list == nullptr)
    return;
  const auto& blocked = list->Elements();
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
  // Runs after the base call, so the check sees the changed tags.
  UpdateBlockedUiState();
}

void UI_Widget::UnregisterDynamicGameTag(const std::vector<std::string>& tags) {
  UI_BaseWidget::UnregisterDynamicGameTag(tags);
  UpdateBlockedUiState();
}

void UI_Widget::InitialPrepare() {
  UI_BaseWidget::InitialPrepare();
  IUI_Manager* ui = IUI_Manager::Instance();
  if (IEventedList<Engine::Object, std::string>* list =
          ui != nullptr ? ui->BlockedUiTags() : nullptr) {
    list->AddedEvent().AddListener(
        SystemWeakCallbacks(), [this](const auto&) { UpdateBlockedUiState(); }, false);
    list->RemoveEvent().AddListener(
        SystemWeakCallbacks(), [this](const auto&) { UpdateBlockedUiState(); }, false);
  }
  // The events report only later changes, so tags already blocked need this first pass.
  UpdateBlockedUiState();
}

bool UI_Widget::GetParentActiveState() {
  return isWidgetEnabled.Value() && !isBlocked.Value() && !isBlockedByLogic.Value();
}

// Blocks under this widget's own id, so several widgets can hide the same screen widget and each
// lifts only its own block. Frames that are missing or of another type are skipped by the cast.
void UI_Widget::StartShowing(bool isInstant) {
  UI_BaseWidget::StartShowing(isInstant);
  IUI_Manager* ui = IUI_Manager::Instance();
  if (screenWidgetsToHide.empty() || ui == nullptr)
    return;
  for (eWidgetType type : screenWidgetsToHide)
    if (auto* widget = dynamic_cast<UI_ScreenWidget*>(ui->GetWidgetFrame(type)))
      widget->AddBlockingLogic(GetGameCycleUniqueId());
}

// Removing an id that was not added does nothing, so hiding without an earlier showing changes no
// other widget. The list must match the one used at showing, or a block remains.
void UI_Widget::StartHiding(bool isInstant) {
  UI_BaseWidget::StartHiding(isInstant);
  IUI_Manager* ui = IUI_Manager::Instance();
  if (screenWidgetsToHide.empty() || ui == nullptr)
    return;
  for (eWidgetType type : screenWidgetsToHide)
    if (auto* widget = dynamic_cast<UI_ScreenWidget*>(ui->GetWidgetFrame(type)))
      widget->RemoveBlockingLogic(GetGameCycleUniqueId());
}

}  // namespace CoreGame
