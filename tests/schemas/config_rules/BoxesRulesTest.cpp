/*
 * Covers the rules for opening spice boxes: which price applies next, when opening is refused, and
 * how a slot is shown. The tests call the rules with a settings message and the number of boxes
 * owned.
 */
#include <vector>

#include <gtest/gtest.h>

#include "schemas/config_rules/BoxesRules.h"

namespace {

using config_game::BoxesSettings;
using ConfigRules::BoxSlotState;

// Box n costs n times 10 gems, so the count in a returned price reveals which key was looked up.
BoxesSettings Settings(uint32_t max, std::vector<uint32_t> pricedBoxes) {
  BoxesSettings s;
  s.set_maxspicesboxescount(max);
  for (uint32_t box : pricedBoxes) {
    auto* t = (*s.mutable_openspicesboxprices())[box].add_tokens();
    t->set_tokentypeid("gems");
    t->set_count(box * 10);
  }
  return s;
}

TEST(BoxesRules, TheNextBoxIsNumberOwnedPlusOne) {
  BoxesSettings s = Settings(4, {0, 1, 2, 3, 4});
  EXPECT_EQ(ConfigRules::NextBoxPrice(s, 0)->tokens(0).count(), 10u);  // key 0 is never looked up
  EXPECT_EQ(ConfigRules::NextBoxPrice(s, 2)->tokens(0).count(), 30u);
  EXPECT_EQ(ConfigRules::FindOpenBoxPrice(s, 0), nullptr);
  // At the maximum no box opens, even with a price configured.
  EXPECT_EQ(ConfigRules::NextBoxPrice(s, 4), nullptr);
  EXPECT_FALSE(ConfigRules::CanOpenAnotherBox(s, 4));
  EXPECT_TRUE(ConfigRules::CanOpenAnotherBox(s, 3));
  // Owned plus one would wrap to 0 in 32 bits; the answer must still be no.
  EXPECT_FALSE(ConfigRules::CanOpenAnotherBox(s, 0xFFFFFFFFu));
}

TEST(BoxesRules, AMissingPriceRefusesAndAnEmptyPriceIsFree) {
  BoxesSettings s = Settings(5, {1});
  (*s.mutable_openspicesboxprices())[3];               // no token entries
  EXPECT_FALSE(ConfigRules::CanOpenAnotherBox(s, 1));  // box 2 has no price
  EXPECT_EQ(ConfigRules::FindOpenBoxPrice(s, 2), nullptr);
  // A present entry without tokens is a price of nothing, so callers must tell null from empty.
  ASSERT_NE(ConfigRules::NextBoxPrice(s, 2), nullptr);
  EXPECT_TRUE(ConfigRules::NextBoxPrice(s, 2)->tokens().empty());
}

TEST(BoxesRules, SlotsAreOwnedThenOneUnlockableThenLocked) {
  // No prices are configured, so slot states follow from the owned count and the maximum alone.
  const BoxesSettings s = Settings(4, {});
  // The position in the list is the slot number. Slots count from 1, so 0 and 5 lie outside a
  // maximum of 4 and read as Locked.
  const std::vector<BoxSlotState> twoOwned = {BoxSlotState::Locked, BoxSlotState::Owned,
                                              BoxSlotState::Owned,  BoxSlotState::Unlockable,
                                              BoxSlotState::Locked, BoxSlotState::Locked};
  for (uint64_t slot = 0; slot < twoOwned.size(); ++slot) {
    EXPECT_EQ(ConfigRules::SlotState(s, 2, slot), twoOwned[slot]) << slot;
  }
  // No box owned: slot 1 is the unlockable one.
  EXPECT_EQ(ConfigRules::SlotState(s, 0, 1), BoxSlotState::Unlockable);
  // MaxSpicesBoxesCount 0: no slots, nothing to open.
  const BoxesSettings none = Settings(0, {1});
  EXPECT_EQ(ConfigRules::SlotState(none, 0, 1), BoxSlotState::Locked);
  EXPECT_FALSE(ConfigRules::CanOpenAnotherBox(none, 0));
  EXPECT_FALSE(ConfigRules::CanOpenAnotherBox(config_game::ConfigBoxes().boxessettings(), 0));
}

}  // namespace
