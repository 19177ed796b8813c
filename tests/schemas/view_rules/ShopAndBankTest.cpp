/*
 * Checks the rules for showing trade lots, the shop tabs, the bank sections and the notification
 * marks. Lot texts are resolved from the lot's own view data and from its content, shop groups are
 * built from lists of lot ids, and bank sections are laid out with callbacks that answer questions
 * about a lot. Notification marks are bits in one 32-bit number that is stored as decimal text.
 * Much of the checking concerns missing data: some of it falls back to a default, some hides a
 * section and some throws.
 */
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "schemas/view_rules/BankScreenSections.h"
#include "schemas/view_rules/NotificationMasks.h"
#include "schemas/view_rules/ShopScreenTabs.h"
#include "schemas/view_rules/TradeLotViewRules.h"

namespace {

using namespace ViewRules;

TEST(TradeLotViewTest, ContentFallbacks) {
  client_view_data::ViewDataEnvObjectsCollection objects;
  auto& sofa = (*objects.mutable_envobjectsdata())["sofa"];
  sofa.set_textname("sofa_name");
  sofa.set_textdescription("sofa_desc");
  sofa.mutable_iconsdata()->set_small_icon("sofa_icon");
  client_view_data::ViewDataSimpleTokensCollection simple;
  // The middle collection stays null. Object and simple token lots resolve without it, but the
  // gold token lot at the end of this test throws ArgumentNullException.
  TradeLotContentViews views{&objects, nullptr, &simple};

  config_game::Reward objectLot;
  objectLot.add_envobjects()->set_envobjtypeid("sofa");
  client_view_data::ViewData_TradeLot lot;
  // The lot sets only a description, so name and icon come from the sofa while the lot's text wins
  // over sofa_desc.
  lot.set_textdescription("lot_desc");
  const auto t = ResolveTradeLotView(&lot, objectLot, views);
  EXPECT_EQ(t.Name, "sofa_name");
  EXPECT_EQ(t.Icon, "sofa_icon");
  EXPECT_EQ(t.Description, "lot_desc");
  EXPECT_EQ(ResolveTradeLotView(nullptr, objectLot, views).Name, "sofa_name");
  EXPECT_EQ(TradeLotSortingOrder(nullptr), 0);
  EXPECT_EQ(SingleLotScreenHeader(nullptr), "buy_single_lot_screen_header_default");
  EXPECT_EQ(SingleLotScreenHeader(&lot), "buy_single_lot_screen_header_default");

  config_game::Reward simpleLot;
  simpleLot.add_simpletokens()->set_simpletokentypeid("vip");
  EXPECT_EQ(TradeLotContentKindOf(simpleLot), TradeLotContentKind::SimpleToken);
  // There is no entry for vip in the simple token collection. Missing content of this kind gives
  // empty texts instead of an exception.
  const auto s = ResolveTradeLotView(nullptr, simpleLot, views);
  EXPECT_EQ(s.Icon, "");
  EXPECT_EQ(s.Name, "");

  config_game::Reward mixed = objectLot;
  // One object and one token together fit no single kind, so the lot becomes Other.
  mixed.add_tokens()->set_tokentypeid("gold");
  EXPECT_EQ(TradeLotContentKindOf(mixed), TradeLotContentKind::Other);
  config_game::Reward tokenLot;
  tokenLot.add_tokens()->set_tokentypeid("gold");
  EXPECT_THROW(ResolveTradeLotView(nullptr, tokenLot, views), CoreGame::ArgumentNullException);
}

TEST(ShopScreenTest, TemplatesGroupsAndStyles) {
  client_view_data::ViewDataShopScreenCollection shop;
  shop.set_defaultfurniturelotprefab("furniture_default");
  shop.set_specialfurniturelotprefab("furniture_special");
  shop.add_lotcollections_furniture("chair");
  shop.add_lotcollections_decoration("chair");
  shop.add_lotcollections_decoration("lamp");
  config_game::Price gems;
  gems.add_tokens()->set_tokentypeid("gems");
  config_game::Price gold;
  gold.add_tokens()->set_tokentypeid("gold");
  // One price with gems among the tab's lots is enough to switch the tab to the special template.
  EXPECT_EQ(ShopTabTemplate(shop, ShopTab::Furniture, PriceHasGems(gold) || PriceHasGems(gems)),
            "furniture_special");
  EXPECT_EQ(ShopTabTemplate(shop, ShopTab::Furniture, PriceHasGems(gold)), "furniture_default");

  // The transparent comparator std::less<> lets contains take a string_view without building a
  // string.
  const std::set<std::string, std::less<>> lots = {"chair", "lamp"};
  const auto exists = [&](std::string_view id) { return lots.contains(id); };
  // chair sits in two collections and appears in both groups. Repeats across groups are allowed;
  // the second lamp added below, within one group, is not.
  const auto groups = BuildShopGroups(shop, exists);
  EXPECT_EQ(groups[1], std::vector<std::string>{"chair"});
  EXPECT_EQ(groups[2], (std::vector<std::string>{"chair", "lamp"}));
  EXPECT_TRUE(IsShopLot(shop, "lamp"));
  EXPECT_FALSE(IsShopLot(shop, "stove"));

  shop.add_lotcollections_decoration("lamp");
  EXPECT_THROW(BuildShopGroups(shop, exists), CoreGame::ArgumentException);
  // The repeated lamp is still in the decoration list, yet a different exception is expected now.
  // The missing stove must therefore be noticed before the repeat.
  shop.add_lotcollections_ingredients("stove");
  EXPECT_THROW(BuildShopGroups(shop, exists), CoreGame::NullReferenceException);

  EXPECT_THROW(CheckShopTabLot(false, "chair"), CoreGame::ArgumentException);
  EXPECT_NO_THROW(CheckShopTabLot(true, "chair"));
  EXPECT_EQ(*ShopLotTemplates(shop)[3], "furniture_special");
  // When both flags are true the bank wins over the shop. The single lot screen is what remains
  // when neither holds the lot.
  EXPECT_EQ(ScreenForSimpleTokenLot(true, true), SimpleTokenLotScreen::Bank);
  EXPECT_EQ(ScreenForSimpleTokenLot(false, true), SimpleTokenLotScreen::Shop);
  EXPECT_EQ(ScreenForSimpleTokenLot(false, false), SimpleTokenLotScreen::SingleLot);

  const std::string d = "default", l = "locked";
  // With the first flag off, the default style is used even when the number is 0. With it on, the
  // style is locked unless the second flag is on too and the number is not 0: {true, true, 1}
  // gives default and {true, true, 0} gives locked.
  EXPECT_EQ(LotWidgetStyle(d, l, {false, false, 0}), "default");
  EXPECT_EQ(LotWidgetStyle(d, l, {true, false, 3}), "locked");
  EXPECT_EQ(LotWidgetStyle(d, l, {true, true, 1}), "default");
  EXPECT_EQ(LotWidgetStyle(d, l, {true, true, 0}), "locked");
}

// Holds a bank payload together with the lot facts the layout asks for. A lot exists if it has an
// entry in orders, and it is relevant unless its id is in gone.
class BankScreenTest : public ::testing::Test {
 protected:
  // Writes to both sides at once: the item goes into the group and its sorting order into orders,
  // which also makes the lot exist for Queries.
  void Add(client_view_data::ViewData_BankGroup* group,
           const char* lot,
           const char* prefab,
           int order = 0) {
    auto* item = group->add_items();
    item->set_trade_lot_type_id(lot);
    item->set_prefab_name(prefab);
    orders[lot] = order;
  }
  // The callbacks capture this and read the maps when called, so later changes to gone or orders
  // count, and they must not outlive the fixture. The order callback uses at, which throws for an
  // unknown id, so existence has to be asked first.
  BankLotQueries Queries() {
    return {[this](std::string_view id) { return orders.contains(std::string(id)); },
            [this](std::string_view id) { return !gone.contains(std::string(id)); },
            [this](std::string_view id) { return orders.at(std::string(id)); }};
  }
  client_view_data::ViewDataBankScreenCollection bank;
  std::map<std::string, int32_t> orders;
  std::set<std::string> gone;
};

TEST_F(BankScreenTest, PackagesFillToTwoWithPlaceholders) {
  Add(bank.mutable_packagesgroup(), "pack_1", "pack_widget");
  // One pack is filled up to two widgets. The placeholder borrows the prefab name of the real
  // pack.
  const auto layout = LayOutBankSection(bank.packagesgroup(), BankSection::Packages, Queries());
  ASSERT_FALSE(layout.Hidden);
  ASSERT_EQ(layout.Widgets.size(), 2u);
  EXPECT_EQ(layout.Widgets[0].LotTypeId, "pack_1");
  EXPECT_TRUE(layout.Widgets[1].IsPlaceholder);
  EXPECT_EQ(layout.Widgets[1].PrefabName, "pack_widget");

  // With its only lot irrelevant the section hides instead of showing placeholders alone.
  gone.insert("pack_1");
  EXPECT_TRUE(LayOutBankSection(bank.packagesgroup(), BankSection::Packages, Queries()).Hidden);
  const client_view_data::ViewData_BankGroup empty;
  const auto none = LayOutBankSection(empty, BankSection::Packages, Queries());
  EXPECT_TRUE(none.Hidden);
  EXPECT_TRUE(none.Widgets.empty());
}

TEST_F(BankScreenTest, SpecialOffersShowTheFirstTwoSortedAndGemsSkipIrrelevantLots) {
  Add(bank.mutable_specialoffersgroup(), "offer_a", "offer", 5);
  Add(bank.mutable_specialoffersgroup(), "offer_b", "offer", 1);
  Add(bank.mutable_specialoffersgroup(), "offer_c", "offer", 0);
  // The first two offers are taken in payload order and only then sorted. offer_a (5) and offer_b
  // (1) become b, a, while offer_c is left out although its order 0 is the lowest.
  const auto offers =
      LayOutBankSection(bank.specialoffersgroup(), BankSection::SpecialOffers, Queries());
  ASSERT_EQ(offers.Widgets.size(), 2u);
  EXPECT_EQ(offers.Widgets[0].LotTypeId, "offer_b");
  EXPECT_EQ(offers.Widgets[1].LotTypeId, "offer_a");
  const std::vector<std::string> held = {"offer_b", "offer_a"};
  // Widgets can be kept only if the held ids match the layout in number and order; the same two
  // ids swapped, or one of them missing, fail.
  EXPECT_TRUE(BankGroupKeepsWidgets(offers, held));
  const std::vector<std::string> stale = {"offer_a", "offer_b"};
  EXPECT_FALSE(BankGroupKeepsWidgets(offers, stale));
  EXPECT_FALSE(BankGroupKeepsWidgets(offers, std::vector<std::string>{"offer_b"}));

  Add(bank.mutable_gemsgroup(), "gems_1", "gems");
  Add(bank.mutable_gemsgroup(), "gems_2", "gems");
  gone.insert("gems_1");
  const auto gemsLayout = LayOutBankSection(bank.gemsgroup(), BankSection::Gems, Queries());
  // Gems get no placeholder: one of the two lots is gone, and one widget remains.
  ASSERT_EQ(gemsLayout.Widgets.size(), 1u);
  EXPECT_EQ(gemsLayout.Widgets[0].LotTypeId, "gems_2");

  // This item bypasses Add, so orders does not know it. The expected message shows that existence
  // is checked before the sorting order is requested.
  auto* unknown = bank.mutable_goldgroup()->add_items();
  unknown->set_trade_lot_type_id("nope");
  try {
    LayOutBankSection(bank.goldgroup(), BankSection::Gold, Queries());
    FAIL();
  } catch (const CoreGame::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "Element with nope not found.");
  }
}

TEST_F(BankScreenTest, SectionsAreRequiredAndPoolsCountTemplatesTogether) {
  Add(bank.mutable_gemsgroup(), "gems_1", "lot_widget");
  Add(bank.mutable_goldgroup(), "gold_1", "lot_widget");
  Add(bank.mutable_packagesgroup(), "pack_1", "pack_widget");
  // The special offers group is still absent, and that alone makes the call throw, even though
  // gold_1 is present in the gold group.
  EXPECT_THROW(IsBankLot(bank, "gold_1"), CoreGame::NullReferenceException);
  // Creating the group is enough; it may stay empty.
  bank.mutable_specialoffersgroup();
  EXPECT_TRUE(IsBankLot(bank, "gold_1"));
  EXPECT_FALSE(IsBankLot(bank, "chair"));
  // Pool sizes are counted per prefab name across groups: gems and gold share lot_widget, which
  // gives 2. The placeholder of the packages section is not counted here.
  const auto pools = BankPoolSizes(bank);
  ASSERT_EQ(pools.size(), 2u);
  EXPECT_EQ(pools[0], (std::pair<std::string, std::size_t>{"lot_widget", 2}));
  EXPECT_EQ(pools[1], (std::pair<std::string, std::size_t>{"pack_widget", 1}));
}

TEST(NotificationMasksTest, BitsAreTheLowFiveBitsAndSharedBitsMarkTogether) {
  client_view_data::ViewData_NotificationsStorage storage;
  (*storage.mutable_notificationentries())["a"].set_maskindex(32);
  (*storage.mutable_notificationentries())["b"].set_maskindex(0);
  (*storage.mutable_notificationentries())["c"].set_maskindex(37);
  // The bit is the mask index modulo 32: a has 32, giving bit 0, b has 0, also bit 0, and c has
  // 37, giving bit 5. Marking a therefore marks b as well.
  uint32_t mask = ParseStoredMask(std::nullopt);
  EXPECT_EQ(mask, 0u);
  EXPECT_TRUE(IsAvailableForNotification(storage, mask, "b"));
  EXPECT_FALSE(IsAvailableForNotification(storage, mask, "none"));

  const std::vector<std::string> a = {"a"};
  EXPECT_TRUE(MarkSeen(storage, mask, a));
  EXPECT_EQ(mask, 1u);
  EXPECT_FALSE(IsAvailableForNotification(storage, mask, "b"));
  const std::vector<std::string> again = {"b", "none"};
  EXPECT_FALSE(MarkSeen(storage, mask, again));  // nothing new: nothing to write
  const std::vector<std::string> c = {"c"};
  EXPECT_TRUE(MarkSeen(storage, mask, c));
  // Bit 0 from a and bit 5 from c make 1 + 32 = 33.
  EXPECT_EQ(FormatMask(mask), "33");

  // This is the largest 32-bit value, with every bit set. One more does not fit and reads as 0, as
  // do a negative number and an empty text.
  EXPECT_EQ(ParseStoredMask("4294967295"), 4294967295u);
  EXPECT_FALSE(IsAvailableForNotification(storage, ParseStoredMask("4294967295"), "c"));
  EXPECT_EQ(ParseStoredMask(""), 0u);
  EXPECT_EQ(ParseStoredMask("4294967296"), 0u);
  EXPECT_EQ(ParseStoredMask("-1"), 0u);
}

}  // namespace
