#include "view/ui/shop/UiShopComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shop/UI_BuySingleLotScreen.h"
#include "view/ui/shop/UI_EditEnvObjectHUD.h"
#include "view/ui/shop/UI_IngredientLot.h"
#include "view/ui/shop/UI_LotScreens.h"
#include "view/ui/shop/UI_ShopItem.h"
#include "view/ui/shop/UI_ShopItem_EnvObj.h"
#include "view/ui/shop/UI_ShopScreen.h"
#include "view/ui/shop/UI_ShopScreen_Frame.h"
#include "view/ui/shop/UI_ShopTab.h"
#include "view/ui/shop/UI_WidgetsToggle.h"

namespace CoreGame {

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
  UI_Manager::SetLotScreensFactory(
      []() -> std::unique_ptr<IUI_LotScreens> { return std::make_unique<UI_LotScreens>(); });
}

}  // namespace CoreGame
