/*
 * Binds the component types of four groups of task screens to string names in the component
 * registry, in one function that has to run before any of these names is looked up. It keeps no
 * state of its own.
 */
#include "view/ui/tasks/UiTaskScreensComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "view/ui/tasks/UI_FoodTruckOrderWidget.h"
#include "view/ui/tasks/UI_FoodTruckRewardWidget.h"
#include "view/ui/tasks/UI_FoodTruckScreen.h"
#include "view/ui/tasks/UI_FoodTruckScreen_Frame.h"
#include "view/ui/tasks/UI_LocalMissionPoint.h"
#include "view/ui/tasks/UI_LocalMissionsScreen.h"
#include "view/ui/tasks/UI_LocalMissionsScreenStateWidget.h"
#include "view/ui/tasks/UI_LocalMissionsScreen_Frame.h"
#include "view/ui/tasks/UI_NarrativeWaitTaskDetailsScreen.h"
#include "view/ui/tasks/UI_NarrativeWaitTaskDetailsScreen_Frame.h"
#include "view/ui/tasks/UI_WelcomeScreen.h"
#include "view/ui/tasks/UI_WelcomeScreen_Frame.h"

namespace CoreGame {

// Each string repeats the class name by hand, and the compiler does not compare the two. A new
// component needs its include above and a line here; a renamed class needs its string checked
// against the places that use the name.
void RegisterUiTaskScreensComponents() {
  using Engine::ComponentRegistry;
  // A screen and its frame are separate types, so each has its own registration; one does not
  // bring in the other.
  ComponentRegistry::Register<UI_FoodTruckScreen>("UI_FoodTruckScreen");
  ComponentRegistry::Register<UI_FoodTruckScreen_Frame>("UI_FoodTruckScreen_Frame");
  ComponentRegistry::Register<UI_FoodTruckOrderWidget>("UI_FoodTruckOrderWidget");
  ComponentRegistry::Register<UI_FoodTruckRewardWidget>("UI_FoodTruckRewardWidget");
  ComponentRegistry::Register<UI_WelcomeScreen>("UI_WelcomeScreen");
  ComponentRegistry::Register<UI_WelcomeScreen_Frame>("UI_WelcomeScreen_Frame");
  ComponentRegistry::Register<UI_NarrativeWaitTaskDetailsScreen>(
      "UI_NarrativeWaitTaskDetailsScreen");
  ComponentRegistry::Register<UI_NarrativeWaitTaskDetailsScreen_Frame>(
      "UI_NarrativeWaitTaskDetailsScreen_Frame");
  ComponentRegistry::Register<UI_LocalMissionsScreen>("UI_LocalMissionsScreen");
  ComponentRegistry::Register<UI_LocalMissionsScreen_Frame>("UI_LocalMissionsScreen_Frame");
  ComponentRegistry::Register<UI_LocalMissionPoint>("UI_LocalMissionPoint");
  // The two states are registered as concrete types, each under its own name, next to the screen
  // they are named after.
  ComponentRegistry::Register<UI_LocalMissionsScreenState_Order>(
      "UI_LocalMissionsScreenState_Order");
  ComponentRegistry::Register<UI_LocalMissionsScreenState_Delivery>(
      "UI_LocalMissionsScreenState_Delivery");
}

}  // namespace CoreGame
