// Trade-lot widgets on the shipped lot templates: counts of owned objects
// as the restaurant changes, the locked states and their reasons, special
// lots, the glow, and a pooled widget that must show nothing of its lot.
#include <gtest/gtest.h>

#include "core/components/GameTagsManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "tests/view/ui/shop/ShopFixture.h"
#include "view/ui/controls/UI_PurchaseStateButton.h"
#include "view/world/visual/V_GlowEffect.h"

namespace ShopTest {
namespace {

using CoreGame::eBuyButtonViewState;
using CoreGame::UI_ShopItem_EnvObj;

constexpr const char* kFurniture = "Prefabs/UI/Shop/UI_ShopLot_Furniture_Default";
constexpr const char* kSpecial = "Prefabs/UI/Shop/UI_ShopLot_Decor_Special";

std::string Text(const Engine::Ref<Engine::TextLabel>& label) {
  return label.Get() != nullptr ? label.Get()->Text() : "<none>";
}
// An unbound object counts as not shown.
bool Shown(const Engine::Ref<Engine::SceneObject>& object) {
  return object.Get() != nullptr && object.Get()->ActiveSelf();
}

class UI_TradeLotTest : public ShopFixture {};

// The widget is mounted once and each step is read right after ApplyAndFlush, without a frame in
// between, so the counts must follow the applied change itself.
TEST_F(UI_TradeLotTest, CountsFollowPlacingRestylingAndRemoval) {
  pdata::PDataGameBase doc = Doc();
  Start(doc);
  UI_ShopItem_EnvObj& lot = MountLot("table_lot", kFurniture);
  EXPECT_EQ(Text(lot.lotMaxCount), "2/4");
  EXPECT_EQ(Text(lot.lotName), "Table");
  EXPECT_EQ(Text(lot.beautyReward), "+4 beauty");
  EXPECT_TRUE(lot.IsAvailable());
  EXPECT_FALSE(Shown(lot.lockedView));
  ASSERT_NE(lot.BuyButton(), nullptr);
  EXPECT_TRUE(lot.BuyButton()->IsEnabled().Value());

  Place(doc, "table_two", 13);
  ApplyAndFlush(doc);
  EXPECT_EQ(Text(lot.lotMaxCount), "3/4") << "placed";
  // Changes the type in place: no object is added or removed, yet the count has to drop from 3 to
  // 2. Reacting to additions and removals alone would miss this.
  doc.mutable_environments()->mutable_placedobjects(2)->set_envobjtypeid("flower_vase");
  ApplyAndFlush(doc);
  EXPECT_EQ(Text(lot.lotMaxCount), "2/4") << "restyled to another type";
  doc.mutable_environments()->mutable_placedobjects(2)->set_envobjtypeid("table_two");
  ApplyAndFlush(doc);
  EXPECT_EQ(Text(lot.lotMaxCount), "3/4") << "restyled back";
  doc.mutable_environments()->mutable_placedobjects()->RemoveLast();
  ApplyAndFlush(doc);
  EXPECT_EQ(Text(lot.lotMaxCount), "2/4") << "removed";
}

TEST_F(UI_TradeLotTest, AtItsLimitTheLotNamesTheTokenOfTheNextLimit) {
  pdata::PDataGameBase doc = Doc();
  // Two tables are placed from the start, so these bring the lot to 4 of 4.
  Place(doc, "table_two", 13);
  Place(doc, "table_two", 14);
  Start(doc);
  UI_ShopItem_EnvObj& lot = MountLot("table_lot", kFurniture);
  EXPECT_TRUE(lot.MaxLimitReached());
  EXPECT_TRUE(lot.IsBlockedByMaxLimit());
  EXPECT_TRUE(Shown(lot.lockedView));
  EXPECT_EQ(Text(lot.lockedDescription), "Reach beauty 2");
  EXPECT_FALSE(lot.BuyButton()->IsEnabled().Value());
  EXPECT_FALSE(Shown(lot.lotMaxCountView)) << "shown only while available";

  EXPECT_TRUE(lot.ShowCantBuyReason());
  // The note carries the same text as the locked description, so both places give one reason.
  EXPECT_EQ(journal, (Journal{"note:Reach beauty 2:0"}));

  // With the token the higher limit opens.
  ModelTest::SetSimpleTokens(doc, {0});
  ApplyAndFlush(doc);
  Frame(1);
  // The token raises the limit from 4 to 6 while the 4 placed tables stay, so the lot is available
  // again without any removal.
  EXPECT_EQ(lot.MaxCount(), 6);
  EXPECT_TRUE(lot.IsAvailable());
  EXPECT_EQ(Text(lot.lotMaxCount), "4/6");
}

TEST_F(UI_TradeLotTest, AMissingLotTokenLocksTheLotUntilItIsSet) {
  pdata::PDataGameBase doc = Doc();
  Start(doc);
  UI_ShopItem_EnvObj& lot = MountLot("lamp_lot", kFurniture);
  EXPECT_TRUE(lot.IsBlockedByProgress());
  EXPECT_TRUE(Shown(lot.lockedView));
  EXPECT_FALSE(lot.BuyButton()->IsEnabled().Value());
  // Taps the lot's own button, not the disabled buy button; a locked lot answers with a note.
  lot.lotButton.Get()->OnTap();
  Frame(1);
  ASSERT_FALSE(journal.empty());
  // rfind with start 0 can match only at the front, so this is a prefix test: any note passes and
  // its wording is left open.
  EXPECT_EQ(journal.back().rfind("note:", 0), 0u) << journal.back();

  // lamp_lot needs the same token that raises the table's limit in the test above.
  ModelTest::SetSimpleTokens(doc, {0});
  ApplyAndFlush(doc);
  Frame(1);
  EXPECT_TRUE(lot.IsAvailable());
  EXPECT_FALSE(Shown(lot.lockedView));
  EXPECT_TRUE(lot.BuyButton()->IsEnabled().Value());
}

TEST_F(UI_TradeLotTest, AnObjectInTheInventoryIsPlacedEvenAtTheLimit) {
  // The argument puts one vase in the inventory, and ids 20 to 24 add five placed ones. Stored
  // objects count towards the limit, so 5 + 1 fills 6.
  pdata::PDataGameBase doc = Doc(1);
  for (uint32_t id = 20; id < 25; ++id)
    Place(doc, "flower_vase", id);
  Start(doc);
  UI_ShopItem_EnvObj& lot = MountLot("vase_lot", kSpecial);
  EXPECT_TRUE(lot.IsSpecial()) << "paid in gems";
  EXPECT_EQ(Text(lot.beautyReward), "+2 beauty!");
  EXPECT_TRUE(lot.MaxLimitReached()) << "5 placed + 1 stored of 6";
  EXPECT_TRUE(lot.IsAvailable());
  // A stored object is placed rather than bought, so the button shows Custom even though the limit
  // is reached.
  EXPECT_EQ(lot.BuyButton()->CurrentBuyState(), eBuyButtonViewState::Custom);

  doc.mutable_inventory()->clear_envobjects();
  ApplyAndFlush(doc);
  Frame(1);
  EXPECT_FALSE(lot.HasInInventory());
  EXPECT_FALSE(lot.MaxLimitReached()) << "5 of 6";
  EXPECT_NE(lot.BuyButton()->CurrentBuyState(), eBuyButtonViewState::Custom);
}

TEST_F(UI_TradeLotTest, GlowIsAddedOnceAndAPooledWidgetForgetsItsLot) {
  Start(Doc());
  UI_ShopItem_EnvObj& lot = MountLot("table_lot", kFurniture);
  auto* tags = CoreGame::GameTagsManager::ExistingInstance();
  ASSERT_NE(tags, nullptr);
  EXPECT_EQ(tags->TryFindEntity("UI_Shop_Lot_table_lot", true), &lot.GetSceneObject());
  lot.RemoveGlow();
  EXPECT_FALSE(lot.IsGlowing()) << "nothing to remove";
  lot.AddGlow();
  // The second call must change nothing: the attention tag still finds one widget.
  lot.AddGlow();
  EXPECT_TRUE(lot.IsGlowing());
  EXPECT_EQ(tags->TryFindEntities(CoreGame::UI_TradeLot::cAttentionTag, true).size(), 1u);
  EXPECT_NE(lot.GetSceneObject().GetComponent<V_GlowEffect>(), nullptr);

  CoreGame::BaseUtils::Destroy(&lot.GetSceneObject());
  // Once the widget is destroyed, both its tags must be gone. A pooled widget that kept them could
  // be found under table_lot while serving another lot.
  Frame(1);
  EXPECT_EQ(tags->TryFindEntity(CoreGame::UI_TradeLot::cAttentionTag, true), nullptr);
  EXPECT_EQ(tags->TryFindEntity("UI_Shop_Lot_table_lot", true), nullptr);
}

}  // namespace
}  // namespace ShopTest
