/*
 * Connects the shop's UI classes to the rest of the program by name and by factory. One function
 * enters the component types in the ComponentRegistry under string names, then gives UI_Manager a
 * way to create the lot screens without knowing their concrete class.
 */
#include "view/ui/shop/UiShopComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shop/UI_BuySingleLotScreen.h"
#include "view/ui/shop/UI_EditEnvObjectHUD.h"
#include "view/ui/shop/UI_EnvironmentEditorScreen.h"
#include "view/ui/shop/UI_IngredientLot.h"
#include "view/ui/shop/UI_LevelStyleChange.h"
#include "view/ui/shop/UI_LotScreens.h"
#include "view/ui/shop/UI_ObjectStyleWidgets.h"
#include "view/ui/shop/UI_ShopItem.h"
#include "view/ui/shop/UI_ShopItem_EnvObj.h"
#include "view/ui/shop/UI_ShopScreen.h"
#include "view/ui/shop/UI_ShopScreen_Frame.h"
#include "view/ui/shop/UI_ShopTab.h"
#include "view/ui/shop/UI_WidgetsToggle.h"

namespace CoreGame {

// Each string is the key its type is registered under, so renaming a class here must not change
// the string unless whatever refers to that key changes too. UI_Widget is the one type checked
// with IsRegistered first, as it is a general class whose name may already be taken by then.
void RegisterUiShopComponents() {
  Engine::ComponentRegistry::Register<UI_ShopItem>("UI_ShopItem");
  Engine::ComponentRegistry::Register<UI_ShopItem_EnvObj>("UI_ShopItem_EnvObj");
  Engine::ComponentRegistry::Register<UI_IngredientLot>("UI_IngredientLot");
  Engine::ComponentRegistry::Register<UI_ShopTab_Ingredients>("UI_ShopTab_Ingredients");
  Engine::ComponentRegistry::Register<UI_ShopTab_Furniture>("UI_ShopTab_Furniture");
  Engine::ComponentRegistry::Register<UI_ShopTab_Decoration>("UI_ShopTab_Decoration");
  Engine::ComponentRegistry::Register<UI_WidgetsToggle>("UI_WidgetsToggle");
  Engine::ComponentRegistry::Register<UI_ShopScreen>("UI_ShopScreen");
  Engine::ComponentRegistry::Register<UI_ShopScreen_Frame>("UI_ShopScreen_Frame");
  Engine::ComponentRegistry::Register<UI_BuySingleLotScreen>("UI_BuySingleLotScreen");
  Engine::ComponentRegistry::Register<UI_BuySingleLotScreen_Frame>("UI_BuySingleLotScreen_Frame");
  Engine::ComponentRegistry::Register<UI_EditEnvObjectHUD>("UI_EditEnvObjectHUD");
  Engine::ComponentRegistry::Register<UI_EnvironmentEditorScreen>("UI_EnvironmentEditorScreen");
  Engine::ComponentRegistry::Register<UI_EditEnvObjectWidget>("UI_EditEnvObjectWidget");
  Engine::ComponentRegistry::Register<UI_ObjectStyleWidget>("UI_ObjectStyleWidget");
  Engine::ComponentRegistry::Register<UI_ObjectStyleLot>("UI_ObjectStyleLot");
  // The style lots' activated marks are plain widgets.
  if (!Engine::ComponentRegistry::IsRegistered("UI_Widget"))
    Engine::ComponentRegistry::Register<UI_Widget>("UI_Widget");
  Engine::ComponentRegistry::Register<UI_LevelStyleChangeLot>("UI_LevelStyleChangeLot");
  Engine::ComponentRegistry::Register<UI_LevelStyleChangeGroup>("UI_LevelStyleChangeGroup");
  Engine::ComponentRegistry::Register<UI_LevelStyleChangeScreen>("UI_LevelStyleChangeScreen");
  // The lambda captures nothing, so it can be kept and called after this function has returned.
  // Each call makes a new UI_LotScreens and hands its ownership to the caller.
  UI_Manager::SetLotScreensFactory(
      []() -> std::unique_ptr<IUI_LotScreens> { return std::make_unique<UI_LotScreens>(); });
}

}  // namespace CoreGame
