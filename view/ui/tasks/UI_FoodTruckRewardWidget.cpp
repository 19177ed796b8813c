/*
 * Shows a task's chest and decides what a tap on it does. MountModel binds the task and listens
 * for changes of its all-completed flag; UpdateAnimation and OnClicked each read that flag afresh,
 * so look and tap follow the same state. The task is held weakly, and once it is gone both leave
 * the chest as it is.
 */
#include "view/ui/tasks/UI_FoodTruckRewardWidget.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Transform.h"
#include "model/commerce/BM_RewardChest.h"
#include "model/tasks/BM_Task.h"
#include "requests/IRequest.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_Notifications.h"

namespace CoreGame {

void UI_FoodTruckRewardWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_Button::Describe(visitor);
  visitor.Field("skeletonGraphic", skeletonGraphic);
  visitor.Field("tipPivot", tipPivot);
}

void UI_FoodTruckRewardWidget::MountModel(GameModels::Base::Tasks::BM_Task& bmTask) {
  ClearModel();
  taskModel = WeakRef<GameModels::Base::Tasks::BM_Task>(&bmTask);
  bmTask.AllSubTasksCompleted().ChangeEvent().AddListener(
      modelCallbacks, {this, [this](IEventedProperty<GameModels::Base::Tasks::BM_Task, bool>*) {
                         UpdateAnimation();
                       }});
  UpdateAnimation();
}

void UI_FoodTruckRewardWidget::ClearModel() {
  modelCallbacks.Clear();
  taskModel = nullptr;
}

void UI_FoodTruckRewardWidget::UpdateAnimation() {
  GameModels::Base::Tasks::BM_Task* task = taskModel.Target();
  UI_SkeletonGraphic* chest = skeletonGraphic.Get();
  if (task == nullptr || chest == nullptr)
    return;
  chest->SetAnimation(0, task->AllSubTasksCompleted().Value() ? "Complete" : "Idle", true);
}

void UI_FoodTruckRewardWidget::OnClicked() {
  UI_Button::OnClicked();
  GameModels::Base::Tasks::BM_Task* task = taskModel.Target();
  if (task == nullptr)
    return;
  if (task->AllSubTasksCompleted().Value()) {
    const auto request = task->CompleteTask();
    // A null request means nothing more follows the tap. The listener sits in modelCallbacks, so
    // ClearModel covers it along with the flag listener.
    if (request != nullptr)
      request->CompleteEvent().AddListener(
          modelCallbacks, {this, [](Requests::IRequest& done) {
                             if (done.IsSuccess() && UI_Manager::IsAlive())
                               UI_Manager::Instance().ShowScreen(eScreenType::LootBox, false);
                           }});
    // The tip below is for an unfinished task, so this branch ends here even without a request.
    return;
  }
  const auto& chests = task->RewardList().RewardsChests();
  auto* notifications = dynamic_cast<UI_Notifications*>(IUI_Notifications::Instance());
  if (chests.empty() || chests.front() == nullptr || notifications == nullptr)
    return;
  // Without a pivot the tip appears at the chest widget's own position.
  Engine::Transform* at = tipPivot.Get() != nullptr ? tipPivot.Get() : &GetTransform();
  notifications->ShowRewardTipNotification("food_truck_screen_reward_title",
                                           chests.front()->PossibleRewardList(), at->Position());
}

void UI_FoodTruckRewardWidget::ClearBeforeDespawn() {
  UI_Button::ClearBeforeDespawn();
  // ClearModel alone would leave the storage open for another mount; Dispose ends its use.
  ClearModel();
  modelCallbacks.Dispose();
}

}  // namespace CoreGame
