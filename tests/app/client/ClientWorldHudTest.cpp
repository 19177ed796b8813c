// The client on the bundled content, played by taps (the tap driver): the
// HUDs over the restaurant's objects. The phone counts what its task still
// asks and opens the suppliers; the cash register shows the revenue it holds
// until the welcome screen collects it; the hall's HUD names the event that
// the hall can hold. Offline: every request is predicted, answered by the
// fake server and compared, so a mismatch would show as a desync.
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/client/ClientApp.h"
#include "core/components/GameTagsManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "model/state/BM_Energy.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_EnvArea.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "tests/app/client/support/OfflineSave.h"
#include "tests/app/client/support/SavedTasks.h"
#include "view/ui/framework/UI_Screen.h"
#include "view/ui/hud/UI_AdvertisingCampaignHUD.h"
#include "view/ui/hud/UI_AreaHUD.h"
#include "view/ui/hud/UI_CashboxHUD.h"
#include "view/ui/hud/UI_EnvObjPhoneHUD.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_ScreensControllerBase.h"
#include "view/ui/tasks/UI_WelcomeScreen.h"
#include "view/world/environment/V_EnvObject_Cashbox.h"
#include "view/world/environment/V_Interaction_AdvertisingCampaign.h"

namespace {

using CoreGame::eScreenType;
using CoreGame::UI_Manager;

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
  // The flow grade has no revenue template: two waiting tasks fill it.
  EXPECT_FLOAT_EQ(hud->DrawnProgress(), 1.0f);
  ASSERT_NE(hud->progressBar.Get(), nullptr);
  EXPECT_FLOAT_EQ(hud->progressBar.Get()->FillAmount(), 1.0f);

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

TEST_F(ClientWorldHud, TheCampaignSpotShowsItsHudWhileFewVisitorsWait) {
  auto client = Loaded();
  const auto spots = client->Runtime().Scenes().FindComponents<V_Interaction_AdvertisingCampaign>();
  ASSERT_EQ(spots.size(), 1u) << "the level has one campaign spot";
  auto* hud =
      spots.front()->GetSceneObject().GetComponentInChildren<CoreGame::UI_AdvertisingCampaignHUD>();
  ASSERT_NE(hud, nullptr);
  ASSERT_LT(GameModels::GameModelsRoot::BaseRoot().Energy().NotAcceptedEnergyTasksCount().Value(),
            V_Interaction_AdvertisingCampaign::cMaxWaitingEnergyTasks);
  EXPECT_TRUE(hud->IsActive().Value());
  EXPECT_TRUE(spots.front()->IsReadyToTap());
  ExpectCleanRun();
}

}  // namespace
