// The client on the bundled content, played by taps on the middle-left
// HUD's task buttons: the daily button's badge (3 new, then 3 active once
// its screen was opened and left), the daily screen's three cards, their
// progress and rewards filled by serving and paid by their claims, the last
// one completing the daily task with its chest, a Go button (the camera's
// glide to a pizza customer who glows with the bubble, or the token tip when
// nobody orders the pizza), the regeneration of a done day (and the exchange
// when the gems are short), a claim tapped twice, the chest button's
// progress screen counting the served stars until the chest comes, the
// event button, the flow grade's phone placement card (by its button and by
// the spice tip), the phone's suppliers, one bought, and the food truck, by
// its stand and by the truck itself.
// Offline: every request is predicted, answered by the fake server and
// compared, so a mismatch would show as a desync.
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
#include "app/client/ScriptedSession.h"
#include "core/components/GameTagsManager.h"
#include "core/view/CameraManager.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_ValuableElement.h"
#include "model/state/BM_Account.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/subtasks/BM_SubTask_HasResources.h"
#include "model/subtasks/BM_SubTask_Order.h"
#include "model/subtasks/BM_SubTask_SpendResources.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_Tasks.h"
#include "requests/IRequest.h"
#include "requests/Requester.h"
#include "schemas/value_rules/SavedPdata.h"
#include "shell/localization/LocalizationManager.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "tests/app/client/support/DailyTasks.h"
#include "tests/app/client/support/OfflineSave.h"
#include "tests/app/client/support/RequestLog.h"
#include "tests/app/client/support/SavedTasks.h"
#include "tests/app/client/support/SeatedCustomers.h"
#include "tests/shell/support/ShellTestRuntime.h"
#include "view/ui/controls/UI_BuyStateButton.h"
#include "view/ui/controls/UI_ProgressBarWidget.h"
#include "view/ui/controls/UI_ProgressViews.h"
#include "view/ui/controls/UI_RewardWidget.h"
#include "view/ui/events/UI_EventDetailsScreen.h"
#include "view/ui/framework/UI_Screen.h"
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/ui/hud/UI_CharacterHUD.h"
#include "view/ui/hud/UI_EnvObjPhoneHUD.h"
#include "view/ui/hud/UI_InteractionElement_Order.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_Notifications.h"
#include "view/ui/shell/UI_ScreensControllerBase.h"
#include "view/ui/suppliers/UI_SupplierCard.h"
#include "view/ui/suppliers/UI_SuppliersScreen.h"
#include "view/ui/tasks/UI_ActiveTaskButtons.h"
#include "view/ui/tasks/UI_DailyChestTaskProcessScreen.h"
#include "view/ui/tasks/UI_DailyTasksScreen.h"
#include "view/ui/tasks/UI_FlowGradeScreen.h"
#include "view/ui/tasks/UI_FoodTruckRewardWidget.h"
#include "view/ui/tasks/UI_SubTask.h"
#include "view/ui/tasks/UI_TasksButtonWidgets.h"
#include "view/ui/tasks/UI_WelcomeScreen.h"
#include "view/ui/widgets/UI_TipsMessage.h"
#include "view/world/environment/V_Character.h"
#include "view/world/environment/V_EnvFoodTruck.h"
#include "view/world/ui/IUI_Notifications.h"
#include "view/world/visual/V_GlowEffect.h"

namespace {

using CoreGame::eScreenType;
using CoreGame::UI_Manager;
using CoreGame::Requests::IRequest;

class ClientHudTasks : public ClientTest::ClientTestBed {
 protected:
  ClientHudTasks() : ClientTestBed("client-hud-tasks") {}

  // The test bed's loaded client on seed 7, recording what it sends from
  // then on.
  std::unique_ptr<CoreGame::App::ClientApp> Loaded() {
    auto client = ClientTestBed::Loaded(Options(7));
    made.Start();
    return client;
  }

  // A new profile's restaurant played by taps (the scripted player serves
  // every customer) until the second level's side tasks stand, the phone's
  // and the food truck's; what the level-up left showing is closed.
  void ServeToTheSecondLevel(CoreGame::App::ClientApp& client) {
    auto& tasks = GameModels::GameModelsRoot::BaseRoot().Tasks();
    auto& phoneEntry = tasks.FindTasksEntry("Phone", "Phone");
    auto& truckEntry = tasks.FindTasksEntry("FoodTruck", "Regular");
    auto& account = GameModels::GameModelsRoot::BaseRoot().Account();
    ServeByTapsUntil(
        client,
        [&] {
          return account.AccountLevel().Value() >= 2 &&
                 !phoneEntry.EntryTasks().Elements().empty() &&
                 !truckEntry.EntryTasks().Elements().empty();
        },
        30 * 60 * 60);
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

  template <class T>
  static T* HudButton() {
    CoreGame::UI_ScreenWidget* hud =
        UI_Manager::Instance().GetScreenWidget(CoreGame::eWidgetType::HUD_MiddleLeft);
    return hud != nullptr ? hud->GetSceneObject().GetComponentInChildren<T>(true) : nullptr;
  }
  size_t Made(const std::string& kind) const { return made.Count(kind); }
  void ExpectClean() {
    EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
    EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
  }

  // The first seated customer whose bubble shows an order with an open
  // portion of `dish`.
  static V_Character* CustomerWanting(CoreGame::App::ClientApp& client, const std::string& dish) {
    for (V_Character* c : client.Runtime().Scenes().FindComponents<V_Character>()) {
      if (!c->IsActiveAndEnabled() || !c->HudShowsOrderBubble())
        continue;
      auto* bubble = ClientTest::ShownOrderBubble(*c);
      if (bubble == nullptr)
        continue;
      for (auto* order : bubble->TaskModel()->TryFindSubTasks<GameModels::BM_SubTask_Order>(true))
        if (order->TryFindActiveOrderTaskWithResult(dish) != nullptr)
          return c;
    }
    return nullptr;
  }
  // How far `object` shows from the middle of the screen, in pixels.
  static float FromTheMiddle(const Engine::SceneObject& object) {
    const glm::vec3 at = CoreGame::CameraManager::Instance().MainCamera().WorldToScreenPoint(
        object.GetTransform().Position());
    const glm::vec2 middle(static_cast<float>(Engine::Screen::Width()) / 2.0f,
                           static_cast<float>(Engine::Screen::Height()) / 2.0f);
    return glm::length(glm::vec2(at.x, at.y) - middle);
  }
  static bool Glows(Engine::SceneObject* object) {
    V_GlowEffect* glow = object != nullptr ? object->GetComponent<V_GlowEffect>() : nullptr;
    return glow != nullptr && glow->IsAlive();
  }
  template <class T>
  static T* OnUi() {
    return UI_Manager::Instance().GetSceneObject().GetComponentInChildren<T>();
  }
  // A new profile whose daily group is done and claimed, the task and the
  // chest, holding `gems`: the daily screen offers the regeneration.
  void DailyTaskDoneWith(uint32_t gems) {
    Loaded().reset();
    pdata::PDataGameBase document = Saved();
    for (const char* entry : {"Daily", "DailyChest"}) {
      pdata::TasksProgress* tasks = DailyEntry(document, entry);
      ASSERT_NE(tasks, nullptr) << entry;
      ASSERT_EQ(tasks->runningtasks_size(), 1) << entry;
      pdata::TaskProgressEntry& task = *tasks->mutable_runningtasks(0);
      for (auto& subTask : *task.mutable_subtasks()) {
        subTask.set_entrycount(0);
        subTask.set_iscompleted(true);
      }
      task.set_iscompleted(true);
      task.clear_reward();  // claimed
    }
    ClientTest::SetSavedToken(document, "gems", gems);
    Save(document);
  }
  static std::vector<uint32_t> DailyTaskIds() {
    std::vector<uint32_t> ids;
    auto* entry =
        GameModels::GameModelsRoot::BaseRoot().Tasks().TryFindTasksEntry("DailyTask", "Daily");
    if (entry != nullptr)
      for (const auto& task : entry->EntryTasks().Elements())
        ids.push_back(task->TaskInvId());
    return ids;
  }
  static V_EnvFoodTruck* FoodTruck(CoreGame::App::ClientApp& client) {
    const auto trucks = client.Runtime().Scenes().FindComponents<V_EnvFoodTruck>();
    return trucks.size() == 1 ? trucks.front() : nullptr;
  }
  // The screen point of the truck's own body, clear of its driver.
  static std::optional<glm::vec2> TruckBodyOnScreen(V_EnvFoodTruck& truck) {
    const auto* body = truck.GetSceneObject().GetComponent<Engine::Collider>();
    if (body == nullptr)
      return std::nullopt;
    const Engine::Bounds bounds = body->WorldBounds();
    const glm::vec3 at = bounds.center - glm::vec3(bounds.extents.x * 0.6f, 0.0f, 0.0f);
    const glm::vec3 screen =
        CoreGame::CameraManager::Instance().MainCamera().WorldToScreenPoint(at);
    return glm::vec2(screen.x, screen.y);
  }
  void OpenDailyScreen() {
    ASSERT_NE(ClientTest::OpenDailyScreen(Taps()), nullptr);
    ASSERT_EQ(Current(), eScreenType::DailyQuestTaskProcess);
  }
  // The daily screen's card of the sub-task of kind `type`.
  static CoreGame::UI_SubTask* CardOf(const CoreGame::UI_DailyTasksScreen& screen,
                                      pdata::SubTaskType type) {
    for (CoreGame::UI_SubTask* card : screen.CardsInOrder())
      if (card->Model() != nullptr && card->Model()->SubTaskType() == type)
        return card;
    return nullptr;
  }
  static GameModels::BM_SubTask_HasResources* ChestStars() {
    auto* entry =
        GameModels::GameModelsRoot::BaseRoot().Tasks().TryFindTasksEntry("DailyTask", "DailyChest");
    if (entry == nullptr)
      return nullptr;
    for (const auto& task : entry->EntryTasks().Elements())
      if (!task->IsCompletedNow())
        return task->TryFindSubTask<GameModels::BM_SubTask_HasResources>(false);
    return nullptr;
  }
  static size_t HeldChests() {
    return GameModels::GameModelsRoot::BaseRoot().Inventory().Chests().Elements().size();
  }
  // The labels of the reward widget's shown elements.
  static std::vector<std::string> ShownRewards(CoreGame::UI_RewardWidget* widget) {
    std::vector<std::string> shown;
    if (widget == nullptr)
      return shown;
    for (size_t i = 0; i < widget->rewardElements.items.size(); ++i) {
      CoreGame::UI_RewardElementWidget* element = widget->rewardElements[i];
      if (element != nullptr && element->GetSceneObject().ActiveInHierarchy() &&
          element->label.Get() != nullptr)
        shown.push_back(element->label.Get()->Text());
    }
    return shown;
  }

  ClientTest::RequestLog made;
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

TEST_F(ClientHudTasks, GoOnTheMakeRecipesCardGlidesTheCameraToAPizzaCustomerWhoGlowsForTwoSeconds) {
  auto client = Loaded();
  V_Character* customer = nullptr;
  for (int i = 0; i < 60 * 180 && customer == nullptr; ++i) {
    client->Step();
    customer = CustomerWanting(*client, "pizza_margherita");
  }
  ASSERT_NE(customer, nullptr) << "a customer sits with a pizza order";
  Engine::SceneObject* bubble = customer->ShownInteractionBubble();
  ASSERT_NE(bubble, nullptr);
  OpenDailyScreen();
  const float before = FromTheMiddle(customer->GetSceneObject());
  ASSERT_GT(before, 20.0f) << "the camera looks elsewhere before the tap";

  ASSERT_TRUE(Taps().TapTag("UI_SubTask_Go_MakeRecipes", 0));
  for (int i = 0; i < 5 && Current() != eScreenType::Ovenry; ++i)
    client->Step();
  ASSERT_EQ(Current(), eScreenType::Ovenry);
  EXPECT_TRUE(Glows(&customer->GetSceneObject()));
  EXPECT_TRUE(Glows(bubble)) << "the customer's order bubble glows too";
  EXPECT_EQ(OnUi<Client::View::UI::Widgets::UI_TipsMessage>(), nullptr) << "no tip";
  // A glide: the customer comes to the middle over several frames.
  std::vector<float> path;
  for (int i = 0; i < 90; ++i) {
    client->Step();
    path.push_back(FromTheMiddle(customer->GetSceneObject()));
  }
  EXPECT_LT(path.back(), before / 4.0f) << "the customer ends near the middle";
  const auto between = std::count_if(path.begin(), path.end(), [&](float d) {
    return d < before * 0.9f && d > path.back() + (before - path.back()) * 0.1f;
  });
  EXPECT_GE(between, 3) << "no jump: " << ::testing::PrintToString(path);
  // 1.5 s after the tap both still glow; after 2 s and a little neither does.
  EXPECT_TRUE(Glows(&customer->GetSceneObject()));
  EXPECT_TRUE(Glows(bubble));
  for (int i = 0; i < 60; ++i)
    client->Step();
  EXPECT_FALSE(Glows(&customer->GetSceneObject()));
  EXPECT_FALSE(Glows(bubble));
  EXPECT_EQ(Made("CompleteSubTaskRequest"), 0u);
  ExpectClean();
}

TEST_F(ClientHudTasks, GoOnTheMakeRecipesCardWithNoPizzaCustomerShowsTheTokenTip) {
  Loaded().reset();
  // Every visitor wants garlic bread: nobody orders the card's pizza.
  pdata::PDataGameBase document = Saved();
  int changed = 0;
  for (auto& group : *document.mutable_visitortasksprogress()->mutable_groupsdata())
    for (auto& entry : *group.mutable_groupentries())
      for (auto& task : *entry.mutable_tasksprogress()->mutable_runningtasks())
        for (auto& subTask : *task.mutable_subtasks())
          for (auto& portion : *subTask.mutable_order()->mutable_ordertasks()) {
            portion.set_resulttokentypeid("garlic_bread");
            ++changed;
          }
  ASSERT_GT(changed, 0);
  Save(document);

  auto client = Loaded();
  ASSERT_EQ(CustomerWanting(*client, "pizza_margherita"), nullptr);
  const glm::vec3 eye = CoreGame::CameraManager::Instance().MainCamera().GetTransform().Position();
  OpenDailyScreen();
  ASSERT_TRUE(Taps().TapTag("UI_SubTask_Go_MakeRecipes", 30));
  EXPECT_EQ(Current(), eScreenType::Ovenry);
  auto* tip = OnUi<Client::View::UI::Widgets::UI_TipsMessage>();
  ASSERT_NE(tip, nullptr) << "the wait tip for the pizza shows";
  ASSERT_NE(tip->objLabel.Get(), nullptr);
  EXPECT_EQ(tip->objLabel.Get()->Text(),
            Kelvra::Game::LocalizationManager::GetText("token_pizza_margherita_name"));
  EXPECT_EQ(CoreGame::CameraManager::Instance().MainCamera().GetTransform().Position(), eye)
      << "the camera stays";
  EXPECT_EQ(Made("CompleteSubTaskRequest"), 0u);
  ExpectClean();
}

TEST_F(ClientHudTasks, ANewProfileHasThePhonePlacementAsAFlowTaskOnTheFlowGradeScreen) {
  auto client = Loaded();
  const auto& flowTasks =
      GameModels::GameModelsRoot::BaseRoot().Account().FlowLevelTasks().Elements();
  ASSERT_EQ(flowTasks.size(), 1u);
  EXPECT_EQ(flowTasks.front()->UniqueID(), "st_flow_phone");
  auto* button = HudButton<CoreGame::UI_FlowGradeTasksBtnWidget>();
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->GetSceneObject().ActiveInHierarchy());
  EXPECT_TRUE(button->newBadge.Get()->ActiveSelf());
  EXPECT_EQ(button->newCountText.Get()->Text(), "1");

  Tap(button->GetSceneObject());
  ASSERT_EQ(Current(), eScreenType::FlowGrade);
  auto* screen = OnCurrentScreen<CoreGame::UI_FlowGradeScreen>();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->RealSubTasks().size(), 1u);
  CoreGame::UI_SubTask* card = screen->RealSubTasks().front().Target();
  ASSERT_NE(card, nullptr);
  ASSERT_NE(card->Model(), nullptr);
  EXPECT_EQ(card->Model()->SubTaskType(), pdata::SubTaskTypePlaceObjects);
  EXPECT_EQ(card->Model()->EntryTypeId(), "logic_comm_phone");
  EXPECT_TRUE(card->GetSceneObject().ActiveInHierarchy());
  Tap(screen->closeBtn.Get()->GetSceneObject());
  ASSERT_EQ(Current(), eScreenType::Ovenry);
  EXPECT_FALSE(button->newBadge.Get()->ActiveSelf());
  EXPECT_TRUE(button->activeBadge.Get()->ActiveSelf());
  ExpectClean();
}

TEST_F(ClientHudTasks, ThePlaceThePhoneTipOpensTheFlowGradeAtThePhonesCardAndGlowsIt) {
  // The spice storage stands and the phone does not (whatever the starting
  // level holds): the spice tip sends the player to the phone's placement.
  Loaded().reset();
  pdata::PDataGameBase document = Saved();
  auto* placed = document.mutable_environments()->mutable_placedobjects();
  placed->erase(std::remove_if(placed->begin(), placed->end(),
                               [](const pdata::EnvObjEntry& object) {
                                 return object.envobjtypeid() == "logic_comm_phone";
                               }),
                placed->end());
  Save(document);
  auto client = Loaded();
  auto* frame = CoreGame::IUI_TipsWidget::FromUiManager();
  ASSERT_NE(frame, nullptr);
  frame->ShowMessage_DontHaveSpices({"oregano"}, "Cook");
  for (int i = 0; i < 60; ++i)
    client->Step();
  auto* tip = OnUi<Client::View::UI::Widgets::UI_TipsMessage>();
  ASSERT_NE(tip, nullptr);
  ASSERT_NE(tip->okButton.Get(), nullptr);
  Tap(tip->okButton.Get()->GetSceneObject());
  for (int i = 0; i < 60 && Current() != eScreenType::FlowGrade; ++i)
    client->Step();
  ASSERT_EQ(Current(), eScreenType::FlowGrade);
  auto* screen = OnCurrentScreen<CoreGame::UI_FlowGradeScreen>();
  ASSERT_NE(screen, nullptr);
  for (int i = 0; i < 60 && screen->ActiveGlow() == nullptr; ++i)
    client->Step();
  ASSERT_NE(screen->ActiveGlow(), nullptr);
  ASSERT_EQ(screen->RealSubTasks().size(), 1u);
  CoreGame::UI_SubTask* card = screen->RealSubTasks().front().Target();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(&screen->ActiveGlow()->GetSceneObject(), &card->GetSceneObject());
  EXPECT_EQ(card->Model()->EntryTypeId(), "logic_comm_phone");
  ExpectClean();
}

// The done day with too few gems: a save edit, as taps bring a new profile
// to a done day (its cards and its chest's stars) with gems to spare.
TEST_F(ClientHudTasks, RegeneratingWithTooFewGemsOpensTheExchangeAndKeepsTheButton) {
  DailyTaskDoneWith(1);
  auto client = Loaded();
  const std::vector<uint32_t> before = DailyTaskIds();
  OpenDailyScreen();
  auto* screen = OnCurrentScreen<CoreGame::UI_DailyTasksScreen>();
  ASSERT_NE(screen, nullptr);
  CoreGame::UI_BuyStateButton* regenerate = screen->regenerateTasksButton.Get();
  ASSERT_NE(regenerate, nullptr);
  ASSERT_TRUE(regenerate->GetSceneObject().ActiveInHierarchy());

  Tap(regenerate->GetSceneObject());
  ASSERT_TRUE(client->StepUntilIdle(600));
  EXPECT_TRUE(UI_Manager::Instance().IsWidgetActive(CoreGame::eWidgetType::ExchangeTokens));
  EXPECT_EQ(Made("RegenerateTasksRequest"), 0u);
  EXPECT_EQ(Held("gems"), 1);
  EXPECT_EQ(DailyTaskIds(), before);
  EXPECT_TRUE(regenerate->GetSceneObject().ActiveInHierarchy());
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
  CoreGame::UI_Button* claim = ClientTest::ShownClaimButton(*client, *ready);
  ASSERT_NE(claim, nullptr);
  const int64_t gold = Held("gold");
  // Two taps at the claim button, one frame apart, before any answer.
  const CoreGame::App::TapResult point = Taps().Driver().PointOfUi(claim->GetSceneObject());
  ASSERT_TRUE(point.ok) << point.error;
  Taps().Driver().TapAt(point.at, 0);
  Taps().Driver().TapAt(point.at, 0);
  ASSERT_TRUE(client->StepUntilIdle(600));
  EXPECT_EQ(Made("CompleteSubTaskRequest"), 1u);
  EXPECT_EQ(Held("gold") - gold, 20);
  ExpectClean();
}

// A new profile's daily cards by taps: each shows its progress and its
// reward; serving fills the pizza and tomato cards, whose claims pay their
// rewards once; the tables card is skipped, and the last done card
// completes the daily task by itself, whose chest lands in the inventory:
// the screen gives way to the main screen, which offers the chest. The
// chest task's star card takes its place; once the stars are served too,
// the day is over and its regeneration, paid, brings a new day's cards.
TEST_F(ClientHudTasks, ServedCardsPayTheirClaimsTheLastBringsTheChestAndTheDoneDayIsRegenerated) {
  auto client = Loaded();
  OpenDailyScreen();
  auto* screen = OnCurrentScreen<CoreGame::UI_DailyTasksScreen>();
  ASSERT_NE(screen, nullptr);
  struct CardCase {
    pdata::SubTaskType type;
    const char* progressBefore;
    const char* progressReady;
    const char* reward;
    int64_t gold;
  };
  const CardCase served[] = {
      {pdata::SubTaskTypeMakeRecipes, "0/2", "2/2", "0.20", 20},
      {pdata::SubTaskTypeUsingIngridients, "0/3", "3/3", "0.15", 15},
  };
  std::vector<GameModels::BM_SubTask*> subTasks;
  for (const CardCase& c : served) {
    CoreGame::UI_SubTask* card = CardOf(*screen, c.type);
    ASSERT_NE(card, nullptr) << c.type;
    subTasks.push_back(card->Model());
    ASSERT_NE(card->ProgressLabel(), nullptr);
    EXPECT_EQ(card->ProgressLabel()->Text(), c.progressBefore) << c.type;
    EXPECT_FLOAT_EQ(card->ProgressBar()->Progress(), 0.0f) << c.type;
    EXPECT_TRUE(card->ProgressView()->ActiveSelf()) << c.type;
    EXPECT_FALSE(card->CompleteView()->ActiveSelf()) << c.type;
    EXPECT_EQ(ShownRewards(card->Rewards()), std::vector<std::string>{c.reward}) << c.type;
    EXPECT_EQ(card->ClaimContainer()->GetSceneObject().ChildCount(), 0u) << "nothing to claim yet";
  }
  EXPECT_EQ(screen->tasksProgressLabel.Get()->Text(), "0/3");
  Tap(screen->closeButton.Get()->GetSceneObject());

  ServeByTapsUntil(
      *client,
      [&] {
        return std::all_of(subTasks.begin(), subTasks.end(),
                           [](GameModels::BM_SubTask* s) { return s->IsReadyForCompleteNow(); });
      },
      60 * 60 * 10);
  if (HasFatalFailure())
    return;
  OpenDailyScreen();
  screen = OnCurrentScreen<CoreGame::UI_DailyTasksScreen>();
  ASSERT_NE(screen, nullptr);
  ASSERT_GE(screen->CardsInOrder().size(), 2u);
  int done = 0;
  for (const CardCase& c : served) {
    CoreGame::UI_SubTask* card = CardOf(*screen, c.type);
    ASSERT_NE(card, nullptr) << c.type;
    GameModels::BM_SubTask* subTask = card->Model();
    EXPECT_TRUE(subTask->IsReadyForCompleteNow());
    const auto cards = screen->CardsInOrder();
    EXPECT_LT(std::find(cards.begin(), cards.end(), card) - cards.begin(), 2)
        << "a ready card goes on top";
    EXPECT_EQ(card->ProgressLabel()->Text(), c.progressReady) << c.type;
    EXPECT_FLOAT_EQ(card->ProgressBar()->Progress(), 1.0f) << c.type;
    EXPECT_TRUE(card->CompleteView()->ActiveSelf()) << c.type;
    CoreGame::UI_Button* claim = ClientTest::ShownClaimButton(*client, *card);
    ASSERT_NE(claim, nullptr) << c.type;
    made.Clear();
    const int64_t gold = Gold();
    ASSERT_TRUE(Taps().TapUi(claim->GetSceneObject(), 1));
    ASSERT_TRUE(client->StepUntilIdle(600));
    EXPECT_EQ(Made("CompleteSubTaskRequest"), 1u) << c.type;
    EXPECT_EQ(Gold() - gold, c.gold) << c.type;
    EXPECT_TRUE(subTask->IsCompletedNow()) << c.type;
    EXPECT_EQ(card->ClaimContainer()->GetSceneObject().ChildCount(), 0u) << c.type;
    EXPECT_EQ(card->ActionsContainer()->GetSceneObject().ChildCount(), 0u) << c.type;
    EXPECT_TRUE(card->SubTaskCompletedView()->ActiveSelf()) << c.type;
    EXPECT_EQ(screen->tasksProgressLabel.Get()->Text(), std::to_string(++done) + "/3");
  }

  // The third card's skip is the last one: the task completes by itself.
  CoreGame::UI_SubTask* tables = CardOf(*screen, pdata::SubTaskTypeHasEnvObjects);
  ASSERT_NE(tables, nullptr);
  // Held weakly: a done task leaves its entry when its time is up.
  const CoreGame::WeakRef<CoreGame::UI_SubTask::Task> daily(tables->TaskModel());
  ASSERT_NE(daily.Target(), nullptr);
  const uint32_t doneDay = daily.Target()->TaskInvId();
  const size_t chests = HeldChests();
  made.Clear();
  ASSERT_EQ(ClientTest::SkipOpenCards(*client, Taps(), *screen), 1u);
  EXPECT_EQ(Made("SkipSubTaskRequest"), 1u);
  EXPECT_EQ(Made("CompleteTaskRequest"), 0u) << "the daily task needs no claim";
  EXPECT_TRUE(daily.Target() == nullptr || daily.Target()->IsCompletedNow());
  EXPECT_EQ(HeldChests(), chests + 1) << "its chest";
  for (int i = 0; i < 30 && Current() == eScreenType::DailyQuestTaskProcess; ++i)
    client->Step();
  EXPECT_NE(Current(), eScreenType::DailyQuestTaskProcess) << "a held chest leaves the screen";
  ASSERT_GE(CoreGame::App::TapThroughLootBox(*client, 6000, {}), 0);
  ASSERT_TRUE(client->StepUntilIdle(600));
  EXPECT_EQ(HeldChests(), chests) << "the chest was opened";

  OpenDailyScreen();
  screen = OnCurrentScreen<CoreGame::UI_DailyTasksScreen>();
  ASSERT_NE(screen, nullptr);
  const auto cards = screen->CardsInOrder();
  ASSERT_EQ(cards.size(), 1u);
  ASSERT_NE(cards.front()->Model(), nullptr);
  GameModels::BM_SubTask_HasResources* stars = ChestStars();
  EXPECT_EQ(cards.front()->Model(), stars) << "the chest task's star card follows";
  ASSERT_NE(stars, nullptr);
  Tap(screen->closeButton.Get()->GetSceneObject());

  // Served until the chest task is done too: the day is over, and the
  // screen offers its regeneration for the group's price.
  // Until no chest task counts stars: it is done (or gone once done).
  ServeByTapsUntil(
      *client, [] { return ChestStars() == nullptr; }, 60 * 60 * 40, false);
  if (HasFatalFailure())
    return;
  ASSERT_GE(CoreGame::App::TapThroughLootBox(*client, 6000, {}), 0);
  ASSERT_TRUE(client->StepUntilIdle(600));
  OpenDailyScreen();
  screen = OnCurrentScreen<CoreGame::UI_DailyTasksScreen>();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->completedView.Get()->ActiveSelf());
  EXPECT_FALSE(screen->inProgressView.Get()->ActiveSelf());
  CoreGame::UI_BuyStateButton* regenerate = screen->regenerateTasksButton.Get();
  ASSERT_NE(regenerate, nullptr);
  ASSERT_TRUE(regenerate->GetSceneObject().ActiveInHierarchy());
  const int64_t gems = Held("gems");
  made.Clear();
  Tap(regenerate->GetSceneObject());
  ASSERT_TRUE(client->StepUntilIdle(600));
  for (int i = 0; i < 60; ++i)
    client->Step();
  EXPECT_EQ(Made("RegenerateTasksRequest"), 1u);
  EXPECT_EQ(gems - Held("gems"), 2);
  // Cleared within its served period, the entry is served again at once.
  const std::vector<uint32_t> after = DailyTaskIds();
  ASSERT_EQ(after.size(), 1u);
  EXPECT_GT(after.front(), doneDay) << "a new task, not the old one";
  EXPECT_FALSE(regenerate->GetSceneObject().ActiveInHierarchy());
  const auto fresh = screen->CardsInOrder();
  ASSERT_EQ(fresh.size(), 3u);
  for (CoreGame::UI_SubTask* card : fresh) {
    ASSERT_NE(card->Model(), nullptr);
    EXPECT_FALSE(card->Model()->IsCompletedNow());
  }
  ExpectClean();
}

// The chest button's progress screen on a new profile, by taps: no star yet
// (0/3, the time left, the chest's possible rewards), its Go button with no
// star-paying customer on the level shows the cook's tip; then serving
// earns the stars, each counted by the screen, and the third completes the
// chest task by itself: the chest lands in the inventory and the main
// screen offers it.
TEST_F(ClientHudTasks, TheChestScreenCountsTheServedStarsAndTheThirdBringsTheChest) {
  auto client = Loaded();
  GameModels::BM_SubTask_HasResources* stars = ChestStars();
  ASSERT_NE(stars, nullptr);
  CoreGame::UI_SubTask::Task* chestTask = stars->ParentTask();
  auto* chest = HudButton<CoreGame::UI_ChestBtnWidget>();
  ASSERT_NE(chest, nullptr);
  ASSERT_TRUE(chest->GetSceneObject().ActiveInHierarchy());
  EXPECT_EQ(chest->TaskModel(), chestTask);
  auto openChestScreen = [&]() -> CoreGame::UI_DailyChestTaskProcessScreen* {
    Tap(chest->GetSceneObject());
    EXPECT_EQ(Current(), eScreenType::DailyChestTaskProcess);
    return OnCurrentScreen<CoreGame::UI_DailyChestTaskProcessScreen>();
  };
  auto* progress = openChestScreen();
  ASSERT_NE(progress, nullptr);
  auto shownCount = [&] {
    const Engine::TextLabel* label = progress->progressView.Get()->progressLabel.Get();
    const std::string text = label != nullptr ? label->Text() : std::string();
    return text.substr(text.rfind(' ') + 1);
  };
  EXPECT_EQ(shownCount(), "0/3");
  EXPECT_EQ(progress->headerText.Get()->Text(),
            Kelvra::Game::LocalizationManager::GetText("daily_chest_process_header"));
  EXPECT_FALSE(progress->timeText.Get()->Text().empty());
  EXPECT_FALSE(ShownRewards(progress->rewardWidget.Get()).empty()) << "what the chest may hold";
  ASSERT_TRUE(Taps().TapUi(progress->goButton.Get()->GetSceneObject(), 30));
  EXPECT_EQ(Current(), eScreenType::Ovenry);
  auto* tip = OnUi<Client::View::UI::Widgets::UI_TipsMessage>();
  ASSERT_NE(tip, nullptr) << "no customer pays stars yet: the cook says how to earn them";
  EXPECT_EQ(tip->descriptionLabel.Get()->Text(), Kelvra::Game::LocalizationManager::GetText(
                                                     "tip_msg_satisfy_daily_chest_customers_desc"));
  ASSERT_TRUE(Taps().TapUi(tip->okButton.Get()->GetSceneObject(), 30));

  // Served until the first star: the screen counts it.
  ServeByTapsUntil(
      *client, [&] { return stars->ProgressValueNow() >= 1; }, 60 * 60 * 30);
  if (HasFatalFailure())
    return;
  progress = openChestScreen();
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(shownCount(), std::to_string(stars->ProgressValueNow()) + "/3");
  Tap(progress->closeButton.Get()->GetSceneObject());
  ASSERT_EQ(Current(), eScreenType::Ovenry);

  const size_t chests = HeldChests();
  made.Clear();
  ServeByTapsUntil(
      *client, [] { return ChestStars() == nullptr; }, 60 * 60 * 40, false);
  if (HasFatalFailure())
    return;
  EXPECT_EQ(Made("CompleteTaskRequest"), 0u) << "the chest needs no claim";
  EXPECT_EQ(HeldChests(), chests + 1);
  EXPECT_FALSE(chest->GetSceneObject().ActiveInHierarchy()) << "a done chest task hides its button";
  ASSERT_GE(CoreGame::App::TapThroughLootBox(*client, 6000, {}), 0);
  ASSERT_TRUE(client->StepUntilIdle(600));
  EXPECT_EQ(HeldChests(), chests) << "the chest was opened";
  ExpectClean();
}

// A chest task whose stars are done but which is not yet completed (its
// auto-completion did not run: the save edit makes that state, which play
// does not leave) waits for the chest button's tap, which claims it once
// the answer comes and then opens the chest.
TEST_F(ClientHudTasks, AChestTaskLeftUnclaimedIsClaimedByTheChestButton) {
  Loaded().reset();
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

  auto client = Loaded();
  auto* chest = HudButton<CoreGame::UI_ChestBtnWidget>();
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

// The truck's chest tapped before its orders are served: the reward tip
// shows what the chest may hold, and nothing is claimed.
TEST_F(ClientHudTasks, ATapOnTheFoodTrucksRewardBeforeItsTaskIsDoneShowsTheRewardTip) {
  auto client = Loaded();
  ServeToTheSecondLevel(*client);
  if (HasFatalFailure())
    return;
  made.Clear();
  Engine::SceneObject* stand = CoreGame::GameTagsManager::Instance().TryFindEntity(
      "EnvObject_logic_comm_food_truck_driver_stand");
  ASSERT_NE(stand, nullptr) << "the level holds the food truck's stand";
  for (int i = 0; i < 120; ++i)
    client->Step();
  ASSERT_TRUE(Taps().TapWorldObject(*stand, 90));
  ASSERT_EQ(Current(), eScreenType::FoodTruck);
  auto* reward = OnCurrentScreen<CoreGame::UI_FoodTruckRewardWidget>();
  ASSERT_NE(reward, nullptr) << "the screen holds the truck's reward";
  CoreGame::UI_RewardTipNotification* tip =
      CoreGame::UI_Notifications::Instance().rewardTipNotification.Get();
  ASSERT_NE(tip, nullptr) << "the UI scene holds the reward tip";
  EXPECT_FALSE(tip->IsActiveSelf().Value());
  ASSERT_TRUE(Taps().TapUi(reward->GetSceneObject(), 10));
  EXPECT_TRUE(tip->IsActiveSelf().Value());
  ASSERT_NE(tip->titleText.Get(), nullptr);
  EXPECT_EQ(tip->titleText.Get()->Text(),
            Kelvra::Game::LocalizationManager::GetText("food_truck_screen_reward_title"));
  EXPECT_EQ(Current(), eScreenType::FoodTruck);
  EXPECT_EQ(Made("CompleteTaskRequest"), 0u) << "an unfinished task is not claimed";
  ExpectClean();
}

TEST_F(ClientHudTasks, ATapOnTheFoodTruckInTheStreetPassesToItsDriverAndOpensTheScreen) {
  Loaded().reset();
  pdata::PDataGameBase document = Saved();
  ClientTest::AddFoodTruck(document);
  Save(document);

  auto client = Loaded();
  V_EnvFoodTruck* truck = FoodTruck(*client);
  ASSERT_NE(truck, nullptr) << "the level holds one food truck";
  for (int i = 0; i < 120; ++i)
    client->Step();
  V_Character* driver = truck->DriverCharacter();
  ASSERT_NE(driver, nullptr) << "the truck has its driver";
  EXPECT_TRUE(driver->HudShowsOrderBubble()) << "the driver shows the truck's orders";
  ASSERT_TRUE(truck->IsReadyToTap());
  int clicks = 0;
  truck->ClickEvent().AddListener(listeners, [&clicks](IUI_TapHandler*) { ++clicks; });
  const std::optional<glm::vec2> body = TruckBodyOnScreen(*truck);
  ASSERT_TRUE(body.has_value());
  ASSERT_TRUE(Taps().TapAt(*body, 90));
  EXPECT_EQ(clicks, 1) << "the truck itself took the tap";
  EXPECT_EQ(Current(), eScreenType::FoodTruck);
  EXPECT_EQ(Made("AcceptTaskRequest"), 0u) << "the truck's task was accepted already";
  ExpectClean();
}

TEST_F(ClientHudTasks, ANewFoodTruckTaskIsAcceptedOnceAndShownByTheDriver) {
  Loaded().reset();
  pdata::PDataGameBase document = Saved();
  ClientTest::AddFoodTruck(document);
  // Not accepted yet, for a gold piece.
  for (auto& group : *document.mutable_regulartasksprogress()->mutable_groupsdata())
    if (group.grouptypeid() == "FoodTruck") {
      pdata::TaskProgressEntry& task =
          *group.mutable_groupentries(0)->mutable_tasksprogress()->mutable_runningtasks(0);
      task.set_isaccepted(false);
      auto* price = task.mutable_acceptedprice()->add_tokens();
      price->set_tokentypeid("gold");
      price->set_count(1);
    }
  Save(document);

  // The stand and the driver's HUD both accept a new task when they see it
  // while the client loads: one acceptance is made, and a second one, refused
  // by the server, would be a desync.
  auto client = Loaded();
  V_EnvFoodTruck* truck = FoodTruck(*client);
  ASSERT_NE(truck, nullptr);
  for (int i = 0; i < 60; ++i)
    client->Step();
  ASSERT_TRUE(client->StepUntilIdle(600));
  auto* group =
      GameModels::GameModelsRoot::BaseRoot().Tasks().TryFindTasksEntry("FoodTruck", "Regular");
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->EntryTasks().Elements().size(), 1u);
  EXPECT_TRUE(group->EntryTasks().Elements().front()->IsAcceptedNow());
  ASSERT_NE(truck->DriverCharacter(), nullptr);
  EXPECT_TRUE(truck->DriverCharacter()->HudShowsOrderBubble());
  const std::optional<glm::vec2> body = TruckBodyOnScreen(*truck);
  ASSERT_TRUE(body.has_value());
  ASSERT_TRUE(Taps().TapAt(*body, 90));
  EXPECT_EQ(Current(), eScreenType::FoodTruck);
  EXPECT_EQ(Made("AcceptTaskRequest"), 0u) << "nothing more to accept";
  ExpectClean();
}

TEST_F(ClientHudTasks, WithoutAFoodTruckTaskTheTruckRefusesTapsAndNothingOpens) {
  auto client = Loaded();
  V_EnvFoodTruck* truck = FoodTruck(*client);
  ASSERT_NE(truck, nullptr);
  ASSERT_NE(truck->DriverCharacter(), nullptr);
  EXPECT_FALSE(truck->DriverCharacter()->HudShowsOrderBubble());
  EXPECT_FALSE(truck->IsReadyToTap());
  const std::optional<glm::vec2> body = TruckBodyOnScreen(*truck);
  ASSERT_TRUE(body.has_value());
  ASSERT_TRUE(Taps().TapAt(*body, 60));
  EXPECT_EQ(Current(), eScreenType::Ovenry);
  EXPECT_EQ(made.Count(), 0u) << ::testing::PrintToString(made.Types());
  ExpectClean();
}

// The side tasks of the level's objects come alive as a new profile plays:
// serving customers by taps reaches the second level, whose token starts the
// phone's suppliers, one of which the player buys, and the food truck's
// order; a player who then leaves the restaurant for twenty minutes finds
// the register's revenue waiting.
TEST_F(ClientHudTasks, ANewProfileServingToTheSecondLevelMeetsThePhoneTheTruckAndTheRegister) {
  auto client = Loaded();
  auto& tasks = GameModels::GameModelsRoot::BaseRoot().Tasks();
  auto& phoneEntry = tasks.FindTasksEntry("Phone", "Phone");
  auto& truckEntry = tasks.FindTasksEntry("FoodTruck", "Regular");
  EXPECT_FALSE(phoneEntry.IsActive().Value()) << "a new profile has no phone calls yet";
  EXPECT_TRUE(truckEntry.EntryTasks().Elements().empty());
  auto* phone = CoreGame::GameTagsManager::Instance()
                    .TryFindEntity("EnvObject_logic_comm_phone")
                    ->GetComponentInChildren<CoreGame::UI_EnvObjPhoneHUD>(true);
  ASSERT_NE(phone, nullptr);
  EXPECT_FALSE(phone->IsActive().Value());

  ServeToTheSecondLevel(*client);
  if (HasFatalFailure())
    return;

  // The phone counts its three unpaid suppliers, and a tap shows them.
  EXPECT_TRUE(phone->IsActive().Value());
  EXPECT_EQ(phone->countText.Get()->Text(), "3");
  ASSERT_TRUE(Taps().TapWorldObject(
      *CoreGame::GameTagsManager::Instance().TryFindEntity("EnvObject_logic_comm_phone"), 30));
  client->StepUntilIdle(120);
  ASSERT_EQ(Current(), eScreenType::Suppliers);
  std::vector<CoreGame::UI_SupplierCard*> cards;
  UI_Manager::Instance().CurrentScreenPtr()->GetSceneObject().GetComponentsInChildren(cards);
  size_t shownCards = 0;
  for (auto* card : cards)
    shownCards += card->GetSceneObject().ActiveInHierarchy() ? 1u : 0u;
  EXPECT_EQ(shownCards, 3u);
  auto* suppliers = OnCurrentScreen<CoreGame::UI_SuppliersScreen>();
  ASSERT_NE(suppliers, nullptr);
  // The cheapest supplier bought by its button: its price paid, its goods
  // given, its card sold out, and the phone counts one fewer.
  CoreGame::UI_SupplierCard* cheapest = nullptr;
  for (size_t i = 0; i < suppliers->SupplierCardCount(); ++i) {
    CoreGame::UI_SupplierCard* card = suppliers->SupplierCardAt(i);
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->Model(), nullptr);
    EXPECT_FALSE(card->IsSoldOut());
    if (cheapest == nullptr ||
        card->Model()->ProgressMax().Value() < cheapest->Model()->ProgressMax().Value())
      cheapest = card;
  }
  ASSERT_NE(cheapest, nullptr);
  const auto& goods = cheapest->Model()->RewardList().RewardsTokens();
  ASSERT_EQ(goods.size(), 1u);
  const std::string good = goods.front()->ItemTypeId();
  const int64_t count = goods.front()->Count();
  EXPECT_EQ(cheapest->headerText.Get()->Text(),
            Kelvra::Game::LocalizationManager::GetText("token_" + good + "_name"));
  const int64_t price = cheapest->Model()->ProgressMax().Value();
  const int64_t gold = Gold();
  const int64_t held = Held(good);
  ASSERT_GE(gold, price) << "the second level pays a supplier";
  made.Clear();
  ASSERT_TRUE(Taps().TapUi(cheapest->buyButton.Get()->GetSceneObject(), 1));
  ASSERT_TRUE(client->StepUntilIdle(600));
  EXPECT_EQ(Made("CompleteSubTaskRequest"), 1u) << ::testing::PrintToString(made.Types());
  EXPECT_TRUE(cheapest->Model()->IsCompletedNow());
  EXPECT_TRUE(cheapest->IsSoldOut());
  EXPECT_EQ(gold - Gold(), price);
  EXPECT_EQ(Held(good) - held, count) << good;
  EXPECT_EQ(phone->countText.Get()->Text(), "2");
  ASSERT_TRUE(Taps().TapUi(suppliers->closeButton.Get()->GetSceneObject(), 30));
  client->StepUntilIdle(120);
  ASSERT_EQ(Current(), eScreenType::Ovenry);

  // The truck's driver shows its order, and the truck opens its screen.
  V_EnvFoodTruck* truck = FoodTruck(*client);
  ASSERT_NE(truck, nullptr);
  ASSERT_NE(truck->DriverCharacter(), nullptr);
  EXPECT_TRUE(truck->DriverCharacter()->HudShowsOrderBubble());
  const std::optional<glm::vec2> body = TruckBodyOnScreen(*truck);
  ASSERT_TRUE(body.has_value());
  ASSERT_TRUE(Taps().TapAt(*body, 90));
  EXPECT_EQ(Current(), eScreenType::FoodTruck);
  ExpectClean();

  // Twenty minutes away: the register filled while nobody came.
  client.reset();
  clock.AdvanceMs(20 * 60 * 1000);
  client = Make(7);
  ASSERT_TRUE(client->StepUntilLoaded(60)) << out.str();
  client->StepUntilIdle(120);
  ASSERT_EQ(Current(), eScreenType::Welcome);
  auto* welcome = OnCurrentScreen<CoreGame::UI_WelcomeScreen>();
  ASSERT_NE(welcome, nullptr);
  const int64_t goldBefore = Held("gold");
  Tap(welcome->skipBtn.Get()->GetSceneObject());
  client->StepUntilIdle(120);
  EXPECT_EQ(Current(), eScreenType::Ovenry);
  EXPECT_GT(Held("gold"), goldBefore) << "the revenue was collected";
  ExpectClean();
}

}  // namespace
