/*
 * Binds the delivery panel to the active task's wait for as long as the panel is shown. Showing
 * looks the wait up, subscribes to its countdown and mounts the skip button; hiding undoes the
 * subscription and the reference. The wait is looked up at each showing, so the panel must be
 * hidden and shown again to move to another task.
 */
#include "view/ui/tasks/UI_LocalMissionsScreenStateWidget.h"

#include "engine/scene/FieldVisitor.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/subtasks/BM_SubTask_Wait.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_Tasks.h"
#include "shell/localization/LocalizationManager.h"

namespace CoreGame {

void UI_LocalMissionsScreenState_Delivery::Describe(Engine::FieldVisitor& visitor) {
  UI_LocalMissionsScreenStateWidget::Describe(visitor);
  visitor.Field("deliveryTime", deliveryTime);
  visitor.Field("skipDeliveryBtn", skipDeliveryBtn);
}

void UI_LocalMissionsScreenState_Delivery::OnStartShowing(bool isInstant) {
  UI_LocalMissionsScreenStateWidget::OnStartShowing(isInstant);
  if (GameModels::GameModelsRoot::WasDestroyed())
    return;
  const auto& task = GameModels::GameModelsRoot::BaseRoot().Tasks().CurrentActiveTask().Value();
  if (task == nullptr)
    return;
  auto* wait = task->TryFindSubTask<GameModels::BM_SubTask_Wait>(false);
  if (wait == nullptr)
    return;
  // Held weakly, because the model owns the wait and may drop it while the panel is open.
  subTask_Wait = WeakRef<GameModels::BM_SubTask_Wait>(wait);
  wait->CompleteWaitTime().TimeUpdatedEvent().AddListener(
      timeCallbacks,
      {this, [this](TimeStamp* stamp) {
         if (Engine::TextLabel* label = deliveryTime.Get())
           label->SetText(Kelvra::Game::LocalizationManager::GetTimeString(stamp->RemainingTime()));
       }});
  if (UI_BuyStateButton* button = skipDeliveryBtn.Get())
    button->MountModel(wait->SkipPrice(), &wait->GetOperationData_SkipSubTask(), std::nullopt,
                       std::nullopt);
}

void UI_LocalMissionsScreenState_Delivery::OnStartHiding(bool isInstant) {
  UI_LocalMissionsScreenStateWidget::OnStartHiding(isInstant);
  // Dropped at each hiding, since the next showing subscribes again; otherwise the label would be
  // written once more per tick after every reopening. SubTaskWait() gives null from here on.
  timeCallbacks.Clear();
  subTask_Wait = nullptr;
}

}  // namespace CoreGame
