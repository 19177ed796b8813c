#include "view/ui/framework/UI_ScreenGroupWidget.h"

#include <algorithm>

#include "engine/scene/FieldVisitor.h"
#include "view/world/ui/IUI_Manager.h"

namespace CoreGame {

void UI_ScreenGroupWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_ScreenWidget::Describe(visitor);
  visitor.Field("groupNumber", groupNumber);
  visitor.Field("isUnique", isUnique);
}

void UI_ScreenGroupWidget::AddToGroupShowQueue() {
  GroupRegisters& groups = Groups();
  auto& shown = groups.currentShownGroups;
  if (std::find(shown.begin(), shown.end(), groupNumber) == shown.end()) {
    shown.push_back(groupNumber);
    ShowWidget(true);
    groups.isAnyGroupWidgetShowing.SetValue(true);
    return;
  }
  if (!ElementType())
    return;
  auto& queue = groups.groupWidgetsQueue[groupNumber];
  if (isUnique && std::find(queue.begin(), queue.end(), *ElementType()) != queue.end())
    return;
  queue.push_back(*ElementType());
}

void UI_ScreenGroupWidget::TryShowNextGroupWidget() {
  GroupRegisters& groups = Groups();
  UI_ScreenGroupWidget* found = nullptr;
  auto it = groups.groupWidgetsQueue.find(groupNumber);
  IUI_Manager* ui = IUI_Manager::Instance();
  if (it != groups.groupWidgetsQueue.end() && ui != nullptr) {
    auto& queue = it->second;
    for (auto entry = queue.begin(); entry != queue.end(); ++entry) {
      auto type = entry->As<eWidgetType>();
      if (!type)
        continue;
      auto* widget = dynamic_cast<UI_ScreenGroupWidget*>(ui->GetWidgetFrame(*type));
      if (widget != nullptr && widget->IsWidgetEnabled().Value()) {
        found = widget;
        queue.erase(entry);
        break;
      }
    }
    if (queue.empty())
      groups.groupWidgetsQueue.erase(it);
  }
  if (found != nullptr) {
    // The group stays up while the queued popup shows, so a new request
    // waits behind it instead of opening beside it.
    auto& shown = groups.currentShownGroups;
    if (std::find(shown.begin(), shown.end(), found->groupNumber) == shown.end())
      shown.push_back(found->groupNumber);
    found->ShowWidget(true);
  }
  groups.isAnyGroupWidgetShowing.SetValue(found != nullptr);
}

void UI_ScreenGroupWidget::InitialPrepare() {
  UI_ScreenWidget::InitialPrepare();
  // At once, not at the frame's end: a popup without a closing animation
  // completes its hiding within the same call, and the next one must follow.
  IsActive().InstantChangeEvent().AddListener(
      WeakCallbacks(),
      [this](IFlag* active) {
        if (!active->Value() && IsContentCorrectedShown())
          advanceWhenHidden = true;
      },
      false);
}

void UI_ScreenGroupWidget::StartShowing(bool isInstant) {
  // Shown again before its closing completed: the confirmed close is void.
  advanceWhenHidden = false;
  UI_ScreenWidget::StartShowing(isInstant);
}

void UI_ScreenGroupWidget::OnCompleteHiding() {
  UI_ScreenWidget::OnCompleteHiding();
  auto& shown = Groups().currentShownGroups;
  std::erase(shown, groupNumber);
  // The next popup waits until this one has finished closing.
  if (advanceWhenHidden) {
    advanceWhenHidden = false;
    TryShowNextGroupWidget();
  }
}

void UI_ScreenWidget_GroupContent::OnClickNext() {
  SetCorrectedShown(true);
  ShowElement(false);
}

bool UI_ScreenWidget_GroupContent::OnBackButton() {
  OnClickNext();
  return true;
}

void UI_ScreenWidget_GroupContent::StartShowing(bool isInstant) {
  SetCorrectedShown(false);
  UI_Widget_Content::StartShowing(isInstant);
}

}  // namespace CoreGame
