// The client on the bundled content, played by taps (the tap driver): the
// HUDs over the restaurant's objects. The phone counts what its task still
// asks and opens the suppliers; the cash register shows the revenue it holds
// until the welcome screen collects it; the hall's HUD names the event that
// the hall can hold; the campaign spot, panned to, opens the campaign. Offline: every request is
// predicted, answered by the fake server and compared, so a mismatch would show as a desync.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tavrel/tavrel.pb.h"

#include "app/client/ClientApp.h"
#include "app/states/AppState_Lobby.h"
#include "core/components/GameTagsManager.h"
#include "core/view/CameraManager.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "model/commerce/BM_TradeLot.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_ValuableElement.h"
#include "model/state/BM_Energy.h"
#include "model/state/BM_Event.h"
#include "model/state/BM_Events.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_EnvArea.h"
#include "shell/localization/LocalizationManager.h"
#include "tests/app/client/support/AreaHuds.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "tests/app/client/support/OfflineSave.h"
#include "tests/app/client/support/RequestLog.h"
#include "tests/app/client/support/SavedSimpleTokens.h"
#include "tests/app/client/support/SavedTasks.h"
#include "view/ui/framework/UI_Screen.h"
#include "view/ui/hud/UI_AdvertisingCampaignHUD.h"
#include "view/ui/hud/UI_AreaHUD.h"
#include "view/ui/hud/UI_CashboxHUD.h"
#include "view/ui/hud/UI_EnvObjPhoneHUD.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_Notifications.h"
#include "view/ui/shell/UI_ScreensControllerBase.h"
#include "view/ui/tasks/UI_WelcomeScreen.h"
#include "view/ui/widgets/UI_BuyAreaWidget.h"
#include "view/ui/widgets/UI_BuyAreaWidget_Frame.h"
#include "view/ui/widgets/UI_EventsWidget.h"
#include "view/ui/widgets/UI_EventsWidget_Frame.h"
#include "view/world/environment/V_EnvBuyAreaWidget.h"
#include "view/world/environment/V_EnvObject_Cashbox.h"
#include "view/world/environment/V_Interaction_AdvertisingCampaign.h"

namespace {

using CoreGame::eScreenType;
using CoreGame::UI_Manager;

// The bit of the simple token "phone_line", which the phone's entry needs.
constexpr int32_t kPhoneLineBit = 47;

class ClientWorldHud : public ClientTest::ClientTestBed {
 protected:
  ClientWorldHud() : ClientTestBed("client-world-hud") {}

  // A new profile played through its first run, edited, then loaded again.
  template <class Edit>
  std::unique_ptr<CoreGame::App::ClientApp> LoadedWith(Edit edit) {
    Loaded().reset();
    pdata::PDataGameBase document = ClientTest::ReadOfflineSave(data);
    edit(document);
    ClientTest::WriteOfflineSave(data, document);
    return Loaded();
  }

  static Engine::SceneObject* Object(const char* typeId) {
    return CoreGame::GameTagsManager::Instance().TryFindEntity(std::string("EnvObject_") + typeId);
  }
  template <class T>
  static T* HudOf(const char* typeId) {
    Engine::SceneObject* object = Object(typeId);
    return object != nullptr ? object->GetComponentInChildren<T>(true) : nullptr;
  }

  void ExpectCleanRun() {
    EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
    EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
  }
};

TEST_F(ClientWorldHud, ThePhoneCountsWhatItsTaskStillAsksAndATapOpensTheSuppliers) {
  auto client = LoadedWith([](pdata::PDataGameBase& document) {
    ClientTest::AddPhoneTask(document, {true, false, false});
  });
  ASSERT_EQ(Current(), eScreenType::Ovenry);
  auto* phone = HudOf<CoreGame::UI_EnvObjPhoneHUD>("logic_comm_phone");
  ASSERT_NE(phone, nullptr) << "the phone or its HUD is not in the level";
  ASSERT_NE(phone->countText.Get(), nullptr);
  EXPECT_EQ(phone->countText.Get()->Text(), "2");
  EXPECT_TRUE(phone->IsHudEnabled());
  EXPECT_TRUE(phone->IsReadyToTap());

  ASSERT_TRUE(Taps().TapWorldObject(*Object("logic_comm_phone"), 30));
  client->StepUntilIdle(120);
  EXPECT_EQ(Current(), eScreenType::Suppliers);
  // Off the main screen the phone fades out.
  EXPECT_FALSE(phone->IsHudEnabled());
  ExpectCleanRun();
}

// A profile saved before the phone's line was a start token lacks it: it
// gets the line as it loads, so its phone is not locked for ever but opens
// the suppliers, and the next save holds the line. (A locked phone's toast
// is the phone HUD's own test.)
TEST_F(ClientWorldHud, AProfileSavedWithoutThePhonesLineGetsItAndItsPhoneOpens) {
  auto client = LoadedWith([](pdata::PDataGameBase& document) {
    ClientTest::AddPhoneTask(document, {false, false});
    ClientTest::SetSavedSimpleToken(document, kPhoneLineBit, false);
  });
  ASSERT_EQ(Current(), eScreenType::Ovenry);
  ASSERT_NE(client->Lobby().LastValidPDataBase(), nullptr);
  EXPECT_TRUE(ClientTest::HasSimpleToken(*client->Lobby().LastValidPDataBase(), kPhoneLineBit));
  auto* phone = HudOf<CoreGame::UI_EnvObjPhoneHUD>("logic_comm_phone");
  ASSERT_NE(phone, nullptr);
  EXPECT_EQ(phone->countText.Get()->Text(), "2");
  ASSERT_TRUE(phone->IsReadyToTap());

  ASSERT_TRUE(Taps().TapWorldObject(*Object("logic_comm_phone"), 30));
  client->StepUntilIdle(120);
  EXPECT_EQ(Current(), eScreenType::Suppliers);
  EXPECT_FALSE(CoreGame::UI_Notifications::Instance()
                   .textNotification.Get()
                   ->GetSceneObject()
                   .ActiveInHierarchy())
      << "no \"not active\" toast";
  ExpectCleanRun();
  client.reset();
  EXPECT_TRUE(ClientTest::HasSimpleToken(ClientTest::ReadOfflineSave(data), kPhoneLineBit));
}

TEST_F(ClientWorldHud, WithoutATaskThePhoneHidesItsHud) {
  auto client = Loaded();
  ASSERT_EQ(Current(), eScreenType::Ovenry);
  auto* phone = HudOf<CoreGame::UI_EnvObjPhoneHUD>("logic_comm_phone");
  ASSERT_NE(phone, nullptr);
  EXPECT_FALSE(phone->IsActive().Value());
  ExpectCleanRun();
}

TEST_F(ClientWorldHud, TheCashRegisterShowsItsRevenueUntilTheWelcomeScreenCollectsIt) {
  auto client = LoadedWith(ClientTest::AddPendingRevenue);
  ASSERT_EQ(Current(), eScreenType::Welcome);
  auto* register_ = HudOf<V_EnvObject_Cashbox>("logic_comm_cash_register");
  ASSERT_NE(register_, nullptr) << "the cash register is not in the level";
  auto* hud = HudOf<CoreGame::UI_CashboxHUD>("logic_comm_cash_register");
  ASSERT_NE(hud, nullptr) << "the cash register has no HUD";
  EXPECT_EQ(register_->WaitingTasks(), 2u);
  EXPECT_TRUE(hud->IsActive().Value());
  EXPECT_TRUE(hud->IsActiveProgress());
  ASSERT_NE(hud->passiveRevenueCountText.Get(), nullptr);
  EXPECT_EQ(hud->passiveRevenueCountText.Get()->Text(), "4");  // 150 + 250 hundredths
  // The register's template holds three: two waiting tasks fill two thirds.
  EXPECT_FLOAT_EQ(hud->DrawnProgress(), 2.0f / 3.0f);
  ASSERT_NE(hud->progressBar.Get(), nullptr);
  EXPECT_FLOAT_EQ(hud->progressBar.Get()->FillAmount(), 2.0f / 3.0f);

  auto* welcome = UI_Manager::Instance()
                      .CurrentScreenPtr()
                      ->GetSceneObject()
                      .GetComponentInChildren<CoreGame::UI_WelcomeScreen>();
  ASSERT_NE(welcome, nullptr);
  ASSERT_TRUE(Taps().TapUi(welcome->skipBtn.Get()->GetSceneObject(), 90));
  client->StepUntilIdle(120);
  EXPECT_EQ(Current(), eScreenType::Ovenry);
  EXPECT_EQ(register_->WaitingTasks(), 0u);
  EXPECT_FALSE(hud->IsActive().Value());
  EXPECT_FALSE(hud->IsActiveProgress());
  ExpectCleanRun();
}

// Revenue reaching the register while the main screen shows: revenue is
// made only after a long while without visitors, so the test feeds the HUD
// through the seam the register feeds it by. A real tap on it reaches the HUD (its click event)
// and asks nothing of the server; the revenue stays.
TEST_F(ClientWorldHud, ATapOnTheCashRegistersHudReachesItAndSendsNothing) {
  auto client = Loaded();
  ASSERT_EQ(Current(), eScreenType::Ovenry);
  auto* hud = HudOf<CoreGame::UI_CashboxHUD>("logic_comm_cash_register");
  ASSERT_NE(hud, nullptr);
  IUI_CashboxHUD& seam = *hud;
  seam.SetProgress(0.5f);
  seam.SetPassiveRevenueNumber("4");
  seam.Show(true);
  client->StepUntilIdle(120);
  ASSERT_TRUE(hud->IsActive().Value());
  ASSERT_TRUE(hud->IsActiveProgress());
  ASSERT_TRUE(hud->IsHudEnabled());

  int clicks = 0;
  static_cast<IUI_TapHandler&>(*hud).ClickEvent().AddListener(
      listeners, [&clicks](IUI_TapHandler*) { ++clicks; });
  ClientTest::RequestLog sent;
  sent.Start();
  ASSERT_TRUE(Taps().TapUi(hud->GetSceneObject(), 30));
  client->StepUntilIdle(120);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(sent.Count(), 0u);
  EXPECT_EQ(hud->passiveRevenueCountText.Get()->Text(), "4");
  EXPECT_TRUE(hud->IsActive().Value());
  EXPECT_EQ(Current(), eScreenType::Ovenry);
  ExpectCleanRun();
}

TEST_F(ClientWorldHud, AnEmptyCashRegisterShowsNoHud) {
  auto client = Loaded();
  auto* hud = HudOf<CoreGame::UI_CashboxHUD>("logic_comm_cash_register");
  ASSERT_NE(hud, nullptr);
  EXPECT_FALSE(hud->IsActive().Value());
  EXPECT_FALSE(hud->IsActiveProgress());
  ExpectCleanRun();
}

TEST_F(ClientWorldHud, TheHallsHudNamesTheEventItCanHoldAndTheKitchensShowsNone) {
  auto client = Loaded();
  CoreGame::UI_AreaHUD* hall = nullptr;
  CoreGame::UI_AreaHUD* kitchen = nullptr;
  for (CoreGame::UI_AreaHUD* hud :
       client->Runtime().Scenes().FindComponents<CoreGame::UI_AreaHUD>()) {
    GameModels::BM_EnvArea* area = hud->Model();
    ASSERT_NE(area, nullptr);
    if (area->EnvAreaTypeId() == "hall")
      hall = hud;
    if (area->EnvAreaTypeId() == "kitchen")
      kitchen = hud;
  }
  ASSERT_NE(hall, nullptr) << "the hall has no area HUD";
  ASSERT_NE(kitchen, nullptr) << "the kitchen has no area HUD";
  EXPECT_TRUE(hall->IsReadyToTap());
  EXPECT_EQ(hall->eventLabel.Get()->Text(), "Pizza festival");
  EXPECT_FALSE(kitchen->IsReadyToTap());
  ExpectCleanRun();
}

// A tap on the hall's event button opens the events popup mounted with
// the event before it shows; its start button starts the event, and while
// it runs the hall announces none.
TEST_F(ClientWorldHud, TheHallsEventButtonOpensTheEventsPopupWhoseStartButtonStartsTheEvent) {
  auto client = Loaded();
  CoreGame::UI_AreaHUD* hall = ClientTest::AreaHud(*client, "hall");
  ASSERT_NE(hall, nullptr);
  ASSERT_TRUE(hall->IsReadyToTap());
  GameModels::BM_Events& events = GameModels::GameModelsRoot::BaseRoot().Events();
  ASSERT_FALSE(events.AvailableEvents().Elements().empty());
  GameModels::BM_Event* offered = events.AvailableEvents().Elements().front().get();

  auto* frame = dynamic_cast<Client::View::UI::Widgets::Frames::UI_EventsWidget_Frame*>(
      UI_Manager::Instance().GetWidgetFrame(CoreGame::eWidgetType::EventsInfo));
  ASSERT_NE(frame, nullptr);
  GameModels::BM_Event* mountedAtShow = nullptr;
  bool shown = false;
  frame->IsActive().ChangeEvent().AddListener(listeners,
                                              [&](CoreGame::UI_BaseWidget::IFlag* active) {
                                                if (active->Value() && !shown) {
                                                  shown = true;
                                                  mountedAtShow = frame->ActiveEvent();
                                                }
                                              });
  ClientTest::RequestLog sent;
  sent.Start();
  ASSERT_TRUE(Taps().TapUi(hall->eventBtn.Get()->GetSceneObject(), 60));
  client->StepUntilIdle(120);
  ASSERT_TRUE(shown) << "the events popup showed";
  EXPECT_EQ(mountedAtShow, offered) << "mounted before it showed";
  Client::View::UI::Widgets::UI_EventsWidget* popup = frame->Content().Value();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->Model(), offered);
  EXPECT_EQ(sent.Count(), 0u) << "opening the popup asks nothing";

  ASSERT_TRUE(Taps().TapUi(popup->startBtn.Get()->GetSceneObject(), 60));
  ASSERT_TRUE(client->StepUntilIdle(600));
  EXPECT_EQ(sent.Sent<tavrel::OpenEventRequest>().size(), 1u);
  EXPECT_EQ(sent.Count(), 1u);
  EXPECT_EQ(events.CurrentActiveEvent().Value().get(), offered);
  EXPECT_FALSE(frame->IsActive().Value()) << "the popup closed";
  EXPECT_FALSE(hall->IsReadyToTap()) << "a running event hides the announcement";
  ExpectCleanRun();
}

// The closed terrace's marker: a tap opens the area purchase popup,
// mounted with the terrace before it shows; its buy button buys the
// terrace's lot, the terrace opens and the new-territory popup follows.
TEST_F(ClientWorldHud, TheTerracesMarkerOpensItsPurchaseAndBuyingOpensTheTerrace) {
  auto client = Loaded();
  ASSERT_EQ(Current(), eScreenType::Ovenry);
  V_EnvBuyAreaWidget* marker = nullptr;
  for (V_EnvBuyAreaWidget* m : client->Runtime().Scenes().FindComponents<V_EnvBuyAreaWidget>())
    if (m->areaTypeId == "terrace")
      marker = m;
  ASSERT_NE(marker, nullptr) << "the level has the terrace's marker";
  GameModels::BM_EnvArea* terrace = marker->AreaModel();
  ASSERT_NE(terrace, nullptr);
  ASSERT_FALSE(terrace->IsOpenedNow());
  ASSERT_NE(terrace->TradeLot(), nullptr);
  ASSERT_TRUE(terrace->TradeLot()->IsAvailable().Value());

  auto* frame = dynamic_cast<Client::View::UI::Widgets::Frames::UI_BuyAreaWidget_Frame*>(
      UI_Manager::Instance().GetWidgetFrame(CoreGame::eWidgetType::BuyArea));
  ASSERT_NE(frame, nullptr);
  GameModels::BM_EnvArea* mountedAtShow = nullptr;
  bool shown = false;
  frame->IsActive().ChangeEvent().AddListener(listeners,
                                              [&](CoreGame::UI_BaseWidget::IFlag* active) {
                                                if (active->Value() && !shown) {
                                                  shown = true;
                                                  mountedAtShow = frame->Model();
                                                }
                                              });
  ClientTest::RequestLog sent;
  sent.Start();
  ASSERT_TRUE(Taps().TapWorldObject(marker->GetSceneObject(), 60));
  client->StepUntilIdle(120);
  ASSERT_TRUE(shown) << "the purchase popup showed";
  EXPECT_EQ(mountedAtShow, terrace) << "mounted before it showed";
  Client::View::UI::Widgets::UI_BuyAreaWidget* popup = frame->Content().Value();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->Model(), terrace);
  EXPECT_EQ(sent.Count(), 0u);

  const int64_t gold = GameModels::GameModelsRoot::BaseRoot()
                           .Inventory()
                           .ValuableElements()
                           .Elements()
                           .at("gold")
                           ->Amount()
                           .Value();
  ASSERT_TRUE(Taps().TapUi(popup->buyButton.Get()->GetSceneObject(), 60));
  ASSERT_TRUE(client->StepUntilIdle(600));
  const auto purchases = sent.Sent<tavrel::MakeInGamePurchaseRequest>();
  ASSERT_EQ(purchases.size(), 1u);
  EXPECT_EQ(purchases.front().lottypeid(), "area_terrace");
  EXPECT_TRUE(terrace->IsOpenedNow());
  EXPECT_EQ(GameModels::GameModelsRoot::BaseRoot()
                .Inventory()
                .ValuableElements()
                .Elements()
                .at("gold")
                ->Amount()
                .Value(),
            gold - 20);
  CoreGame::UI_ScreenWidget* territory =
      UI_Manager::Instance().GetScreenWidget(CoreGame::eWidgetType::NewTerritory);
  ASSERT_NE(territory, nullptr);
  EXPECT_TRUE(territory->IsActive().Value()) << "the new-territory popup follows";
  ExpectCleanRun();
}

// The campaign spot lies off the screen after the first run: the player
// pans the camera to it by drags, and a tap on it reaches its HUD, which
// opens the campaign screen.
TEST_F(ClientWorldHud, TheCampaignSpotShowsItsHudWhileFewVisitorsWaitAndATapOpensTheCampaign) {
  auto client = Loaded();
  const auto spots = client->Runtime().Scenes().FindComponents<V_Interaction_AdvertisingCampaign>();
  ASSERT_EQ(spots.size(), 1u) << "the level has one campaign spot";
  V_Interaction_AdvertisingCampaign& spot = *spots.front();
  auto* hud = spot.GetSceneObject().GetComponentInChildren<CoreGame::UI_AdvertisingCampaignHUD>();
  ASSERT_NE(hud, nullptr);
  ASSERT_LT(GameModels::GameModelsRoot::BaseRoot().Energy().NotAcceptedEnergyTasksCount().Value(),
            V_Interaction_AdvertisingCampaign::cMaxWaitingEnergyTasks);
  EXPECT_TRUE(hud->IsActive().Value());
  EXPECT_TRUE(spot.IsReadyToTap());

  const glm::vec2 middle(static_cast<float>(Engine::Screen::Width()) / 2.0f,
                         static_cast<float>(Engine::Screen::Height()) / 2.0f);
  for (int drag = 0; drag < 12 && !Taps().Driver().PointOfWorldObject(spot.GetSceneObject()).ok;
       ++drag) {
    const glm::vec3 at = CoreGame::CameraManager::Instance().MainCamera().WorldToScreenPoint(
        spot.GetTransform().Position());
    glm::vec2 by = middle - glm::vec2(at.x, at.y);
    if (glm::length(by) > 300.0f)
      by *= 300.0f / glm::length(by);
    const glm::vec2 from(middle.x, static_cast<float>(Engine::Screen::Height()) * 0.35f);
    ASSERT_TRUE(Taps().PressAt(from));
    for (int i = 1; i <= 12; ++i)
      Taps().MoveTo(from + by * (static_cast<float>(i) / 12.0f));
    Taps().Release();
    for (int i = 0; i < 60; ++i)
      client->Step();
  }
  int clicks = 0;
  hud->ClickEvent().AddListener(listeners, [&clicks] { ++clicks; });
  ASSERT_TRUE(Taps().TapWorldObject(spot.GetSceneObject(), 90));
  EXPECT_EQ(clicks, 1) << "the tap reached the spot's HUD";
  EXPECT_EQ(Current(), eScreenType::AdvertisingCampaign);
  ExpectCleanRun();
}

}  // namespace
