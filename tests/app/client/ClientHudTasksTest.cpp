// The client on the bundled content, played by taps on the middle-left
// HUD's task buttons: the daily button's badge (3 new, then 3 active once
// its screen was opened and left), the daily screen's three cards, a Go
// button, a claim tapped twice, the chest button's progress screen and its
// claim, and the event button. Offline: every request is predicted,
// answered by the fake server and compared, so a mismatch would show as a
// desync.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pdata/pdata_game_base.pb.h"

#include "app/client/ClientApp.h"
#include "core/components/GameTagsManager.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_ValuableElement.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "requests/IRequest.h"
#include "requests/Requester.h"
#include "schemas/value_rules/SavedPdata.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "tests/app/client/support/SavedTasks.h"
#include "tests/shell/support/ShellTestRuntime.h"
#include "view/ui/events/UI_EventDetailsScreen.h"
#include "view/ui/framework/UI_Screen.h"
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_ScreensControllerBase.h"
#include "view/ui/tasks/UI_ActiveTaskButtons.h"
#include "view/ui/tasks/UI_DailyChestTaskProcessScreen.h"
#include "view/ui/tasks/UI_DailyTasksScreen.h"
#include "view/ui/tasks/UI_SubTask.h"
#include "view/ui/tasks/UI_TasksButtonWidgets.h"

namespace {

using CoreGame::eScreenType;
using CoreGame::UI_Manager;
using CoreGame::Requests::IRequest;

class ClientHudTasks : public ClientTest::ClientTestBed {
 protected:
  ClientHudTasks() : ClientTestBed("client-hud-tasks") {}

  std::unique_ptr<CoreGame::App::ClientApp> Loaded() {
    auto client = Make(7);
    EXPECT_TRUE(client->StepUntilLoaded(60)) << out.str();
    ClientTest::PlayFirstTutorial(*client);
    client->StepUntilIdle(120);
    CoreGame::Requests::Requester::Instance()->AddedEvent().AddListener(
        listeners, [this](const std::shared_ptr<IRequest>& request) {
          made.push_back(request->RequestData().GetDescriptor()->name());
        });
    return client;
  }

  std::filesystem::path SaveFile() const {
    return data / std::string(ValueRules::kOfflineFolder) /
           std::string(ValueRules::kSavedPdataFileName);
  }
  pdata::PDataGameBase Saved() const {
    pdata::PDataGameBase document;
    EXPECT_EQ(
        ValueRules::SavedPdataFromJson(ShellTest::ShellTestRuntime::Read(SaveFile()), document)
            .status,
        ValueRules::SavedPdataStatus::Loaded);
    return document;
  }
  void Save(const pdata::PDataGameBase& document) const {
    std::ofstream(SaveFile(), std::ios::trunc) << ValueRules::SavedPdataToJson(document);
  }
  // The daily group's running tasks of `entry` in the save.
  static pdata::TasksProgress* DailyEntry(pdata::PDataGameBase& document,
                                          const std::string& entry) {
    for (auto& group : *document.mutable_regulartasksprogress()->mutable_groupsdata())
      if (group.grouptypeid() == "DailyTask")
        for (auto& e : *group.mutable_groupentries())
          if (e.entrytypeid() == entry)
            return e.mutable_tasksprogress();
    return nullptr;
  }

  static std::optional<eScreenType> Current() {
    CoreGame::UI_ScreensControllerBase* controller = UI_Manager::Instance().ScreensController();
    return controller != nullptr ? controller->CurrentScreen() : std::nullopt;
  }
  template <class T>
  static T* OnCurrentScreen() {
    CoreGame::UI_Screen* screen = UI_Manager::Instance().CurrentScreenPtr();
    return screen != nullptr ? screen->GetSceneObject().GetComponentInChildren<T>() : nullptr;
  }
  template <class T>
  static T* HudButton() {
    CoreGame::UI_ScreenWidget* hud =
        UI_Manager::Instance().GetScreenWidget(CoreGame::eWidgetType::HUD_MiddleLeft);
    return hud != nullptr ? hud->GetSceneObject().GetComponentInChildren<T>(true) : nullptr;
  }
  static int32_t Amount(const char* token) {
    const auto& wallet = GameModels::GameModelsRoot::BmInventory().ValuableElements().Elements();
    const auto found = wallet.find(std::string(token));
    return found != wallet.end() && found->second ? found->second->Amount().Value() : 0;
  }
  size_t Made(const std::string& kind) const {
    return static_cast<size_t>(std::count(made.begin(), made.end(), kind));
  }
  void Tap(const Engine::SceneObject& element) { EXPECT_TRUE(Taps().TapUi(element, 90)); }
  void ExpectClean() {
    EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
    EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
  }

  std::vector<std::string> made;
};

TEST_F(ClientHudTasks, TheDailyButtonShowsThreeNewThenThreeActiveOnceItsScreenWasLeft) {
  auto client = Loaded();
  ASSERT_EQ(Current(), eScreenType::Ovenry);
  auto* daily = HudButton<CoreGame::UI_DailyQuestBtnWidget>();
  ASSERT_NE(daily, nullptr);
  ASSERT_TRUE(daily->GetSceneObject().ActiveInHierarchy());
  EXPECT_TRUE(daily->newBadge.Get()->ActiveSelf());
  EXPECT_EQ(daily->newCountText.Get()->Text(), "3");

  Tap(daily->GetSceneObject());
  ASSERT_EQ(Current(), eScreenType::DailyQuestTaskProcess);
  auto* screen = OnCurrentScreen<CoreGame::UI_DailyTasksScreen>();
  ASSERT_NE(screen, nullptr);
  const auto cards = screen->CardsInOrder();
  ASSERT_EQ(cards.size(), 3u);
  for (CoreGame::UI_SubTask* card : cards)
    EXPECT_NE(card->Model(), nullptr);

  Tap(screen->closeButton.Get()->GetSceneObject());
  ASSERT_EQ(Current(), eScreenType::Ovenry);
  EXPECT_FALSE(daily->newBadge.Get()->ActiveSelf());
  EXPECT_TRUE(daily->activeBadge.Get()->ActiveSelf());
  EXPECT_EQ(daily->activeCountText.Get()->Text(), "3");
  ExpectClean();
}

TEST_F(ClientHudTasks, GoOnTheMakeRecipesCardReturnsToTheMainScreen) {
  auto client = Loaded();
  auto* daily = HudButton<CoreGame::UI_DailyQuestBtnWidget>();
  ASSERT_NE(daily, nullptr);
  Tap(daily->GetSceneObject());
  auto* screen = OnCurrentScreen<CoreGame::UI_DailyTasksScreen>();
  ASSERT_NE(screen, nullptr);
  // The recipe card's Go button, the one of its kind on the screen.
  ASSERT_TRUE(Taps().TapTag("UI_SubTask_Go_MakeRecipes", 90));
  EXPECT_EQ(Current(), eScreenType::Ovenry);
  EXPECT_EQ(Made("CompleteSubTaskRequest"), 0u);
  ExpectClean();
}

TEST_F(ClientHudTasks, AReadyCardClaimedTwiceQuicklySendsOneRequestAndPaysOnce) {
  Loaded().reset();
  pdata::PDataGameBase document = Saved();
  pdata::TasksProgress* daily = DailyEntry(document, "Daily");
  ASSERT_NE(daily, nullptr);
  ASSERT_EQ(daily->runningtasks_size(), 1);
  // The two pizzas are made: the recipe sub-task is ready to claim.
  for (auto& subTask : *daily->mutable_runningtasks(0)->mutable_subtasks())
    if (subTask.tasktype() == pdata::SubTaskTypeMakeRecipes)
      subTask.set_entrycount(0);
  Save(document);

  auto client = Loaded();
  auto* button = HudButton<CoreGame::UI_DailyQuestBtnWidget>();
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->completedBadge.Get()->ActiveSelf());
  EXPECT_EQ(button->completedCountText.Get()->Text(), "1");
  Tap(button->GetSceneObject());
  auto* screen = OnCurrentScreen<CoreGame::UI_DailyTasksScreen>();
  ASSERT_NE(screen, nullptr);
  const auto cards = screen->CardsInOrder();
  ASSERT_FALSE(cards.empty());
  CoreGame::UI_SubTask* ready = cards.front();  // ready cards go on top
  ASSERT_NE(ready->Model(), nullptr);
  ASSERT_TRUE(ready->Model()->IsReadyForCompleteNow());
  CoreGame::UI_Button* claim = nullptr;
  for (int i = 0; i < 60 && claim == nullptr; ++i) {
    std::vector<CoreGame::UI_Button*> buttons;
    if (Engine::RectTransform* container = ready->ClaimContainer())
      container->GetSceneObject().GetComponentsInChildren(buttons);
    for (CoreGame::UI_Button* b : buttons)
      if (b->GetSceneObject().ActiveInHierarchy())
        claim = b;
    if (claim == nullptr)
      client->Step();
  }
  ASSERT_NE(claim, nullptr);
  const int32_t gold = Amount("gold");
  // Two taps at the claim button, one frame apart, before any answer.
  const CoreGame::App::TapResult point = Taps().Driver().PointOfUi(claim->GetSceneObject());
  ASSERT_TRUE(point.ok) << point.error;
  Taps().Driver().TapAt(point.at, 0);
  Taps().Driver().TapAt(point.at, 0);
  ASSERT_TRUE(client->StepUntilIdle(600));
  EXPECT_EQ(Made("CompleteSubTaskRequest"), 1u);
  EXPECT_EQ(Amount("gold") - gold, 20);
  ExpectClean();
}

TEST_F(ClientHudTasks, TheChestButtonOpensItsScreenAndOnceTheStarsAreDoneClaimsTheChest) {
  auto client = Loaded();
  auto* chest = HudButton<CoreGame::UI_ChestBtnWidget>();
  ASSERT_NE(chest, nullptr);
  ASSERT_TRUE(chest->GetSceneObject().ActiveInHierarchy());
  ASSERT_NE(chest->TaskModel(), nullptr);
  Tap(chest->GetSceneObject());
  ASSERT_EQ(Current(), eScreenType::DailyChestTaskProcess);
  auto* progress = OnCurrentScreen<CoreGame::UI_DailyChestTaskProcessScreen>();
  ASSERT_NE(progress, nullptr);
  Tap(progress->closeButton.Get()->GetSceneObject());
  ASSERT_EQ(Current(), eScreenType::Ovenry);
  EXPECT_EQ(Made("CompleteTaskRequest"), 0u);
  client.reset();

  // Three stars earned: the sub-task is done, the chest waits for its tap.
  pdata::PDataGameBase document = Saved();
  pdata::TasksProgress* entry = DailyEntry(document, "DailyChest");
  ASSERT_NE(entry, nullptr);
  ASSERT_EQ(entry->runningtasks_size(), 1);
  pdata::SubTaskProgressEntry& stars = *entry->mutable_runningtasks(0)->mutable_subtasks(0);
  stars.set_iscompleted(true);
  stars.set_entrycount(0);
  auto* held = document.mutable_tokens()->add_actualtokens();
  held->set_tokentypeid("daily_chest_star");
  held->set_count(3);
  Save(document);

  client = Loaded();
  chest = HudButton<CoreGame::UI_ChestBtnWidget>();
  ASSERT_NE(chest, nullptr);
  ASSERT_TRUE(chest->completedBadge.Get()->ActiveSelf());
  ASSERT_TRUE(Taps().TapUi(chest->GetSceneObject(), 0));
  // Nothing opens before the answer.
  EXPECT_NE(Current(), eScreenType::LootBox);
  ASSERT_TRUE(client->StepUntilIdle(600));
  for (int i = 0; i < 120 && Current() != eScreenType::LootBox; ++i)
    client->Step();
  EXPECT_EQ(Current(), eScreenType::LootBox);
  EXPECT_EQ(Made("CompleteTaskRequest"), 1u);
  ExpectClean();
}

TEST_F(ClientHudTasks, TheEventButtonOpensTheEventDetails) {
  Loaded().reset();
  pdata::PDataGameBase document = Saved();
  pdata::ActiveEvent& event = *document.mutable_eventsprogress()->add_activeevents();
  event.set_eventtypeid("pizza_fest");
  event.set_starttime(1'700'000'000);
  event.set_finishtime(1'700'000'000 + 86'400);
  event.set_rotatetime(1'700'000'000 + 90'000);
  event.set_isactive(true);
  Save(document);

  auto client = Loaded();
  auto* button = HudButton<CoreGame::UI_ActiveEventBtnWidget>();
  ASSERT_NE(button, nullptr);
  ASSERT_NE(button->Model(), nullptr);
  ASSERT_TRUE(button->GetSceneObject().ActiveInHierarchy());
  Tap(button->GetSceneObject());
  EXPECT_EQ(Current(), eScreenType::EventDetails);
  EXPECT_NE(OnCurrentScreen<CoreGame::UI_EventDetailsScreen>(), nullptr);
  ExpectClean();
}

TEST_F(ClientHudTasks, ATapOnTheFoodTrucksStandInTheWorldOpensItsScreen) {
  Loaded().reset();
  pdata::PDataGameBase document = Saved();
  ClientTest::AddFoodTruck(document);
  Save(document);

  auto client = Loaded();
  Engine::SceneObject* stand = CoreGame::GameTagsManager::Instance().TryFindEntity(
      "EnvObject_logic_comm_food_truck_driver_stand");
  ASSERT_NE(stand, nullptr) << "the level holds the food truck's stand";
  for (int i = 0; i < 120; ++i)
    client->Step();
  ASSERT_TRUE(Taps().TapWorldObject(*stand, 90));
  EXPECT_EQ(Current(), eScreenType::FoodTruck);
  EXPECT_EQ(Made("AcceptTaskRequest"), 0u) << "the truck's task was accepted already";
  ExpectClean();
}

}  // namespace
