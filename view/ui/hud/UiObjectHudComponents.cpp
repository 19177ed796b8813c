/*
 * Registers the object HUD types under their template names, one call per type, with no state of
 * its own. A new HUD component of this group needs its include and its line here, with the string
 * spelled exactly as the templates spell it.
 */
#include "view/ui/hud/UiObjectHudComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "view/ui/hud/UI_AdvertisingCampaignHUD.h"
#include "view/ui/hud/UI_AreaHUD.h"
#include "view/ui/hud/UI_CashboxHUD.h"
#include "view/ui/hud/UI_EnvObjDeliveryStandHUD.h"
#include "view/ui/hud/UI_EnvObjOpenHUD.h"
#include "view/ui/hud/UI_EnvObjPhoneHUD.h"
#include "view/ui/hud/UI_OffersToBuyHudsControl.h"
#include "view/ui/hud/UI_SelectObjProgressHUD.h"

namespace CoreGame {

void RegisterUiObjectHudComponents() {
  using Engine::ComponentRegistry;
  ComponentRegistry::Register<UI_EnvObjPhoneHUD>("UI_EnvObjPhoneHUD");
  ComponentRegistry::Register<UI_AdvertisingCampaignHUD>("UI_AdvertisingCampaignHUD");
  ComponentRegistry::Register<UI_EnvObjOpenHUD>("UI_EnvObjOpenHUD");
  ComponentRegistry::Register<UI_SelectObjProgressHUD>("UI_SelectObjProgressHUD");
  ComponentRegistry::Register<UI_AreaHUD>("UI_AreaHUD");
  ComponentRegistry::Register<UI_CashboxHUD>("UI_CashboxHUD");
  ComponentRegistry::Register<UI_EnvObjDeliveryStandHUD>("UI_EnvObjDeliveryStandHUD");
  // This one sits on the main HUD and hands offers to its buttons, unlike the world object HUDs
  // above.
  ComponentRegistry::Register<UI_OffersToBuyHudsControl>("UI_OffersToBuyHudsControl");
}

}  // namespace CoreGame
