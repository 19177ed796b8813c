// The shop played by taps on a client: the HUD's shop button opens the shop
// on the furniture tab, the table lot shows how many tables stand of how
// many, and buying it goes through the editor: one purchase for 80 gold,
// then the bought table is placed by itself on a free cell. A long press on
// a placed table edits it: its styles are bought and applied in one
// request, and it goes back into storage once the player confirms. The
// olive jar's lot on the ingredients tab places a jar through the editor;
// once the gold is spent on furniture, the editor's purchase of a vase goes
// through the token exchange, which pays the missing gold with gems before
// the vase is bought, by one tap each.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pdata/pdata_game_base.pb.h"
#include "tavrel/tavrel.pb.h"

#include "app/client/ClientApp.h"
#include "core/view/CameraManager.h"
#include "engine/audio/Audio.h"
#include "engine/input/LongPressGesture.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "model/inventory/BM_InvItem_EnvObj.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_ValuableElement.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_EnvLevelStyle.h"
#include "model/state/environment/BM_EnvLevelStylesGroup.h"
#include "model/state/environment/BM_EnvObject.h"
#include "model/state/environment/BM_EnvStyles.h"
#include "model/state/environment/BM_Environments.h"
#include "requests/IRequest.h"
#include "requests/Requester.h"
#include "schemas/value_rules/SavedPdata.h"
#include "shell/styles/SD_EnvObject.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "tests/app/client/support/OfflineSave.h"
#include "tests/app/client/support/RequestLog.h"
#include "tests/shell/support/ShellTestRuntime.h"
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_ScreensControllerBase.h"
#include "view/ui/shop/UI_EditEnvObjectHUD.h"
#include "view/ui/shop/UI_EnvironmentEditorScreen.h"
#include "view/ui/shop/UI_LevelStyleChange.h"
#include "view/ui/shop/UI_ObjectStyleWidgets.h"
#include "view/ui/shop/UI_ShopItem_EnvObj.h"
#include "view/ui/shop/UI_ShopScreen_Frame.h"
#include "view/ui/shop/UI_ShopTab.h"
#include "view/ui/shop/UI_TradeLot_EnvObj.h"
#include "view/ui/shop/UI_WidgetsToggle.h"
#include "view/ui/widgets/UI_ExchangeTokensWidget.h"
#include "view/ui/widgets/UI_MessageBoxWidget.h"
#include "view/world/environment/V_EnvManager.h"
#include "view/world/environment/V_EnvObject.h"
#include "view/world/environment/V_EnvObjectEditor.h"
#include "view/world/input/V_LobbyGameControl.h"

namespace {

using CoreGame::eScreenType;
using CoreGame::UI_Manager;

// Shared ground for the shop tests. Each test loads a client, reaches a screen by taps, then
// compares the gold, the placed objects and the screen shown with values it read before the taps.
// Shop and editor views are looked up through the running client's singletons, so a lookup gives a
// result only while that view exists. Requests are logged only once RecordRequests has been
// called, so where a test calls it decides what its counts cover.
class ClientShop : public ClientTest::ClientTestBed {
 protected:
  ClientShop() : ClientTestBed("client-shop") {}

  static int32_t PlacedTables() { return Placed("table_two"); }
  // Opens the shop by the HUD's button: its table lot, or null.
  CoreGame::UI_TradeLot* OpenShopAtTheTable() {
    // The lot is looked up on the furniture tab whichever tab is showing. A card that is found may
    // therefore lie on a hidden tab, where a tap can't reach it; a caller that reopens the shop
    // after another tab was shown has to check ActiveInHierarchy first.
    CoreGame::UI_ShopScreen* shop = OpenShop();
    return shop != nullptr ? shop->tabFurniture.Get()->FindLot("table_lot") : nullptr;
  }
  // Each request the client queues from now on.
  void RecordRequests() { requests.Start(); }
  // The list is cumulative: a later call returns the earlier requests of type T as well. After two
  // style changes it holds two entries, and the second change is read at index 1.
  template <class T>
  std::vector<T> Sent() const {
    return requests.Sent<T>();
  }
  // A placed bare table in the hall, brought before the camera.
  V_EnvObject* PlacedTable(CoreGame::App::ClientApp& client) {
    V_EnvObject* table = nullptr;
    // The loop doesn't stop at a match, so if several bare tables had 4 as their first grid
    // coordinate, the last one visited would be returned. The model is tested for null before its
    // grid position is read. No match gives null, which the callers assert on.
    for (const auto& [id, view] : V_EnvManager::Instance().EnvObjects().Elements())
      if (view->EnvObjectTypeId() == "table_two" && view->CurrentModel() != nullptr &&
          view->CurrentModel()->GridPos().Value().first == 4)
        table = view;
    if (table == nullptr)
      return nullptr;
    // The camera moves before the table is returned because LongPress turns the table's world
    // position into a screen point with the main camera. The frames after it run with the camera
    // already there.
    CoreGame::CameraManager::Instance().MovableSteering().TeleportTo(table->GetTransform());
    Frames(client, 30);
    return table;
  }
  // Holds a finger on the object past the long press, then lets go: the
  // editor edits it.
  void LongPress(CoreGame::App::ClientApp& client, V_EnvObject& object) {
    // The ASSERT macros return from this helper only, not from the calling test. Both callers
    // therefore check right afterwards that the editor is the current screen, which also catches a
    // press that never began.
    const auto* collider = object.GetSceneObject().GetComponentInChildren<Engine::Collider>();
    ASSERT_NE(collider, nullptr);
    // The finger goes to the projected centre of the collider's bounds, as the object's own origin
    // need not lie on the part that takes the press. Only x and y of the projected point are used.
    const glm::vec3 screen = CoreGame::CameraManager::Instance().MainCamera().WorldToScreenPoint(
        collider->WorldBounds().center);
    ASSERT_TRUE(Taps().PressAt({screen.x, screen.y}));
    // The hold time is read from the gesture itself, so the tests follow a change of its setting.
    // At 60 frames a second a hold of 0.5 would give 30 frames, plus 9 more to get past the
    // threshold and past what the cast to int cuts off.
    const float hold = V_LobbyGameControl::Instance().longPressGesture.Get()->TimeToPress();
    Frames(client, static_cast<int>(hold * 60.0f) + 9);
    Taps().Release();
    Frames(client, 2);
  }
  template <class T>
  static T* WidgetContent(CoreGame::eWidgetType type) {
    // Null means either that the manager has no widget of this type or that the widget holds no T
    // below it. Call it after the tap that opens the widget, and assert on the result before using
    // it.
    CoreGame::UI_ScreenWidget* widget = UI_Manager::Instance().GetScreenWidget(type);
    return widget != nullptr ? widget->GetSceneObject().GetComponentInChildren<T>() : nullptr;
  }
  static CoreGame::UI_EnvironmentEditorScreen* Editor() {
    // The cast of a null screen is null too, so one null check covers both no editor and an editor
    // screen of another class.
    return dynamic_cast<CoreGame::UI_EnvironmentEditorScreen*>(
        UI_Manager::Instance().GetCurrentEnvironmentEditorScreen());
  }

  // The olive jar's lot on the ingredients tab, the shop opened by taps.
  CoreGame::UI_ShopItem_EnvObj* OpenShopAtTheOliveJar(CoreGame::App::ClientApp& client) {
    if (OpenShop() == nullptr)
      return nullptr;
    TapShopTab(client, 0);
    CoreGame::UI_ShopScreen* shop = ShopFrame()->Content().Value();
    CoreGame::UI_TradeLot* lot = nullptr;
    // The lot is polled for up to 120 frames, since it need not be there right after the tab's
    // tap. The step comes after the lookup, so the card that is found has had one more frame
    // before it is returned. If the frames run out, lot is still null and the cast passes that
    // null on.
    for (int i = 0; i < 120 && lot == nullptr; ++i) {
      lot = shop->tabIngredients.Get()->FindLot("olive_box_lot");
      client.Step();
    }
    return dynamic_cast<CoreGame::UI_ShopItem_EnvObj*>(lot);
  }

  // Empty until RecordRequests starts it. Its Count and Types cover requests of every type, while
  // Sent picks out one.
  ClientTest::RequestLog requests;
};

// Buying takes two taps. The lot's button only opens the editor and leaves the gold as it was; the
// editor's purchase button then pays 80 and the table goes from 2 placed to 3 of the 4 allowed.
TEST_F(ClientShop, TheTableLotBuysThroughTheEditorAndPlacesAThirdTable) {
  auto client = Loaded();
  ASSERT_EQ(Current(), eScreenType::Ovenry);
  CoreGame::UI_ShopScreen* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(Current(), eScreenType::Shop);
  EXPECT_EQ(shop->CurrentTabIndex(), 1) << "the furniture tab";
  auto* table =
      dynamic_cast<CoreGame::UI_TradeLot_EnvObj*>(shop->tabFurniture.Get()->FindLot("table_lot"));
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(PlacedTables(), 2);
  EXPECT_EQ(table->lotMaxCount.Get()->Text(), "2/4");

  // The gold is compared with this starting amount, not with a fixed total, so the test doesn't
  // depend on what a new profile holds. At least 80 is required first, because with less the
  // purchase would lead to the token exchange and the later checks would fail for another reason.
  const int64_t gold = Gold();
  ASSERT_GE(gold, 80);
  Tap(table->BuyButton()->GetSceneObject());
  ASSERT_NE(UI_Manager::Instance().GetCurrentEnvironmentEditorScreen(), nullptr)
      << "the editor, not a purchase";
  EXPECT_EQ(Gold(), gold);
  ASSERT_NE(EditHud(), nullptr);
  Tap(EditHud()->purchaseButton.Get()->GetSceneObject());
  // Only frames pass here, no input. That is what lets the checks below show that the purchase,
  // the placing and the closing of the editor all follow from the one tap.
  for (int i = 0; i < 120; ++i)
    client->Step();
  EXPECT_EQ(Gold(), gold - 80);
  EXPECT_EQ(PlacedTables(), 3) << "placed without a further tap";
  EXPECT_EQ(UI_Manager::Instance().GetCurrentEnvironmentEditorScreen(), nullptr);
  // These are EXPECTs, so both lists are printed even when an EXPECT above has failed, and the
  // logged errors can help to explain that failure.
  EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

// Each table bought is placed at once, so none lies in the inventory: the
// lot, once four tables stand of four, moves to the owned group under its
// header when the shop is filled again.
TEST_F(ClientShop, TablesBoughtToTheLimitLeaveNoneInStockAndTheLotMovesToTheOwnedGroup) {
  auto client = Loaded();
  const auto stocked = [] {
    // A type never stocked has no entry in the map, so a missing key counts as 0. find is used
    // because the map is const and can't be indexed with [].
    const auto& stock = GameModels::GameModelsRoot::BaseRoot().Inventory().ExistedObjects();
    auto it = stock.find("table_two");
    return it == stock.end() ? 0 : it->second;
  };
  ASSERT_EQ(PlacedTables(), 2);
  ASSERT_EQ(stocked(), 0);
  // The shop opens on the tab it was left on: the furniture tab is shown
  // again when it was not.
  const auto openAtTheTable = [&]() -> CoreGame::UI_TradeLot* {
    CoreGame::UI_TradeLot* table = OpenShopAtTheTable();
    if (table != nullptr && !table->GetSceneObject().ActiveInHierarchy())
      TapShopTab(*client, 1);
    return table;
  };
  // Two purchases take the placed tables from 2 to 3 and then to 4, the limit. The shop is opened
  // and the card looked up again each round, since buying leaves the shop. Before each purchase
  // the card must still be under the buyable group, the second time with 3 of 4 placed.
  for (int bought = 1; bought <= 2; ++bought) {
    SCOPED_TRACE("table " + std::to_string(bought));
    CoreGame::UI_TradeLot* table = openAtTheTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(
        table->GetSceneObject().Parent(),
        &ShopFrame()->Content().Value()->tabFurniture.Get()->toBuyContainer.Get()->GetSceneObject())
        << "buyable";
    // A fatal failure inside BuyAndPlace would end only that helper. The wrapper ends the test as
    // well, so the loop doesn't go on with a table that was never bought.
    ASSERT_NO_FATAL_FAILURE(BuyAndPlace(*table));
    ASSERT_EQ(PlacedTables(), 2 + bought);
    EXPECT_EQ(stocked(), 0) << "placed, not in stock";
  }
  // A wider check than stocked(), which looks at one type and also gives 0 for an entry whose
  // count is 0. Here the collection of stored environment objects must have no element at all.
  EXPECT_TRUE(
      GameModels::GameModelsRoot::BaseRoot().Inventory().InvItems_EnvObjects().Elements().empty());

  CoreGame::UI_TradeLot* table = openAtTheTable();
  ASSERT_NE(table, nullptr);
  CoreGame::UI_ShopTab& tab = *ShopFrame()->Content().Value()->tabFurniture.Get();
  // The card's group is told by the identity of its parent object, compared by address. The
  // group's parent and header are checked for being active in the hierarchy too, since a card can
  // sit in a group that isn't shown.
  EXPECT_EQ(table->GetSceneObject().Parent(), &tab.ownedContainer.Get()->GetSceneObject())
      << "at its limit, owned";
  ASSERT_NE(tab.ownedContainerParent.Get(), nullptr);
  EXPECT_TRUE(tab.ownedContainerParent.Get()->ActiveInHierarchy());
  ASSERT_NE(tab.ownedGroupHeader.Get(), nullptr);
  EXPECT_EQ(tab.ownedGroupHeader.Get()->Text(), "Owned");
  EXPECT_TRUE(tab.ownedGroupHeader.Get()->GetSceneObject().ActiveInHierarchy());
  auto* lot = dynamic_cast<CoreGame::UI_TradeLot_EnvObj*>(table);
  ASSERT_NE(lot, nullptr);
  EXPECT_EQ(lot->lotMaxCount.Get()->Text(), "4/4");
  EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

TEST_F(ClientShop, TheOliveJarsLotOnTheIngredientsTabPlacesAJarThroughTheEditorForItsPrice) {
  auto client = Loaded();
  // Recording starts before the shop is opened, so the zero count further down covers opening the
  // shop, changing the tab and tapping the lot.
  RecordRequests();
  CoreGame::UI_ShopItem_EnvObj* jar = OpenShopAtTheOliveJar(*client);
  ASSERT_NE(jar, nullptr) << "the ingredients tab sells the olive jar";
  ASSERT_TRUE(jar->GetSceneObject().ActiveInHierarchy());
  ASSERT_EQ(Placed("olive_box"), 0);
  const int64_t gold = Gold();
  ASSERT_GE(gold, 40);
  EXPECT_EQ(jar->BuyButton()->CurrentBuyState(), CoreGame::eBuyButtonViewState::Normal);

  // The lot buys nothing itself: its tap opens the editor on the jar.
  Tap(jar->BuyButton()->GetSceneObject());
  ASSERT_EQ(Current(), eScreenType::EnvEditor);
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(requests.Count(), 0u) << "nothing bought before the editor's purchase";
  EXPECT_EQ(Gold(), gold);
  ASSERT_NE(EditHud(), nullptr);
  ASSERT_NE(EditHud()->purchaseButton.Get(), nullptr);
  // The editor's button has to carry the jar's lot before it is tapped. Otherwise a purchase of
  // some other lot would show up only later, as a wrong price or a missing jar.
  ASSERT_NE(EditHud()->purchaseButton.Get()->TradeLot(), nullptr);
  EXPECT_EQ(EditHud()->purchaseButton.Get()->TradeLot()->LotTypeId(), "olive_box_lot");

  Tap(EditHud()->purchaseButton.Get()->GetSceneObject());
  // The frames run first whether or not the client is idle, which gives the placing that follows
  // the purchase time to start. Only then is the client stepped until idle, so the gold and the
  // jar are read once both are settled.
  Frames(*client, 120);
  ASSERT_TRUE(client->StepUntilIdle(600));
  EXPECT_EQ(Gold(), gold - 40) << "the jar's price is paid once";
  EXPECT_EQ(Placed("olive_box"), 1) << "the jar stands in the restaurant";
  EXPECT_EQ(UI_Manager::Instance().GetCurrentEnvironmentEditorScreen(), nullptr);
  EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

TEST_F(ClientShop, GoldSpentOnFurnitureSendsTheNextVasesPurchaseThroughTheExchangeOnce) {
  auto client = Loaded();
  // The player spends the gold on tables, then vases, until a vase's 30
  // is out of reach.
  const auto openAt = [&](bool table) -> CoreGame::UI_TradeLot* {
    // Each call goes through OpenShop and taps the tab it needs, 1 for furniture or 2 for
    // decoration, so it works whichever tab the shop was left on.
    if (OpenShop() == nullptr)
      return nullptr;
    TapShopTab(*client, table ? 1 : 2);
    CoreGame::UI_ShopScreen* shop = ShopFrame()->Content().Value();
    return table ? shop->tabFurniture.Get()->FindLot("table_lot")
                 : shop->tabDecoration.Get()->FindLot("vase_lot");
  };
  // Tables are bought while 80 gold is there and fewer than 4 stand; after that it is vases.
  // Starting from 200 gold, for example, it goes 120, 40, then 10 after one vase, and stops. The
  // bound of 12 keeps the loop finite.
  for (int bought = 0; bought < 12 && Gold() >= 30; ++bought) {
    SCOPED_TRACE("purchase " + std::to_string(bought));
    CoreGame::UI_TradeLot* lot = openAt(Gold() >= 80 && PlacedTables() < 4);
    ASSERT_NE(lot, nullptr);
    const int64_t before = Gold();
    ASSERT_NO_FATAL_FAILURE(BuyAndPlace(*lot));
    // The next round chooses between table and vase from the gold and the placed count, so both
    // must be settled before it starts.
    ASSERT_TRUE(client->StepUntilIdle(600));
    ASSERT_LT(Gold(), before) << "bought";
  }
  // Tells the two ways out of the loop apart: it must have ended because the gold ran low, not
  // because 12 purchases were made.
  ASSERT_LT(Gold(), 30);
  const int64_t gems = Held("gems");
  const int32_t vases = Placed("flower_vase");

  // Started only after the spending above, so that those purchases stay out of the exact list of
  // requests compared below.
  RecordRequests();
  CoreGame::UI_TradeLot* vase = openAt(false);
  ASSERT_NE(vase, nullptr);
  EXPECT_EQ(vase->BuyButton()->CurrentBuyState(), CoreGame::eBuyButtonViewState::NotEnoughMoney);
  Tap(vase->BuyButton()->GetSceneObject());
  ASSERT_EQ(Current(), eScreenType::EnvEditor) << "the editor, not the exchange";
  EXPECT_FALSE(UI_Manager::Instance().IsWidgetActive(CoreGame::eWidgetType::ExchangeTokens));
  ASSERT_NE(EditHud(), nullptr);
  CoreGame::UI_PurchaseStateButton* purchase = EditHud()->purchaseButton.Get();
  ASSERT_NE(purchase, nullptr);
  EXPECT_TRUE(purchase->IsNotEnoughMoney());

  // The editor's purchase opens the exchange and sends nothing yet.
  Tap(purchase->GetSceneObject(), 60);
  ASSERT_TRUE(UI_Manager::Instance().IsWidgetActive(CoreGame::eWidgetType::ExchangeTokens));
  auto* exchange =
      UI_Manager::Instance()
          .GetSceneObject()
          .GetComponentInChildren<Client::View::UI::Widgets::UI_ExchangeTokensWidget>();
  ASSERT_NE(exchange, nullptr);
  ASSERT_NE(exchange->defaultWidget.Get(), nullptr);
  ASSERT_TRUE(exchange->defaultWidget.Get()->GetSceneObject().ActiveInHierarchy())
      << "the gems can pay the missing gold";
  EXPECT_EQ(requests.Count(), 0u) << "nothing sent before the exchange is confirmed";

  // Confirmed: one exchange, then the vase's purchase by itself.
  Tap(exchange->defaultWidget.Get()->confirmButton.Get()->GetSceneObject(), 60);
  Frames(*client, 120);
  ASSERT_TRUE(client->StepUntilIdle(600));
  // The whole list is compared, so a repeated exchange, an extra request or another order fails as
  // well as a missing one. The exchange has to come first, as the purchase needs the gold it
  // brings.
  EXPECT_EQ(requests.Types(),
            (std::vector<std::string>{"ExchangeTokensRequest", "MakeInGamePurchaseRequest",
                                      "PlaceEnvObjRequest"}))
      << "the exchange, then the purchase and its placing, without a second tap";
  EXPECT_FALSE(UI_Manager::Instance().IsWidgetActive(CoreGame::eWidgetType::ExchangeTokens));
  EXPECT_EQ(Placed("flower_vase"), vases + 1) << "the vase is bought and placed";
  // Only the direction is checked, so the test doesn't depend on the exchange rate. The gold check
  // below still tells the cases apart: exchanged gold left unspent would make at least the 30 a
  // vase costs.
  EXPECT_LT(Held("gems"), gems) << "the missing gold is paid in gems";
  EXPECT_LT(Gold(), 30) << "the bought gold went into the vase";
  EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

TEST_F(ClientShop, CancellingThePlacingReturnsToTheShopAtTheLot) {
  auto client = Loaded();
  CoreGame::UI_TradeLot* table = OpenShopAtTheTable();
  ASSERT_NE(table, nullptr);
  // The frame is taken before the editor opens and read again after the cancel, so this test
  // relies on the same frame coming back. Its content is fetched anew and checked for null.
  CoreGame::UI_ShopScreen_Frame* frame = ShopFrame();
  ASSERT_NE(frame, nullptr);
  const int64_t gold = Gold();
  Tap(table->BuyButton()->GetSceneObject());
  ASSERT_NE(EditHud(), nullptr);
  Tap(EditHud()->cancelButton.Get()->GetSceneObject());
  EXPECT_EQ(Current(), eScreenType::Shop);
  EXPECT_NE(frame->CurrentShopScreenData(), nullptr) << "shown at the lot";
  ASSERT_NE(frame->Content().Value(), nullptr);
  EXPECT_EQ(frame->Content().Value()->CurrentTabIndex(), 1);
  EXPECT_EQ(Gold(), gold) << "nothing bought";
  EXPECT_EQ(PlacedTables(), 2);
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

TEST_F(ClientShop, WithLessGoldThanTheTableTheTapStillOpensTheEditorAndCancelReturnsToTheLot) {
  auto client = Loaded();
  // The first run leaves gold for two tables: the save is given 50.
  ASSERT_NO_FATAL_FAILURE(StopAndEditSave(client, [](pdata::PDataGameBase& document) {
    ClientTest::SetSavedToken(document, "gold", 50);
  }));
  client = Loaded();
  const int64_t gold = Gold();
  // Confirms that the edit reached the new client. 50 is below the table's 80, which is what puts
  // the lot's button into its NotEnoughMoney state.
  ASSERT_EQ(gold, 50);

  CoreGame::UI_TradeLot* table = OpenShopAtTheTable();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->BuyButton()->CurrentBuyState(), CoreGame::eBuyButtonViewState::NotEnoughMoney);
  Tap(table->BuyButton()->GetSceneObject());
  EXPECT_EQ(Current(), eScreenType::EnvEditor) << "the editor, not the exchange";
  EXPECT_FALSE(UI_Manager::Instance().IsWidgetActive(CoreGame::eWidgetType::ExchangeTokens));
  ASSERT_NE(EditHud(), nullptr);
  Tap(EditHud()->cancelButton.Get()->GetSceneObject());
  EXPECT_EQ(Current(), eScreenType::Shop);
  ASSERT_NE(ShopFrame(), nullptr);
  EXPECT_NE(ShopFrame()->CurrentShopScreenData(), nullptr) << "shown at the lot";
  EXPECT_EQ(Gold(), gold);
  EXPECT_EQ(PlacedTables(), 2);
  EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

TEST_F(ClientShop, APlacedTableBuysItsOliveStyleInOneRequest) {
  auto client = Loaded();
  V_EnvObject* table = PlacedTable(*client);
  ASSERT_NE(table, nullptr);
  // The model and its inventory id are kept through the whole test. A style change alters the type
  // id of this same model, so the request must name this id and the new type must be readable
  // through this pointer.
  GameModels::BM_EnvObject* model = table->CurrentModel();
  const uint32_t invId = model->EnvObjInvId();
  LongPress(*client, *table);
  ASSERT_EQ(Current(), eScreenType::EnvEditor);
  ASSERT_NE(Editor(), nullptr);
  EXPECT_TRUE(Editor()->LotTypeId().empty()) << "a placed object, no lot";

  auto* edit = WidgetContent<CoreGame::UI_EditEnvObjectWidget>(CoreGame::eWidgetType::EditEnvObj);
  ASSERT_NE(edit, nullptr) << "the edit widget shows beside the editor";
  ASSERT_TRUE(edit->changeStyleButton.Get()->IsWidgetEnabled().Value());
  Tap(edit->changeStyleButton.Get()->GetSceneObject());
  auto* styles = WidgetContent<CoreGame::UI_ObjectStyleWidget>(CoreGame::eWidgetType::ObjectStyle);
  ASSERT_NE(styles, nullptr);
  CoreGame::UI_ObjectStyleLot* olive = nullptr;
  CoreGame::UI_ObjectStyleLot* bare = nullptr;
  // The lots are told apart by type id, so their order doesn't matter. The size check after the
  // loop rules out a third lot that the loop would have passed over.
  for (const auto& lot : styles->Lots()) {
    ASSERT_NE(lot.Target(), nullptr);
    if (lot.Target()->LotSD()->TypeId() == "table_two_olive")
      olive = lot.Target();
    if (lot.Target()->LotSD()->TypeId() == "table_two")
      bare = lot.Target();
  }
  ASSERT_EQ(styles->Lots().size(), 2u) << "the bare table and its olive style";
  ASSERT_NE(olive, nullptr);
  ASSERT_NE(bare, nullptr);
  EXPECT_TRUE(bare->IsActivated());
  EXPECT_TRUE(bare->activatedStateWidget.Get()->IsActiveSelf().Value());
  EXPECT_FALSE(olive->IsActivated());

  const int64_t gold = Gold();
  RecordRequests();
  Tap(olive->BuyButton()->GetSceneObject());
  ASSERT_TRUE(client->StepUntilIdle(240));
  const auto changes = Sent<tavrel::ChangeStyleEnvObjsRequest>();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].lottypeid(), "table_olive_lot");
  // A lot id with a count of 1 marks a style being bought. Compare the second change further down,
  // which sends an empty lot id and a count of 0 because the style is already owned.
  EXPECT_EQ(changes[0].lotcount(), 1u);
  ASSERT_EQ(changes[0].envobjinvids_size(), 1);
  EXPECT_EQ(changes[0].envobjinvids(0), invId);
  EXPECT_EQ(changes[0].newenvobjtypeid(), "table_two_olive");
  EXPECT_EQ(model->EnvObjTypeId().Value(), "table_two_olive");
  EXPECT_EQ(Gold(), gold - 40);
  EXPECT_TRUE(olive->IsActivated()) << "the activated widget moved to the variant";
  EXPECT_TRUE(olive->activatedStateWidget.Get()->IsActiveSelf().Value());
  EXPECT_FALSE(bare->IsActivated());
  EXPECT_FALSE(bare->activatedStateWidget.Get()->IsActiveSelf().Value());

  // The bare table went to storage: wearing it again buys nothing.
  ASSERT_TRUE(bare->HasInInventory());
  // The same button now puts on a stored style. The gold has to stay at the first change's result,
  // 40 below the start, not fall by another price.
  Tap(bare->BuyButton()->GetSceneObject());
  ASSERT_TRUE(client->StepUntilIdle(240));
  const auto again = Sent<tavrel::ChangeStyleEnvObjsRequest>();
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(again[1].lottypeid(), "");
  EXPECT_EQ(again[1].lotcount(), 0u);
  EXPECT_EQ(again[1].newenvobjtypeid(), "table_two");
  EXPECT_EQ(model->EnvObjTypeId().Value(), "table_two");
  EXPECT_EQ(Gold(), gold - 40);
  EXPECT_TRUE(bare->IsActivated());
  EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

TEST_F(ClientShop, RemovingAPlacedTableAsksFirstAndStoresItOnceConfirmed) {
  auto client = Loaded();
  V_EnvObject* table = PlacedTable(*client);
  ASSERT_NE(table, nullptr);
  const uint32_t invId = table->CurrentModel()->EnvObjInvId();
  const auto storedTables = [] {
    const auto& items =
        GameModels::GameModelsRoot::BaseRoot().Inventory().InvItems_EnvObjects().Elements();
    auto it = items.find("table_two");
    // A missing entry and a null element both count as 0, so the function can be called before any
    // table has been stored. The removal is then checked as a difference of one from the count
    // taken before it.
    return it != items.end() && it->second != nullptr ? it->second->Count().Value() : 0u;
  };
  const uint32_t stored = storedTables();
  LongPress(*client, *table);
  ASSERT_EQ(Current(), eScreenType::EnvEditor);
  auto* edit = WidgetContent<CoreGame::UI_EditEnvObjectWidget>(CoreGame::eWidgetType::EditEnvObj);
  ASSERT_NE(edit, nullptr);
  ASSERT_TRUE(edit->removeButton.Get()->IsWidgetEnabled().Value());
  auto* box = WidgetContent<Client::View::UI::Widgets::UI_MessageBoxWidget>(
      CoreGame::eWidgetType::MessageBox);

  // Cancelled: the table stays.
  Tap(edit->removeButton.Get()->GetSceneObject());
  // Looked up after the tap on the remove button, so it is the box which that tap brought up. The
  // second removal below does the same and doesn't reuse this pointer.
  box = WidgetContent<Client::View::UI::Widgets::UI_MessageBoxWidget>(
      CoreGame::eWidgetType::MessageBox);
  ASSERT_NE(box, nullptr);
  Tap(box->cancelButton.Get()->GetSceneObject());
  Frames(*client, 30);
  EXPECT_EQ(Current(), eScreenType::EnvEditor);
  EXPECT_EQ(PlacedTables(), 2);

  // Confirmed: one removal, the table in storage and its sound.
  RecordRequests();
  // Posted sounds pile up in one list, so its length now marks where the new ones begin. The
  // search below starts there and can't be satisfied by the same sound played earlier.
  const size_t soundsBefore = Engine::Audio::PostedEvents().size();
  Tap(edit->removeButton.Get()->GetSceneObject());
  box = WidgetContent<Client::View::UI::Widgets::UI_MessageBoxWidget>(
      CoreGame::eWidgetType::MessageBox);
  ASSERT_NE(box, nullptr);
  Tap(box->okButton.Get()->GetSceneObject());
  ASSERT_TRUE(client->StepUntilIdle(240));
  const auto removals = Sent<tavrel::RemoveEnvObjRequest>();
  ASSERT_EQ(removals.size(), 1u);
  ASSERT_EQ(removals[0].objectinvids_size(), 1);
  EXPECT_EQ(removals[0].objectinvids(0), invId);
  EXPECT_EQ(PlacedTables(), 1);
  EXPECT_EQ(storedTables(), stored + 1);
  bool played = false;
  const auto& sounds = Engine::Audio::PostedEvents();
  for (size_t i = soundsBefore; i < sounds.size(); ++i)
    played = played || sounds[i].eventName == "ObjectReturnStore";
  EXPECT_TRUE(played);
  // The editor was entered by a long press in the hall, not from a lot, so it ends on the
  // restaurant's screen and not in the shop.
  EXPECT_EQ(Current(), eScreenType::Ovenry);
  EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

TEST_F(ClientShop, LevelStylesBuyANewWallWithTheWornFloorAndApplyAnOwnedOneWithoutALot) {
  auto client = Loaded();
  ASSERT_NE(OpenShopAtTheTable(), nullptr);
  CoreGame::UI_ShopScreen* shop = ShopFrame()->Content().Value();
  ASSERT_NE(shop->tabsToggle.Get(), nullptr);
  ASSERT_NO_FATAL_FAILURE(TapShopTab(*client, 2));
  Engine::SceneObject* stylesButton = Find(shop->GetSceneObject(), "StylesBtn");
  ASSERT_NE(stylesButton, nullptr) << "the decoration tab's styles button";
  Tap(*stylesButton);
  ASSERT_EQ(Current(), eScreenType::LevelStyleChange);
  auto* screen = UI_Manager::Instance()
                     .CurrentScreenPtr()
                     ->GetSceneObject()
                     .GetComponentInChildren<CoreGame::UI_LevelStyleChangeScreen>();
  ASSERT_NE(screen, nullptr);
  // Lots without a target or a model are passed over, and null is returned when none has the id.
  // The callers assert on both results before using them.
  const auto lotOf = [](CoreGame::UI_LevelStyleChangeGroup& group,
                        const std::string& lotTypeId) -> CoreGame::UI_LevelStyleChangeLot* {
    for (const auto& lot : group.Lots())
      if (lot.Target() != nullptr && lot.Target()->CurrentModel() != nullptr &&
          lot.Target()->CurrentModel()->LotTypeId() == lotTypeId)
        return lot.Target();
    return nullptr;
  };
  CoreGame::UI_LevelStyleChangeGroup& walls = *screen->wallsGroup.Get();
  // Both cards are looked up once and read again after each change. The test thus also needs the
  // screen to update its cards in place; new cards would leave these pointers behind.
  CoreGame::UI_LevelStyleChangeLot* olive = lotOf(walls, "wall_olive_lot");
  CoreGame::UI_LevelStyleChangeLot* classic = lotOf(walls, "wall_classic_lot");
  ASSERT_NE(olive, nullptr);
  ASSERT_NE(classic, nullptr);
  EXPECT_EQ(walls.Lots().size(), 2u) << "one lot per style";
  EXPECT_TRUE(olive->IsActivated()) << "the default walls are worn";
  // The style being worn has its button hidden. Once the classic walls are worn the olive card's
  // button must be active again, and the second half of the test taps it.
  EXPECT_FALSE(olive->BuyButton()->GetSceneObject().ActiveSelf()) << "nothing to tap";
  EXPECT_FALSE(classic->IsOwned());
  EXPECT_FALSE(classic->styleIcon.Get()->GetSceneObject().ActiveSelf()) << "no logo";

  // Bought: the lot, the new wall and the floor worn now.
  RecordRequests();
  const int64_t gold = Gold();
  Tap(classic->BuyButton()->GetSceneObject());
  ASSERT_TRUE(client->StepUntilIdle(240));
  auto changes = Sent<tavrel::ChangeStyleEnvLevelRequest>();
  ASSERT_EQ(changes.size(), 1u);
  ASSERT_EQ(changes[0].lottypeids_size(), 1);
  EXPECT_EQ(changes[0].lottypeids(0), "wall_classic_lot");
  // The request names a complete look, wall and floor, although only the wall changes. The floor
  // must therefore repeat the one being worn.
  EXPECT_EQ(changes[0].stylewalltokentypeid(), "wall_classic");
  EXPECT_EQ(changes[0].stylefloortokentypeid(), "floor_terracotta");
  EXPECT_EQ(Gold(), gold - 60);
  EXPECT_TRUE(classic->IsActivated());
  EXPECT_FALSE(olive->IsActivated());

  // The olive walls are owned: applying them again sends no lot.
  ASSERT_TRUE(olive->IsOwned());
  ASSERT_TRUE(olive->BuyButton()->GetSceneObject().ActiveSelf());
  // An owned style that isn't worn shows the Custom state, not a price. Applying it must leave the
  // gold where the first purchase put it, 60 below the start.
  EXPECT_EQ(olive->BuyButton()->CurrentBuyState(), CoreGame::eBuyButtonViewState::Custom);
  Tap(olive->BuyButton()->GetSceneObject());
  ASSERT_TRUE(client->StepUntilIdle(240));
  changes = Sent<tavrel::ChangeStyleEnvLevelRequest>();
  ASSERT_EQ(changes.size(), 2u);
  // The list now holds both changes, so index 1 is the new one. It names the wall and the floor as
  // before but no lot, which is how applying an owned style differs from buying one.
  EXPECT_EQ(changes[1].lottypeids_size(), 0);
  EXPECT_EQ(changes[1].stylewalltokentypeid(), "wall_olive");
  EXPECT_EQ(changes[1].stylefloortokentypeid(), "floor_terracotta");
  EXPECT_EQ(Gold(), gold - 60) << "nothing more paid";
  EXPECT_TRUE(olive->IsActivated());
  EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

}  // namespace
