/*
 * Specialises the order bubble through its overridable steps: the base Init calls OnInit last, and
 * the base StartInteract reaches OpenOrderScreen when a portion is still to be cooked. The claim
 * case is tested here before the base is asked.
 */
#include "view/ui/hud/UI_InteractionElement_FoodTruckOrder.h"

#include "model/tasks/BM_Task.h"
#include "view/world/environment/V_EnvManager.h"
#include "view/world/ui/IUI_Manager.h"

namespace CoreGame {

void UI_InteractionElement_FoodTruckOrder::OnInit() {
  UI_InteractionElement_Order::OnInit();
  if (!V_EnvManager::IsAlive())
    return;
  // The final true runs the listener at once with the current mode, which is how a bubble made
  // during edit mode gets hidden.
  V_EnvManager::Instance().IsEditModeEnabled().InstantChangeEvent().AddListener(
      WeakCallbacks(),
      {this,
       [this](V_EnvManager::EditModeProperty::EventArg mode) {
         if (mode->Value())
           Hide(false);
         else
           Show(false);
       }},
      true);
}

namespace {

// Every order served, the chest not yet claimed.
bool WaitsForItsClaim(GameModels::Base::Tasks::BM_Task* task) {
  return task != nullptr && task->AllSubTasksCompleted().Value() && !task->IsCompletedNow();
}

}  // namespace

// The claim test comes first, so an open hand widget, which makes the base refuse when no dish is
// cooked, does not block claiming.
bool UI_InteractionElement_FoodTruckOrder::IsReadyToInteract() {
  return WaitsForItsClaim(TaskModel()) || UI_InteractionElement_Order::IsReadyToInteract();
}

void UI_InteractionElement_FoodTruckOrder::StartInteract() {
  if (WaitsForItsClaim(TaskModel())) {
    UI_InteractionElement::StartInteract();
    OpenOrderScreen();
    return;
  }
  UI_InteractionElement_Order::StartInteract();
}

void UI_InteractionElement_FoodTruckOrder::OpenOrderScreen() {
  if (IUI_Manager* ui = IUI_Manager::Instance())
    ui->ShowScreen(eScreenType::FoodTruck);
}

}  // namespace CoreGame
