// The advertising campaign screen through the real client: its default
// queue button, tapped, returns to the main screen and resets the visitor
// task generation through the back end, predicted and confirmed equal.
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "pdata/pdata_game_base.pb.h"
#include "tavrel/tavrel.pb.h"

#include "app/client/ClientApp.h"
#include "model/state/BM_Energy.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "requests/IRequest.h"
#include "requests/Requester.h"
#include "schemas/value_rules/SavedPdata.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "tests/app/client/support/OfflineSave.h"
#include "tests/shell/support/ShellTestRuntime.h"
#include "view/ui/framework/UI_Screen.h"
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_ScreensControllerBase.h"
#include "view/ui/widgets/UI_AdvertisingCampaignScreen.h"
#include "view/ui/widgets/UI_VisitorsFlowWidget.h"

namespace {

using Client::View::UI::Widgets::UI_AdvertisingCampaignScreen;
using Client::View::UI::Widgets::VisitorsFlow::UI_VisitorsFlowWidget;
using CoreGame::eScreenType;
using CoreGame::eWidgetType;
using CoreGame::UI_Manager;

class ClientCampaign : public ClientTest::ClientTestBed {
 protected:
  ClientCampaign() : ClientTestBed("client-campaign") {}
};

TEST_F(ClientCampaign, TheDefaultQueueButtonGoesBackToTheMainScreenAndResetsTheQueue) {
  auto client = Make();
  ASSERT_TRUE(client->StepUntilLoaded(60)) << out.str();
  ClientTest::PlayFirstTutorial(*client);
  // A reset refills missing energy only: the save is left with 5.
  bool energySet = false;
  ASSERT_NO_FATAL_FAILURE(StopAndEditSave(client, [&energySet](pdata::PDataGameBase& document) {
    energySet = ClientTest::SetSavedToken(document, "energy", 5);
  }));
  ASSERT_TRUE(energySet);
  client = Make();
  ASSERT_TRUE(client->StepUntilLoaded(60)) << out.str();
  client->Step();
  ASSERT_EQ(GameModels::GameModelsRoot::BaseRoot().Energy().Amount().Value(), 5);
  ASSERT_LE(GameModels::GameModelsRoot::BaseRoot().Energy().NotAcceptedEnergyTasksCount().Value(),
            UI_AdvertisingCampaignScreen::cMaxNotAcceptedEnergyTasks);

  std::vector<std::shared_ptr<CoreGame::Requests::IRequest>> requests;
  CoreGame::WeakCallbacksStorage requestListener;
  CoreGame::Requests::Requester::Instance()->AddedEvent().AddListener(
      requestListener, [&requests](const std::shared_ptr<CoreGame::Requests::IRequest>& request) {
        requests.push_back(request);
      });

  // The campaign spot lies off the screen after the first run: the player
  // opens the screen from the visitor flow's details on the HUD.
  ASSERT_TRUE(Taps().TapTag("HUD_Target_Energy", 30));
  CoreGame::UI_ScreenWidget* top = UI_Manager::Instance().GetScreenWidget(eWidgetType::HUD_Top);
  ASSERT_NE(top, nullptr);
  auto* flow = top->GetSceneObject().GetComponentInChildren<UI_VisitorsFlowWidget>(true);
  ASSERT_NE(flow, nullptr);
  auto* details = flow->detailsPopupWidget.Get();
  ASSERT_TRUE(details->GetSceneObject().ActiveSelf());
  ASSERT_TRUE(Taps().TapUi(details->gotoCompanyBtn.Get()->GetSceneObject(), 90));
  ASSERT_EQ(Current(), eScreenType::AdvertisingCampaign);
  CoreGame::UI_Screen* screen = UI_Manager::Instance().CurrentScreenPtr();
  ASSERT_NE(screen, nullptr);
  auto* content = screen->GetSceneObject().GetComponentInChildren<UI_AdvertisingCampaignScreen>();
  ASSERT_NE(content, nullptr);
  CoreGame::UI_BuyStateButton* button = content->defaultQueueStartBtn.Get();
  ASSERT_NE(button, nullptr);
  ASSERT_EQ(button->CurrentBuyState(), CoreGame::eBuyButtonViewState::Normal)
      << "a new profile can pay the full reset";

  ASSERT_TRUE(Taps().TapUi(button->GetSceneObject(), 90));
  EXPECT_EQ(Current(), eScreenType::Ovenry);
  ASSERT_TRUE(client->StepUntilIdle(600));
  std::vector<std::shared_ptr<CoreGame::Requests::IRequest>> resets;
  for (const auto& request : requests)
    if (const auto* reset =
            dynamic_cast<const tavrel::ResetTaskGenerationRequest*>(&request->RequestData())) {
      EXPECT_FALSE(reset->isspecial());
      resets.push_back(request);
    }
  ASSERT_EQ(resets.size(), 1u);
  EXPECT_TRUE(resets[0]->IsSuccess()) << ::testing::PrintToString(Errors()) << out.str();
  EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

}  // namespace
