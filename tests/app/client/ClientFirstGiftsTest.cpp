// The gifts the main screen offers a new profile once the first story's
// tablet quest is taken, played by taps: the lootbox opens every chest held, one after the other
// (a tap while its backdrop fades in does nothing, a tap on the chest sends
// one open request, each reward of the answer flies out as a packet whose
// tap leaves its card, the chest's rewards are credited once and the main
// screen comes back once every chest is open); then the spice tip, which
// the main screen raises for the spices the chests brought, shows its cook
// and its message, and its OK button leads into the spice storage.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "config_game/config_reward.pb.h"

#include "app/client/ClientApp.h"
#include "model/inventory/BM_Chest.h"
#include "model/inventory/BM_Inventory.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "shell/localization/LocalizationManager.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "tests/app/client/support/FirstStory.h"
#include "tests/app/client/support/RequestLog.h"
#include "view/ui/bank/UI_Chest.h"
#include "view/ui/bank/UI_ChestPacket.h"
#include "view/ui/bank/UI_ChestPacketGift.h"
#include "view/ui/bank/UI_LootboxWindow.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_OvenryScreen.h"
#include "view/ui/widgets/UI_TipsMessage.h"
#include "view/ui/widgets/UI_TipsWidget.h"

namespace {

using CoreGame::eScreenType;
using CoreGame::UI_Manager;

class ClientFirstGifts : public ClientTest::ClientTestBed {
 protected:
  ClientFirstGifts() : ClientTestBed("client-first-gifts") {}

  void SetUp() override {
    client = Make(7);
    ASSERT_TRUE(client->StepUntilLoaded(600)) << out.str();
    ASSERT_TRUE(ClientTest::PlayToTheFirstRunsChests(*client, Taps()));
  }

  static int64_t ChestsHeld() {
    int64_t held = 0;
    for (const auto& [id, chest] :
         GameModels::GameModelsRoot::BaseRoot().Inventory().Chests().Elements())
      held += chest->Count().Value();
    return held;
  }
  CoreGame::UI_LootboxWindow* Window() const {
    for (auto* window : client->Runtime().Scenes().FindComponents<CoreGame::UI_LootboxWindow>())
      if (window->GetSceneObject().ActiveInHierarchy())
        return window;
    return nullptr;
  }
  bool Until(const std::function<bool()>& ready, int frames = 600) {
    return ClientTest::StepUntil(*client, ready, frames);
  }

  std::unique_ptr<CoreGame::App::ClientApp> client;
  ClientTest::RequestLog requests;
};

TEST_F(ClientFirstGifts, TheLootboxOpensEveryChestStepByStepAndCreditsItsRewardsOnce) {
  const int64_t chests = ChestsHeld();
  ASSERT_GT(chests, 0) << "the first run brings chests";
  requests.Start();
  CoreGame::UI_LootboxWindow* window = nullptr;
  ASSERT_TRUE(Until([&] { return (window = Window()) != nullptr; }));
  ASSERT_NE(window->skipBtn.Get(), nullptr);
  Engine::SceneObject& skip = window->skipBtn.Get()->GetSceneObject();
  // While the backdrop fades in, a tap opens nothing.
  ASSERT_FALSE(window->IsReadyForOpen());
  (void)Taps().Driver().TapUi(skip, 1);
  EXPECT_EQ(requests.Count("OpenChestRequest"), 0u);

  const auto& valuables =
      GameModels::GameModelsRoot::BaseRoot().Inventory().ValuableElements().Elements();
  std::map<std::string, int64_t> before;
  for (const auto& [token, element] : valuables)
    before[token] = Held(token);
  std::map<std::string, int64_t> shown;  // the token rewards of the packets
  for (int64_t opened = 1; opened <= chests; ++opened) {
    SCOPED_TRACE("chest " + std::to_string(opened));
    ASSERT_TRUE(Until([&] {
      return window->IsReadyForOpen() && window->Chest() != nullptr &&
             window->Chest()->IsReadyToTap();
    })) << "the chest is placed";
    CoreGame::UI_Chest* chest = window->Chest();
    ASSERT_TRUE(Taps().TapUi(skip, 1));
    EXPECT_EQ(requests.Count("OpenChestRequest"), static_cast<size_t>(opened)) << "one request";
    ASSERT_TRUE(Until([&] { return window->Chest() != chest || chest->IsOpened(); }));
    ASSERT_EQ(window->Chest(), chest);
    const config_game::RewardList rewards = chest->RewardListData();
    ASSERT_GT(rewards.rewards_size(), 0);
    // One packet per reward, each tapped open in turn: its card stays.
    ASSERT_TRUE(Until([&] {
      return window->Chest() == nullptr &&
             window->Packets().size() == static_cast<size_t>(rewards.rewards_size());
    })) << "the packets fly out as the chest goes";
    for (int i = 0; i < rewards.rewards_size(); ++i) {
      for (const auto& token : rewards.rewards(i).tokens())
        shown[token.tokentypeid()] += token.count();
      ASSERT_TRUE(Until([&] {
        for (CoreGame::UI_ChestPacket* packet : window->Packets())
          if (!packet->IsOpened() && !packet->IsFlying())
            return true;
        return false;
      }));
      ASSERT_TRUE(Taps().TapUi(skip, 1));
      ASSERT_TRUE(Until([&] { return window->Gifts().size() == static_cast<size_t>(i + 1); }))
          << "packet " << i << " leaves its card";
      CoreGame::UI_ChestPacketGift* card = window->Gifts().back();
      if (rewards.rewards(i).tokens_size() > 0) {
        ASSERT_NE(card->count.Get(), nullptr);
        EXPECT_FALSE(card->count.Get()->Text().empty()) << "the card counts its reward";
      }
    }
    ASSERT_TRUE(Until([&] { return window->Packets().empty(); })) << "every packet opens";
    // The next tap brings the next chest, or the main screen after the last.
    ASSERT_TRUE(Taps().TapUi(skip, 1));
  }
  ASSERT_TRUE(Until([] { return ClientTest::IsShowing(eScreenType::Ovenry); }))
      << "the main screen comes back after the last chest";
  ASSERT_TRUE(client->StepUntilIdle(600));
  EXPECT_EQ(requests.Count("OpenChestRequest"), static_cast<size_t>(chests));
  EXPECT_EQ(ChestsHeld(), 0);
  ASSERT_FALSE(shown.empty());
  // Currencies go to the wallet; spices go to the storage's boxes, and
  // those that find no room wait on its table.
  std::map<std::string, int64_t> onTable;
  for (const auto& spices :
       GameModels::GameModelsRoot::BaseRoot().Inventory().UnallocatedSpices().Elements())
    onTable[spices->StoredTokentTypeID().Value()] += spices->TokensCount().Value();
  for (const auto& [token, count] : shown) {
    if (onTable.count(token) != 0)
      EXPECT_GT(onTable[token], 0) << token << " waits for the spice storage";
    else
      EXPECT_EQ(Held(token) - before[token], count) << token << " is credited once";
  }
  EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

TEST_F(ClientFirstGifts, TheSpiceTipShowsItsCookAndMessageAndLeadsIntoTheSpiceStorage) {
  ASSERT_GE(CoreGame::App::TapThroughLootBox(*client, 6000, {}), 0);
  ASSERT_FALSE(
      GameModels::GameModelsRoot::BaseRoot().Inventory().UnallocatedSpices().Elements().empty())
      << "the chests brought spices";
  using Client::View::UI::Widgets::UI_TipsMessage;
  using Client::View::UI::Widgets::UI_TipsWidget;
  UI_TipsWidget* tip = nullptr;
  ASSERT_TRUE(Until([&] {
    tip = UI_Manager::Instance().GetSceneObject().GetComponentInChildren<UI_TipsWidget>();
    return tip != nullptr && tip->Message() != nullptr &&
           tip->Message()->GetSceneObject().ActiveInHierarchy();
  })) << "the main screen raises the spice tip";
  UI_TipsMessage* message = tip->Message();
  using Kelvra::Game::LocalizationManager;
  ASSERT_NE(message->descriptionLabel.Get(), nullptr);
  EXPECT_EQ(message->descriptionLabel.Get()->Text(),
            LocalizationManager::GetText(CoreGame::UI_OvenryScreen::cSpicesTipMessage));
  EXPECT_EQ(tip->CurrentCharacterId(), CoreGame::UI_OvenryScreen::cSpicesTipCharacter);
  ASSERT_NE(tip->characterHolder.Get(), nullptr);
  EXPECT_TRUE(tip->characterHolder.Get()->ActiveInHierarchy())
      << "the cook stands beside the message";
  ASSERT_NE(message->okButton.Get(), nullptr);
  EXPECT_TRUE(message->okButton.Get()->GetSceneObject().ActiveInHierarchy());

  ASSERT_TRUE(Taps().TapUi(message->okButton.Get()->GetSceneObject(), 60));
  ASSERT_TRUE(Until([] { return ClientTest::IsShowing(eScreenType::SpiceStorage); }))
      << "OK leads into the spice storage";
  EXPECT_FALSE(message->GetSceneObject().ActiveInHierarchy()) << "the tip closes";
  EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

}  // namespace
