#include "view/ui/hud/UiHudComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "view/ui/hud/EnvProdCookingHud.h"
#include "view/ui/hud/EnvProdCookingItemHud.h"
#include "view/ui/hud/UI_CharacterHUD.h"
#include "view/ui/hud/UI_CharacterHUD_FoodTruckDriver.h"
#include "view/ui/hud/UI_EnvObjProdHUD.h"
#include "view/ui/hud/UI_HUDCanvasInitializer.h"
#include "view/ui/hud/UI_InteractionElementHost.h"
#include "view/ui/hud/UI_InteractionElement_FoodTruckOrder.h"
#include "view/ui/hud/UI_InteractionElement_Mission.h"
#include "view/ui/hud/UI_InteractionElement_Order.h"
#include "view/ui/hud/UI_InteractionElement_Quest.h"
#include "view/ui/hud/UI_InteractionElement_Wait.h"
#include "view/ui/hud/UI_LookToCamera.h"
#include "view/ui/hud/UI_MessageElement.h"

namespace CoreGame {

void RegisterUiHudComponents() {
  using Engine::ComponentRegistry;
  ComponentRegistry::Register<UI_HUDCanvasInitializer>("UI_HUDCanvasInitializer");
  ComponentRegistry::Register<UI_LookToCamera>("UI_LookToCamera");
  ComponentRegistry::Register<UI_MessageElement>("UI_MessageElement");
  ComponentRegistry::Register<UI_InteractionElementHost>("UI_InteractionElementHost");
  ComponentRegistry::Register<UI_InteractionElement_Order>("UI_InteractionElement_Order");
  ComponentRegistry::Register<UI_InteractionElement_FoodTruckOrder>(
      "UI_InteractionElement_FoodTruckOrder");
  ComponentRegistry::Register<UI_InteractionElement_Mission>("UI_InteractionElement_Mission");
  ComponentRegistry::Register<UI_InteractionElement_Quest>("UI_InteractionElement_Quest");
  ComponentRegistry::Register<UI_InteractionElement_Wait>("UI_InteractionElement_Wait");
  ComponentRegistry::Register<UI_CharacterHUD>("UI_CharacterHUD");
  ComponentRegistry::Register<UI_CharacterHUD_FoodTruckDriver>("UI_CharacterHUD_FoodTruckDriver");
  ComponentRegistry::Register<EnvProdCookingItemHud>("EnvProdCookingItemHud");
  ComponentRegistry::Register<EnvProdCookingHud>("EnvProdCookingHud");
  ComponentRegistry::Register<UI_EnvObjProdHUD>("UI_EnvObjProdHUD");
}

}  // namespace CoreGame
