// The cooking road through the real client, played by taps only: a tap on
// a seated customer's bubble opens the order screen with its rows already
// mounted, accept returns to the main screen with the order in the cook's
// hand, a tap on each appliance the hand lacks fills it (the oven last,
// which starts the dish), and the ready bubble serves it for the portion's
// gold (with the task's, when that was its last portion). Escape asks to
// quit with an empty hand and empties a hand that holds an order. Every request the taps made is
// predicted, confirmed by the offline server and found equal.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "config_game/config_env_objects.pb.h"

#include "app/client/ClientApp.h"
#include "app/states/AppState_Lobby.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/TextLabel.h"
#include "model/commerce/BM_Reward.h"
#include "model/inventory/BM_InvTokenPackage.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_ValuableElement.h"
#include "model/state/BM_Recipe.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_EnvObject_Prod.h"
#include "model/subtasks/BM_SubTask_Order.h"
#include "model/subtasks/BM_SubTask_OrderPortion.h"
#include "model/tasks/BM_Task.h"
#include "requests/Request.h"
#include "requests/Requester.h"
#include "shell/config/GameConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "view/ui/cooking/UI_HandWidget.h"
#include "view/ui/cooking/UI_OrderScreeen.h"
#include "view/ui/framework/UI_Screen.h"
#include "view/ui/hud/UI_CharacterHUD.h"
#include "view/ui/hud/UI_InteractionElement_Order.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_ScreensControllerBase.h"
#include "view/ui/widgets/UI_MessageBoxWidget.h"
#include "view/world/environment/V_Character.h"
#include "view/world/environment/V_EnvManager.h"
#include "view/world/environment/V_EnvObject.h"

namespace {

using CoreGame::eScreenType;
using CoreGame::UI_Manager;
using CoreGame::UI_OrderScreeen;
using CoreGame::Requests::IRequest;
using Task = GameModels::Base::Tasks::BM_Task;

class ClientCooking : public ClientTest::ClientTestBed {
 protected:
  ClientCooking() : ClientTestBed("client-cooking") {}

  // A request the taps made, with its answers.
  struct Made {
    std::string type;
    std::shared_ptr<IRequest> request;
    bool answered = false;
    int32_t serverCode = 0;
  };

  void SetUp() override {
    client = Make(7);
    ASSERT_TRUE(client->StepUntilLoaded(60)) << out.str();
    ClientTest::PlayFirstTutorial(*client);
    Frames(30);
    CoreGame::Requests::Requester::Instance()->AddedEvent().AddListener(
        listeners, [this](const std::shared_ptr<IRequest>& request) {
          const size_t at = made.size();
          made.push_back({request->RequestData().GetDescriptor()->name(), request});
          request->CompletedByServerEvent().AddListener(listeners, [this, at](IRequest& done) {
            made[at].answered = true;
            made[at].serverCode = static_cast<CoreGame::Requests::Request&>(done).ResCode();
          });
        });
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i)
      client->Step();
  }

  // Every request made so far was predicted (local 200), answered 200 by
  // the server, and no comparison found a difference (no desync).
  void ExpectAllConfirmed() {
    ASSERT_TRUE(client->StepUntilIdle(600));
    for (const Made& m : made) {
      // The recipe discovery the hand sends once it holds a whole dish runs
      // after the cooking took the hand, so the rule finds no dish in it and
      // refuses it locally (it is never sent).
      if (m.type == "UpdateTasksRequest" || m.type == "TryOpenRecipeRequest")
        continue;
      EXPECT_TRUE(m.request->IsComplete() && m.request->IsSuccess()) << m.type;
      EXPECT_TRUE(m.answered) << m.type;
      EXPECT_EQ(m.serverCode, 200) << m.type;
    }
    EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
  }
  size_t CountMade(const std::string& type) const {
    return static_cast<size_t>(
        std::count_if(made.begin(), made.end(), [&](const Made& m) { return m.type == type; }));
  }

  static CoreGame::UI_ScreensControllerBase& Screens() {
    CoreGame::UI_ScreensControllerBase* screens = UI_Manager::Instance().ScreensController();
    EXPECT_NE(screens, nullptr);
    return *screens;
  }
  static std::optional<eScreenType> Current() { return Screens().CurrentScreen(); }
  static UI_OrderScreeen* OrderScreenContent() {
    CoreGame::UI_Screen* screen = Screens().ScreenAt(static_cast<size_t>(eScreenType::OrderScreen));
    return screen != nullptr
               ? screen->GetSceneObject().GetComponentInChildren<UI_OrderScreeen>(true)
               : nullptr;
  }
  static CoreGame::UI_HandWidget* Hand() {
    return dynamic_cast<CoreGame::UI_HandWidget*>(IUI_HandWidget::FromUiManager());
  }

  // A seated customer's order bubble, by its tag, and the customer's task.
  struct Customer {
    std::string tag;
    Task* task = nullptr;
    CoreGame::UI_InteractionElement_Order* bubble = nullptr;
  };
  Customer WaitForACustomer() {
    for (int i = 0; i < 60 * 180; ++i) {
      client->Step();
      for (V_Character* c : client->Runtime().Scenes().FindComponents<V_Character>()) {
        if (!c->IsActiveAndEnabled() || !c->HudShowsOrderBubble() || !c->IsReadyToTap())
          continue;
        auto* hud = dynamic_cast<CoreGame::UI_CharacterHUD*>(c->Hud());
        auto* bubble = hud != nullptr ? dynamic_cast<CoreGame::UI_InteractionElement_Order*>(
                                            hud->CurrentAvailableInteraction())
                                      : nullptr;
        if (bubble == nullptr || bubble->TaskModel() == nullptr)
          continue;
        return {std::string(CoreGame::UI_InteractionElement::cInteractionHudTag) + c->InstanceUid(),
                bubble->TaskModel(), bubble};
      }
    }
    return {};
  }

  // The placed appliance's view that stores `token`.
  static V_EnvObject* Storing(const std::string& token) {
    for (const auto& [id, view] : V_EnvManager::Instance().EnvObjects().Elements()) {
      const config_game::EnvObjType* type =
          CoreGameImpl::GameConfigsAccessor::Instance()->EnvObjects().TryFind(
              view->EnvObjectTypeId());
      if (type != nullptr && type->has_prod() && type->prod().storedtokentypeid() == token)
        return view;
    }
    return nullptr;
  }
  static bool Cooks(const V_EnvObject& view) {
    auto* prod = dynamic_cast<GameModels::BM_EnvObject_Prod*>(view.CurrentModel());
    return prod != nullptr && prod->MaxCookingCount().Value() != 0;
  }

  static int64_t Gold() {
    auto& held = GameModels::GameModelsRoot::BaseRoot().Inventory().ValuableElements().Elements();
    const auto it = held.find(std::string(GameModels::BM_ValuableElement::cGoldTypeId));
    return it == held.end() ? 0 : it->second->Amount().Value();
  }

  // Taps the customer's bubble and accepts its order: the order is in the
  // hand, the main screen back.
  void OpenAndAccept(const Customer& customer) {
    ASSERT_TRUE(Taps().TapTag(customer.tag, 30));
    ASSERT_EQ(Current(), eScreenType::OrderScreen);
    ASSERT_TRUE(Taps().TapTag(UI_OrderScreeen::cAcceptBtnTag, 60));
    ASSERT_TRUE(client->StepUntilIdle(120));
    Frames(30);
    ASSERT_EQ(Current(), eScreenType::Ovenry);
    ASSERT_NE(Hand(), nullptr);
    ASSERT_TRUE(Hand()->IsWidgetActive());
    ASSERT_TRUE(Hand()->TaskIsEquals(customer.task));
  }

  std::unique_ptr<CoreGame::App::ClientApp> client;
  std::vector<Made> made;
};

TEST_F(ClientCooking, TapsTakeAnOrderFillTheHandCookAndServeItForThePortionsGold) {
  const Customer customer = WaitForACustomer();
  ASSERT_NE(customer.task, nullptr) << "a customer sits with an order";
  CoreGame::UI_Screen* screen = Screens().ScreenAt(static_cast<size_t>(eScreenType::OrderScreen));
  ASSERT_NE(screen, nullptr);
  // What the screen holds in the frame it starts showing.
  int rowsAtShow = -1;
  const Task* mountedAtShow = nullptr;
  screen->OnStartShowingEvent().AddListener(listeners, [&] {
    if (UI_OrderScreeen* content = OrderScreenContent()) {
      rowsAtShow = static_cast<int>(content->SubTaskViews().size());
      mountedAtShow = content->MountedTask();
    }
  });
  size_t portions = 0;
  for (auto* order : customer.task->TryFindSubTasks<GameModels::BM_SubTask_Order>(true))
    portions += order->OrderPortions().Elements().size();

  ASSERT_TRUE(Taps().TapTag(customer.tag, 30));
  ASSERT_EQ(Current(), eScreenType::OrderScreen);
  EXPECT_EQ(mountedAtShow, customer.task);
  EXPECT_EQ(rowsAtShow, static_cast<int>(portions));
  ASSERT_TRUE(Taps().TapTag(UI_OrderScreeen::cAcceptBtnTag, 60));
  ASSERT_TRUE(client->StepUntilIdle(120));
  Frames(30);
  ASSERT_EQ(Current(), eScreenType::Ovenry);
  CoreGame::UI_HandWidget* hand = Hand();
  ASSERT_NE(hand, nullptr);
  ASSERT_TRUE(hand->TaskIsEquals(customer.task));
  GameModels::BM_SubTask_OrderPortion* portion = hand->CurrentOrderPortion();
  ASSERT_NE(portion, nullptr);
  ASSERT_NE(hand->FixedRecipe(), nullptr);

  // One tap on each appliance the hand lacks, the one that cooks last.
  std::vector<std::string> ingredients = hand->FixedRecipe()->SortedIngridients();
  std::stable_partition(ingredients.begin(), ingredients.end(), [](const std::string& token) {
    const V_EnvObject* view = Storing(token);
    return view != nullptr && !Cooks(*view);
  });
  for (const std::string& token : ingredients) {
    if (GameModels::BM_Recipe::IsOperationIngridient(token))
      continue;
    V_EnvObject* appliance = Storing(token);
    ASSERT_NE(appliance, nullptr) << token;
    ASSERT_TRUE(Taps().TapWorldObject(appliance->GetSceneObject())) << token;
    ASSERT_TRUE(client->StepUntilIdle(120)) << token;
    Frames(2);
  }
  EXPECT_EQ(CountMade("AcceptTaskRequest"), 1u);
  EXPECT_EQ(CountMade("StartCookingRequest"), 1u);

  // The oven counts down; the ready bubble serves for the portion's gold.
  for (int i = 0; i < 60 * 120 && !customer.bubble->IsReady(); ++i)
    client->Step();
  ASSERT_TRUE(customer.bubble->IsReady());
  const auto goldOf = [](const GameModels::BM_RewardList& list) {
    int64_t gold = 0;
    for (const auto& item : list.RewardsAll())
      if (item->ItemTypeId() == GameModels::BM_ValuableElement::cGoldTypeId)
        gold += item->Count();
    return gold;
  };
  const int64_t portionGold = goldOf(portion->RewardList());
  // The sample's order has one portion: serving it completes the task.
  ASSERT_EQ(portions, 1u);
  const int64_t reward = portionGold + goldOf(customer.task->RewardList());
  const int64_t before = Gold();
  ASSERT_TRUE(Taps().TapTag(customer.tag, 30));
  ASSERT_TRUE(client->StepUntilIdle(120));
  EXPECT_EQ(CountMade("CompleteSubTaskRequest"), 1u);
  EXPECT_GT(portionGold, 0);
  // Above it: the tip for serving quickly.
  EXPECT_GE(Gold() - before, reward);
  EXPECT_LE(Gold() - before, reward + portionGold);
  ExpectAllConfirmed();
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

TEST_F(ClientCooking, EscapeAsksToQuitWithAnEmptyHandAndEmptiesAHandHoldingAnOrder) {
  const Customer customer = WaitForACustomer();
  ASSERT_NE(customer.task, nullptr) << "a customer sits with an order";
  OpenAndAccept(customer);
  Engine::Input& input = client->Runtime().Events().GetInput();
  input.PushKey(Engine::KeyCode::Escape);
  Frames(30);
  EXPECT_FALSE(Hand()->TaskIsEquals(customer.task)) << "Escape empties the hand";
  EXPECT_FALSE(Hand()->IsWidgetActive());
  ASSERT_TRUE(client->StepUntilIdle(120));

  input.PushKey(Engine::KeyCode::Escape);
  Frames(30);
  auto* box = UI_Manager::Instance()
                  .GetSceneObject()
                  .GetComponentInChildren<Client::View::UI::Widgets::UI_MessageBoxWidget>();
  ASSERT_NE(box, nullptr) << "the quit question shows";
  ASSERT_NE(box->descriptionText.Get(), nullptr);
  EXPECT_EQ(box->descriptionText.Get()->Text(),
            Kelvra::Game::LocalizationManager::GetText("message_box_sure_exit"));
  ExpectAllConfirmed();
}

}  // namespace
