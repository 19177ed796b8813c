// The offers screen on a client, fed by the offline server's test offers
// (they arrive a few seconds after loading and start a little later): a
// tap on the HUD's offer button opens it mounted with the offer's group,
// its card shows the offer's content,
// and buying from the card sends one purchase and returns to the screen
// the offers were opened from.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tavrel/tavrel.pb.h"

#include "app/client/ClientApp.h"
#include "app/states/AppState_Lobby.h"
#include "engine/scene/SceneObject.h"
#include "model/commerce/BM_GameShop.h"
#include "model/commerce/BM_OffersGroupEntry.h"
#include "model/commerce/BM_TradeLot.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_ValuableElement.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "requests/IRequest.h"
#include "requests/Requester.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "view/ui/bank/UI_OffersToBuyHudBtnWidget.h"
#include "view/ui/bank/UI_OffersToBuyScreen.h"
#include "view/ui/controls/UI_PurchaseStateButton.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_ScreensControllerBase.h"
#include "view/world/toolkit/VA_Anim.h"
#include "view/world/toolkit/V_EntityComponentAccessor.h"

namespace {

using Client::View::UI::Widgets::Buttons::UI_OffersToBuyHudBtnWidget;
using CoreGame::eScreenType;
using CoreGame::UI_Manager;

class ClientOffers : public ClientTest::ClientTestBed {
 protected:
  ClientOffers() : ClientTestBed("client-offers") {}

  // The active offer group holding `lotTypeId`, or null.
  static GameModels::BM_OffersGroupEntry* GroupOf(const std::string& lotTypeId) {
    for (const auto& group :
         GameModels::GameModelsRoot::BaseRoot().GameShop().ActiveOfferGroups().Elements())
      for (const auto& lot : group->ActiveOffersLots().Elements())
        if (lot->LotTypeId() == lotTypeId)
          return group.get();
    return nullptr;
  }
  // Lets the time pass in which the offline server's test offers arrive
  // and start: the group of the test offer, or null when it did not start.
  GameModels::BM_OffersGroupEntry* TestOfferStarted(CoreGame::App::ClientApp& client) {
    realtime.Advance(10.0);
    GameModels::BM_OffersGroupEntry* group = nullptr;
    for (int i = 0; i < 1800 && (group = GroupOf("gold_lot_1")) == nullptr; ++i)
      client.Step();
    return group;
  }
  // The HUD's offer button showing `group`, or null.
  static UI_OffersToBuyHudBtnWidget* ButtonOf(CoreGame::App::ClientApp& client,
                                              const GameModels::BM_OffersGroupEntry* group) {
    for (UI_OffersToBuyHudBtnWidget* b :
         client.Runtime().Scenes().FindComponents<UI_OffersToBuyHudBtnWidget>())
      if (b->CurrentModel() == group)
        return b;
    return nullptr;
  }
};

TEST_F(ClientOffers, AnOfferBoughtFromItsCardReturnsToThePreviousScreen) {
  auto client = Make();
  ASSERT_TRUE(client->StepUntilLoaded(600)) << out.str();
  ClientTest::PlayFirstTutorial(*client);
  GameModels::BM_OffersGroupEntry* group = TestOfferStarted(*client);
  ASSERT_NE(group, nullptr) << "the offer started";
  ASSERT_EQ(Current(), eScreenType::Ovenry);

  // Opened by a tap on the HUD's button that shows the offer.
  client->StepUntilIdle(120);
  UI_OffersToBuyHudBtnWidget* button = ButtonOf(*client, group);
  ASSERT_NE(button, nullptr) << "a button shows the offer";
  ASSERT_TRUE(Taps().TapUi(button->GetSceneObject(), 90));
  client->StepUntilIdle(120);
  ASSERT_EQ(Current(), eScreenType::OffersToBuy);
  auto* frame = dynamic_cast<CoreGame::UI_OffersToBuyScreen_Frame*>(
      UI_Manager::Instance().CurrentScreenPtr());
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->Model(), group) << "mounted with the tapped offer's group";
  CoreGame::UI_OffersToBuy_Content* content = nullptr;
  for (int i = 0; i < 300 && content == nullptr; ++i) {
    client->Step();
    CoreGame::UI_OffersToBuyScreen* offers = frame->Content().Value();
    auto* card =
        offers != nullptr
            ? dynamic_cast<CoreGame::UI_OffersToBuy_Card*>(offers->groupWidget.Get()->Current())
            : nullptr;
    content = card != nullptr ? card->CurrentReadyContent() : nullptr;
  }
  ASSERT_NE(content, nullptr) << "the offer's content is lent to its card";
  for (int i = 0; i < 30; ++i)
    client->Step();
  auto* parts = content->GetSceneObject().GetComponent<CoreGame::V_EntityComponentAccessor>();
  ASSERT_NE(parts, nullptr);
  auto* buy = parts->TryFindComponent<CoreGame::UI_PurchaseStateButton>("buy_btn");
  ASSERT_NE(buy, nullptr);

  std::vector<std::shared_ptr<CoreGame::Requests::IRequest>> sent;
  CoreGame::WeakCallbacksStorage listener;
  CoreGame::Requests::Requester::Instance()->AddedEvent().AddListener(
      listener, [&sent](const std::shared_ptr<CoreGame::Requests::IRequest>& request) {
        sent.push_back(request);
      });
  const int64_t gems = Held("gems");
  const int64_t gold = Held("gold");
  ASSERT_TRUE(Taps().TapUi(buy->GetSceneObject(), 60));
  ASSERT_TRUE(client->StepUntilIdle(600));
  ASSERT_EQ(sent.size(), 1u);
  const auto* purchase =
      dynamic_cast<const tavrel::MakeInGamePurchaseRequest*>(&sent.front()->RequestData());
  ASSERT_NE(purchase, nullptr);
  EXPECT_EQ(purchase->lottypeid(), "gold_lot_1");
  EXPECT_EQ(Held("gems"), gems - 1);
  EXPECT_EQ(Held("gold"), gold + 50);
  EXPECT_EQ(Current(), eScreenType::Ovenry) << "back where the offers were opened";
  EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

// The HUD's offer buttons show the shop's offers as they start; a tap on
// the one showing the test offer opens the offers screen, mounted with its
// group before it shows.
TEST_F(ClientOffers, AnOfferButtonOnTheHudShowsTheOfferAndATapOpensItsScreenMounted) {
  auto client = Make();
  ASSERT_TRUE(client->StepUntilLoaded(600)) << out.str();
  ClientTest::PlayFirstTutorial(*client);
  GameModels::BM_OffersGroupEntry* group = TestOfferStarted(*client);
  ASSERT_NE(group, nullptr) << "the offer started";
  client->StepUntilIdle(120);
  ASSERT_EQ(Current(), eScreenType::Ovenry);

  const auto buttons = client->Runtime().Scenes().FindComponents<UI_OffersToBuyHudBtnWidget>();
  ASSERT_GE(buttons.size(), 2u) << "HUD_MiddleRight holds the offer buttons";
  UI_OffersToBuyHudBtnWidget* button = nullptr;
  size_t mounted = 0;
  for (UI_OffersToBuyHudBtnWidget* b : buttons) {
    if (b->CurrentModel() != nullptr)
      ++mounted;
    if (b->CurrentModel() == group)
      button = b;
    // A button shows exactly while it holds a group.
    EXPECT_EQ(b->IsActiveSelf().Value(), b->CurrentModel() != nullptr);
  }
  EXPECT_EQ(mounted, GameModels::GameModelsRoot::BaseRoot().GameShop().ActiveOfferGroups().Count());
  ASSERT_NE(button, nullptr) << "a button shows the offer";
  EXPECT_NE(button->ShownLot(), nullptr);

  auto* frame = dynamic_cast<CoreGame::UI_OffersToBuyScreen_Frame*>(
      UI_Manager::Instance().GetScreenFrame(eScreenType::OffersToBuy));
  ASSERT_NE(frame, nullptr);
  GameModels::BM_OffersGroupEntry* mountedAtShow = nullptr;
  bool shown = false;
  frame->IsActive().ChangeEvent().AddListener(listeners,
                                              [&](CoreGame::UI_BaseWidget::IFlag* active) {
                                                if (active->Value() && !shown) {
                                                  shown = true;
                                                  mountedAtShow = frame->Model();
                                                }
                                              });
  ASSERT_TRUE(Taps().TapUi(button->GetSceneObject(), 90));
  client->StepUntilIdle(120);
  EXPECT_EQ(Current(), eScreenType::OffersToBuy);
  ASSERT_TRUE(shown);
  EXPECT_EQ(mountedAtShow, group) << "mounted before it showed";
  EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

// The offer arriving on a new profile's HUD: its button shows with the
// new-offers tween playing.
TEST_F(ClientOffers, AnOfferArrivingOnTheHudPlaysItsButtonsNewOffersTween) {
  auto client = Make();
  ASSERT_TRUE(client->StepUntilLoaded(600)) << out.str();
  ClientTest::PlayFirstTutorial(*client);
  GameModels::BM_OffersGroupEntry* group = TestOfferStarted(*client);
  ASSERT_NE(group, nullptr) << "the offer started";
  client->Step();
  UI_OffersToBuyHudBtnWidget* button = nullptr;
  for (UI_OffersToBuyHudBtnWidget* b :
       client->Runtime().Scenes().FindComponents<UI_OffersToBuyHudBtnWidget>())
    if (b->CurrentModel() == group)
      button = b;
  ASSERT_NE(button, nullptr) << "a button shows the offer";
  ASSERT_NE(button->NewOffersAvailableAnimation(), nullptr) << "the template names the tween";
  EXPECT_TRUE(button->NewOffersAvailableAnimation()->IsPlaying());
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

// The HUD outlives a desync's reload, the model does not: after the reload
// the offer buttons show the new model's offers, and none shows a stale one.
TEST_F(ClientOffers, AfterAReloadTheHudsOfferButtonsShowTheNewModelsOffers) {
  auto client = Make();
  ASSERT_TRUE(client->StepUntilLoaded(600)) << out.str();
  ClientTest::PlayFirstTutorial(*client);
  const auto offerStarted = [&]() -> GameModels::BM_OffersGroupEntry* {
    GameModels::BM_OffersGroupEntry* group = TestOfferStarted(*client);
    client->StepUntilIdle(120);
    return group;
  };
  ASSERT_NE(offerStarted(), nullptr);

  client->Lobby().EnableDesyncState(CoreGame::eDesyncStateReason::Testing);
  client->Step();
  ASSERT_TRUE(client->StepUntilLoaded(600)) << out.str();
  GameModels::BM_OffersGroupEntry* group = offerStarted();
  ASSERT_NE(group, nullptr) << "the reloaded model's offer started";

  const auto buttons = client->Runtime().Scenes().FindComponents<UI_OffersToBuyHudBtnWidget>();
  ASSERT_GE(buttons.size(), 2u);
  UI_OffersToBuyHudBtnWidget* shown = nullptr;
  for (UI_OffersToBuyHudBtnWidget* b : buttons) {
    if (b->CurrentModel() == group)
      shown = b;
    EXPECT_EQ(b->IsActiveSelf().Value(), b->CurrentModel() != nullptr);
  }
  ASSERT_NE(shown, nullptr) << "a button shows the new model's offer";
  EXPECT_NE(shown->ShownLot(), nullptr);
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

}  // namespace
