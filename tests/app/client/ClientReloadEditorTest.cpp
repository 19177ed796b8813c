// The shop's new-object editor across a desync reload, from a new profile
// by taps. The table's placing is open with its preview moved over the
// hall (a tap beside it) when the reload comes: the reload ends it (its preview and its HUD
// go, nothing is bought) and, once loaded, the shop shows again at the
// table's lot of the new model. Placing from there buys and places one
// table on the new model, and cancelling buys nothing; either way the save
// holds what the client's model holds. A placed table lifted by a long
// press when the reload comes goes back to the main screen, every table
// standing where the new model has it.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "pdata/pdata_game_base.pb.h"

#include "app/client/ClientApp.h"
#include "core/events/WeakRef.h"
#include "core/view/CameraManager.h"
#include "engine/input/LongPressGesture.h"
#include "engine/render/Camera.h"
#include "model/inventory/BM_Inventory.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_EnvObject.h"
#include "model/state/environment/BM_Environments.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "tests/app/client/support/DesyncReload.h"
#include "tests/app/client/support/RequestLog.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shop/UI_EditEnvObjectHUD.h"
#include "view/ui/shop/UI_EnvironmentEditorScreen.h"
#include "view/ui/shop/UI_ShopScreen_Frame.h"
#include "view/ui/shop/UI_ShopTab.h"
#include "view/world/environment/V_EnvManager.h"
#include "view/world/environment/V_EnvObject.h"
#include "view/world/environment/V_EnvObjectEditor.h"
#include "view/world/input/V_LobbyGameControl.h"

namespace {

using CoreGame::eScreenType;
using CoreGame::UI_Manager;

// A placed object as the save and the model both tell it.
using PlacedEntry = std::tuple<std::string, uint32_t, int32_t, int32_t, int32_t>;

class ClientReloadEditor : public ClientTest::ClientTestBed {
 protected:
  ClientReloadEditor() : ClientTestBed("client-reload-editor") {}

  static CoreGame::UI_EnvironmentEditorScreen* Editor() {
    return dynamic_cast<CoreGame::UI_EnvironmentEditorScreen*>(
        UI_Manager::Instance().GetCurrentEnvironmentEditorScreen());
  }
  static V_EnvObject* Preview() {
    CoreGame::UI_EnvironmentEditorScreen* screen = Editor();
    return screen != nullptr && screen->EnvObjEditor() != nullptr ? screen->EnvObjEditor()->Target()
                                                                  : nullptr;
  }
  CoreGame::UI_TradeLot* TableLotOfTheShopShowing() {
    CoreGame::UI_ShopScreen_Frame* frame = ShopFrame();
    CoreGame::UI_ShopScreen* shop = frame != nullptr ? frame->Content().Value() : nullptr;
    return shop != nullptr ? shop->tabFurniture.Get()->FindLot("table_lot") : nullptr;
  }
  // The table lot's buy button opens the editor on a new table.
  void OpenThePlacing(CoreGame::UI_TradeLot& lot) {
    ASSERT_NE(lot.BuyButton(), nullptr);
    Tap(lot.BuyButton()->GetSceneObject());
    ASSERT_EQ(Current(), eScreenType::EnvEditor);
    ASSERT_NE(Preview(), nullptr) << "the editor shows the new table";
    ASSERT_NE(EditHud(), nullptr);
  }
  // A finger's tap on the floor beside the edited object moves it there.
  void MoveThePreview() {
    V_EnvObject* preview = Preview();
    ASSERT_NE(preview, nullptr);
    const glm::vec3 before = preview->GetTransform().Position();
    const glm::vec3 at =
        CoreGame::CameraManager::Instance().MainCamera().WorldToScreenPoint(before);
    ASSERT_TRUE(Taps().TapAt(glm::vec2(at.x, at.y) + glm::vec2(-150.0f, 60.0f), 30));
    ASSERT_EQ(Preview(), preview);
    EXPECT_GT(glm::length(preview->GetTransform().Position() - before), 0.1f) << "it moved";
  }

  static std::vector<PlacedEntry> PlacedInTheModel() {
    std::vector<PlacedEntry> placed;
    for (const auto& [id, object] :
         GameModels::GameModelsRoot::BaseRoot().EnvironmentsModel().ObjectsAll().Elements()) {
      const auto [x, y] = object->GridPos().Value();
      placed.emplace_back(object->EnvObjTypeId().Value(), object->ParentGridInvID().Value(), x, y,
                          object->Rotation().Value());
    }
    std::sort(placed.begin(), placed.end());
    return placed;
  }
  static std::vector<PlacedEntry> PlacedInTheSave(const pdata::PDataGameBase& document) {
    std::vector<PlacedEntry> placed;
    for (const pdata::EnvObjEntry& entry : document.environments().placedobjects())
      placed.emplace_back(entry.envobjtypeid(), entry.parentgridinvid(), entry.posx(), entry.posy(),
                          entry.rotation());
    std::sort(placed.begin(), placed.end());
    return placed;
  }
  static int64_t SavedGold(const pdata::PDataGameBase& document) {
    for (const auto& held : document.tokens().actualtokens())
      if (held.tokentypeid() == "gold")
        return held.count();
    return 0;
  }
  // What the save (the fake server's confirmed documents) holds is what the
  // client's model holds.
  void ExpectTheSaveHoldsTheModel(CoreGame::App::ClientApp& client) {
    ASSERT_TRUE(client.StepUntilIdle(600));
    const pdata::PDataGameBase document = Saved();
    EXPECT_EQ(PlacedInTheSave(document), PlacedInTheModel());
    EXPECT_EQ(SavedGold(document), Gold());
  }

  // A new profile's client with the table's placing open, its preview
  // dragged, then reloaded: it lands on the shop at the lot.
  std::unique_ptr<CoreGame::App::ClientApp> ReloadedMidPlacing() {
    auto client = Loaded();
    if (::testing::Test::HasFatalFailure())
      return client;
    CoreGame::UI_ShopScreen* shop = OpenShop();
    EXPECT_NE(shop, nullptr);
    CoreGame::UI_TradeLot* lot =
        shop != nullptr ? shop->tabFurniture.Get()->FindLot("table_lot") : nullptr;
    EXPECT_NE(lot, nullptr);
    if (lot == nullptr)
      return client;
    gold = Gold();
    OpenThePlacing(*lot);
    MoveThePreview();
    if (::testing::Test::HasFatalFailure())
      return client;
    const CoreGame::WeakRef<V_EnvObject> preview(Preview());
    EXPECT_TRUE(ClientTest::ReloadAfterDesync(*client, out));
    Frames(*client, 90);
    EXPECT_EQ(preview.Target(), nullptr) << "the preview went with the old load";
    EXPECT_EQ(EditHud(), nullptr) << "the HUD went with the edit";
    EXPECT_EQ(Current(), eScreenType::Shop) << "the shop is back";
    CoreGame::UI_ShopScreen_Frame* frame = ShopFrame();
    EXPECT_TRUE(frame != nullptr && frame->CurrentShopScreenData() != nullptr) << "at the lot";
    EXPECT_EQ(Gold(), gold) << "nothing bought";
    EXPECT_EQ(Placed("table_two"), 2);
    return client;
  }

  int64_t gold = 0;
  ClientTest::RequestLog requests;
};

TEST_F(ClientReloadEditor, APlacingTheReloadEndedPlacesOneTableOnTheNewModelFromTheShop) {
  auto client = ReloadedMidPlacing();
  ASSERT_FALSE(HasFatalFailure());
  requests.Start();
  CoreGame::UI_TradeLot* lot = TableLotOfTheShopShowing();
  ASSERT_NE(lot, nullptr);
  ASSERT_NO_FATAL_FAILURE(OpenThePlacing(*lot));
  ASSERT_NO_FATAL_FAILURE(MoveThePreview());
  CoreGame::UI_EditEnvObjectHUD* hud = EditHud();
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(hud->purchaseButton.Get(), nullptr);
  ASSERT_TRUE(Taps().TapUi(hud->purchaseButton.Get()->GetSceneObject(), 210));
  EXPECT_EQ(Placed("table_two"), 3) << "placed on the new model";
  EXPECT_EQ(Gold(), gold - 80) << "bought once";
  EXPECT_EQ(requests.Count("PlaceEnvObjRequest"), 1u) << ::testing::PrintToString(requests.Types());
  EXPECT_EQ(requests.Failed(), std::vector<std::string>{});
  EXPECT_EQ(UI_Manager::Instance().GetCurrentEnvironmentEditorScreen(), nullptr);
  ExpectTheSaveHoldsTheModel(*client);
  EXPECT_EQ(desyncs, ClientTest::Journal{"Testing"});
  EXPECT_EQ(Errors(), ClientTest::Journal{});
}

TEST_F(ClientReloadEditor, APlacingCancelledAfterTheReloadBuysNothing) {
  auto client = ReloadedMidPlacing();
  ASSERT_FALSE(HasFatalFailure());
  requests.Start();
  CoreGame::UI_TradeLot* lot = TableLotOfTheShopShowing();
  ASSERT_NE(lot, nullptr);
  ASSERT_NO_FATAL_FAILURE(OpenThePlacing(*lot));
  ASSERT_NO_FATAL_FAILURE(MoveThePreview());
  CoreGame::UI_EditEnvObjectHUD* hud = EditHud();
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(hud->cancelButton.Get(), nullptr);
  Tap(hud->cancelButton.Get()->GetSceneObject());
  EXPECT_EQ(Current(), eScreenType::Shop);
  EXPECT_EQ(EditHud(), nullptr);
  EXPECT_EQ(Gold(), gold) << "nothing bought";
  EXPECT_EQ(Placed("table_two"), 2);
  EXPECT_EQ(requests.Count(), 0u) << ::testing::PrintToString(requests.Types());
  ExpectTheSaveHoldsTheModel(*client);
  EXPECT_EQ(desyncs, ClientTest::Journal{"Testing"});
  EXPECT_EQ(Errors(), ClientTest::Journal{});
}

// The purchase tapped just before the reload, its answer still to come:
// whatever the back end made of it, the client ends on what the save holds,
// the table bought once at most and never lost.
TEST_F(ClientReloadEditor, APurchaseTappedJustBeforeTheReloadEndsAsTheSaveHoldsIt) {
  auto client = Loaded();
  CoreGame::UI_ShopScreen* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  CoreGame::UI_TradeLot* lot = shop->tabFurniture.Get()->FindLot("table_lot");
  ASSERT_NE(lot, nullptr);
  gold = Gold();
  ASSERT_NO_FATAL_FAILURE(OpenThePlacing(*lot));
  CoreGame::UI_EditEnvObjectHUD* hud = EditHud();
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(hud->purchaseButton.Get(), nullptr);
  ASSERT_TRUE(Taps().TapUi(hud->purchaseButton.Get()->GetSceneObject(), 1));
  ASSERT_TRUE(ClientTest::ReloadAfterDesync(*client, out));
  Frames(*client, 90);
  EXPECT_EQ(EditHud(), nullptr);
  EXPECT_EQ(UI_Manager::Instance().GetCurrentEnvironmentEditorScreen(), nullptr);
  const auto& stock = GameModels::GameModelsRoot::BaseRoot().Inventory().ExistedObjects();
  const auto stocked = stock.find("table_two");
  const int32_t tables = Placed("table_two") + (stocked != stock.end() ? stocked->second : 0);
  EXPECT_EQ(Gold(), gold - 80 * (tables - 2)) << "each table held is paid once";
  EXPECT_LE(tables, 3);
  ExpectTheSaveHoldsTheModel(*client);
  EXPECT_EQ(desyncs, ClientTest::Journal{"Testing"});
  EXPECT_EQ(Errors(), ClientTest::Journal{});
}

TEST_F(ClientReloadEditor, AMoveTheReloadEndedLeavesEveryTableWhereTheNewModelHasIt) {
  auto client = Loaded();
  V_EnvObject* table = nullptr;
  for (const auto& [id, view] : V_EnvManager::Instance().EnvObjects().Elements())
    if (view->EnvObjectTypeId() == "table_two" && view->CurrentModel() != nullptr)
      table = view;
  ASSERT_NE(table, nullptr);
  const std::vector<PlacedEntry> placed = PlacedInTheModel();
  CoreGame::CameraManager::Instance().MovableSteering().TeleportTo(table->GetTransform());
  Frames(*client, 30);
  // A long press lifts it and the finger drags it on.
  const float hold = V_LobbyGameControl::Instance().longPressGesture.Get()->TimeToPress();
  ASSERT_TRUE(Taps().PressWorldObject(table->GetSceneObject()));
  Frames(*client, static_cast<int>(hold * 60.0f) + 9);
  ASSERT_EQ(Current(), eScreenType::EnvEditor);
  ASSERT_EQ(Preview(), table);
  const glm::vec2 start = *Taps().Driver().Finger();
  for (int step = 1; step <= 10; ++step)
    Taps().MoveTo(start + glm::vec2(-12.0f, 14.0f) * static_cast<float>(step));
  Taps().Release();
  Frames(*client, 10);
  const CoreGame::WeakRef<V_EnvObject> lifted(table);

  ASSERT_TRUE(ClientTest::ReloadAfterDesync(*client, out));
  Frames(*client, 90);
  EXPECT_EQ(lifted.Target(), nullptr) << "the old model's view went";
  EXPECT_EQ(Current(), eScreenType::Ovenry) << "back on the main screen";
  EXPECT_EQ(UI_Manager::Instance().GetCurrentEnvironmentEditorScreen(), nullptr);
  EXPECT_EQ(EditHud(), nullptr);
  EXPECT_EQ(PlacedInTheModel(), placed) << "nothing moved";
  for (const auto& [id, view] : V_EnvManager::Instance().EnvObjects().Elements())
    EXPECT_FALSE(view->IsEditModeEnabled().Value()) << view->EnvObjectTypeId();
  ExpectTheSaveHoldsTheModel(*client);
  EXPECT_EQ(desyncs, ClientTest::Journal{"Testing"});
  EXPECT_EQ(Errors(), ClientTest::Journal{});
}

}  // namespace
