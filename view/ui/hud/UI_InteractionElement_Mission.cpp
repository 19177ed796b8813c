/*
 * Keeps a task's bubble in step with the model and turns a tap into serving one dish. Init binds
 * the task, subscribes to its completion, its sub-tasks, the token package and the hand widget,
 * then draws once through UpdateStateView, which the package and hand callbacks run again later.
 * The task is held weakly, so the methods look it up afresh and do nothing once it is gone.
 * Serving goes through the token package, not through the task.
 */
#include "view/ui/hud/UI_InteractionElement_Mission.h"

#include "pdata/tasks_progress.pb.h"

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "model/inventory/BM_InvCookingItem.h"
#include "model/inventory/BM_InvTokenPackage.h"
#include "model/inventory/BM_Inventory.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/subtasks/BM_SubTask_Order.h"
#include "model/tasks/BM_Task.h"
#include "view/ui/controls/UI_CommonIconsStorage.h"
#include "view/ui/framework/UiModelHelpers.h"
#include "view/ui/hud/IUI_OrderScreeen_Frame.h"
#include "view/world/ui/IUI_HandWidget.h"
#include "view/world/ui/IUI_Manager.h"

namespace CoreGame {

namespace {

using UiHelpers::TokenPackage;

}  // namespace

void UI_InteractionElement_Mission::Init(Task& task,
                                         Engine::Transform& parent,
                                         const glm::vec3& offset) {
  // Drops the subscriptions of an earlier Init, so a bubble bound a second time does not keep
  // reacting to the previous task.
  modelCallbacks.Clear();
  UI_AttachedHUD::Init(parent, offset);
  taskModel = WeakRef<Task>(&task);
  // The flag is read once here and not refreshed; a task without an order sub-task counts as not
  // special.
  const auto* order = task.TryFindSubTask<GameModels::BM_SubTask_Order>(false);
  isSpecial = order != nullptr && order->IsSpecial();
  task.CompleteTime().TimeComeEvent().AddListener(modelCallbacks,
                                                  {this, [this](TimeStamp*) { RaiseComplete(); }});
  task.IsCompleted().InstantChangeEvent().AddListener(modelCallbacks,
                                                      {this,
                                                       [this](IEventedProperty<Task, bool>* done) {
                                                         if (done->Value())
                                                           RaiseComplete();
                                                       }},
                                                      false);
  for (const auto& subTask : task.SubTasksProgress().Elements())
    subTask->IsCompleted().InstantChangeEvent().AddListener(
        modelCallbacks,
        {this,
         [this](auto* flag) {
           // With two orders, finishing the first opens the screen for the one still open. Nothing
           // opens once AllSubTasksCompleted is true, nor when the flag changes back to false.
           Task* shown = taskModel.Target();
           if (!flag->Value() || shown == nullptr || shown->AllSubTasksCompleted().Value())
             return;
           if (IUI_Manager* ui = IUI_Manager::Instance())
             ui->ShowScreenMounted<IUI_OrderScreeen_Frame>(eScreenType::OrderScreen, *shown);
         }},
        false);
  if (GameModels::BM_InvTokenPackage* package = TokenPackage())
    package->CookingUpdated().AddListener(modelCallbacks, {this, [this]() { UpdateStateView(); }});
  handWatch.Attach([this]() { UpdateStateView(); });
  SetBackgroundSprite(UI_CommonIconsStorage::GetCustomerOrderBackground());
  if (Engine::RectTransform* rect = GetSceneObject().GetRectTransform())
    rect->SetSizeDelta({cDefaultSize, cDefaultSize});
  UpdateStateView();
}

bool UI_InteractionElement_Mission::IsActualModel(const UpdatableObject* model) const {
  return model != nullptr && model == taskModel.Target();
}

void UI_InteractionElement_Mission::UpdateStateView() {
  Task* task = taskModel.Target();
  if (task == nullptr)
    return;
  // A cooked portion takes precedence over the kind of task, so a special task with a dish waiting
  // shows the ready icon as well.
  if (task->IsAnyPortionCooked()) {
    SetIconSprite(UI_CommonIconsStorage::GetCustomerOrderIcon_Ready(), false);
    PlayAnimation("UpDown");
    return;
  }
  const bool special = task->TaskSourceTypeId() == pdata::TaskSourceType_Narrative || isSpecial;
  SetIconSprite(special ? UI_CommonIconsStorage::GetCustomerOrderIcon_Special()
                        : UI_CommonIconsStorage::GetCustomerOrderIcon_Common(),
                false);
  StopAnimation();
}

// The order of the tests matters: a cooked portion is ready even while the hand widget is open,
// because the hand is only checked afterwards. Unlike the order bubble, a portion that is merely
// cooking does not count on its own.
bool UI_InteractionElement_Mission::IsReadyToInteract() {
  Task* task = taskModel.Target();
  if (task == nullptr)
    return false;
  if (task->IsAnyPortionCooked())
    return true;
  if (handWatch.IsOpen())
    return false;
  return task->TryFindAnyNotCompletelyCookedPortion() != nullptr;
}

void UI_InteractionElement_Mission::StartInteract() {
  UI_InteractionElement::StartInteract();
  Task* task = taskModel.Target();
  if (task == nullptr)
    return;
  // One tap hands over one cooked item; if two are waiting, the second is left for another tap.
  if (GameModels::BM_InvCookingItem* cooked = task->TryFindAnyCookedItem())
    if (GameModels::BM_InvTokenPackage* package = TokenPackage())
      package->CompleteCooking(*cooked);
}

}  // namespace CoreGame
