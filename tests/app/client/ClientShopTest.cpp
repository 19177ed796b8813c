// The shop played by taps on a client: the HUD's shop button opens the shop
// on the furniture tab, the table lot shows how many tables stand of how
// many, and buying it goes through the editor: one purchase for 80 gold,
// then the bought table is placed by itself on a free cell.
#include <gtest/gtest.h>

#include "app/client/ClientApp.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_ValuableElement.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_Environments.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_ScreensControllerBase.h"
#include "view/ui/shop/UI_EditEnvObjectHUD.h"
#include "view/ui/shop/UI_ShopScreen_Frame.h"
#include "view/ui/shop/UI_ShopTab.h"
#include "view/ui/shop/UI_TradeLot_EnvObj.h"

namespace {

using CoreGame::eScreenType;
using CoreGame::UI_Manager;

class ClientShop : public ClientTest::ClientTestBed {
 protected:
  ClientShop() : ClientTestBed("client-shop") {}

  std::unique_ptr<CoreGame::App::ClientApp> Loaded() {
    auto client = Make();
    EXPECT_TRUE(client->StepUntilLoaded(60)) << out.str();
    ClientTest::PlayFirstTutorial(*client);
    client->Step();
    return client;
  }
  static std::optional<eScreenType> Current() {
    CoreGame::UI_ScreensControllerBase* controller = UI_Manager::Instance().ScreensController();
    return controller != nullptr ? controller->CurrentScreen() : std::nullopt;
  }
  static Engine::SceneObject* Find(Engine::SceneObject& root, const std::string& name) {
    if (root.Name() == name)
      return &root;
    for (size_t i = 0; i < root.ChildCount(); ++i)
      if (Engine::SceneObject* found = Find(root.Child(i), name))
        return found;
    return nullptr;
  }
  static int64_t Gold() {
    const auto& held =
        GameModels::GameModelsRoot::BaseRoot().Inventory().ValuableElements().Elements();
    auto it = held.find("gold");
    return it == held.end() ? 0 : it->second->Amount().Value();
  }
  static int32_t PlacedTables() {
    const auto& placed =
        GameModels::GameModelsRoot::BaseRoot().EnvironmentsModel().ExistedObjects();
    auto it = placed.find("table_two");
    return it == placed.end() ? 0 : it->second;
  }
  void Tap(const Engine::SceneObject& object) { ASSERT_TRUE(Taps().TapUi(object, 90)); }
};

TEST_F(ClientShop, TheTableLotBuysThroughTheEditorAndPlacesAThirdTable) {
  auto client = Loaded();
  ASSERT_EQ(Current(), eScreenType::Ovenry);
  CoreGame::UI_ScreenWidget* hud =
      UI_Manager::Instance().GetScreenWidget(CoreGame::eWidgetType::HUD_Bottom);
  ASSERT_NE(hud, nullptr);
  Engine::SceneObject* shopButton = Find(hud->GetSceneObject(), "ShopBtn");
  ASSERT_NE(shopButton, nullptr);
  Tap(*shopButton);
  ASSERT_EQ(Current(), eScreenType::Shop);
  auto* frame =
      dynamic_cast<CoreGame::UI_ShopScreen_Frame*>(UI_Manager::Instance().CurrentScreenPtr());
  ASSERT_NE(frame, nullptr);
  CoreGame::UI_ShopScreen* shop = frame->Content().Value();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->CurrentTabIndex(), 1) << "the furniture tab";
  auto* table =
      dynamic_cast<CoreGame::UI_TradeLot_EnvObj*>(shop->tabFurniture.Get()->FindLot("table_lot"));
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(PlacedTables(), 2);
  EXPECT_EQ(table->lotMaxCount.Get()->Text(), "2/4");

  const int64_t gold = Gold();
  ASSERT_GE(gold, 80);
  Tap(table->BuyButton()->GetSceneObject());
  ASSERT_NE(UI_Manager::Instance().GetCurrentEnvironmentEditorScreen(), nullptr)
      << "the editor, not a purchase";
  EXPECT_EQ(Gold(), gold);
  auto* editHud = UI_Manager::Instance()
                      .RootRect()
                      ->GetSceneObject()
                      .GetComponentInChildren<CoreGame::UI_EditEnvObjectHUD>();
  ASSERT_NE(editHud, nullptr);
  Tap(editHud->purchaseButton.Get()->GetSceneObject());
  for (int i = 0; i < 120; ++i)
    client->Step();
  EXPECT_EQ(Gold(), gold - 80);
  EXPECT_EQ(PlacedTables(), 3) << "placed without a further tap";
  EXPECT_EQ(UI_Manager::Instance().GetCurrentEnvironmentEditorScreen(), nullptr);
  EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

TEST_F(ClientShop, CancellingThePlacingReturnsToTheShopAtTheLot) {
  auto client = Loaded();
  CoreGame::UI_ScreenWidget* hud =
      UI_Manager::Instance().GetScreenWidget(CoreGame::eWidgetType::HUD_Bottom);
  ASSERT_NE(hud, nullptr);
  Tap(*Find(hud->GetSceneObject(), "ShopBtn"));
  auto* frame =
      dynamic_cast<CoreGame::UI_ShopScreen_Frame*>(UI_Manager::Instance().CurrentScreenPtr());
  ASSERT_NE(frame, nullptr);
  ASSERT_NE(frame->Content().Value(), nullptr);
  CoreGame::UI_TradeLot* table = frame->Content().Value()->tabFurniture.Get()->FindLot("table_lot");
  ASSERT_NE(table, nullptr);
  const int64_t gold = Gold();
  Tap(table->BuyButton()->GetSceneObject());
  auto* editHud = UI_Manager::Instance()
                      .RootRect()
                      ->GetSceneObject()
                      .GetComponentInChildren<CoreGame::UI_EditEnvObjectHUD>();
  ASSERT_NE(editHud, nullptr);
  Tap(editHud->cancelButton.Get()->GetSceneObject());
  EXPECT_EQ(Current(), eScreenType::Shop);
  EXPECT_NE(frame->CurrentShopScreenData(), nullptr) << "shown at the lot";
  ASSERT_NE(frame->Content().Value(), nullptr);
  EXPECT_EQ(frame->Content().Value()->CurrentTabIndex(), 1);
  EXPECT_EQ(Gold(), gold) << "nothing bought";
  EXPECT_EQ(PlacedTables(), 2);
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

}  // namespace
