/*
 * Makes the cooking UI's component types known to the engine's registry, each under a name string
 * spelled exactly like its class. All the work sits in one function made of independent calls,
 * which keep no state here and use no result of one another. The includes supply the class
 * definitions that the template arguments name, so a new component needs both its header above and
 * a line below.
 */
#include "view/ui/cooking/UiCookingComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "view/ui/cooking/UI_HandCompanions.h"
#include "view/ui/cooking/UI_HandItem.h"
#include "view/ui/cooking/UI_HandWidget.h"
#include "view/ui/cooking/UI_MultiOrdersScreen.h"
#include "view/ui/cooking/UI_MultiOrdersScreen_Frame.h"
#include "view/ui/cooking/UI_NewRecipesWidget.h"
#include "view/ui/cooking/UI_OpenRecipeWidget.h"
#include "view/ui/cooking/UI_OrderPortion.h"
#include "view/ui/cooking/UI_OrderScreeen.h"
#include "view/ui/cooking/UI_OrderScreeen_Frame.h"
#include "view/ui/cooking/UI_OrderSubTask.h"
#include "view/ui/cooking/UI_OrderTask.h"
#include "view/ui/cooking/UI_PhoneTaskProcessScreen.h"
#include "view/ui/cooking/UI_RecipeDetailsWidget.h"
#include "view/ui/cooking/UI_RecipeElement.h"
#include "view/ui/cooking/UI_RecipeLot.h"
#include "view/ui/cooking/UI_RecipesScreen.h"
#include "view/ui/cooking/UI_RecipesScreen_Frame.h"
#include "view/ui/cooking/UI_UnknownRecipeDetailsWidget.h"

namespace CoreGame {

// The type argument and the string are given separately, and nothing here checks that they agree.
// When a class is renamed, both have to be looked at, since a stale string still compiles.
void RegisterUiCookingComponents() {
  using Engine::ComponentRegistry;
  ComponentRegistry::Register<UI_HandItem>("UI_HandItem");
  ComponentRegistry::Register<UI_HandWidget>("UI_HandWidget");
  ComponentRegistry::Register<UI_HandCustomerWidget>("UI_HandCustomerWidget");
  ComponentRegistry::Register<UI_HandUnknownRecipeWidget>("UI_HandUnknownRecipeWidget");
  ComponentRegistry::Register<UI_OrderPortion>("UI_OrderPortion");
  ComponentRegistry::Register<UI_OrderSubTask>("UI_OrderSubTask");
  ComponentRegistry::Register<UI_OrderTask>("UI_OrderTask");
  // The triple "e" belongs to the class name as well as to the string; correcting the spelling in
  // just one of them would make the two differ.
  ComponentRegistry::Register<UI_OrderScreeen>("UI_OrderScreeen");
  ComponentRegistry::Register<UI_OrderScreeen_Frame>("UI_OrderScreeen_Frame");
  ComponentRegistry::Register<UI_MultiOrdersScreen>("UI_MultiOrdersScreen");
  ComponentRegistry::Register<UI_MultiOrdersScreen_Frame>("UI_MultiOrdersScreen_Frame");
  ComponentRegistry::Register<UI_PhoneTaskProcessScreen>("UI_PhoneTaskProcessScreen");
  ComponentRegistry::Register<UI_OpenRecipeWidget>("UI_OpenRecipeWidget");
  // Frame and content are two separate components, so each needs its own entry; this frame has no
  // include of its own name above.
  ComponentRegistry::Register<UI_OpenRecipeWidget_Frame>("UI_OpenRecipeWidget_Frame");
  ComponentRegistry::Register<UI_RecipeElement>("UI_RecipeElement");
  // The three UI_NewRecipes_ parts are registered on their own next to the UI_NewRecipesWidget
  // they share a name prefix with.
  ComponentRegistry::Register<UI_NewRecipes_CongratulationsWidget>(
      "UI_NewRecipes_CongratulationsWidget");
  ComponentRegistry::Register<UI_NewRecipes_RecipeWidget>("UI_NewRecipes_RecipeWidget");
  ComponentRegistry::Register<UI_NewRecipes_TotalWidget>("UI_NewRecipes_TotalWidget");
  ComponentRegistry::Register<UI_NewRecipesWidget>("UI_NewRecipesWidget");
  ComponentRegistry::Register<UI_NewRecipesWidget_Frame>("UI_NewRecipesWidget_Frame");
  ComponentRegistry::Register<UI_RecipesScreen>("UI_RecipesScreen");
  ComponentRegistry::Register<UI_RecipesScreen_Frame>("UI_RecipesScreen_Frame");
  ComponentRegistry::Register<UI_RecipeLot>("UI_RecipeLot");
  ComponentRegistry::Register<UI_RecipeDetailsWidget>("UI_RecipeDetailsWidget");
  ComponentRegistry::Register<UI_RecipeIngredient>("UI_RecipeIngredient");
  ComponentRegistry::Register<UI_UnknownRecipeDetailsWidget>("UI_UnknownRecipeDetailsWidget");
}

}  // namespace CoreGame
