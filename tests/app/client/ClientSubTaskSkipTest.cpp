// A sub-task card's skip button, tapped on the daily screen that a new
// profile opens from the middle-left HUD: the button shows the sub-task's
// skip price, a tap (or two quick ones) sends one skip request for that
// task and sub-task and pays what was shown, and the card then shows the
// sub-task done, without its buttons, and the screen counts it. With too
// few gems (the player spent them on two spice boxes and two skips) the tap
// opens the currency exchange and sends nothing. Offline:
// every request is predicted, answered by the fake server and compared, so
// a mismatch would show as a desync.
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pdata/pdata_game_base.pb.h"
#include "tavrel/tavrel.pb.h"

#include "app/client/ClientApp.h"
#include "app/client/ScriptedSession.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "model/commerce/BM_PriceList_InGame.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_InventorySpicesBox.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/subtasks/BM_SubTask.h"
#include "model/tasks/BM_Task.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "tests/app/client/support/DailyTasks.h"
#include "tests/app/client/support/RequestLog.h"
#include "view/ui/controls/UI_BuyStateButton.h"
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/spices/UI_SpiceScreenCell.h"
#include "view/ui/spices/UI_SpiceStorageScreen.h"
#include "view/ui/tasks/UI_DailyTasksScreen.h"
#include "view/ui/tasks/UI_SubTask.h"

namespace {

using CoreGame::eScreenType;
using CoreGame::UI_Manager;

class ClientSubTaskSkip : public ClientTest::ClientTestBed {
 protected:
  ClientSubTaskSkip() : ClientTestBed("client-subtask-skip") {}

  std::unique_ptr<CoreGame::App::ClientApp> Loaded() {
    auto client = ClientTestBed::Loaded(Options(7));
    made.Start();
    return client;
  }

  // How much of the gem price the list asks.
  static int64_t GemsAsked(const GameModels::BM_SubTask& subTask) {
    const auto* price = subTask.SkipPrice();
    return price != nullptr ? price->AmountOf("gems").value_or(-1) : -1;
  }
  static size_t Children(const Engine::RectTransform* container) {
    return container != nullptr ? container->GetSceneObject().ChildCount() : 0;
  }
  void ExpectClean() {
    EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
    EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
  }

  ClientTest::RequestLog made;
};

TEST_F(ClientSubTaskSkip, ATappedSkipPaysThePriceShownAndTheCardShowsTheSubTaskDone) {
  auto client = Loaded();
  ASSERT_EQ(Current(), eScreenType::Ovenry);
  CoreGame::UI_DailyTasksScreen* screen = ClientTest::OpenDailyScreen(Taps());
  ASSERT_NE(screen, nullptr);
  const auto cards = screen->CardsInOrder();
  ASSERT_FALSE(cards.empty());
  CoreGame::UI_SubTask* card = cards.front();
  GameModels::BM_SubTask* subTask = card->Model();
  CoreGame::UI_SubTask::Task* task = card->TaskModel();
  ASSERT_NE(subTask, nullptr);
  ASSERT_NE(task, nullptr);
  ASSERT_FALSE(subTask->IsCompletedNow());
  CoreGame::UI_BuyStateButton* skip = ClientTest::ShownSkipButton(*client, *card);
  ASSERT_NE(skip, nullptr) << "an open sub-task with a skip price offers its skip";
  const int64_t price = GemsAsked(*subTask);
  ASSERT_GT(price, 0);
  ASSERT_NE(skip->Label(), nullptr);
  const std::string shown = skip->Label()->Text();
  EXPECT_NE(shown.find("gem"), std::string::npos) << "the price's currency shows: " << shown;
  EXPECT_TRUE(shown.ends_with(std::to_string(price))) << "the price shows: " << shown;
  const int64_t gems = Held("gems");
  ASSERT_GE(gems, price) << "a new profile can pay the skip";
  const tavrel::BaseTaskRequest address = task->GetRequestTaskInfo();
  const uint32_t subTaskId = subTask->SubTaskId();

  const std::string count_before = screen->tasksProgressLabel.Get()->Text();
  // Two taps one frame apart, before any answer: one skip, paid once.
  const CoreGame::App::TapResult point = Taps().Driver().PointOfUi(skip->GetSceneObject());
  ASSERT_TRUE(point.ok) << point.error;
  Taps().Driver().TapAt(point.at, 0);
  Taps().Driver().TapAt(point.at, 0);
  ASSERT_TRUE(client->StepUntilIdle(600));
  const auto sent = made.Sent<tavrel::SkipSubTaskRequest>();
  ASSERT_EQ(sent.size(), 1u) << ::testing::PrintToString(made.Types());
  EXPECT_EQ(sent.front().base().taskcontainerid(), address.taskcontainerid());
  EXPECT_EQ(sent.front().base().taskinvid(), address.taskinvid());
  EXPECT_EQ(sent.front().base().grouptypeid(), "DailyTask");
  EXPECT_EQ(sent.front().base().groupentrytypeid(), "Daily");
  EXPECT_EQ(sent.front().base().subtaskinvid(), subTaskId);
  EXPECT_EQ(made.Count("CompleteSubTaskRequest"), 0u) << "a skip needs no claim";
  EXPECT_EQ(gems - Held("gems"), price);

  // The card the player looks at: done, and nothing left to tap on it.
  ASSERT_EQ(card->Model(), subTask) << "the card keeps its sub-task";
  EXPECT_TRUE(subTask->IsCompletedNow());
  EXPECT_EQ(Children(card->ActionsContainer()), 0u) << "the skip and Go buttons are gone";
  EXPECT_EQ(Children(card->ClaimContainer()), 0u) << "a skipped sub-task has nothing to claim";
  ASSERT_NE(card->CompleteView(), nullptr);
  EXPECT_TRUE(card->CompleteView()->ActiveSelf());
  EXPECT_FALSE(card->ProgressView()->ActiveSelf());
  ASSERT_NE(card->SubTaskCompletedView(), nullptr);
  ASSERT_NE(card->BaseInfoView(), nullptr);
  EXPECT_TRUE(card->SubTaskCompletedView()->ActiveSelf());
  EXPECT_FALSE(card->BaseInfoView()->ActiveSelf());
  EXPECT_EQ(count_before, "0/3");
  EXPECT_EQ(screen->tasksProgressLabel.Get()->Text(), "1/3") << "the screen counts it done";
  ExpectClean();
}

TEST_F(ClientSubTaskSkip, WithTooFewGemsTheSkipOpensTheExchangeAndSendsNothing) {
  // A new profile's first run stops in the spice storage with the crate's
  // spices on the table: the player buys boxes 2 and 3 there, clears the
  // table and closes the storage.
  auto client = Make(7);
  ASSERT_TRUE(client->StepUntilLoaded(60)) << out.str();
  ClientTest::PlayFirstTutorial(*client, CoreGame::App::SpiceTableClearing::Leave);
  if (HasFatalFailure())
    return;
  made.Start();
  const int64_t gems = Held("gems");
  auto& boxes = GameModels::GameModelsRoot::BaseRoot().Inventory().SpicesBoxes().Elements();
  ASSERT_GE(boxes.size(), 3u);
  auto* storage = OnCurrentScreen<CoreGame::UI_SpiceStorageScreen>();
  ASSERT_NE(storage, nullptr);
  for (size_t box : {1u, 2u}) {
    CoreGame::UI_BuyStateButton* unlock = storage->CupboardCell(box)->lockWidget.unlockButton.Get();
    ASSERT_NE(unlock, nullptr) << box;
    ASSERT_TRUE(Taps().TapUi(unlock->GetSceneObject())) << box;
    ASSERT_TRUE(client->StepUntilIdle(600));
    ASSERT_FALSE(boxes.at(box)->IsLocked().Value()) << box;
  }
  EXPECT_EQ(gems - Held("gems"), 7) << "boxes 2 and 3 cost 2 and 5 gems";
  std::ostringstream steps;
  ASSERT_GE(CoreGame::App::TapThroughSpiceStorage(
                *client, 3000, CoreGame::App::SpiceTableClearing::Atomize, &steps, {}),
            0)
      << steps.str();
  ASSERT_TRUE(client->StepUntilIdle(600));

  // Two of the daily cards skipped: what is left pays no third skip.
  CoreGame::UI_DailyTasksScreen* screen = ClientTest::OpenDailyScreen(Taps());
  ASSERT_NE(screen, nullptr);
  std::vector<CoreGame::UI_SubTask*> cards = screen->CardsInOrder();
  ASSERT_EQ(cards.size(), 3u);
  for (size_t i = 0; i < 2; ++i) {
    CoreGame::UI_BuyStateButton* skip = ClientTest::ShownSkipButton(*client, *cards[i]);
    ASSERT_NE(skip, nullptr) << i;
    ASSERT_TRUE(Taps().TapUi(skip->GetSceneObject(), 1)) << i;
    ASSERT_TRUE(client->StepUntilIdle(600));
    ASSERT_TRUE(cards[i]->Model()->IsCompletedNow()) << i;
  }
  ASSERT_EQ(made.Count("SkipSubTaskRequest"), 2u) << ::testing::PrintToString(made.Types());
  EXPECT_EQ(Held("gems"), 1);
  made.Clear();
  CoreGame::UI_SubTask* card = cards[2];
  GameModels::BM_SubTask* subTask = card->Model();
  ASSERT_NE(subTask, nullptr);
  CoreGame::UI_BuyStateButton* skip = ClientTest::ShownSkipButton(*client, *card);
  ASSERT_NE(skip, nullptr);
  ASSERT_LT(Held("gems"), GemsAsked(*subTask));
  EXPECT_TRUE(skip->IsNotEnoughMoney());

  Tap(skip->GetSceneObject());
  ASSERT_TRUE(client->StepUntilIdle(600));
  EXPECT_TRUE(UI_Manager::Instance().IsWidgetActive(CoreGame::eWidgetType::ExchangeTokens));
  EXPECT_EQ(made.Count("SkipSubTaskRequest"), 0u) << ::testing::PrintToString(made.Types());
  EXPECT_EQ(Held("gems"), 1);
  EXPECT_FALSE(subTask->IsCompletedNow());
  EXPECT_EQ(ClientTest::ShownSkipButton(*client, *card), skip) << "the skip is still offered";
  ExpectClean();
}

}  // namespace
