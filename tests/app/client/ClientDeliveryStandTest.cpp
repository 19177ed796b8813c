// The delivery stand in the sample level, played by taps: its second courier
// counter is a feature for sale. Tapping it opens the single-lot screen with
// its lot already mounted; buying returns to the main screen after one
// purchase request, and the counter's courier group comes alive. The free
// counter's HUD counts down to its courier; a tap on it offers the paid skip
// for a while, and buying it regenerates the courier group, whose round
// starts again: the countdown and the courier's own word run to the courier
// of the new round.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tavrel/tavrel.pb.h"

#include "app/client/ClientApp.h"
#include "core/timing/TimeData.h"
#include "core/view/CameraManager.h"
#include "engine/scene/SceneObject.h"
#include "model/commerce/BM_TradeLot.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_SimpleTokens.h"
#include "model/inventory/BM_ValuableElement.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/tasks/BM_CombinedTaskGroup.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_Tasks.h"
#include "requests/IRequest.h"
#include "requests/Requester.h"
#include "shell/localization/LocalizationManager.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "tests/app/client/support/Couriers.h"
#include "tests/app/client/support/RequestLog.h"
#include "view/ui/hud/UI_CharacterHUD.h"
#include "view/ui/hud/UI_EnvObjDeliveryStandHUD.h"
#include "view/ui/hud/UI_MessageElement.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_Notifications.h"
#include "view/ui/shell/UI_ScreensControllerBase.h"
#include "view/ui/shop/UI_BuySingleLotScreen.h"
#include "view/world/environment/V_EnvManager.h"
#include "view/world/environment/V_EnvObject_DeliveryStand.h"
#include "view/world/environment/V_Interaction_BuySimpleToken.h"
#include "view/world/environment/V_Interaction_DeliveryStand.h"

namespace {

using CoreGame::eScreenType;
using CoreGame::UI_Manager;

// Each test holds its client as a local, so the client is gone before the fixture and its request
// log are destroyed. The log stays idle until a test starts it, which keeps the requests of
// loading out of the counts.
class ClientDeliveryStand : public ClientTest::ClientTestBed {
 protected:
  ClientDeliveryStand() : ClientTestBed("client-delivery-stand") {}

  // Tells whether the token's id is a key among the available simple tokens; the entry's value is
  // not looked at.
  static bool Holds(const std::string& simpleToken) {
    return GameModels::GameModelsRoot::BaseRoot()
        .Inventory()
        .SimpleTokens()
        .AvailableSimpleTokens()
        .Elements()
        .contains(simpleToken);
  }
  // Walks the placed objects' views and returns the first that casts to a delivery stand, or null
  // when none does, so callers assert the result before using it.
  static V_EnvObject_DeliveryStand* Stand() {
    for (const auto& [id, view] : V_EnvManager::Instance().EnvObjects().Elements())
      if (auto* stand = dynamic_cast<V_EnvObject_DeliveryStand*>(view))
        return stand;
    return nullptr;
  }
  // An unset reference counts as not shown, so a true result also proves that the node is there.
  static bool Shown(const Engine::Ref<Engine::SceneObject>& node) {
    return node.Get() != nullptr && node.Get()->ActiveSelf();
  }
  // Call it after loading and any long wait, and just before the taps under test: both the total
  // count and the typed lists then cover only what those taps send.
  void RecordRequests() { requests.Start(); }
  // T is the protobuf request type to pick out of the log; requests of other types are left out,
  // so the list's size is the number of that type alone.
  template <class T>
  std::vector<T> Sent() const {
    return requests.Sent<T>();
  }

  ClientTest::RequestLog requests;
};

// The locked state is checked first, and the same lot view, HUD and task group are read again
// after the purchase, so the later checks show a change and not a state that was there from the
// start.
TEST_F(ClientDeliveryStand, TheExtraCounterSellsItsFeatureThroughTheSingleLotScreen) {
  auto client = Loaded();
  ASSERT_EQ(Current(), eScreenType::Ovenry);
  V_EnvObject_DeliveryStand* stand = Stand();
  ASSERT_NE(stand, nullptr) << "the level has a delivery stand";
  V_Interaction_DeliveryStand* first = stand->interaction1.Get();
  V_Interaction_DeliveryStand* second = stand->interaction2.Get();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->interactionBuyExtraStand.Get(), nullptr) << "the first counter is free";
  V_Interaction_BuySimpleToken* buy = second->interactionBuyExtraStand.Get();
  ASSERT_NE(buy, nullptr);
  // Kept to compare with the opened screen's model by address: the screen must hold this very lot,
  // not merely one with the same id.
  GameModels::BM_TradeLot* lot = buy->TradeLot();
  ASSERT_NE(lot, nullptr);
  EXPECT_EQ(lot->LotTypeId(), "extra_delivery_stand_lot");
  EXPECT_FALSE(lot->IsShopLot() || lot->IsBankLot()) << "a lot of its own screen";
  // These two nodes are a pair of which one shows at a time; the purchase has to swap them.
  EXPECT_TRUE(Shown(buy->unlockedStateObject));
  EXPECT_FALSE(Shown(buy->purchasedStateObject));
  // The group can be found before the counter is bought; it is its entry's active flag that the
  // purchase turns on.
  auto& courier2 = GameModels::GameModelsRoot::BaseRoot().Tasks().FindTasksGroup("Courier_2");
  EXPECT_FALSE(courier2.FindTasksEntry("Regular").IsActive().Value());
  auto* hud2 = second->hud.Get()->GetComponent<CoreGame::UI_EnvObjDeliveryStandHUD>();
  ASSERT_NE(hud2, nullptr);
  EXPECT_EQ(hud2->TaskGroupModel(), nullptr) << "a locked counter mounts nothing";
  auto* hud1 = first->hud.Get()->GetComponent<CoreGame::UI_EnvObjDeliveryStandHUD>();
  ASSERT_NE(hud1, nullptr);
  auto& courier = GameModels::GameModelsRoot::BaseRoot().Tasks().FindTasksGroup("Courier");
  ASSERT_EQ(courier.BestAvailableTask().Value(), nullptr) << "a new profile has no courier yet";
  // A counter's HUD holds its group only while it waits for a courier, which is why the absence of
  // a task is asserted first.
  EXPECT_EQ(hud1->TaskGroupModel(), &courier) << "the free counter waits for its courier";
  EXPECT_NE(hud1->skipButton.Get()->OperationData(), nullptr) << "its skip is for sale";

  // The level's camera is brought to the stand and given half a second of frames before anything
  // in the world is tapped.
  CoreGame::CameraManager::Instance().MovableSteering().TeleportTo(stand->GetTransform());
  Frames(*client, 30);
  // Started before the opening tap, so the zero count below covers opening the screen and the
  // later count of one covers the purchase.
  RecordRequests();
  const int64_t gold = Gold();
  // The lot costs 60 gold, so the profile must hold at least that much; 100 gold, for example,
  // would have to end as 40.
  ASSERT_GE(gold, 60);
  ASSERT_TRUE(Taps().TapWorldObject(buy->GetSceneObject(), 90));
  ASSERT_EQ(Current(), eScreenType::BuySingleLotScreen);
  // The current screen is a frame around the lot's screen, so the frame is cast first and the
  // screen is then taken from its content.
  auto* frame = dynamic_cast<CoreGame::UI_BuySingleLotScreen_Frame*>(
      UI_Manager::Instance().CurrentScreenPtr());
  ASSERT_NE(frame, nullptr);
  CoreGame::UI_BuySingleLotScreen* screen = frame->Content().Value();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->Model(), lot) << "shown with its lot";
  EXPECT_EQ(requests.Count(), 0u) << "opening buys nothing";

  ASSERT_TRUE(Taps().TapUi(screen->purchaseButton.Get()->GetSceneObject(), 120));
  EXPECT_EQ(Current(), eScreenType::Ovenry);
  const auto purchases = Sent<tavrel::MakeInGamePurchaseRequest>();
  ASSERT_EQ(purchases.size(), 1u);
  EXPECT_EQ(purchases.front().lottypeid(), "extra_delivery_stand_lot");
  // The typed list above counts purchases only; this total counts every logged request, so nothing
  // else went along with the purchase.
  EXPECT_EQ(requests.Count(), 1u) << "one request";
  EXPECT_EQ(Gold(), gold - 60);
  EXPECT_TRUE(Holds("extra_delivery_stand"));
  EXPECT_TRUE(Shown(buy->purchasedStateObject));
  EXPECT_FALSE(Shown(buy->unlockedStateObject));
  EXPECT_TRUE(courier2.FindTasksEntry("Regular").IsActive().Value());
  EXPECT_EQ(hud2->TaskGroupModel(), &courier2) << "the bought counter waits for its courier";
  EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

// The steps share one running wait and depend on their order: the courier must still be away for
// the HUD to keep its group, its countdown and its skip on offer.
TEST_F(ClientDeliveryStand, TheCountdownRunsToTheCourierAndItsPaidSkipStartsHisRoundAgain) {
  auto client = Loaded();
  ASSERT_EQ(Current(), eScreenType::Ovenry);
  V_EnvObject_DeliveryStand* stand = Stand();
  ASSERT_NE(stand, nullptr);
  auto* hud =
      stand->interaction1.Get()->hud.Get()->GetComponent<CoreGame::UI_EnvObjDeliveryStandHUD>();
  ASSERT_NE(hud, nullptr);
  auto& courier = GameModels::GameModelsRoot::BaseRoot().Tasks().FindTasksGroup("Courier");
  ASSERT_EQ(hud->TaskGroupModel(), &courier);
  ASSERT_EQ(courier.BestAvailableTask().Value(), nullptr) << "a new profile waits for its courier";
  CoreGame::CameraManager::Instance().MovableSteering().TeleportTo(stand->GetTransform());
  Frames(*client, 30);
  ASSERT_TRUE(hud->IsHudEnabled()) << "the HUD shows on the main screen";

  // The countdown: a time left that shrinks while the fill grows.
  ASSERT_NE(hud->RefreshCountdown(), nullptr);
  // Copied as a string, so the label's later updates do not change the value compared after three
  // seconds of frames.
  const std::string before = hud->timerLabel.Get()->Text();
  const float fillBefore = hud->progressFill.Get()->FillAmount();
  EXPECT_FALSE(before.empty());
  Frames(*client, 3 * 60);
  EXPECT_NE(hud->timerLabel.Get()->Text(), before) << "the time left moves on";
  EXPECT_GT(hud->progressFill.Get()->FillAmount(), fillBefore);
  EXPECT_LT(hud->progressFill.Get()->FillAmount(), 1.0f);

  // A tap on the HUD offers the skip for a while, then takes it back.
  CoreGame::UI_BuyStateButton* skip = hud->skipButton.Get();
  ASSERT_NE(skip, nullptr);
  // Hidden before the tap, so its showing afterwards is the tap's doing.
  EXPECT_FALSE(skip->IsVisible());
  ASSERT_TRUE(Taps().TapUi(hud->mainButton.Get()->GetSceneObject(), 10));
  EXPECT_TRUE(skip->IsVisible());
  // The stay time is in seconds and a second is 60 frames; one more second is added as a margin. A
  // stay of 5 would step 360 frames.
  Frames(*client, static_cast<int>(hud->skipButtonStayTime * 60.0f) + 60);
  EXPECT_FALSE(skip->IsVisible()) << "the offer goes after its stay time";

  // Bought halfway through the wait: one regeneration of the courier group,
  // its price paid, the toast, and the offer gone.
  Frames(*client, 5 * 60 * 60);
  // The 18000 frames above are 300 seconds of play; the countdown must have outlived them for the
  // skip to be worth buying.
  ASSERT_NE(hud->RefreshCountdown(), nullptr);
  const auto oldLeft = hud->RefreshCountdown()->RemainingTime();
  // More than a minute must remain, so that the courier cannot arrive by himself during the taps
  // that buy the skip.
  ASSERT_GT(oldLeft, std::chrono::seconds{60});
  ASSERT_TRUE(Taps().TapUi(hud->mainButton.Get()->GetSceneObject(), 10));
  ASSERT_TRUE(skip->IsVisible());
  RecordRequests();
  const int64_t gems = Held("gems");
  ASSERT_GE(gems, 1);
  ASSERT_TRUE(Taps().TapUi(skip->GetSceneObject(), 10));
  // The checks below need the request answered and its effects applied, so the client steps until
  // nothing is pending and the test stops if that does not happen.
  ASSERT_TRUE(client->StepUntilIdle(600));
  const auto sent = Sent<tavrel::RegenerateTasksRequest>();
  ASSERT_EQ(sent.size(), 1u);
  // Checked before the first element is read, since indexing an empty repeated field is not
  // allowed.
  ASSERT_EQ(sent.front().groupsdata_size(), 1);
  EXPECT_EQ(sent.front().groupsdata(0).grouptypeid(), "Courier");
  EXPECT_EQ(sent.front().groupsdata(0).taskcontainerid(),
            CoreGame::UI_EnvObjDeliveryStandHUD::cTaskContainer);
  EXPECT_EQ(Held("gems"), gems - 1) << "the group's regeneration price";
  auto* toast = CoreGame::UI_Notifications::Instance().textNotification.Get();
  ASSERT_NE(toast, nullptr);
  EXPECT_TRUE(toast->GetSceneObject().ActiveInHierarchy());
  // Compared with the localized text of the key, so the check does not depend on the wording.
  EXPECT_EQ(toast->description.Get()->Text(),
            Kelvra::Game::LocalizationManager::GetText(
                std::string(CoreGame::UI_EnvObjDeliveryStandHUD::cOnTheWayText)));
  EXPECT_FALSE(skip->IsVisible()) << "a bought skip is gone";

  // The regeneration starts the courier's round again: the countdown runs
  // from the payment to the courier, who comes as it runs out, well after
  // the old end.
  ASSERT_NE(hud->RefreshCountdown(), nullptr);
  const auto left = hud->RefreshCountdown()->RemainingTime();
  // The skip lengthens the wait instead of ending it: with 300 seconds left before the payment,
  // more than 360 must be left after it.
  EXPECT_GT(left, oldLeft + std::chrono::seconds{60}) << "the countdown follows the new round";
  EXPECT_FALSE(hud->timerLabel.Get()->Text().empty());
  // The courier, tapped now, tells the same wait: his group's prediction
  // follows the round's new charge, though no task came or went.
  const auto roundEnd = std::chrono::duration_cast<std::chrono::seconds>(
      hud->RefreshCountdown()->StampEnd().time_since_epoch());
  // The group's prediction is in whole seconds, so the countdown's end was cut to seconds before
  // this comparison.
  EXPECT_EQ(courier.NextTaskNearestSpawnTime().Value(), roundEnd.count());
  V_Character_Courier* walker = ClientTest::CourierOf(*client, "Courier");
  ASSERT_NE(walker, nullptr);
  ASSERT_TRUE(walker->IsReadyToTap());
  ASSERT_TRUE(Taps().TapWorldObject(walker->GetSceneObject(), 30));
  auto* walkerHud = dynamic_cast<CoreGame::UI_CharacterHUD*>(walker->Hud());
  ASSERT_NE(walkerHud, nullptr);
  ASSERT_NE(walkerHud->MessageElement(), nullptr);
  EXPECT_TRUE(walkerHud->MessageElement()->IsActive()) << "the wait message shows";
  const std::string told = walkerHud->MessageElement()->Text()->Text();
  // The end is in seconds and the clock in milliseconds: an end at 1000 and a clock at 400000 give
  // a wait of 600000 ms. No frame is stepped between reading the message and this clock.
  const std::string wait = Kelvra::Game::LocalizationManager::GetTimeString(
      CoreGame::Duration{roundEnd.count() * 1000 - clock.UtcNowMs()});
  // The message has words around the time, so the time is searched for within it.
  EXPECT_NE(told.find(wait), std::string::npos) << "told \"" << told << "\", the wait is " << wait;
  // Read after the courier was tapped, a little later than the time left was taken; the tolerance
  // below absorbs that gap.
  const int64_t paidAt = clock.UtcNowMs();
  // Stops at the first available task, or after 72000 frames, which is twenty minutes; the
  // assertion after the loop tells the two apart.
  for (int i = 0; i < 60 * 60 * 20 && courier.BestAvailableTask().Value() == nullptr; ++i)
    client->Step();
  ASSERT_NE(courier.BestAvailableTask().Value(), nullptr) << "the courier came";
  const auto came = std::chrono::milliseconds{clock.UtcNowMs() - paidAt};
  // The difference may go either way: with 600 seconds left, an arrival after 598.5 passes and one
  // after 603 fails.
  EXPECT_LT(std::chrono::abs(came - left), std::chrono::seconds{2})
      << "the courier came " << came.count() << " ms after the skip";
  EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

}  // namespace
