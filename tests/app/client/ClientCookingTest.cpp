// The cooking road through the real client, played by taps only: a tap on
// a seated customer's bubble opens the order screen with its rows already
// mounted, accept returns to the main screen with the order in the cook's
// hand, a tap on each appliance the hand lacks fills it (the oven last,
// which starts the dish), and the ready bubble serves it for the portion's
// gold (with the task's, when that was its last portion). Escape asks to
// quit with an empty hand and empties a hand that holds an order. An olive
// pizza, whose olive jar is not placed, shows the missing topping and its
// fix (the topping tip, the shop at the olive lot) and can be skipped; a
// courier task opens the multi-orders screen; a cooking slot bought by the
// oven's add-slot button with too little gold goes through the exchange.
// Every request the taps made is predicted, confirmed by the offline server
// and found equal.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "client_view_data/view_data_env_objects.pb.h"
#include "config_game/config_env_objects.pb.h"
#include "pdata/pdata_game_base.pb.h"
#include "tavrel/tavrel.pb.h"

#include "app/client/ClientApp.h"
#include "app/states/AppState_Lobby.h"
#include "core/components/TaggedBehaviour.h"
#include "core/text/CompositeFormatter.h"
#include "core/view/CameraManager.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/TextLabel.h"
#include "model/commerce/BM_Reward.h"
#include "model/inventory/BM_InvTokenPackage.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_InventorySpicesBox.h"
#include "model/inventory/BM_ValuableElement.h"
#include "model/state/BM_Recipe.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_EnvObject_Prod.h"
#include "model/subtasks/BM_SubTask_Order.h"
#include "model/subtasks/BM_SubTask_OrderPortion.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_Tasks.h"
#include "requests/Request.h"
#include "requests/Requester.h"
#include "schemas/value_rules/SavedPdata.h"
#include "shell/config/GameConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/styles/SD_EnvObject.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "tests/app/client/support/OfflineSave.h"
#include "tests/app/client/support/SavedTasks.h"
#include "tests/app/client/support/SeatedCustomers.h"
#include "tests/shell/support/ShellTestRuntime.h"
#include "view/ui/controls/UI_BuyStateButton.h"
#include "view/ui/cooking/UI_HandWidget.h"
#include "view/ui/cooking/UI_MultiOrdersScreen.h"
#include "view/ui/cooking/UI_OpenRecipeWidget.h"
#include "view/ui/cooking/UI_OrderScreeen.h"
#include "view/ui/cooking/UI_OrderSubTask.h"
#include "view/ui/framework/UI_Screen.h"
#include "view/ui/hud/EnvProdCookingHud.h"
#include "view/ui/hud/IUI_MultiOrdersScreen_Frame.h"
#include "view/ui/hud/UI_CharacterHUD.h"
#include "view/ui/hud/UI_InteractionElement_Order.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_Notifications.h"
#include "view/ui/shell/UI_ScreensControllerBase.h"
#include "view/ui/shop/UI_ShopScreen.h"
#include "view/ui/shop/UI_TradeLot.h"
#include "view/ui/spices/UI_SpiceScreenItem.h"
#include "view/ui/spices/UI_SpiceStorageScreen.h"
#include "view/ui/widgets/UI_ExchangeTokensWidget.h"
#include "view/ui/widgets/UI_MessageBoxWidget.h"
#include "view/ui/widgets/UI_OpenCookingSlotWidget.h"
#include "view/ui/widgets/UI_TipsMessage.h"
#include "view/world/environment/V_Character.h"
#include "view/world/environment/V_EnvManager.h"
#include "view/world/environment/V_EnvObject.h"
#include "view/world/visual/V_VisualController.h"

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

  void SetUp() override { Start(); }

  void Start() {
    made.clear();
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

  // The offline save, edited between two runs of the client.
  template <class Edit>
  void RestartWith(Edit edit) {
    StopAndEditSave(client, edit);
    Start();
  }
  // Every visitor waiting for a dish wants `dish` (an olive pizza: no olive
  // jar is placed).
  void MakeTheVisitorsOrder(const char* dish) {
    ASSERT_NE(WaitForACustomer().task, nullptr) << "a customer sits with an order";
    int changed = 0;
    RestartWith([&changed, dish](pdata::PDataGameBase& document) {
      for (auto& group : *document.mutable_visitortasksprogress()->mutable_groupsdata())
        for (auto& entry : *group.mutable_groupentries())
          for (auto& task : *entry.mutable_tasksprogress()->mutable_runningtasks())
            for (auto& subTask : *task.mutable_subtasks())
              for (auto& portion : *subTask.mutable_order()->mutable_ordertasks()) {
                portion.set_resulttokentypeid(dish);
                ++changed;
              }
    });
    ASSERT_GT(changed, 0);
  }
  template <class T>
  static T* Shown() {
    return UI_Manager::Instance().GetSceneObject().GetComponentInChildren<T>();
  }
  static std::string Text(const Engine::Ref<Engine::TextLabel>& label) {
    return label.Get() != nullptr ? label.Get()->Text() : std::string();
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
      if (m.type == "UpdateTasksRequest")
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

  using Customer = ClientTest::SeatedCustomer;
  Customer WaitForACustomer() { return ClientTest::WaitForASeatedCustomer(*client); }

  // The placed appliance's view that stores `token`.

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

  void CookWhatTheHandNeeds() { ClientTestBed::CookWhatTheHandNeeds(*client); }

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
    if (UI_OrderScreeen* content = ClientTest::OrderScreenContent()) {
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

  CookWhatTheHandNeeds();
  EXPECT_EQ(CountMade("AcceptTaskRequest"), 1u);
  EXPECT_EQ(CountMade("StartCookingRequest"), 1u);
  // The whole dish in hand was a recipe not yet opened: its discovery went
  // out before the cooking took the hand, and its popup names the dish.
  const auto discovery = std::find_if(
      made.begin(), made.end(), [](const Made& m) { return m.type == "TryOpenRecipeRequest"; });
  const auto cooking = std::find_if(made.begin(), made.end(),
                                    [](const Made& m) { return m.type == "StartCookingRequest"; });
  ASSERT_NE(discovery, made.end()) << "a new profile has not opened the dish";
  {
    EXPECT_LT(discovery - made.begin(), cooking - made.begin());
    Frames(60);
    auto* popup = Shown<CoreGame::UI_OpenRecipeWidget>();
    ASSERT_NE(popup, nullptr) << "the discovered recipe is announced";
    ASSERT_NE(popup->okButton.Get(), nullptr);
    ASSERT_TRUE(Taps().TapUi(popup->okButton.Get()->GetSceneObject(), 60));
    Frames(60);
    EXPECT_EQ(Shown<CoreGame::UI_OpenRecipeWidget>(), nullptr);
  }

  // The oven counts down; the ready bubble serves for the portion's gold.
  for (int i = 0; i < 60 * 120 && !customer.bubble->IsReady(); ++i)
    client->Step();
  ASSERT_TRUE(customer.bubble->IsReady());
  // The oven's slot shows the dish ready: a tap on it turns the camera to
  // the customer who ordered it, and the hand refuses nothing.
  {
    const auto offCentre = [&] {
      const glm::vec3 at = CoreGame::CameraManager::Instance().MainCamera().WorldToScreenPoint(
          customer.character->SceneNode().GetTransform().Position());
      return glm::length(glm::vec2(at.x, at.y) -
                         0.5f * glm::vec2(static_cast<float>(Engine::Screen::Width()),
                                          static_cast<float>(Engine::Screen::Height())));
    };
    const float atTap = offCentre();
    ASSERT_TRUE(Taps().TapTag("UI_CookingItemHud_Completed", 180));
    auto* toast = CoreGame::UI_Notifications::Instance().textNotification.Get();
    ASSERT_NE(toast, nullptr);
    EXPECT_FALSE(toast->GetSceneObject().ActiveInHierarchy()) << toast->description.Get()->Text();
    EXPECT_LT(offCentre(), 0.1f * static_cast<float>(Engine::Screen::Width())) << "from " << atTap;
    EXPECT_TRUE(customer.bubble->IsReady());
  }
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

// A tap on an ingredient the hand still lacks points at the box it comes
// from: the box plays its attention clip.
TEST_F(ClientCooking, ATapOnAHandItemMakesItsBoxPlayItsAttentionClip) {
  const Customer customer = WaitForACustomer();
  ASSERT_NE(customer.task, nullptr) << "a customer sits with an order";
  OpenAndAccept(customer);
  ASSERT_NE(Hand()->FixedRecipe(), nullptr);
  V_EnvObject* box = nullptr;
  std::string token;
  for (const std::string& ingredient : Hand()->FixedRecipe()->SortedIngridients()) {
    V_EnvObject* view = Storing(ingredient);
    if (view != nullptr && view->StaticData() != nullptr &&
        !view->StaticData()->ViewData().animdata().attentionanimname().empty()) {
      box = view;
      token = ingredient;
      break;
    }
  }
  ASSERT_NE(box, nullptr) << "the dish needs an ingredient from a box with an attention clip";
  ASSERT_NE(box->ChildContentTransform(), nullptr);
  auto* clips = box->ChildContentTransform()->GetSceneObject().GetComponent<V_VisualController>();
  ASSERT_NE(clips, nullptr);
  EXPECT_NE(clips->CurrentAnimation(), "Attention");
  ASSERT_TRUE(Taps().TapTag("UI_Hand_Item_Empty_" + token, 2));
  EXPECT_EQ(clips->CurrentAnimation(), "Attention");
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

// A dish ready for a customer the camera has been dragged away from: the
// edge arrow shows, pointing at the customer's bubble.
TEST_F(ClientCooking, AReadyDishWhoseCustomerIsOffScreenShowsTheEdgeArrow) {
  const Customer customer = WaitForACustomer();
  ASSERT_NE(customer.task, nullptr) << "a customer sits with an order";
  OpenAndAccept(customer);
  CookWhatTheHandNeeds();
  Frames(60);
  if (auto* popup = Shown<CoreGame::UI_OpenRecipeWidget>(); popup != nullptr) {
    ASSERT_NE(popup->okButton.Get(), nullptr);
    ASSERT_TRUE(Taps().TapUi(popup->okButton.Get()->GetSceneObject(), 60));
  }
  for (int i = 0; i < 60 * 120 && !customer.bubble->IsReady(); ++i)
    client->Step();
  ASSERT_TRUE(customer.bubble->IsReady());
  Frames(2);
  CoreGame::UI_PointerNotification* arrow =
      CoreGame::UI_Notifications::Instance().pointerNotification.Get();
  ASSERT_NE(arrow, nullptr) << "the UI scene holds the edge arrow";
  ASSERT_TRUE(arrow->IsActiveSelf().Value()) << "a ready dish holds the arrow";
  ASSERT_NE(arrow->Target(), nullptr);
  ASSERT_NE(arrow->view.Get(), nullptr);

  // Dragged away until the customer's bubble leaves the screen.
  const glm::vec2 middle{static_cast<float>(Engine::Screen::Width()) / 2.0f,
                         static_cast<float>(Engine::Screen::Height()) / 2.0f};
  const glm::vec2 by{static_cast<float>(Engine::Screen::Width()) / 3.0f, 0.0f};
  for (int drag = 0; drag < 12 && !arrow->view.Get()->IsActiveSelf().Value(); ++drag) {
    for (const glm::vec2 way : {by, -by}) {
      Taps().PressAt(middle);
      for (int i = 1; i <= 12; ++i)
        Taps().MoveTo(middle + way * (static_cast<float>(i) / 12.0f));
      Taps().Release();
      Frames(30);
      if (arrow->view.Get()->IsActiveSelf().Value())
        break;
    }
  }
  EXPECT_TRUE(arrow->view.Get()->IsActiveSelf().Value()) << "the arrow shows at the edge";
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

TEST_F(ClientCooking, AnOrderMissingItsToppingShowsTheFixWhichOpensTheToppingTipAndTheShop) {
  MakeTheVisitorsOrder("pizza_olive");
  const Customer customer = WaitForACustomer();
  ASSERT_NE(customer.task, nullptr);
  ASSERT_TRUE(Taps().TapTag(customer.tag, 30));
  ASSERT_EQ(Current(), eScreenType::OrderScreen);
  UI_OrderScreeen* screen = ClientTest::OrderScreenContent();
  ASSERT_NE(screen, nullptr);
  using Kelvra::Game::LocalizationManager;
  const std::string jar = LocalizationManager::GetText("obj_olive_box_name");
  EXPECT_EQ(Text(screen->problemLabel),
            CoreGame::CompositeFormatter::Format(
                LocalizationManager::GetText("c_order_screen_dont_have_topping"), {jar}));
  // Both buttons fix, by the fix tag; none is the accept button any more.
  ASSERT_NE(screen->acceptBtn.Get(), nullptr);
  ASSERT_NE(screen->actionBtn.Get(), nullptr);
  EXPECT_TRUE(screen->acceptBtn.Get()->IsCustomStateEnabled());
  EXPECT_TRUE(screen->actionBtn.Get()->IsCustomStateEnabled());
  for (const CoreGame::TaggedBehaviour* button :
       {static_cast<const CoreGame::TaggedBehaviour*>(screen->acceptBtn.Get()),
        static_cast<const CoreGame::TaggedBehaviour*>(screen->actionBtn.Get())}) {
    const auto& tags = button->SettedGameTags();
    EXPECT_EQ(std::count(tags.begin(), tags.end(), UI_OrderScreeen::cFixBtnTag), 1);
    EXPECT_EQ(std::count(tags.begin(), tags.end(), UI_OrderScreeen::cAcceptBtnTag), 0);
  }

  // Fix: the topping tip names the jar; Cancel empties the hand and stays.
  ASSERT_TRUE(Taps().TapUi(screen->acceptBtn.Get()->GetSceneObject(), 60));
  auto* tip = Shown<Client::View::UI::Widgets::UI_TipsMessage>();
  ASSERT_NE(tip, nullptr) << "the topping tip shows";
  EXPECT_EQ(Text(tip->objLabel), jar);
  ASSERT_NE(tip->cancelButton.Get(), nullptr);
  ASSERT_TRUE(Taps().TapUi(tip->cancelButton.Get()->GetSceneObject(), 60));
  EXPECT_TRUE(Hand()->OrderIsNull());
  EXPECT_FALSE(Hand()->IsWidgetActive());
  EXPECT_EQ(Current(), eScreenType::OrderScreen);
  EXPECT_EQ(CountMade("AcceptTaskRequest"), 0u);

  // Fix again, OK: the shop opens at the olive jar's lot.
  ASSERT_TRUE(Taps().TapUi(screen->acceptBtn.Get()->GetSceneObject(), 60));
  tip = Shown<Client::View::UI::Widgets::UI_TipsMessage>();
  ASSERT_NE(tip, nullptr);
  ASSERT_TRUE(Taps().TapUi(tip->okButton.Get()->GetSceneObject(), 90));
  Frames(60);
  ASSERT_EQ(Current(), eScreenType::Shop);
  auto* shop = Shown<CoreGame::UI_ShopScreen>();
  ASSERT_NE(shop, nullptr);
  const CoreGame::UI_TradeLot* olive = nullptr;
  std::vector<CoreGame::UI_TradeLot*> lots;
  shop->GetSceneObject().GetComponentsInChildren(lots);
  for (auto* lot : lots)
    if (lot->CurrentModel() != nullptr && lot->CurrentModel()->LotTypeId() == "olive_box_lot")
      olive = lot;
  EXPECT_NE(olive, nullptr) << "the ingredients tab shows the olive jar";
  ExpectAllConfirmed();
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

TEST_F(ClientCooking, SkippingAnOrderThroughItsConfirmationRemovesItForItsPriceAndThenCloses) {
  MakeTheVisitorsOrder("pizza_olive");
  const Customer customer = WaitForACustomer();
  ASSERT_NE(customer.task, nullptr);
  ASSERT_TRUE(Taps().TapTag(customer.tag, 30));
  ASSERT_EQ(Current(), eScreenType::OrderScreen);
  UI_OrderScreeen* screen = ClientTest::OrderScreenContent();
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->skipBtn.Get(), nullptr);
  // An order that cannot be cooked may be skipped.
  ASSERT_TRUE(Taps().TapUi(screen->skipBtn.Get()->GetSceneObject(), 60));
  auto* box = Shown<Client::View::UI::Widgets::UI_MessageBoxWidget>();
  ASSERT_NE(box, nullptr) << "the confirmation shows";
  EXPECT_EQ(Text(box->descriptionText),
            Kelvra::Game::LocalizationManager::GetText("order_screen_сonfirm_skip_order_msg"));
  ASSERT_NE(box->buyButton.Get(), nullptr);

  // The screen goes back only once the removal succeeded (the request
  // completed, or its result, the task's removal, applied).
  std::vector<std::string> journal;
  std::shared_ptr<IRequest> removal;
  CoreGame::WeakRef<Task> shownTask(customer.task);
  CoreGame::UI_Screen* frame = Screens().ScreenAt(static_cast<size_t>(eScreenType::OrderScreen));
  ASSERT_NE(frame, nullptr);
  frame->OnStartHidingEvent().AddListener(listeners, [&] {
    const bool removed =
        shownTask.Target() == nullptr || (removal != nullptr && removal->IsComplete());
    journal.push_back(removed ? "hide after removal" : "hide before removal");
  });
  CoreGame::Requests::Requester::Instance()->AddedEvent().AddListener(
      listeners, [&journal, &removal](const std::shared_ptr<IRequest>& request) {
        if (request->RequestData().GetDescriptor()->name() != "RemoveTaskRequest")
          return;
        journal.push_back("sent");
        removal = request;
      });
  const int64_t before = Gold();
  ASSERT_TRUE(Taps().TapUi(box->buyButton.Get()->GetSceneObject(), 60));
  ASSERT_TRUE(client->StepUntilIdle(120));
  Frames(30);
  EXPECT_EQ(CountMade("RemoveTaskRequest"), 1u);
  ASSERT_NE(removal, nullptr);
  EXPECT_TRUE(removal->IsComplete() && removal->IsSuccess());
  ASSERT_FALSE(journal.empty());
  EXPECT_EQ(journal.front(), "sent");
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "hide before removal"), 0);
  EXPECT_GE(std::count(journal.begin(), journal.end(), "hide after removal"), 1);
  EXPECT_EQ(Gold() - before, -1) << "the group's remove price, one hundredth";
  EXPECT_NE(Current(), eScreenType::OrderScreen);
  ExpectAllConfirmed();
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

TEST_F(ClientCooking, ACourierTaskShowsItsThreeOrdersAndStartsServingTheFirst) {
  RestartWith([](pdata::PDataGameBase& document) {
    ClientTest::AddAcceptedOrdersTask(
        document, "Courier", {"pizza_margherita", "garlic_bread", "pizza_margherita"}, false);
  });
  auto& entry = GameModels::GameModelsRoot::BaseRoot().Tasks().FindTasksEntry("Courier", "Regular");
  Task* courier = nullptr;
  for (const auto& held : entry.EntryTasks().Elements())
    courier = held.get();
  ASSERT_NE(courier, nullptr);
  Task& task = *courier;
  // No courier stands in the level yet: the screen opens as its bubble
  // would open it, mounted first.
  ASSERT_TRUE(UI_Manager::Instance().ShowScreenMounted<CoreGame::IUI_MultiOrdersScreen_Frame>(
      eScreenType::MultiOrders, task));
  Frames(90);
  ASSERT_EQ(task.TryFindSubTasks<GameModels::BM_SubTask_Order>(false).size(), 3u);
  ServeTheFirstOrderFromTheMultiOrdersScreen(task);
  if (HasFatalFailure())
    return;
  ExpectAllConfirmed();
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

TEST_F(ClientCooking, ASlotBoughtWithTooLittleGoldGoesThroughTheExchangeAndIsSentOnce) {
  RestartWith([](pdata::PDataGameBase& document) {
    ClientTest::SetSavedToken(document, GameModels::BM_ValuableElement::cGoldTypeId, 10);
    ClientTest::SetSavedToken(document, GameModels::BM_ValuableElement::cGemsTypeId, 5);
  });
  V_EnvObject* oven = nullptr;
  for (const auto& [id, view] : V_EnvManager::Instance().EnvObjects().Elements())
    if (Cooks(*view))
      oven = view;
  ASSERT_NE(oven, nullptr);
  auto* prod = dynamic_cast<GameModels::BM_EnvObject_Prod*>(oven->CurrentModel());
  ASSERT_NE(prod, nullptr);
  CoreGame::EnvProdCookingHud* hud = nullptr;
  for (auto* shown : client->Runtime().Scenes().FindComponents<CoreGame::EnvProdCookingHud>(true))
    if (shown->CurrentModel() == prod)
      hud = shown;
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(hud->addSlotsButton.Get(), nullptr);
  // The oven counts its slots: with an empty hand a tap shows its HUD with
  // the add-slot button, and a tap on the button opens the slot popup.
  ASSERT_TRUE(hud->SlotsCountUiActive());
  ASSERT_TRUE(Taps().TapWorldObject(oven->GetSceneObject(), 30));
  ASSERT_TRUE(hud->IsActive().Value()) << "the oven's cooking HUD shows";
  EXPECT_TRUE(hud->addSlotsButton.Get()->IsVisible());
  ASSERT_TRUE(Taps().TapUi(hud->addSlotsButton.Get()->GetSceneObject(), 60));
  auto* popup = Shown<Client::View::UI::Widgets::UI_OpenCookingSlotWidget>();
  ASSERT_NE(popup, nullptr) << "the slot popup shows";
  ASSERT_NE(popup->okButton.Get(), nullptr);
  ASSERT_TRUE(Taps().TapUi(popup->okButton.Get()->GetSceneObject(), 60));
  EXPECT_EQ(CountMade("OpenCookingSlotRequest"), 0u) << "too little gold: nothing sent yet";
  auto* exchange = Shown<Client::View::UI::Widgets::UI_ExchangeTokensWidget>();
  ASSERT_NE(exchange, nullptr) << "the exchange shows";
  ASSERT_NE(exchange->defaultWidget.Get(), nullptr);
  ASSERT_TRUE(exchange->defaultWidget.Get()->GetSceneObject().ActiveInHierarchy());
  const auto slots = prod->MaxCookingCount().Value();
  ASSERT_TRUE(
      Taps().TapUi(exchange->defaultWidget.Get()->confirmButton.Get()->GetSceneObject(), 60));
  ASSERT_TRUE(client->StepUntilIdle(120));
  Frames(30);
  EXPECT_EQ(CountMade("ExchangeTokensRequest"), 1u);
  EXPECT_EQ(CountMade("OpenCookingSlotRequest"), 1u) << "sent after the exchange, no second tap";
  EXPECT_EQ(prod->MaxCookingCount().Value(), slots + 1);
  ExpectAllConfirmed();
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

// With an oregano pizza in the hand and the table empty, the spice storage
// opens in hand mode: a tap on box 1's oregano takes one into the hand and
// goes back to the main screen; a second oregano is refused with a toast.
// (A tap on the storage object itself takes the spice without the screen;
// the screen opens as a task's spice-box button opens it.)
TEST_F(ClientCooking, TheHandTakesOneSpiceFromTheStorageAndRefusesASecondOfTheSameKind) {
  MakeTheVisitorsOrder("pizza_oregano");
  const Customer customer = WaitForACustomer();
  ASSERT_NE(customer.task, nullptr);
  OpenAndAccept(customer);
  auto& inventory = GameModels::GameModelsRoot::BaseRoot().Inventory();
  ASSERT_TRUE(inventory.UnallocatedSpices().Elements().empty()) << "the first run atomized";
  GameModels::BM_InventorySpicesBox& box = *inventory.SpicesBoxes().Elements().at(0);
  ASSERT_EQ(box.StoredTokentTypeID().Value(), "oregano");
  const uint32_t before = box.TokensCount().Value();
  // Opens the storage and returns box 1's oregano.
  const auto openStorage = [&]() -> CoreGame::UI_SpiceScreenItem* {
    UI_Manager::Instance().ShowScreen(eScreenType::SpiceStorage);
    Frames(60);
    EXPECT_EQ(Current(), eScreenType::SpiceStorage);
    auto* screen = Shown<CoreGame::UI_SpiceStorageScreen>();
    EXPECT_NE(screen, nullptr);
    EXPECT_TRUE(Hand()->TaskIsEquals(customer.task)) << "hand mode keeps the order";
    return screen != nullptr ? screen->CupboardItem(0) : nullptr;
  };

  CoreGame::UI_SpiceScreenItem* oregano = openStorage();
  ASSERT_NE(oregano, nullptr);
  ASSERT_TRUE(Taps().TapUi(oregano->GetSceneObject(), 30));
  ASSERT_TRUE(client->StepUntilIdle(120));
  Frames(30);
  ASSERT_EQ(CountMade("TakeSpicesWithHandRequest"), 1u);
  const auto sent = std::find_if(made.begin(), made.end(), [](const Made& m) {
    return m.type == "TakeSpicesWithHandRequest";
  });
  const auto& take =
      static_cast<const tavrel::TakeSpicesWithHandRequest&>(sent->request->RequestData());
  EXPECT_EQ(take.spiceboxinvid(), box.BoxInvID());
  EXPECT_EQ(take.count(), 1u);
  EXPECT_EQ(Current(), eScreenType::Ovenry);
  EXPECT_EQ(box.TokensCount().Value(), before - 1);
  const auto& held = inventory.TokenPackage().Value()->SortedPreparedTokens();
  EXPECT_EQ(std::count(held.begin(), held.end(), "oregano"), 1);

  oregano = openStorage();
  ASSERT_NE(oregano, nullptr);
  ASSERT_TRUE(Taps().TapUi(oregano->GetSceneObject(), 30));
  Frames(30);
  EXPECT_EQ(CountMade("TakeSpicesWithHandRequest"), 1u) << "no second oregano is sent";
  EXPECT_EQ(Current(), eScreenType::SpiceStorage);
  auto* toast = CoreGame::UI_Notifications::Instance().textNotification.Get();
  ASSERT_NE(toast, nullptr);
  EXPECT_TRUE(toast->GetSceneObject().ActiveInHierarchy());
  EXPECT_EQ(
      toast->description.Get()->Text(),
      Kelvra::Game::LocalizationManager::GetText("notification_msg_cant_use_two_identical_spices"));
  ExpectAllConfirmed();
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

}  // namespace
