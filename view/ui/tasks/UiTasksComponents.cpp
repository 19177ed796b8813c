/*
 * Fills the component registry with the task cards, task screens, action buttons and HUD task
 * widgets, pairing each C++ type with a string name. The function is a flat list without
 * conditions or results, and the registry holds all that it leaves behind. It has to run before a
 * lookup by one of these names can succeed.
 */
#include "view/ui/tasks/UiTasksComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "view/ui/tasks/UI_ActiveTaskButtons.h"
#include "view/ui/tasks/UI_DailyChestTaskProcessScreen.h"
#include "view/ui/tasks/UI_DailyChestTaskProcessScreen_Frame.h"
#include "view/ui/tasks/UI_DailyTasksScreen.h"
#include "view/ui/tasks/UI_FlowGradeScreen.h"
#include "view/ui/tasks/UI_FlowGradeScreen_Frame.h"
#include "view/ui/tasks/UI_OvenryMiddleLeftHud.h"
#include "view/ui/tasks/UI_SingleSubTaskTask.h"
#include "view/ui/tasks/UI_SubTask.h"
#include "view/ui/tasks/UI_SubTaskGoButtons.h"
#include "view/ui/tasks/UI_TasksButtonWidgets.h"

namespace CoreGame {

// The type argument is checked by the compiler, but the string is not: a misspelt name still
// builds and only shows when something asks for the right one. Each string here is the class name
// without its namespace, and a new line should keep to that.
void RegisterUiTasksComponents() {
  using Engine::ComponentRegistry;
  ComponentRegistry::Register<UI_SubTask>("UI_SubTask");
  // This screen is registered alone, while the daily chest and flow grade screens below each come
  // with a separate frame type.
  ComponentRegistry::Register<UI_DailyTasksScreen>("UI_DailyTasksScreen");
  ComponentRegistry::Register<UI_DailyChestTaskProcessScreen>("UI_DailyChestTaskProcessScreen");
  ComponentRegistry::Register<UI_DailyChestTaskProcessScreen_Frame>(
      "UI_DailyChestTaskProcessScreen_Frame");
  ComponentRegistry::Register<UI_FlowGradeScreen>("UI_FlowGradeScreen");
  ComponentRegistry::Register<UI_FlowGradeScreen_Frame>("UI_FlowGradeScreen_Frame");
  ComponentRegistry::Register<UI_SingleSubTaskTask>("UI_SingleSubTaskTask");
  // From here to UI_OpenChests_ActionButton there is one class for each kind of action button. A
  // new kind needs its own line, since registering one button type does not cover another.
  ComponentRegistry::Register<UI_Order_ActionButton>("UI_Order_ActionButton");
  ComponentRegistry::Register<UI_OrderSubTask_ActionButton>("UI_OrderSubTask_ActionButton");
  ComponentRegistry::Register<UI_PlaceObjects_ActionButton>("UI_PlaceObjects_ActionButton");
  ComponentRegistry::Register<UI_BuyLot_ActionButton>("UI_BuyLot_ActionButton");
  ComponentRegistry::Register<UI_SpendResources_ActionButton>("UI_SpendResources_ActionButton");
  ComponentRegistry::Register<UI_MakeRecipes_ActionButton>("UI_MakeRecipes_ActionButton");
  ComponentRegistry::Register<UI_CompleteTasks_ActionButton>("UI_CompleteTasks_ActionButton");
  ComponentRegistry::Register<UI_CompleteTasksWithSpices_ActionButton>(
      "UI_CompleteTasksWithSpices_ActionButton");
  ComponentRegistry::Register<UI_HasResources_ActionButton>("UI_HasResources_ActionButton");
  ComponentRegistry::Register<UI_UsingIngredients_ActionButton>("UI_UsingIngredients_ActionButton");
  ComponentRegistry::Register<UI_HasAreas_ActionButton>("UI_HasAreas_ActionButton");
  ComponentRegistry::Register<UI_HasEnvObjects_ActionButton>("UI_HasEnvObjects_ActionButton");
  // Names that differ only by an ending are separate components: this one and
  // UI_HasEnvObjects_ActionButton are registered independently, as are UI_MakeRecipes_ActionButton
  // and its ByTag form. Check the type and the string together when copying such a line.
  ComponentRegistry::Register<UI_HasEnvObjectsByTypeTag_ActionButton>(
      "UI_HasEnvObjectsByTypeTag_ActionButton");
  ComponentRegistry::Register<UI_GetBeautyLevel_ActionButton>("UI_GetBeautyLevel_ActionButton");
  ComponentRegistry::Register<UI_CompleteSubTasks_ActionButton>("UI_CompleteSubTasks_ActionButton");
  ComponentRegistry::Register<UI_GetResources_ActionButton>("UI_GetResources_ActionButton");
  ComponentRegistry::Register<UI_MakeRecipesByTag_ActionButton>("UI_MakeRecipesByTag_ActionButton");
  ComponentRegistry::Register<UI_HasSpiceBoxes_ActionButton>("UI_HasSpiceBoxes_ActionButton");
  ComponentRegistry::Register<UI_HasSimpleTokens_ActionButton>("UI_HasSimpleTokens_ActionButton");
  ComponentRegistry::Register<UI_OpenChests_ActionButton>("UI_OpenChests_ActionButton");
  // The middle-left HUD and its task buttons.
  ComponentRegistry::Register<Client::View::UI::Widgets::OvenryHUD::UI_OvenryMiddleLeftHud>(
      "UI_OvenryMiddleLeftHud");
  // The HUD type above is written with its full namespace, yet its string is the bare class name
  // like the rest. Moving a class to another namespace therefore changes the type argument only,
  // and the registered name can stay.
  ComponentRegistry::Register<UI_DailyQuestBtnWidget>("UI_DailyQuestBtnWidget");
  ComponentRegistry::Register<UI_FlowGradeTasksBtnWidget>("UI_FlowGradeTasksBtnWidget");
  ComponentRegistry::Register<UI_ChestBtnWidget>("UI_ChestBtnWidget");
  ComponentRegistry::Register<UI_ActiveTaskBtnWidget>("UI_ActiveTaskBtnWidget");
  ComponentRegistry::Register<UI_ActiveNarrativeBtnWidget>("UI_ActiveNarrativeBtnWidget");
  ComponentRegistry::Register<UI_ActiveEventBtnWidget>("UI_ActiveEventBtnWidget");
  ComponentRegistry::Register<UI_ActiveTasksContainer>("UI_ActiveTasksContainer");
  // The table task button's pulse is a bare info bubble.
  ComponentRegistry::Register<UI_InfoElement>("UI_InfoElement");
}

}  // namespace CoreGame
