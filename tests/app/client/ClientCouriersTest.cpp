// The couriers and the cash register as a new profile meets them, played by
// taps from its first run: the scripted player serves the visitors until the
// courier's first task comes to the courier at the delivery stand; its
// bubble opens the multi-orders screen, whose serve button puts the first
// order in the hand, and the dish cooked by taps is served to the courier.
// The second delivery counter, bought by taps, brings a courier of its own
// whose order is served the same way.
// Left alone in the restaurant, the register fills, and a tap on its HUD
// collects the gold. Offline: every request is predicted, answered by the
// fake server and compared, so a mismatch would show as a desync.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "config_game/config_env_objects.pb.h"
#include "tavrel/tavrel.pb.h"

#include "app/client/ClientApp.h"
#include "app/client/ScriptedSession.h"
#include "core/components/GameTagsManager.h"
#include "core/events/WeakRef.h"
#include "core/view/CameraManager.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "model/commerce/BM_RewardList.h"
#include "model/commerce/BM_RewardToken.h"
#include "model/inventory/BM_Chest.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_ValuableElement.h"
#include "model/state/BM_Account.h"
#include "model/state/BM_Recipe.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_EnvObject_Prod.h"
#include "model/subtasks/BM_SubTask_Order.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_Tasks.h"
#include "requests/IRequest.h"
#include "requests/Requester.h"
#include "shell/config/GameConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "tests/app/client/support/Couriers.h"
#include "tests/app/client/support/RequestLog.h"
#include "view/ui/cooking/UI_HandWidget.h"
#include "view/ui/cooking/UI_MultiOrdersScreen.h"
#include "view/ui/cooking/UI_OpenRecipeWidget.h"
#include "view/ui/hud/UI_CashboxHUD.h"
#include "view/ui/hud/UI_CharacterHUD.h"
#include "view/ui/hud/UI_EnvObjDeliveryStandHUD.h"
#include "view/ui/hud/UI_InteractionElement_Order.h"
#include "view/ui/hud/UI_MessageElement.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shop/UI_BuySingleLotScreen.h"
#include "view/ui/tasks/UI_FoodTruckOrderWidget.h"
#include "view/ui/tasks/UI_FoodTruckScreen.h"
#include "view/ui/widgets/UI_LvlUpWidgets.h"
#include "view/world/environment/V_Character_Courier.h"
#include "view/world/environment/V_EnvFoodTruck.h"
#include "view/world/environment/V_EnvManager.h"
#include "view/world/environment/V_EnvObject.h"
#include "view/world/environment/V_EnvObject_Cashbox.h"
#include "view/world/environment/V_EnvObject_DeliveryStand.h"
#include "view/world/environment/V_Interaction_BuySimpleToken.h"
#include "view/world/environment/V_Interaction_DeliveryStand.h"
#include "view/world/ui/IUI_HandWidget.h"

namespace {

using CoreGame::eScreenType;
using CoreGame::UI_Manager;
using CoreGame::Requests::IRequest;
using Task = GameModels::Base::Tasks::BM_Task;

class ClientCouriers : public ClientTest::ClientTestBed {
 protected:
  ClientCouriers() : ClientTestBed("client-couriers") {}

  void SetUp() override {
    client = Loaded(Options(7));
    CoreGame::Requests::Requester::Instance()->AddedEvent().AddListener(
        listeners, [this](const std::shared_ptr<IRequest>& request) {
          made.push_back(request->RequestData().GetDescriptor()->name());
        });
    requests.Start();
  }

  // The scripted player serves the visitors by taps until `done`; then the
  // cards the play left showing are closed and the hand is put away, as a
  // player would before turning to something else.
  void ServeUntil(const std::function<bool()>& done, const std::string& what) {
    CoreGame::App::ScriptedSession::Options play;
    play.orders = -1;
    play.openChestAndEvent = false;
    play.taps = true;
    CoreGame::App::ScriptedSession session(*client, play);
    ASSERT_TRUE(session.PlayUntil(done, 30 * 60 * 60))
        << what << " never came; level "
        << GameModels::GameModelsRoot::BaseRoot().Account().AccountLevel().Value() << "\n"
        << out.str();
    ASSERT_TRUE(client->StepUntilIdle(600));
    BackToTheMainScreen();
  }
  void BackToTheMainScreen() {
    // The cards a level-up leaves go as a player skips through them, and a
    // chest the play earned (the daily chest's stars) is opened.
    for (int i = 0; i < 20; ++i) {
      if (Current() == eScreenType::LootBox) {
        ASSERT_GE(CoreGame::App::TapThroughLootBox(*client, 6000, {}), 0);
      }
      CoreGame::App::TapDriver& driver = Taps().Driver();
      const char* levelUp = CoreGame::UI_LvlUpContentBase::cSkipBtnTag;
      const bool skipped = CoreGame::App::TapToSkipNewItemPopup(driver) ||
                           (driver.PointOfTag(levelUp).ok && driver.TapTag(levelUp, 30).ok);
      client->StepUntilIdle(120);
      if (!skipped && Current() == eScreenType::Ovenry)
        break;
    }
    ASSERT_EQ(Current(), eScreenType::Ovenry);
    if (CoreGame::UI_HandWidget* hand = Hand(); hand != nullptr && hand->IsWidgetActive()) {
      ASSERT_NE(hand->closeButton.Get(), nullptr);
      ASSERT_TRUE(Taps().TapUi(hand->closeButton.Get()->GetSceneObject(), 60));
      client->StepUntilIdle(120);
    }
  }

  static GameModels::Base::Tasks::BM_CombinedTaskGroupEntry& Entry(const char* group,
                                                                   const char* entry) {
    return GameModels::GameModelsRoot::BaseRoot().Tasks().FindTasksEntry(group, entry);
  }
  static Task* FirstTask(GameModels::Base::Tasks::BM_CombinedTaskGroupEntry& entry) {
    for (const auto& task : entry.EntryTasks().Elements())
      if (task != nullptr && !task->IsCompletedNow())
        return task.get();
    return nullptr;
  }
  V_Character_Courier* Courier(std::string_view group = "Courier") const {
    return ClientTest::CourierOf(*client, group);
  }
  static V_EnvObject_DeliveryStand* Stand() {
    for (const auto& [id, view] : V_EnvManager::Instance().EnvObjects().Elements())
      if (auto* stand = dynamic_cast<V_EnvObject_DeliveryStand*>(view))
        return stand;
    return nullptr;
  }
  static CoreGame::UI_InteractionElement_Order* BubbleOf(V_Character& character) {
    auto* hud = dynamic_cast<CoreGame::UI_CharacterHUD*>(character.Hud());
    return hud != nullptr ? dynamic_cast<CoreGame::UI_InteractionElement_Order*>(
                                hud->CurrentAvailableInteraction())
                          : nullptr;
  }
  static int64_t Gold() {
    const auto& held = GameModels::GameModelsRoot::BmInventory().ValuableElements().Elements();
    const auto it = held.find(std::string(GameModels::BM_ValuableElement::cGoldTypeId));
    return it != held.end() && it->second ? it->second->Amount().Value() : 0;
  }
  size_t Made(const std::string& kind) const {
    return static_cast<size_t>(std::count(made.begin(), made.end(), kind));
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i)
      client->Step();
  }
  void ExpectClean() {
    EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
    EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
  }

  // The placed appliance's view that stores `token`.
  void CookWhatTheHandNeeds() { ClientTestBed::CookWhatTheHandNeeds(*client); }

  // The courier's bubble opens the multi-orders screen on its task, whose
  // serve button puts the first order in the hand; the dish cooked by taps
  // is served to the courier by the bubble and pays its gold.
  void ServeTheFirstOrderByTaps(V_Character_Courier& courier, Task& task) {
    CoreGame::UI_InteractionElement_Order* bubble = BubbleOf(courier);
    ASSERT_NE(bubble, nullptr);
    ASSERT_EQ(bubble->TaskModel(), &task);
    made.clear();
    ASSERT_TRUE(Taps().TapUi(bubble->GetSceneObject(), 90));
    ExpectTheHeaderNamesTheCourier(courier);
    ServeTheFirstOrderFromTheMultiOrdersScreen(task);
    if (HasFatalFailure())
      return;
    EXPECT_EQ(Made("AcceptTaskRequest"), 0u) << "nothing more to accept";
    CookWhatTheHandNeeds();
    if (HasFatalFailure())
      return;
    if (auto* announced = UI_Manager::Instance()
                              .GetSceneObject()
                              .GetComponentInChildren<CoreGame::UI_OpenRecipeWidget>()) {
      ASSERT_TRUE(Taps().TapUi(announced->okButton.Get()->GetSceneObject(), 60));
    }
    for (int i = 0; i < 60 * 180 && !bubble->IsReady(); ++i)
      client->Step();
    ASSERT_TRUE(bubble->IsReady()) << "the courier's dish is ready";
    const auto orders = task.TryFindSubTasks<GameModels::BM_SubTask_Order>(false);
    ASSERT_FALSE(orders.empty());
    const int64_t gold = Gold();
    ASSERT_TRUE(Taps().TapUi(bubble->GetSceneObject(), 60));
    ASSERT_TRUE(client->StepUntilIdle(120));
    EXPECT_EQ(Made("CompleteSubTaskRequest"), 1u);
    EXPECT_TRUE(orders.front()->IsCompletedNow()) << "the first order is served";
    EXPECT_GT(Gold(), gold) << "the served dish pays its gold";
  }

  // The multi-orders screen's header names the courier of its group by the
  // name its data gives him, never the type of task again.
  void ExpectTheHeaderNamesTheCourier(const V_Character_Courier& courier) const {
    static const std::map<std::string, std::string> cHeaders = {{"Courier", "Courier: Marco"},
                                                                {"Courier_2", "Courier: Giulia"}};
    std::string group;
    for (const auto& [id, header] : cHeaders)
      if (Courier(id) == &courier)
        group = id;
    ASSERT_FALSE(group.empty()) << "a courier of one of the groups";
    auto* screen = OnCurrentScreen<CoreGame::UI_MultiOrdersScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->headerLabel.Get(), nullptr);
    EXPECT_EQ(screen->headerLabel.Get()->Text(), cHeaders.at(group)) << group;
  }

  // The accept requests sent for tasks of the group.
  size_t AcceptsOf(const std::string& group) const {
    size_t count = 0;
    for (const tavrel::AcceptTaskRequest& accept : requests.Sent<tavrel::AcceptTaskRequest>())
      if (accept.base().grouptypeid() == group)
        ++count;
    return count;
  }

  std::unique_ptr<CoreGame::App::ClientApp> client;
  std::vector<std::string> made;
  ClientTest::RequestLog requests;
};

TEST_F(ClientCouriers, TheFirstCourierBringsItsOrdersWhoseBubbleOpensTheMultiOrdersScreen) {
  auto& entry = Entry("Courier", "Regular");
  ASSERT_EQ(FirstTask(entry), nullptr) << "a new profile has no courier yet";
  V_Character_Courier* courier = Courier();
  ASSERT_NE(courier, nullptr) << "the level holds one courier for the group";
  EXPECT_FALSE(courier->HudShowsOrderBubble());

  // Tapped before its first task, the courier says when it comes.
  ASSERT_TRUE(courier->IsReadyToTap());
  ASSERT_TRUE(Taps().TapWorldObject(courier->GetSceneObject(), 30));
  auto* hud = dynamic_cast<CoreGame::UI_CharacterHUD*>(courier->Hud());
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(hud->MessageElement(), nullptr);
  EXPECT_TRUE(hud->MessageElement()->IsActive()) << "the wait message shows";
  EXPECT_EQ(Current(), eScreenType::Ovenry);

  ServeUntil([&] { return FirstTask(entry) != nullptr; }, "the first courier");
  if (HasFatalFailure())
    return;
  Task* task = FirstTask(entry);
  ASSERT_NE(task, nullptr);
  EXPECT_TRUE(task->IsAcceptedNow()) << "a courier's task comes accepted";
  const auto orders = task->TryFindSubTasks<GameModels::BM_SubTask_Order>(false);
  ASSERT_EQ(orders.size(), 3u);
  Frames(60);
  ASSERT_TRUE(courier->HudShowsOrderBubble()) << "the courier shows its orders";
  CoreGame::UI_InteractionElement_Order* bubble = BubbleOf(*courier);
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(bubble->TaskModel(), task);

  ServeTheFirstOrderByTaps(*courier, *task);
  ExpectClean();
}

// The second counter bought by taps brings its courier: he waits at the
// stand beside the first, meets his group's first task as the first courier
// meets his, and one of his orders is cooked and served by taps.
TEST_F(ClientCouriers, TheBoughtCounterBringsTheSecondCourierWhoseOrderIsServedByTaps) {
  auto& entry = Entry("Courier_2", "Regular");
  ASSERT_FALSE(entry.IsActive().Value()) << "a new profile has no second counter";
  V_Character_Courier* courier = Courier("Courier_2");
  ASSERT_NE(courier, nullptr) << "the level holds one courier for the second counter";
  ASSERT_NE(Courier("Courier"), nullptr);
  ASSERT_NE(courier, Courier("Courier"));
  EXPECT_EQ(courier->TrackingTasksGroup(),
            GameModels::GameModelsRoot::BaseRoot().Tasks().TryFindTasksGroup("Courier_2"));
  V_EnvObject_DeliveryStand* stand = Stand();
  ASSERT_NE(stand, nullptr);
  V_Interaction_DeliveryStand* counter = stand->interaction2.Get();
  ASSERT_NE(counter, nullptr);

  // The counter is bought by taps on it and on the lot's screen.
  V_Interaction_BuySimpleToken* buy = counter->interactionBuyExtraStand.Get();
  ASSERT_NE(buy, nullptr);
  CoreGame::CameraManager::Instance().MovableSteering().TeleportTo(stand->GetTransform());
  Frames(30);
  ASSERT_TRUE(Taps().TapWorldObject(buy->GetSceneObject(), 90));
  auto* screen = OnCurrentScreen<CoreGame::UI_BuySingleLotScreen>();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(Taps().TapUi(screen->purchaseButton.Get()->GetSceneObject(), 120));
  ASSERT_EQ(Current(), eScreenType::Ovenry);
  ASSERT_TRUE(entry.IsActive().Value()) << "the bought counter's courier group comes alive";
  ASSERT_EQ(FirstTask(entry), nullptr) << "his courier comes in his time";
  EXPECT_FALSE(courier->HudShowsOrderBubble());
  // Tapped before his first task, he says when it comes.
  ASSERT_TRUE(courier->IsReadyToTap());
  ASSERT_TRUE(Taps().TapWorldObject(courier->GetSceneObject(), 30));
  auto* characterHud = dynamic_cast<CoreGame::UI_CharacterHUD*>(courier->Hud());
  ASSERT_NE(characterHud, nullptr);
  ASSERT_NE(characterHud->MessageElement(), nullptr);
  EXPECT_TRUE(characterHud->MessageElement()->IsActive()) << "the wait message shows";
  EXPECT_GT(entry.NextTaskNearestSpawnTime().Value(), clock.UtcNowMs() / 1000)
      << "his first task is ahead";

  auto* hud = counter->hud.Get()->GetComponent<CoreGame::UI_EnvObjDeliveryStandHUD>();
  ASSERT_NE(hud, nullptr);
  EXPECT_NE(hud->TaskGroupModel(), nullptr) << "the bought counter waits for its courier";

  ServeUntil([&] { return FirstTask(entry) != nullptr; }, "the second courier");
  if (HasFatalFailure())
    return;
  Task* task = FirstTask(entry);
  ASSERT_NE(task, nullptr);
  EXPECT_TRUE(task->IsAcceptedNow()) << "a courier's task comes accepted";
  EXPECT_EQ(task->TryFindSubTasks<GameModels::BM_SubTask_Order>(false).size(), 3u);
  EXPECT_EQ(task->TaskDetails().GetUi_CustomerName(),
            Kelvra::Game::LocalizationManager::GetText("customer_courier_2"));
  EXPECT_EQ(hud->TaskGroupModel(), nullptr) << "the counter's wait is over";
  Frames(60);
  ASSERT_TRUE(courier->HudShowsOrderBubble()) << "the second courier shows his orders";
  ServeTheFirstOrderByTaps(*courier, *task);
  ExpectClean();
}

// A second-level restaurant left alone fills its register while the main
// screen shows, and the register's HUD counts it. A tap on the HUD only
// answers the tap: the revenue waits for the welcome screen, which collects
// it (ClientHudTasks' new-profile test).
TEST_F(ClientCouriers, ARegisterLeftToFillShowsItsRevenueAndKeepsItForTheWelcomeScreen) {
  auto& revenue = Entry("PassiveRevenue", "CashRegister");
  auto& account = GameModels::GameModelsRoot::BaseRoot().Account();
  ServeUntil([&] { return account.AccountLevel().Value() >= 2 && revenue.IsActive().Value(); },
             "the second level");
  if (HasFatalFailure())
    return;
  const auto registers = client->Runtime().Scenes().FindComponents<V_EnvObject_Cashbox>();
  ASSERT_EQ(registers.size(), 1u) << "the level holds one cash register";
  V_EnvObject_Cashbox& cashbox = *registers.front();
  ASSERT_NE(cashbox.HudObject(), nullptr);
  auto* hud = cashbox.HudObject()->GetComponent<CoreGame::UI_CashboxHUD>();
  ASSERT_NE(hud, nullptr);

  // Nobody served: the register fills within its twenty minutes.
  int waited = 0;
  for (; waited < 40 * 60 * 60 && cashbox.WaitingTasks() == 0; ++waited)
    client->Step();
  ASSERT_GT(cashbox.WaitingTasks(), 0u) << "no revenue after " << waited / 60 << " s";
  BackToTheMainScreen();
  if (HasFatalFailure())
    return;
  Frames(60);
  ASSERT_TRUE(hud->IsActive().Value());
  ASSERT_TRUE(hud->IsHudEnabled());
  std::vector<CoreGame::WeakRef<Task>> waiting;
  int64_t revenueGold = 0;
  for (const auto& task : revenue.ActiveTasks().Elements()) {
    if (task == nullptr || task->IsCompletedNow())
      continue;
    waiting.emplace_back(task.get());
    for (const auto& token : task->RewardList().RewardsTokens())
      if (token->ItemTypeId() == GameModels::BM_ValuableElement::cGoldTypeId)
        revenueGold += token->Count();
  }
  ASSERT_EQ(waiting.size(), cashbox.WaitingTasks());

  EXPECT_GT(revenueGold, 0);
  ASSERT_NE(hud->passiveRevenueCountText.Get(), nullptr);
  EXPECT_EQ(hud->passiveRevenueCountText.Get()->Text(), cashbox.RevenueText());
  EXPECT_FALSE(cashbox.RevenueText().empty());

  made.clear();
  const int64_t gold = Gold();
  ASSERT_TRUE(Taps().TapUi(hud->GetSceneObject(), 30));
  ASSERT_TRUE(client->StepUntilIdle(120));
  EXPECT_EQ(Made("CompleteSubTaskRequest"), 0u) << "the register's tap collects nothing";
  EXPECT_EQ(Gold(), gold);
  EXPECT_EQ(cashbox.WaitingTasks(), waiting.size()) << "the revenue still waits";
  EXPECT_EQ(Current(), eScreenType::Ovenry);
  ExpectClean();
}

// The second level's food truck served by taps: each order's button on the
// truck's screen puts the dish in the hand, the dish cooked is served to the
// driver, and the chest, once every order is served, is claimed by a tap:
// the task completes, the chest reaches the chests held and the lootbox
// opens it.
TEST_F(ClientCouriers, TheFoodTrucksOrdersServedByTapsAreClaimedForItsChest) {
  auto& truckEntry = Entry("FoodTruck", "Regular");
  ServeUntil([&] { return FirstTask(truckEntry) != nullptr; }, "the food truck");
  if (HasFatalFailure())
    return;
  Task* task = FirstTask(truckEntry);
  ASSERT_NE(task, nullptr);
  EXPECT_TRUE(task->IsAcceptedNow()) << "the stand accepted the truck's task";
  // The stand and the driver's HUD meet the new task together: one accept.
  EXPECT_EQ(AcceptsOf("FoodTruck"), 1u);
  EXPECT_TRUE(requests.Failed().empty()) << ::testing::PrintToString(requests.Failed());
  const auto orders = task->TryFindSubTasks<GameModels::BM_SubTask_Order>(true);
  ASSERT_EQ(orders.size(), 2u);
  const auto trucks = client->Runtime().Scenes().FindComponents<V_EnvFoodTruck>();
  ASSERT_EQ(trucks.size(), 1u);
  V_Character* driver = trucks.front()->DriverCharacter();
  ASSERT_NE(driver, nullptr);
  Engine::SceneObject* stand = CoreGame::GameTagsManager::Instance().TryFindEntity(
      "EnvObject_logic_comm_food_truck_driver_stand");
  ASSERT_NE(stand, nullptr);
  const auto openTheTruck = [&]() -> CoreGame::UI_FoodTruckScreen* {
    Frames(60);
    EXPECT_TRUE(Taps().TapWorldObject(*stand, 90));
    EXPECT_EQ(Current(), eScreenType::FoodTruck);
    return OnCurrentScreen<CoreGame::UI_FoodTruckScreen>();
  };

  for (size_t i = 0; i < orders.size(); ++i) {
    made.clear();
    CoreGame::UI_FoodTruckScreen* screen = openTheTruck();
    ASSERT_NE(screen, nullptr) << i;
    CoreGame::UI_FoodTruckOrderWidget* widget = screen->orderWidgets[i];
    ASSERT_NE(widget, nullptr) << i;
    ASSERT_NE(widget->actionButton.Get(), nullptr) << i;
    ASSERT_TRUE(Taps().TapUi(widget->actionButton.Get()->GetSceneObject(), 60)) << i;
    Frames(30);
    ASSERT_EQ(Current(), eScreenType::Ovenry) << i;
    ASSERT_NE(Hand(), nullptr);
    ASSERT_TRUE(Hand()->TaskIsEquals(task)) << i;
    CookWhatTheHandNeeds();
    if (HasFatalFailure())
      return;
    CoreGame::UI_InteractionElement_Order* bubble = BubbleOf(*driver);
    ASSERT_NE(bubble, nullptr) << i;
    for (int f = 0; f < 60 * 180 && !bubble->IsReady(); ++f)
      client->Step();
    ASSERT_TRUE(bubble->IsReady()) << "the truck's dish " << i << " is ready";
    // The stand passes a tap to its ready bubble: the dish is served.
    ASSERT_TRUE(Taps().TapWorldObject(*stand, 60)) << i;
    ASSERT_TRUE(client->StepUntilIdle(120)) << i;
    EXPECT_TRUE(orders[i]->IsCompletedNow()) << i;
  }
  ASSERT_TRUE(task->AllSubTasksCompleted().Value());

  // Every order served: the chest is claimed.
  CoreGame::UI_FoodTruckScreen* screen = openTheTruck();
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->rewardWidget.Get(), nullptr);
  uint32_t chests = 0;
  for (const auto& [id, chest] :
       GameModels::GameModelsRoot::BaseRoot().Inventory().Chests().Elements())
    chests += chest->Count().Value();
  made.clear();
  ASSERT_TRUE(Taps().TapUi(screen->rewardWidget.Get()->GetSceneObject(), 30));
  ASSERT_TRUE(client->StepUntilIdle(120));
  EXPECT_EQ(Made("CompleteTaskRequest"), 1u);
  Frames(30);
  EXPECT_EQ(Current(), eScreenType::LootBox);
  uint32_t held = 0;
  for (const auto& [id, chest] :
       GameModels::GameModelsRoot::BaseRoot().Inventory().Chests().Elements())
    held += chest->Count().Value();
  EXPECT_EQ(held, chests + 1) << "the truck's chest reached the chests held";
  ASSERT_GE(CoreGame::App::TapThroughLootBox(*client, 6000, {}), 0);
  EXPECT_EQ(Current(), eScreenType::Ovenry);
  EXPECT_EQ(AcceptsOf("FoodTruck"), 1u) << "none more while it was served";
  EXPECT_TRUE(requests.Failed().empty()) << ::testing::PrintToString(requests.Failed());

  // The next truck task finds the driver standing: the stand and the
  // driver's HUD meet it in one frame, and one accept goes.
  ServeUntil([&] { return FirstTask(truckEntry) != nullptr; }, "the next food truck");
  if (HasFatalFailure())
    return;
  ASSERT_NE(FirstTask(truckEntry), task);
  EXPECT_TRUE(FirstTask(truckEntry)->IsAcceptedNow());
  EXPECT_EQ(AcceptsOf("FoodTruck"), 2u);
  EXPECT_TRUE(requests.Failed().empty()) << ::testing::PrintToString(requests.Failed());
  ExpectClean();
}

}  // namespace
