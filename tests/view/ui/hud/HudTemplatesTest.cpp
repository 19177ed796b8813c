// The shipped HUD templates read through the real readers and bound: a
// broken reference or a missing part fails here.
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "model/commerce/BM_GameShop.h"
#include "model/commerce/BM_OffersGroupEntry.h"
#include "simulation/SimulationComponents.h"
#include "tests/view/ui/hud/HudFixture.h"
#include "view/ui/bank/UI_OffersToBuyHudBtnWidget.h"
#include "view/ui/hud/EnvProdCookingHud.h"
#include "view/ui/hud/IUI_OffersToBuyHudBtn.h"
#include "view/ui/hud/UI_AdvertisingCampaignHUD.h"
#include "view/ui/hud/UI_AreaHUD.h"
#include "view/ui/hud/UI_CashboxHUD.h"
#include "view/ui/hud/UI_EnvObjOpenHUD.h"
#include "view/ui/hud/UI_EnvObjPhoneHUD.h"
#include "view/ui/hud/UI_EnvObjProdHUD.h"
#include "view/ui/hud/UI_InteractionElementHost.h"
#include "view/ui/hud/UI_OffersToBuyHudsControl.h"
#include "view/ui/hud/UI_SelectObjProgressHUD.h"
#include "view/world/environment/V_ConstantStorage.h"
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

using OfferButton = Client::View::UI::Widgets::Buttons::UI_OffersToBuyHudBtnWidget;

// Loads HUD templates by path and checks that the component wanted on each node is there, that its
// references are bound and that it starts in its idle state. Start has to run before a template is
// loaded, because it loads the configs and builds the model and the UI manager. LoadTemplate then
// makes an initialized copy, and the checks read that copy. The offer test also fills the shop
// first, so that the copy has something to show. The last test reads the templates' own roots and
// makes no copy.
class HudTemplatesTest : public HudFixture {};

// The parts are looked up by string, so a node renamed in the template would still compile and
// load. Only a lookup by the same names, as here, shows the break.
TEST_F(HudTemplatesTest, TheBubbleTemplateHasEveryPartTheBubblesLookFor) {
  Start({});
  Engine::SceneObject& bubble = LoadTemplate(kBubblePath);
  EXPECT_NE(bubble.GetComponent<CoreGame::UI_InteractionElementHost>(), nullptr);
  EXPECT_NE(bubble.GetComponent<CoreGame::UI_CanvasGroupControl>(), nullptr);
  const auto* parts = bubble.GetComponent<CoreGame::V_EntityComponentAccessor>();
  // Fatal, because the lookups below go through this pointer.
  ASSERT_NE(parts, nullptr);
  for (const char* name :
       {"background", "icon", "text", "animation", "animTarget", "countBack", "countText"})
    EXPECT_NE(parts->TryFindEntity(name), nullptr) << name;
  // An entity found by name may still lack the component wanted on it, so these three parts are
  // looked up by type as well.
  EXPECT_NE(parts->TryFindComponent<Engine::Image>("background"), nullptr);
  EXPECT_NE(parts->TryFindComponent<Engine::Animation>("animation"), nullptr);
  EXPECT_NE(parts->TryFindComponent<Engine::TextLabel>("countText"), nullptr);
}

TEST_F(HudTemplatesTest, TheApplianceHudHoldsItsCookingHudAndFourSlots) {
  Start({});
  Engine::SceneObject& node = LoadTemplate("Prefabs/Level/Hud/ProdHud");
  auto* hud = node.GetComponent<CoreGame::UI_EnvObjProdHUD>();
  ASSERT_NE(hud, nullptr);
  // The lookup by interface must give the very object found by its concrete type. Another
  // component on the root that answered the seam first would fail here.
  EXPECT_EQ(node.GetComponent<IUI_EnvObjProdHUD>(), hud);
  CoreGame::EnvProdCookingHud* cooking = hud->CookingHud();
  ASSERT_NE(cooking, nullptr);
  // Waits disabled and hidden until an appliance is mounted.
  EXPECT_FALSE(cooking->IsWidgetEnabled().Value());
  EXPECT_FALSE(cooking->IsActive().Value());
  EXPECT_NE(cooking->tokenIcn.Get(), nullptr);
  EXPECT_NE(cooking->freeSlotsLabel.Get(), nullptr);
  EXPECT_NE(cooking->chargesLabel.Get(), nullptr);
  // Fatal and exact: the loop below runs to the real size, so with an empty list it would check
  // nothing and pass.
  ASSERT_EQ(cooking->slots.Size(), 4u);
  for (size_t i = 0; i < cooking->slots.Size(); ++i) {
    // An empty slot ends the test here, before its labels are read; the streamed index tells which
    // slot it was.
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
  // The sign and the blocker are dereferenced below, so a missing one must stop the test, while
  // the parts above are only compared with null.
  ASSERT_NE(cash->passiveRevenueSign.Get(), nullptr);
  ASSERT_NE(cash->misclickHandlerObject.Get(), nullptr);
  // Idle until fed: the sign and the blocker are off.
  EXPECT_FALSE(cash->passiveRevenueSign.Get()->ActiveSelf());
  EXPECT_FALSE(cash->misclickHandlerObject.Get()->ActiveSelf());
  // The tap router takes UI hits only on the overlay layer: every graphic
  // of the register's HUD that takes hits lies on it.
  std::vector<Engine::Graphic*> graphics;
  // The true argument takes in inactive nodes too. The sign and the blocker have just been seen to
  // be off, so without it their graphics would go unchecked.
  cashNode.GetComponentsInChildren(graphics, true);
  for (const Engine::Graphic* graphic : graphics) {
    // Graphics that take no hits may lie on any layer, so they are passed over.
    if (graphic->RaycastTarget()) {
      EXPECT_EQ(graphic->GetSceneObject().Layer(), V_ConstantStorage::cUiOverlayLayerId())
          << graphic->GetSceneObject().Name();
    }
  }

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
  // Fatal, since the next line reads the image through the bar.
  ASSERT_NE(ring->ProgressBar(), nullptr);
  EXPECT_NE(ring->ProgressBar()->image.Get(), nullptr);
}

// The phone carries its HUD in its own template; the register loads its
// HUD from the global paths, so its template holds none.
// The middle-right HUD's offer buttons are real offer buttons: the shop's
// active offers take the first ones in order, each shown with its group;
// the others stay free and hidden.
TEST_F(HudTemplatesTest, TheMiddleRightHudSpreadsTheActiveOffersOverItsOfferButtons) {
  Start({});
  config_game::ConfigShop offers;
  // Two lots that differ in id and icon, each ending 3600 s after the test's present time, so both
  // are still running when the model reads them.
  for (const char* id : {"offer_a", "offer_b"}) {
    config_game::LotType* lot = offers.add_internallottypes();
    lot->set_lottypeid(id);
    lot->mutable_price()->add_tokens()->set_tokentypeid("gems");
    lot->mutable_content()->set_iconurl(id);
    lot->set_finishedat(ModelTest::kNow + 3600);
  }
  // The offers enter the model before the HUD is loaded, so the control finds them when it is
  // initialized.
  ApplyAndFlush(doc, &offers);
  // Settles the input first: with fewer than two groups in the shop, an empty button below would
  // say nothing about the control.
  ASSERT_EQ(Root().GameShop().ActiveOfferGroups().Count(), 2u);

  Engine::SceneObject& hud =
      LoadTemplate("Prefabs/UI/ScreenWidgets/UI_ScreenWidget_HUD_MiddleRight");
  // The control lies somewhere below the root, perhaps on an inactive node, hence the search
  // through the children with inactive ones included.
  auto* control = hud.GetComponentInChildren<CoreGame::UI_OffersToBuyHudsControl>(true);
  ASSERT_NE(control, nullptr);
  // Three buttons for two offers leave one over, which is what lets the test see a free button.
  ASSERT_EQ(control->offerButtonWidgets.Size(), 3u);
  std::vector<std::string> shown;
  for (size_t i = 0; i < control->offerButtonWidgets.Size(); ++i) {
    Engine::SceneObject* node = control->offerButtonWidgets[i];
    ASSERT_NE(node, nullptr);
    auto* button = node->GetComponent<OfferButton>();
    ASSERT_NE(button, nullptr) << node->Name();
    EXPECT_EQ(node->GetComponent<CoreGame::IUI_OffersToBuyHudBtn>(), button);
    EXPECT_NE(button->button.Get(), nullptr);
    EXPECT_NE(button->icon.Get(), nullptr);
    EXPECT_NE(button->timerWidget.Get(), nullptr);
    EXPECT_NE(button->remainingTimeLabel.Get(), nullptr);
    // A free button is written as a dash, so one list records both the order of the offers and the
    // places left empty.
    shown.push_back(button->CurrentModel() != nullptr ? button->CurrentModel()->GroupTypeId()
                                                      : "-");
    // Checked both ways: a button with a model must be active, and one without must not be.
    EXPECT_EQ(button->IsActiveSelf().Value(), button->CurrentModel() != nullptr) << node->Name();
  }
  // Button 0 holds offer_a, button 1 offer_b and button 2 nothing. Swapped offers, a gap before
  // the last button or one offer shown twice would each change this list.
  EXPECT_EQ(shown, (std::vector<std::string>{"offer_a", "offer_b", "-"}));
}

TEST_F(HudTemplatesTest, ThePhoneTemplateHoldsItsHudAndTheRegisterHoldsNone) {
  // HudFixture's constructor registers the UI and world-view components. These two templates are
  // level objects, so the simulation components are registered too, before anything is loaded.
  CoreGame::RegisterSimulationComponents();
  Start({});
  // The template itself is examined, not a copy, so what is found was stored in it and not added
  // by initialization. The local variable keeps the template while its root is in use.
  auto phone = Engine::Resources::Current()->LoadTemplate("Prefabs/Level/logic_comm_phone");
  ASSERT_NE(phone, nullptr);
  auto* view = phone->Root().GetComponent<V_EnvObject_Phone>();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->hud.Get(), nullptr);
  EXPECT_NE(view->hud.Get()->GetComponent<IUI_EnvObjPhoneHUD>(), nullptr);

  auto cash = Engine::Resources::Current()->LoadTemplate("Prefabs/Level/logic_comm_cash_register");
  ASSERT_NE(cash, nullptr);
  EXPECT_NE(cash->Root().GetComponent<V_EnvObject_Cashbox>(), nullptr);
  // The search covers the whole tree, inactive nodes included, so a HUD left switched off inside
  // the register's template would be found as well.
  EXPECT_EQ(cash->Root().GetComponentInChildren<IUI_CashboxHUD>(true), nullptr);
}

}  // namespace
}  // namespace HudTest
