// The restaurant's visitors across a desync reload. The scene stays loaded
// while the reload builds a new model, so the visitors seated before it
// carry tasks of a model that is gone. Played from a new profile: visitors
// sit with their orders and a desync reloads. Then no character stays from
// before, a visitor comes with a task of the new model, its order opens on
// the order screen, the hand takes it, and cooked and served it pays its
// gold. Nothing is logged as an error. The scripted player, whose road log
// keeps following the characters it met (pooled ones among them), serves on
// across a reload.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/client/ClientApp.h"
#include "app/client/ScriptedSession.h"
#include "core/app/AppState.h"
#include "engine/runtime/Runtime.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_Tasks.h"
#include "simulation/level/BM_LevelManager.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "tests/app/client/support/DesyncReload.h"
#include "tests/app/client/support/SeatedCustomers.h"
#include "view/ui/cooking/UI_HandWidget.h"
#include "view/ui/cooking/UI_OpenRecipeWidget.h"
#include "view/ui/cooking/UI_OrderScreeen.h"
#include "view/ui/hud/UI_CharacterHUD.h"
#include "view/ui/hud/UI_InteractionElement_Order.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_ScreensControllerBase.h"
#include "view/world/environment/V_Character.h"

namespace {

using CoreGame::eScreenType;
using CoreGame::UI_Manager;
using CoreGame::UI_OrderScreeen;
using Task = GameModels::Base::Tasks::BM_Task;

class ClientReloadVisitors : public ClientTest::ClientTestBed {
 protected:
  ClientReloadVisitors() : ClientTestBed("client-reload-visitors") {}

  static GameModels::BM_Root& Root() { return GameModels::GameModelsRoot::BaseRoot(); }
  // Whether one of the live model's visitor entries holds the task.
  static bool LiveVisitorTask(const Task* task) {
    for (const char* group : {"Idlers", "Visitors", "SpecialVisitors"}) {
      const auto& tasks = Root().Tasks().FindTasksEntry(group, "Regular").EntryTasks().Elements();
      if (std::any_of(tasks.begin(), tasks.end(),
                      [task](const auto& held) { return held.get() == task; }))
        return true;
    }
    return false;
  }
  static CoreGame::UI_ScreensControllerBase& Screens() {
    CoreGame::UI_ScreensControllerBase* screens = UI_Manager::Instance().ScreensController();
    EXPECT_NE(screens, nullptr);
    return *screens;
  }

  using Customer = ClientTest::SeatedCustomer;
  // The first seated visitor whose order bubble shows a task.
  Customer WaitForACustomer() { return ClientTest::WaitForASeatedCustomer(*client); }
  std::unique_ptr<CoreGame::App::ClientApp> client;
};

TEST_F(ClientReloadVisitors, AVisitorAfterAReloadBringsAnOrderOfTheNewModelThatIsServed) {
  client = Loaded(Options(7));
  ASSERT_TRUE(client->StepUntilIdle(120));
  ASSERT_NE(WaitForACustomer().task, nullptr) << "visitors sit with orders before the reload";

  ASSERT_TRUE(ClientTest::ReloadAfterDesync(*client, out));
  // Staff are known by their type: a cook left from before would be a second.
  std::vector<std::string> onScene;
  for (V_Character* c : client->Runtime().Scenes().FindComponents<V_Character>())
    if (c->IsActiveAndEnabled())
      onScene.push_back(c->InstanceUid());
  std::sort(onScene.begin(), onScene.end());
  EXPECT_EQ(std::adjacent_find(onScene.begin(), onScene.end()), onScene.end())
      << "no character stays from before the reload: " << ::testing::PrintToString(onScene);

  const Customer customer = WaitForACustomer();
  ASSERT_NE(customer.task, nullptr) << "a visitor comes after the reload";
  EXPECT_TRUE(LiveVisitorTask(customer.task)) << "the visitor's task is the new model's";
  for (const auto& held : BM_LevelManager::Instance().GetAllCharactersTasks())
    EXPECT_TRUE(LiveVisitorTask(held.get())) << "no character carries a task of the old model";

  ASSERT_TRUE(Taps().TapTag(customer.tag, 30));
  ASSERT_EQ(Screens().CurrentScreen(), eScreenType::OrderScreen);
  ASSERT_NE(ClientTest::OrderScreenContent(), nullptr);
  EXPECT_EQ(ClientTest::OrderScreenContent()->MountedTask(), customer.task);
  ASSERT_TRUE(Taps().TapTag(UI_OrderScreeen::cAcceptBtnTag, 60));
  ASSERT_TRUE(client->StepUntilIdle(120));
  Frames(*client, 30);
  ASSERT_NE(Hand(), nullptr);
  ASSERT_TRUE(Hand()->TaskIsEquals(customer.task)) << "the hand holds the new model's order";

  CookWhatTheHandNeeds(*client);
  if (HasFatalFailure())
    return;
  for (int i = 0; i < 60 * 120 && !customer.bubble->IsReady(); ++i) {
    client->Step();
    if (auto* popup = UI_Manager::Instance()
                          .GetSceneObject()
                          .GetComponentInChildren<CoreGame::UI_OpenRecipeWidget>())
      if (popup->okButton.Get() != nullptr)
        Taps().TapUi(popup->okButton.Get()->GetSceneObject(), 30);
  }
  ASSERT_TRUE(customer.bubble->IsReady()) << "the dish is cooked";
  const int64_t before = Gold();
  ASSERT_TRUE(Taps().TapTag(customer.tag, 30));
  ASSERT_TRUE(client->StepUntilIdle(120));
  EXPECT_GT(Gold(), before) << "serving the order pays";
  EXPECT_TRUE(customer.task->IsCompletedNow());

  EXPECT_EQ(Errors(), ClientTest::Journal{});
  EXPECT_EQ(desyncs, ClientTest::Journal{"Testing"});
}

TEST_F(ClientReloadVisitors, TheScriptedPlayerServesOnAcrossAReload) {
  client = Loaded(Options(7));
  CoreGame::App::ScriptedSession::Options play;
  play.orders = -1;
  play.openChestAndEvent = false;
  play.taps = true;
  CoreGame::App::ScriptedSession session(*client, play);
  auto served = [&session](int count) {
    return [&session, count] { return session.Player().ServedOrders() >= count; };
  };
  ASSERT_TRUE(session.PlayUntil(served(1), 20 * 60 * 60)) << out.str();
  ASSERT_TRUE(ClientTest::ReloadAfterDesync(*client, out));
  ASSERT_TRUE(session.PlayUntil(served(2), 20 * 60 * 60)) << out.str();
  EXPECT_EQ(Errors(), ClientTest::Journal{});
  EXPECT_EQ(desyncs, ClientTest::Journal{"Testing"});
}

}  // namespace
