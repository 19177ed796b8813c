/*
 * Covers shop lots that arrive as dynamic items. Each item carries a serialized ConfigShop;
 * MergeDynamicItems parses and joins them into one shop, and ShopDynamicLots then indexes that
 * shop by lot id. A payload that can't be parsed or an id used twice raises an exception.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "engine/platform/Clock.h"
#include "schemas/config_rules/ShopDynamicLots.h"
#include "schemas/config_rules/ShopTradeLots.h"
#include "tests/support/FakePriceHolder.h"

namespace {

using FakePlayer = TestSupport::FakePriceHolder;
using config_game::ConfigShop;
using config_game::LotType;
using ConfigRules::ShopTradeLots;

// With withPrice false the price message stays absent, which isn't the same as a price without
// tokens.
LotType Lot(const std::string& id, bool withPrice) {
  LotType lot;
  lot.set_lottypeid(id);
  if (withPrice) {
    auto* t = lot.mutable_price()->add_tokens();
    t->set_tokentypeid("gems");
    t->set_count(5);
  }
  return lot;
}

config::Item DynamicItem(uint32_t id, const ConfigShop& shop) {
  config::Item item;
  item.set_id(id);
  item.set_payload(shop.SerializeAsString());
  return item;
}

TEST(ShopDynamicLots, ItemsMergeInItemOrderAndTheListDecidesTheKind) {
  ConfigShop first, second;
  *first.add_internallottypes() = Lot("in_1", false);  // no price, still an in-game offer
  *first.add_externallottypes() = Lot("ex_1", true);   // priced, still a real-money offer
  *second.add_internallottypes() = Lot("in_2", true);
  *second.add_externallottypes() = Lot("ex_2", false);
  config::GetDynamicItemsResponse response;
  *response.add_items() = DynamicItem(1, first);
  *response.add_items() = DynamicItem(2, second);

  // Lists are appended item by item, so the lots of item 1 precede those of item 2 in both lists.
  const ConfigShop merged = ConfigRules::MergeDynamicItems(response);
  ASSERT_EQ(merged.internallottypes_size(), 2);
  EXPECT_EQ(merged.internallottypes(0).lottypeid(), "in_1");
  EXPECT_EQ(merged.internallottypes(1).lottypeid(), "in_2");
  EXPECT_EQ(merged.externallottypes(0).lottypeid(), "ex_1");
  EXPECT_EQ(merged.externallottypes(1).lottypeid(), "ex_2");

  ConfigRules::ShopDynamicLots lots(merged);
  // The kind comes from the list a lot stands in. in_1 has no price and ex_1 has one, so deciding
  // by price would swap them.
  EXPECT_EQ(lots.TryFind("in_1").Kind, ConfigRules::ShopLotKind::InGame);
  EXPECT_EQ(lots.TryFind("ex_1").Kind, ConfigRules::ShopLotKind::RealMoney);
  // Comparing addresses shows that the lookup gives the lot inside merged, not a copy, so merged
  // must outlive the index.
  EXPECT_EQ(lots.TryFind("ex_2").Lot, &merged.externallottypes(1));
  EXPECT_EQ(lots.TryFind("none").Lot, nullptr);
  // The index points into the lots' own storage; a move keeps it valid.
  const ConfigRules::ShopDynamicLots moved = std::move(lots);
  EXPECT_EQ(moved.TryFind("in_2").Lot->lottypeid(), "in_2");
}

TEST(ShopDynamicLots, ABrokenItemOrARepeatedIdIsAnError) {
  config::GetDynamicItemsResponse response;
  *response.add_items() = DynamicItem(1, ConfigShop());
  response.add_items()->set_id(9);
  // Tag 0x0A announces nine bytes but none follow, so parsing fails on truncated input.
  response.mutable_items(1)->set_payload(std::string("\x0A\x09", 2));
  try {
    ConfigRules::MergeDynamicItems(response);
    FAIL();
  } catch (const CoreGame::Exception& e) {
    // The error names the item's id 9, not its position 1 in the response; the empty payload
    // before it is valid.
    EXPECT_STREQ(e.what(), "Error in parsing dynamic item 9.");
  }
  // One id space spans both lists: an internal and an external lot may not share an id.
  ConfigShop dup;
  *dup.add_internallottypes() = Lot("same", false);
  *dup.add_externallottypes() = Lot("same", false);
  EXPECT_THROW(ConfigRules::ShopDynamicLots{dup}, CoreGame::DuplicateKeyException);
}

}  // namespace
