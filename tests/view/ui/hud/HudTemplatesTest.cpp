// The shipped HUD templates read through the real readers and bound: a
// broken reference or a missing part fails here.
#include "simulation/SimulationComponents.h"
#include "tests/view/ui/hud/HudFixture.h"
#include "view/ui/hud/EnvProdCookingHud.h"
#include "view/ui/hud/UI_AdvertisingCampaignHUD.h"
#include "view/ui/hud/UI_AreaHUD.h"
#include "view/ui/hud/UI_CashboxHUD.h"
#include "view/ui/hud/UI_EnvObjOpenHUD.h"
#include "view/ui/hud/UI_EnvObjPhoneHUD.h"
#include "view/ui/hud/UI_EnvObjProdHUD.h"
#include "view/ui/hud/UI_InteractionElementHost.h"
#include "view/ui/hud/UI_SelectObjProgressHUD.h"
#include "view/world/environment/V_EnvGrid.h"
#include "view/world/environment/V_EnvObject_Cashbox.h"
#include "view/world/environment/V_EnvObject_Phone.h"
#include "view/world/toolkit/V_EntityComponentAccessor.h"
#include "view/world/ui/IUI_AdvertisingCampaignHUD.h"
#include "view/world/ui/IUI_AreaHUD.h"
#include "view/world/ui/IUI_CashboxHUD.h"
#include "view/world/ui/IUI_EnvObjOpenHUD.h"
#include "view/world/ui/IUI_EnvObjPhoneHUD.h"
#include "view/world/ui/IUI_SelectObjProgressHUD.h"

namespace HudTest {
namespace {

class HudTemplatesTest : public HudFixture {};

TEST_F(HudTemplatesTest, TheBubbleTemplateHasEveryPartTheBubblesLookFor) {
  Start({});
  Engine::SceneObject& bubble = LoadTemplate(kBubblePath);
  EXPECT_NE(bubble.GetComponent<CoreGame::UI_InteractionElementHost>(), nullptr);
  EXPECT_NE(bubble.GetComponent<CoreGame::UI_CanvasGroupControl>(), nullptr);
  const auto* parts = bubble.GetComponent<CoreGame::V_EntityComponentAccessor>();
  ASSERT_NE(parts, nullptr);
  for (const char* name :
       {"background", "icon", "text", "animation", "animTarget", "countBack", "countText"})
    EXPECT_NE(parts->TryFindEntity(name), nullptr) << name;
  EXPECT_NE(parts->TryFindComponent<Engine::Image>("background"), nullptr);
  EXPECT_NE(parts->TryFindComponent<Engine::Animation>("animation"), nullptr);
  EXPECT_NE(parts->TryFindComponent<Engine::TextLabel>("countText"), nullptr);
}

TEST_F(HudTemplatesTest, TheApplianceHudHoldsItsCookingHudAndFourSlots) {
  Start({});
  Engine::SceneObject& node = LoadTemplate("Prefabs/Level/Hud/ProdHud");
  auto* hud = node.GetComponent<CoreGame::UI_EnvObjProdHUD>();
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(node.GetComponent<IUI_EnvObjProdHUD>(), hud);
  CoreGame::EnvProdCookingHud* cooking = hud->CookingHud();
  ASSERT_NE(cooking, nullptr);
  // Waits disabled and hidden until an appliance is mounted.
  EXPECT_FALSE(cooking->IsWidgetEnabled().Value());
  EXPECT_FALSE(cooking->IsActive().Value());
  EXPECT_NE(cooking->tokenIcn.Get(), nullptr);
  EXPECT_NE(cooking->freeSlotsLabel.Get(), nullptr);
  EXPECT_NE(cooking->chargesLabel.Get(), nullptr);
  ASSERT_EQ(cooking->slots.Size(), 4u);
  for (size_t i = 0; i < cooking->slots.Size(); ++i) {
    ASSERT_NE(cooking->slots[i], nullptr) << i;
    EXPECT_NE(cooking->slots[i]->timerLabel.Get(), nullptr) << i;
    EXPECT_NE(cooking->slots[i]->progressFill.Get(), nullptr) << i;
  }
}

// The world reaches each object HUD through its seam on the template's root.
TEST_F(HudTemplatesTest, TheObjectHudsAnswerTheirSeamsWithEveryPartBound) {
  Start({});
  Engine::SceneObject& phoneNode = LoadTemplate("Prefabs/Level/Hud/PhoneHud");
  auto* phone = phoneNode.GetComponent<CoreGame::UI_EnvObjPhoneHUD>();
  ASSERT_NE(phone, nullptr);
  EXPECT_EQ(phoneNode.GetComponent<IUI_EnvObjPhoneHUD>(), phone);
  EXPECT_NE(phone->canvasGroupControl.Get(), nullptr);
  EXPECT_NE(phone->countText.Get(), nullptr);

  Engine::SceneObject& cashNode = LoadTemplate("Prefabs/Level/Hud/CashboxHud");
  auto* cash = cashNode.GetComponent<CoreGame::UI_CashboxHUD>();
  ASSERT_NE(cash, nullptr);
  EXPECT_EQ(cashNode.GetComponent<IUI_CashboxHUD>(), cash);
  EXPECT_NE(cash->progressBar.Get(), nullptr);
  EXPECT_NE(cash->passiveRevenueCountText.Get(), nullptr);
  EXPECT_NE(cash->messageWidget.Get(), nullptr);
  EXPECT_NE(cash->canvasGroupControl.Get(), nullptr);
  ASSERT_NE(cash->passiveRevenueSign.Get(), nullptr);
  ASSERT_NE(cash->misclickHandlerObject.Get(), nullptr);
  // Idle until fed: the sign and the blocker are off.
  EXPECT_FALSE(cash->passiveRevenueSign.Get()->ActiveSelf());
  EXPECT_FALSE(cash->misclickHandlerObject.Get()->ActiveSelf());

  Engine::SceneObject& areaNode = LoadTemplate("Prefabs/Level/Hud/AreaHud");
  auto* area = areaNode.GetComponent<CoreGame::UI_AreaHUD>();
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(areaNode.GetComponent<IUI_AreaHUD>(), area);
  EXPECT_NE(area->eventLabel.Get(), nullptr);
  EXPECT_FALSE(area->IsReadyToTap());  // the button waits for an event

  Engine::SceneObject& openNode = LoadTemplate("Prefabs/Level/Hud/OpenHud");
  auto* open = openNode.GetComponent<CoreGame::UI_EnvObjOpenHUD>();
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(openNode.GetComponent<IUI_EnvObjOpenHUD>(), open);
  EXPECT_NE(open->purchaseBtn.Get(), nullptr);

  Engine::SceneObject& campaignNode = LoadTemplate("Prefabs/Level/Hud/CampaignHud");
  auto* campaign = campaignNode.GetComponent<CoreGame::UI_AdvertisingCampaignHUD>();
  ASSERT_NE(campaign, nullptr);
  EXPECT_EQ(campaignNode.GetComponent<IUI_AdvertisingCampaignHUD>(), campaign);

  Engine::SceneObject& ringNode = LoadTemplate("Prefabs/Level/Hud/SelectObjProgressHud");
  auto* ring = ringNode.GetComponent<CoreGame::UI_SelectObjProgressHUD>();
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(ringNode.GetComponent<IUI_SelectObjProgressHUD>(), ring);
  ASSERT_NE(ring->ProgressBar(), nullptr);
  EXPECT_NE(ring->ProgressBar()->image.Get(), nullptr);
}

// The phone carries its HUD in its own template; the register loads its
// HUD from the global paths, so its template holds none.
TEST_F(HudTemplatesTest, ThePhoneTemplateHoldsItsHudAndTheRegisterHoldsNone) {
  CoreGame::RegisterSimulationComponents();
  Start({});
  auto phone = Engine::Resources::Current()->LoadTemplate("Prefabs/Level/logic_comm_phone");
  ASSERT_NE(phone, nullptr);
  auto* view = phone->Root().GetComponent<V_EnvObject_Phone>();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->hud.Get(), nullptr);
  EXPECT_NE(view->hud.Get()->GetComponent<IUI_EnvObjPhoneHUD>(), nullptr);

  auto cash = Engine::Resources::Current()->LoadTemplate("Prefabs/Level/logic_comm_cash_register");
  ASSERT_NE(cash, nullptr);
  EXPECT_NE(cash->Root().GetComponent<V_EnvObject_Cashbox>(), nullptr);
  EXPECT_EQ(cash->Root().GetComponentInChildren<IUI_CashboxHUD>(true), nullptr);
}

}  // namespace
}  // namespace HudTest
