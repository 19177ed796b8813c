/*
 * Covers the shop's lot table and the rules applied to single lots: how a lot is paid for, when it
 * is on sale, who may see it, and which store product belongs to it. The first tests build a
 * ConfigShop and index it, either directly or through a serialized payload, then look lots up by
 * id. The others call free functions on one or two hand-made lots, with a fake player or a manual
 * clock where the rule depends on them.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "engine/platform/Clock.h"
#include "rules/commerce/ShopLotRules.h"
#include "schemas/config_rules/ShopDynamicLots.h"
#include "schemas/config_rules/ShopTradeLots.h"
#include "tests/support/FakePriceHolder.h"

namespace {

using FakePlayer = TestSupport::FakePriceHolder;
using config_game::ConfigShop;
using config_game::LotType;
using ConfigRules::ShopTradeLots;

LotType Lot(const std::string& id, bool withPrice) {
  LotType lot;
  lot.set_lottypeid(id);
  // Without this the price stays absent, and absence is what makes a lot a real-money one.
  if (withPrice) {
    auto* t = lot.mutable_price()->add_tokens();
    t->set_tokentypeid("gems");
    t->set_count(5);
  }
  return lot;
}

TEST(ShopTradeLots, BothListsInOneTableInternalFirstAndThePriceDecidesTheKind) {
  ConfigShop shop;
  *shop.add_internallottypes() = Lot("internal_no_price", false);
  *shop.add_internallottypes() = Lot("internal_priced", true);
  *shop.add_externallottypes() = Lot("external_priced", true);
  *shop.add_externallottypes() = Lot("external_no_price", false);
  // Products live in the same config but are not lots, so the table below holds 4 entries.
  shop.add_externalproducttypes()->set_productid("not indexed");

  const ConfigRules::LoadedShop loaded = ConfigRules::LoadShopPayload(shop.SerializeAsString());
  const ShopTradeLots& lots = loaded.Index;
  ASSERT_EQ(lots.Lots().Size(), 4u);
  std::vector<std::string> order;
  for (const LotType* lot : lots.Lots().Entries())
    order.push_back(lot->lottypeid());
  EXPECT_EQ(order, (std::vector<std::string>{"internal_no_price", "internal_priced",
                                             "external_priced", "external_no_price"}));

  // The kind depends on the price alone and not on the list a lot came from: an internal lot can
  // cost real money and an external one in-game tokens.
  EXPECT_TRUE(ConfigRules::IsRealMoneyLot(lots.Find("internal_no_price")));
  EXPECT_TRUE(ConfigRules::IsInGameLot(lots.Find("external_priced")));
  // In-game purchases: only priced lots of the table; everything else is refused.
  EXPECT_NE(lots.TryFindInGamePurchaseLot("external_priced"), nullptr);
  // A real-money lot exists in the table but is refused here in the same way as an unknown id, so
  // it cannot be bought through the in-game path.
  EXPECT_EQ(lots.TryFindInGamePurchaseLot("internal_no_price"), nullptr);
  EXPECT_EQ(lots.TryFindInGamePurchaseLot("missing"), nullptr);
  EXPECT_EQ(lots.TryFind("missing"), nullptr);
  try {
    lots.Find("missing");
    FAIL();
  } catch (const CoreGame::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "Element with missing not found.");
  }
}

TEST(ShopTradeLots, APriceWithoutTokensIsAFreeInGameLot) {
  ConfigShop shop;
  shop.add_internallottypes()->set_lottypeid("free");
  // Calling the accessor is enough to make the price present, though it has no tokens. Presence
  // decides, so testing for an empty token list instead would turn a free lot into a real-money
  // one.
  shop.mutable_internallottypes(0)->mutable_price();
  const ShopTradeLots lots(shop);
  const LotType* lot = lots.TryFindInGamePurchaseLot("free");
  ASSERT_NE(lot, nullptr);
  EXPECT_TRUE(lot->price().tokens().empty());
}

TEST(ShopTradeLots, ARepeatedLotIdFailsThePayloadWithTheShopName) {
  // Ids must be unique over both lists together, so the second lot is put once beside the first
  // and once in the other list. The two lots differ in price, which does not excuse the repeated
  // id.
  for (bool acrossLists : {false, true}) {
    ConfigShop shop;
    *shop.add_internallottypes() = Lot("dup", true);
    *(acrossLists ? shop.add_externallottypes() : shop.add_internallottypes()) = Lot("dup", false);
    try {
      ConfigRules::LoadShopPayload(shop.SerializeAsString());
      FAIL() << acrossLists;
    } catch (const ConfigRules::CommercePayloadException& e) {
      // The message names only the config; the repeated key is found in Cause().
      EXPECT_STREQ(e.what(), "Error in parsing binary stream data for config 'shop'.");
      EXPECT_EQ(e.ConfigName(), "shop");
      EXPECT_EQ(e.Cause(), "An item with the same key has already been added. Key: dup");
    }
  }
  EXPECT_THROW(ConfigRules::LoadShopPayload(std::string("\x0A\x05", 2)),
               ConfigRules::CommercePayloadException);
}

TEST(ShopLotRules, SubGroupIsTheTextBeforeTheFirstHash) {
  struct Case {
    std::string id;
    std::optional<std::string> subGroup;
  };
  // A leading hash gives an empty sub-group, while an id without a hash has none at all. Later
  // hashes stay in the remainder, as in pack#a#b.
  const std::vector<Case> cases = {{"starter#1", "starter"},
                                   {"pack#a#b", "pack"},
                                   {"plain", std::nullopt},
                                   {"#x", ""},
                                   {"", std::nullopt}};
  for (const auto& c : cases) {
    const auto got = ConfigRules::LotSubGroup(c.id);
    // Stops the test on a mismatch, so that the expected value is dereferenced below only when
    // both sides have one.
    ASSERT_EQ(got.has_value(), c.subGroup.has_value()) << c.id;
    if (got) {
      EXPECT_EQ(std::string(*got), *c.subGroup) << c.id;
    }
  }
  EXPECT_TRUE(ConfigRules::SharesSubGroup("starter#1", "starter#2"));
  // Sub-groups are compared as whole texts; one being the beginning of the other is not a match.
  EXPECT_FALSE(ConfigRules::SharesSubGroup("starter#1", "starterX#2"));
  EXPECT_FALSE(ConfigRules::SharesSubGroup("#1", "#2"));  // an empty sub-group ties nothing
  // Even identical ids share nothing when they have no hash, because there is no sub-group to
  // compare.
  EXPECT_FALSE(ConfigRules::SharesSubGroup("starter", "starter"));
}

TEST(ShopLotRules, BuyingADynamicLotUsesUpItsSubGroupWithinItsOfferGroup) {
  // The icon is what sets the offer group here: lots with the same icon belong together.
  auto offer = [](const std::string& id, const std::string& icon) {
    LotType lot = Lot(id, false);
    lot.mutable_content()->set_iconurl(icon);
    return lot;
  };
  const LotType bought = offer("starter#1", "icon_a");
  EXPECT_TRUE(ConfigRules::IsUsedUpTogether(bought, offer("starter#2", "icon_a")));
  // Sub-group and icon both have to match. The first of these two differs in the icon only, the
  // second in the sub-group only.
  EXPECT_FALSE(ConfigRules::IsUsedUpTogether(bought, offer("starter#2", "icon_b")));
  EXPECT_FALSE(ConfigRules::IsUsedUpTogether(bought, offer("other#2", "icon_a")));
  // A lot is not used up together with itself, so a caller has to handle the bought lot
  // separately.
  EXPECT_FALSE(ConfigRules::IsUsedUpTogether(bought, bought));
}

TEST(ShopLotRules, StoreProductIsTheFirstEntryOfTheRunningPlatform) {
  LotType lot = Lot("bank_1", false);
  auto add = [&](const char* platform, const char* product) {
    auto* e = lot.add_producttypes();
    e->set_platform(platform);
    e->set_productid(product);
  };
  // Android is listed twice to show that the first entry in list order wins.
  add("ios", "com.x.ios");
  add("android", "com.x.first");
  add("android", "com.x.second");
  add("editor", "com.x.editor");
  EXPECT_EQ(ConfigRules::FindStoreProduct(lot, ConfigRules::StorePlatform::Android)->productid(),
            "com.x.first");
  EXPECT_EQ(ConfigRules::FindStoreProduct(lot, ConfigRules::StorePlatform::IOS)->productid(),
            "com.x.ios");
  // Any platform other than the two stores uses the entry named editor. A platform passed by name
  // gets no such fallback, so webgl finds nothing.
  EXPECT_EQ(ConfigRules::FindStoreProduct(lot, ConfigRules::StorePlatform::Other)->productid(),
            "com.x.editor");
  EXPECT_EQ(ConfigRules::FindStoreProduct(lot, "webgl"), nullptr);
  EXPECT_EQ(ConfigRules::ShopLotTag("bank_1"), "UI_Shop_Lot_bank_1");
}

TEST(ShopLotRules, SaleWindowBoundsAndTimeLeft) {
  struct Case {
    uint32_t startedAt, finishedAt;
    int64_t now;
    bool onSale;
  };
  // A bound of 0 means there is no limit on that side. The start second is on sale and the finish
  // second is not: with a start of 100, 99 is too early and 100 is fine; with a finish of 200, 199
  // is the last second.
  const std::vector<Case> cases = {
      {0, 0, 0, true},       {0, 0, 4'000'000'000, true}, {100, 0, 99, false},
      {100, 0, 100, true},   {0, 200, 199, true},         {0, 200, 200, false},
      {100, 200, 150, true}, {100, 200, 250, false},
  };
  for (const auto& c : cases) {
    LotType lot = Lot("l", true);
    lot.set_startedat(c.startedAt);
    lot.set_finishedat(c.finishedAt);
    EXPECT_EQ(ConfigRules::IsLotInSaleWindow(lot, c.now), c.onSale)
        << c.startedAt << " " << c.finishedAt << " " << c.now;
  }
  LotType lot = Lot("l", true);
  lot.set_finishedat(200);
  Engine::ManualClock clock(199'999);  // 199.999 s reads as second 199
  EXPECT_TRUE(ConfigRules::IsLotInSaleWindow(lot, clock));
  clock.SetUtcNowMs(200'000);
  EXPECT_FALSE(ConfigRules::IsLotInSaleWindow(lot, clock));
  // 200 - 150 leaves 50. After the end the result stays at 0 and does not go negative, and a lot
  // without an end gives nullopt, so callers can tell "over" from "never ends".
  EXPECT_EQ(ConfigRules::LotSecondsLeft(lot, 150), 50);
  EXPECT_EQ(ConfigRules::LotSecondsLeft(lot, 250), 0);
  lot.set_finishedat(0);
  EXPECT_EQ(ConfigRules::LotSecondsLeft(lot, 150), std::nullopt);
}

TEST(ShopLotRules, RequiredSimpleTokensAndRewardSimpleTokens) {
  LotType lot = Lot("l", true);
  FakePlayer player;
  EXPECT_TRUE(ConfigRules::HasRequiredSimpleTokens(lot, player));
  lot.add_requiredsimpletokens("a");
  lot.add_requiredsimpletokens("b");
  lot.add_requiredsimpletokens("c");
  player.simpleTokens.insert("b");
  // Guards the dereferences that follow, as the result is null when no token is missing.
  ASSERT_NE(ConfigRules::FirstMissingRequiredSimpleToken(lot, player), nullptr);
  // The answer follows the order of the lot's list: with b held, a is reported first, and c only
  // once a is held too.
  EXPECT_EQ(*ConfigRules::FirstMissingRequiredSimpleToken(lot, player), "a");
  player.simpleTokens.insert("a");
  EXPECT_EQ(*ConfigRules::FirstMissingRequiredSimpleToken(lot, player), "c");
  player.simpleTokens.insert("c");
  EXPECT_TRUE(ConfigRules::HasRequiredSimpleTokens(lot, player));

  // A reward granting two simple tokens: offered while either is unset.
  EXPECT_TRUE(ConfigRules::IsOfferedForRewardSimpleTokens(lot, player));
  // Until this point the reward grants no simple tokens, and such a lot is offered to everyone.
  lot.mutable_reward()->add_simpletokens()->set_simpletokentypeid("x");
  lot.mutable_reward()->add_simpletokens()->set_simpletokentypeid("y");
  FakePlayer holder;
  EXPECT_TRUE(ConfigRules::IsOfferedForRewardSimpleTokens(lot, holder));
  holder.simpleTokens.insert("x");
  EXPECT_TRUE(ConfigRules::IsOfferedForRewardSimpleTokens(lot, holder));
  holder.simpleTokens.insert("y");
  // Only when both x and y are held does the lot have nothing new to give, and the offer ends.
  EXPECT_FALSE(ConfigRules::IsOfferedForRewardSimpleTokens(lot, holder));
}

TEST(ShopLotRules, OfferDescriptionSplitsIntoTextIdsInOrder) {
  struct Case {
    std::string description;
    std::vector<std::string> ids;
  };
  // An empty description gives no ids at all, not one empty id. Between two separators the empty
  // part is kept, so the positions of the later ids do not shift.
  const std::vector<Case> cases = {{"", {}},
                                   {"offer_line_1;offer_line_2", {"offer_line_1", "offer_line_2"}},
                                   {"one", {"one"}},
                                   {"a;;b", {"a", "", "b"}}};
  for (const auto& c : cases) {
    config_game::Content content;
    content.set_description(c.description);
    std::vector<std::string> got;
    for (auto id : ConfigRules::OfferDescriptionTextIds(content))
      got.emplace_back(id);
    EXPECT_EQ(got, c.ids) << c.description;
  }
}

}  // namespace
