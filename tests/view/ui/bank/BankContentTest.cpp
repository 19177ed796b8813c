// The lootbox's shipped templates load through the real registry with
// their components in place.
#include <string>

#include <gtest/gtest.h>

#include "tests/view/ui/bank/BankFixture.h"
#include "view/ui/bank/UI_BankLotWidget.h"
#include "view/ui/bank/UI_BankScreen.h"
#include "view/ui/bank/UI_Chest.h"
#include "view/ui/bank/UI_ChestPacket.h"
#include "view/ui/bank/UI_ChestPacketGift.h"
#include "view/ui/bank/UI_LootBoxScreen.h"
#include "view/ui/bank/UI_LootboxWindow.h"
#include "view/ui/bank/UI_OffersToBuyScreen.h"
#include "view/ui/suppliers/UI_SupplierCard.h"
#include "view/ui/suppliers/UI_SuppliersScreen.h"

namespace {

class BankContentTest : public BankTest::BankFixture {
 protected:
  // The fixture's own configs are enough here: no lots or chests are added, since these tests look
  // at the templates and not at what the model fills in.
  void SetUp() override { Start(); }
};

// Instantiate itself expects the template to load and its top object to carry the named component,
// so the calls whose result is dropped are checks too. The lines after the others look at
// references that the template must have bound to its parts.
TEST_F(BankContentTest, LootboxTemplatesLoad) {
  auto& window = Instantiate<CoreGame::UI_LootboxWindow>("Prefabs/UI/LootBox/UI_LootboxWindow");
  EXPECT_NE(window.windowCamera.Get(), nullptr);
  EXPECT_NE(window.skipBtn.Get(), nullptr);
  EXPECT_NE(window.windowImage.Get(), nullptr);
  // The window is drawn in two steps: its camera renders into a texture, and the image shows what
  // that camera drew. Both ends are checked, the texture here and the link from image to camera
  // next.
  ASSERT_NE(window.windowCamera.Get()->TargetTexture(), nullptr) << "drawn into its picture";
  EXPECT_EQ(window.windowImage.Get()->SourceCamera(), window.windowCamera.Get());
  auto& chest = Instantiate<CoreGame::UI_Chest>("Prefabs/UI/LootBox/Chests/WoodenChest");
  EXPECT_NE(chest.animator.Get(), nullptr);
  auto& packet =
      Instantiate<CoreGame::UI_ChestPacket>("Prefabs/UI/LootBox/Chests/WoodenChestPacket");
  EXPECT_NE(packet.lootHolder.Get(), nullptr);
  auto& gift = Instantiate<CoreGame::UI_ChestPacketGift>("Prefabs/UI/LootBox/UI_ChestPacketGift");
  EXPECT_NE(gift.count.Get(), nullptr);
  Instantiate<CoreGame::UI_LootBoxScreen>("Prefabs/UI/Screens/Content/UI_LootBoxScreen");
  Instantiate<CoreGame::UI_LootBoxScreen_Frame>("Prefabs/UI/Screens/UI_Screen_LootBox");
  // The effect is only loaded, not instantiated, so this proves that its template exists and
  // parses, and nothing about its components.
  EXPECT_NE(
      Engine::Resources::Current()->LoadTemplate("Prefabs/UI/LootBox/Chests/WoodenChestEffect"),
      nullptr);
  // Errors gather over all the loads above, so a fault that leaves every checked reference bound
  // still fails the test here.
  EXPECT_TRUE(rt.EngineErrors().empty()) << rt.EngineErrors().front();
}

TEST_F(BankContentTest, BankTemplatesLoad) {
  // The four lot templates share one widget type and must bind the same three views; the path in
  // each message tells which of them failed.
  for (const char* path :
       {"Prefabs/UI/Bank/UI_BankLot_Gold", "Prefabs/UI/Bank/UI_BankLot_Gems",
        "Prefabs/UI/Bank/UI_BankLot_Package", "Prefabs/UI/Bank/UI_BankLot_Special"}) {
    auto& lot = Instantiate<CoreGame::UI_BankLotWidget>(path);
    EXPECT_NE(lot.BadgeView.Get(), nullptr) << path;
    EXPECT_NE(lot.PlaceholderView.Get(), nullptr) << path;
    EXPECT_NE(lot.ContentView.Get(), nullptr) << path;
  }
  auto& bank = Instantiate<CoreGame::UI_BankScreen>("Prefabs/UI/Screens/Content/UI_BankScreen");
  EXPECT_NE(bank.lotsGroupGold.Get(), nullptr);
  // The group's container is the object that lot widgets are placed under, so a bank without it
  // would have nowhere to show them.
  EXPECT_NE(bank.lotsGroupGold.Get()->container.Get(), nullptr);
  EXPECT_NE(bank.scrollRect.Get(), nullptr);
  // For the three frames it is enough that the template loads with its frame component on top;
  // their content comes from templates of its own, such as the bank screen above.
  Instantiate<CoreGame::UI_BankScreen_Frame>("Prefabs/UI/Screens/UI_Screen_Bank");
  Instantiate<CoreGame::UI_OffersToBuyScreen_Frame>("Prefabs/UI/Screens/UI_Screen_OffersToBuy");
  Instantiate<CoreGame::UI_SuppliersScreen_Frame>("Prefabs/UI/Screens/UI_Screen_Suppliers");
  auto& supplier = Instantiate<CoreGame::UI_SupplierCard>("Prefabs/UI/Suppliers/UI_SupplierCard");
  EXPECT_NE(supplier.buyButton.Get(), nullptr);
  EXPECT_NE(supplier.soldOutImage.Get(), nullptr);
  auto& extra =
      Instantiate<CoreGame::UI_ExtraSupplierCard>("Prefabs/UI/Suppliers/UI_ExtraSupplierCard");
  EXPECT_NE(extra.extraCountText.Get(), nullptr);
  EXPECT_TRUE(rt.EngineErrors().empty()) << rt.EngineErrors().front();
}

}  // namespace
