// The main screen's HUD through the real client, played by taps: orders are
// served until the account reaches its first level, the level-up card
// shows it, its skip button closes it and the level's gem flies to the gems
// wallet, whose label changed once. Every request the taps made is
// predicted, confirmed by the offline server and found equal.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/client/ClientApp.h"
#include "app/client/ScriptedSession.h"
#include "engine/ui/TextLabel.h"
#include "model/state/BM_Account.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/widgets/UI_GoldWalletWidget.h"
#include "view/ui/widgets/UI_LvlUpWidgets.h"
#include "view/world/visual/V_VisualEffect.h"
#include "view/world/visual/V_VisualSystem.h"

namespace {

using CoreGame::eWidgetType;
using CoreGame::UI_LvlUpWidget;
using CoreGame::UI_LvlUpWidget_Frame;
using CoreGame::UI_Manager;

// 60 steps a second for 60 seconds, so the limit of 20 minutes given to PlayUntil below is 72000
// steps.
constexpr int cFramesPerMinute = 60 * 60;

class ClientHud : public ClientTest::ClientTestBed {
 protected:
  ClientHud() : ClientTestBed("client-hud") {}

  // A fatal assertion only leaves SetUp, but gtest then skips the test body, so no test runs on a
  // client that failed to load. The tutorial is played here so that the test starts after it.
  void SetUp() override {
    client = Make(7);
    ASSERT_TRUE(client->StepUntilLoaded(60)) << out.str();
    ClientTest::PlayFirstTutorial(*client);
    client->Step();
  }

  // Null when the manager has no frame for the type or the frame is of another class, so callers
  // check the result before use.
  static CoreGame::UI_ScreenWidget* Widget(eWidgetType type) {
    return dynamic_cast<CoreGame::UI_ScreenWidget*>(UI_Manager::Instance().GetWidgetFrame(type));
  }
  static UI_LvlUpWidget_Frame* LevelUp() {
    return dynamic_cast<UI_LvlUpWidget_Frame*>(Widget(eWidgetType::LvlUp));
  }
  static CoreGame::UI_GoldWalletWidget* GemsWallet() {
    CoreGame::UI_ScreenWidget* top = Widget(eWidgetType::HUD_Top);
    return top != nullptr
               ? top->GetSceneObject().GetComponentInChildren<CoreGame::UI_GoldWalletWidget>(true)
               : nullptr;
  }
  static uint32_t AccountLevel() {
    return GameModels::GameModelsRoot::BaseRoot().Account().AccountLevel().Value();
  }

  // As a member of the derived class it is destroyed before the ClientTestBed base, whose out and
  // desyncs outlive it.
  std::unique_ptr<CoreGame::App::ClientApp> client;
};

TEST_F(ClientHud, ServingToTheFirstLevelShowsOneCardAndItsGemFliesToTheGemsWallet) {
  ASSERT_EQ(AccountLevel(), 0u);
  UI_LvlUpWidget_Frame* frame = LevelUp();
  ASSERT_NE(frame, nullptr);
  CoreGame::UI_GoldWalletWidget* wallet = GemsWallet();
  ASSERT_NE(wallet, nullptr);
  Engine::TextLabel* gems = wallet->label.Get();
  ASSERT_NE(gems, nullptr);
  int shows = 0;
  // Subscribed before any order is served, so the first show is counted too.
  frame->OnStartShowingEvent().AddListener(listeners, [&shows] { ++shows; });
  std::string lastGems = gems->Text();
  const std::string gemsBefore = lastGems;
  int gemsChanges = 0;
  // Compares the label with its text at the previous sample, so it counts visible changes, not
  // writes: several writes between two samples add one at most.
  const auto sample = [&] {
    if (gems->Text() != lastGems) {
      lastGems = gems->Text();
      ++gemsChanges;
    }
  };

  CoreGame::App::ScriptedSession::Options options;
  options.orders = 30;
  options.openChestAndEvent = false;
  options.taps = true;
  CoreGame::App::ScriptedSession session(*client, options);
  // Polled while the session plays, so it also samples the label. The content may still be null,
  // hence the order of the checks; the last one waits until the skip button's tag resolves to a
  // point, which the tap below needs.
  const auto cardUp = [&] {
    sample();
    const UI_LvlUpWidget* content = frame->Content().Value();
    return content != nullptr && content->skipButton.Get() != nullptr &&
           Taps().Driver().PointOfTag(UI_LvlUpWidget::cSkipBtnTag).ok;
  };
  ASSERT_TRUE(session.PlayUntil(cardUp, 20 * cFramesPerMinute)) << out.str();
  EXPECT_EQ(AccountLevel(), 1u);

  UI_LvlUpWidget* card = frame->Content().Value();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(shows, 1);
  EXPECT_EQ(frame->Queue(), (std::vector<uint32_t>{1}));
  ASSERT_NE(card->congratulationWindow.Get(), nullptr);
  // The account level counts from zero and the card from one: level 1 reads "2".
  EXPECT_EQ(card->congratulationWindow.Get()->valueLabel.Get()->Text(), "2");

  ASSERT_TRUE(Taps().TapTag(UI_LvlUpWidget::cSkipBtnTag));
  // The gem's flight: an effect whose target is the wallet's node.
  const V_VisualEffect* flight = nullptr;
  // Gives the flight up to 120 steps to appear. The pointer is borrowed from the visual system's
  // list, so its name is checked before the client steps again.
  for (int i = 0; i < 120 && flight == nullptr; ++i) {
    client->Step();
    sample();
    for (const auto& effect : V_VisualSystem::Instance().VisualEffects())
      if (effect->Target() != nullptr && effect->Target()->Transform() == &wallet->GetTransform())
        flight = effect.get();
  }
  ASSERT_NE(flight, nullptr) << "the gem flies to the wallet";
  EXPECT_EQ(flight->Target()->Name, "gems");
  ASSERT_TRUE(client->StepUntilIdle(600));
  // Keeps stepping after idle so that a late second label change or a reopened card would still
  // reach the counts below.
  for (int i = 0; i < 120; ++i) {
    client->Step();
    sample();
  }
  for (const auto& step : session.Player().Steps())
    EXPECT_TRUE(step.Succeeded()) << step.action;
  // The queue held level 1 while the card was up; closing the card must have removed it.
  EXPECT_TRUE(frame->Queue().empty());
  EXPECT_FALSE(frame->IsActive().Value());
  EXPECT_EQ(shows, 1);
  EXPECT_EQ(gemsChanges, 1) << gemsBefore << " -> " << lastGems;
  EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
}

}  // namespace
