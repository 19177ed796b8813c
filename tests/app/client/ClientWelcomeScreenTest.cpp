// The welcome screen as a player meets it: a new profile served to the
// second level (where the cash register starts taking revenue), left for a
// while, and started again. What the screen shows is what its Collect pays,
// across a desync reload and while revenue comes in with the screen up.
#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/client/ClientApp.h"
#include "app/client/ScriptedSession.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "model/state/BM_Account.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_Tasks.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "tests/app/client/support/DesyncReload.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/tasks/UI_WelcomeScreen.h"

namespace {

using CoreGame::eScreenType;

constexpr int64_t kMinuteMs = 60 * 1000;

class ClientWelcomeScreen : public ClientTest::ClientTestBed {
 protected:
  ClientWelcomeScreen() : ClientTestBed("client-welcome") {}

  static GameModels::Base::Tasks::BM_CombinedTaskGroupEntry& Register() {
    return GameModels::GameModelsRoot::BaseRoot().Tasks().FindTasksEntry("PassiveRevenue",
                                                                         "CashRegister");
  }

  // A new profile served by taps until the register takes revenue (the
  // second level), then left `awayMinutes` and started again: the welcome
  // screen shows, with a sum.
  void ServeToTheSecondLevelAndComeBack(int64_t awayMinutes) {
    client = Loaded(Options(7));
    auto& account = GameModels::GameModelsRoot::BaseRoot().Account();
    ServeByTapsUntil(
        *client,
        [&] { return account.AccountLevel().Value() >= 2 && Register().IsActive().Value(); },
        30 * 60 * 60, false);
    if (HasFatalFailure())
      return;
    client.reset();
    clock.AdvanceMs(awayMinutes * kMinuteMs);
    client = Make(7);
    ASSERT_TRUE(client->StepUntilLoaded(600)) << out.str();
    ASSERT_TRUE(client->StepUntilIdle(120));
    ASSERT_EQ(Current(), eScreenType::Welcome);
    ASSERT_NE(Welcome(), nullptr);
    ASSERT_GT(ShownGold(*Welcome()), 0) << Welcome()->revenueDescription.Get()->Text();
  }

  static CoreGame::UI_WelcomeScreen* Welcome() {
    return OnCurrentScreen<CoreGame::UI_WelcomeScreen>();
  }

  // The gold the screen says the register holds, in hundredths ("The
  // register holds 4.50 gold" reads 450); -1 when it says no sum.
  static int64_t ShownGold(const CoreGame::UI_WelcomeScreen& screen) {
    const std::string text = screen.revenueDescription.Get()->Text();
    const size_t end = text.rfind(" gold");
    const size_t begin = text.rfind(' ', end == std::string::npos ? 0 : end - 1);
    if (end == std::string::npos || begin == std::string::npos)
      return -1;
    const std::string number = text.substr(begin + 1, end - begin - 1);
    const size_t point = number.find('.');
    int64_t hundredths = std::stoll(number.substr(0, point)) * 100;
    if (point != std::string::npos)
      hundredths += std::stoll((number.substr(point + 1) + "00").substr(0, 2));
    return hundredths;
  }

  void ExpectClean(const ClientTest::Journal& expectedDesyncs = {}) {
    EXPECT_EQ(desyncs, expectedDesyncs);
    EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
  }

  std::unique_ptr<CoreGame::App::ClientApp> client;
};

// The screen outlives a desync reload while the model under it is built
// anew: after the reload it shows the new model's revenue, and Collect by
// tap credits it once, on the new model and in the save.
TEST_F(ClientWelcomeScreen, CollectAfterAReloadCreditsTheRevenueOnceOnTheNewModel) {
  ServeToTheSecondLevelAndComeBack(25);
  if (HasFatalFailure())
    return;
  CoreGame::UI_WelcomeScreen* welcome = Welcome();
  const int64_t shown = ShownGold(*welcome);

  ASSERT_TRUE(ClientTest::ReloadAfterDesync(*client, out));
  ASSERT_EQ(Current(), eScreenType::Welcome);
  welcome = Welcome();
  ASSERT_NE(welcome, nullptr);
  EXPECT_EQ(ShownGold(*welcome), shown);
  const int64_t before = Gold();

  Tap(welcome->skipBtn.Get()->GetSceneObject());
  ASSERT_TRUE(client->StepUntilIdle(120));
  EXPECT_EQ(Current(), eScreenType::Ovenry);
  EXPECT_EQ(Gold() - before, shown);
  EXPECT_TRUE(Register().ActiveTasks().Elements().empty());
  // Credited once: nothing more comes later, and the save agrees.
  Frames(*client, 120);
  ASSERT_TRUE(client->StepUntilIdle(120));
  EXPECT_EQ(Gold() - before, shown);
  const pdata::PDataGameBase saved = Saved();
  for (const auto& token : saved.tokens().actualtokens()) {
    if (token.tokentypeid() == "gold") {
      EXPECT_EQ(int64_t{token.count()}, Gold());
    }
  }
  for (const auto& group : saved.passiverevenuetasksprogress().groupsdata())
    for (const auto& entry : group.groupentries())
      EXPECT_EQ(entry.tasksprogress().runningtasks_size(), 0) << entry.entrytypeid();
  ExpectClean({"Testing"});
}

// Revenue made while the screen is up reaches it, and Collect pays what
// the screen shows at the moment of the tap.
TEST_F(ClientWelcomeScreen, RevenueMadeWhileTheScreenIsUpIsShownAndPaid) {
  ServeToTheSecondLevelAndComeBack(20);
  if (HasFatalFailure())
    return;
  CoreGame::UI_WelcomeScreen* welcome = Welcome();
  const int64_t first = ShownGold(*welcome);
  const size_t firstTasks = Register().ActiveTasks().Elements().size();

  // The player leaves the screen up: nobody is served, and the register
  // takes its next revenue.
  for (int i = 0; i < 40 * 60 && Register().ActiveTasks().Elements().size() == firstTasks; ++i) {
    clock.AdvanceMs(1000 - 16);  // the frame itself moves 1/60 s
    client->Step();
  }
  ASSERT_GT(Register().ActiveTasks().Elements().size(), firstTasks) << "no revenue came";
  ASSERT_TRUE(client->StepUntilIdle(120));
  ASSERT_EQ(Current(), eScreenType::Welcome);
  const int64_t shown = ShownGold(*welcome);
  EXPECT_GT(shown, first) << welcome->revenueDescription.Get()->Text();

  const int64_t before = Gold();
  Tap(welcome->skipBtn.Get()->GetSceneObject());
  ASSERT_TRUE(client->StepUntilIdle(120));
  EXPECT_EQ(Current(), eScreenType::Ovenry);
  EXPECT_EQ(Gold() - before, shown);
  ExpectClean();
}

// The session a player scripts (--session) meets the welcome screen of a
// game left a while: the player taps Collect, is paid what the screen
// showed, and the session then serves in the restaurant (before, every tap
// on the restaurant landed on the screen).
TEST_F(ClientWelcomeScreen, TheScriptedSessionCollectsTheWelcomeScreenAndThenServes) {
  ServeToTheSecondLevelAndComeBack(25);
  if (HasFatalFailure())
    return;
  CoreGame::UI_WelcomeScreen* welcome = Welcome();
  const int64_t shown = ShownGold(*welcome);
  const std::string said = welcome->revenueDescription.Get()->Text();
  const int64_t before = Gold();
  out.str("");

  CoreGame::App::ScriptedSession::Options playing;
  playing.taps = true;
  playing.onlyAskingCustomers = true;
  playing.openChestAndEvent = false;
  CoreGame::App::ScriptedSession session(*client, playing);
  ASSERT_TRUE(session.Run(60 * 60 * 2)) << out.str();
  const std::string text = out.str();
  const size_t collected = text.find("player: welcome: collected ");
  ASSERT_NE(collected, std::string::npos) << text;
  const std::string line = text.substr(collected, text.find('\n', collected) - collected);
  EXPECT_NE(line.find("(the screen said \"" + said + "\")"), std::string::npos) << line;
  EXPECT_LT(collected, text.find("player: serve ")) << "collected before serving:\n" << text;
  EXPECT_EQ(text.find("lands on UI_WelcomeScreen"), std::string::npos) << text;
  EXPECT_GE(Gold() - before, shown) << "paid at least what it showed, and the dish";
  // The second level's story may bring more customers: one at least.
  EXPECT_NE(text.find("\norders served: "), std::string::npos) << text;
  EXPECT_EQ(text.find("\norders served: 0\n"), std::string::npos) << text;
  ExpectClean();
}

}  // namespace
