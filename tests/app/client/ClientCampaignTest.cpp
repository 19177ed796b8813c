// The advertising campaign screen through the real client: a new profile
// served by taps until its visitors have used some energy, its default
// queue button, tapped, returns to the main screen and starts the campaign
// through the back end, predicted and confirmed equal: the price is paid,
// the energy is full again and the campaign's visitors come.
#include <cstdint>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tavrel/tavrel.pb.h"

#include "app/client/ClientApp.h"
#include "model/state/BM_Energy.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "requests/IRequest.h"
#include "requests/Requester.h"
#include "tests/app/client/support/ClientTestBed.h"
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

TEST_F(ClientCampaign, TheDefaultQueueStartsACampaignThatIsPaidFillsTheEnergyAndBringsVisitors) {
  auto client = Make(7);
  ASSERT_TRUE(client->StepUntilLoaded(60)) << out.str();
  ClientTest::PlayFirstTutorial(*client);
  // A reset refills missing energy only: the visitors served by taps use
  // some first, until the top HUD shows again (a dish in hand hides it).
  GameModels::BM_Energy& energy = GameModels::GameModelsRoot::BaseRoot().Energy();
  ServeByTapsUntil(
      *client,
      [&] {
        return energy.Amount().Value() < static_cast<int32_t>(energy.MaxAmount().Value()) &&
               UI_Manager::Instance().IsWidgetActive(eWidgetType::HUD_Top);
      },
      30 * 60 * 60);
  if (HasFatalFailure())
    return;
  ASSERT_LE(energy.NotAcceptedEnergyTasksCount().Value(),
            UI_AdvertisingCampaignScreen::cMaxNotAcceptedEnergyTasks);
  const int32_t waiting = energy.NotAcceptedEnergyTasksCount().Value();
  const auto& prices = energy.FullResetGenerationPrice_DefaultQueue().Prices();
  ASSERT_FALSE(prices.empty());
  const std::string currency = prices.front()->CurrencyTypeId();
  const int64_t price =
      energy.FullResetGenerationPrice_DefaultQueue().AmountOf(currency).value_or(-1);
  ASSERT_GT(price, 0);
  const int64_t held = Held(currency);
  ASSERT_GE(held, price) << "a new profile can pay the full reset";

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
  EXPECT_EQ(Held(currency), held - price) << "the campaign's price is paid once";
  EXPECT_EQ(energy.Amount().Value(), static_cast<int32_t>(energy.MaxAmount().Value()))
      << "the campaign fills the energy";
  EXPECT_GT(energy.NotAcceptedEnergyTasksCount().Value(), waiting)
      << "the campaign's visitors wait to be served";
  EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

}  // namespace
