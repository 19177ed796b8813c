/*
 * Checks how a new cooking item gets its id and its slot from the items already in a hand. Both
 * are the lowest free number, but ids are unique across the whole hand while slots are counted per
 * appliance. The last test puts both choices into a start request and compares its serialized
 * form.
 */
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "pdata/inventory.pb.h"

#include "model/cooking/CookingChoice.h"
#include "schemas/tavrel_rules/TaskAddress.h"

namespace {

using namespace tavrel;
using namespace GameModels;
using TavrelRules::MakePortionAddress;

// Sets ids only, which is enough for the id choice; Cook also fills in the appliance and the slot.
pdata::HandEntry Hand(std::initializer_list<std::uint32_t> ids) {
  pdata::HandEntry hand;
  for (std::uint32_t id : ids)
    hand.add_cookingitems()->set_id(id);
  return hand;
}

void Cook(pdata::HandEntry& hand, std::uint32_t id, std::uint32_t envObjInvId, std::uint32_t slot) {
  pdata::CookingItem* item = hand.add_cookingitems();
  item->set_id(id);
  item->set_envobjinvid(envObjInvId);
  item->set_envobjslotidx(slot);
}

TEST(CookingChoice, NextIdIsTheLowestUnused) {
  // The order of the items does not matter and duplicates count once: 0, 0, 1 gives 2, while 3, 2,
  // 1 leaves 0 free.
  EXPECT_EQ(NextCookingItemID(Hand({0, 1, 3})), 2u);
  EXPECT_EQ(NextCookingItemID(Hand({})), 0u);
  EXPECT_EQ(NextCookingItemID(Hand({3, 2, 1})), 0u);
  EXPECT_EQ(NextCookingItemID(Hand({2, 0, 1})), 3u);
  EXPECT_EQ(NextCookingItemID(Hand({0, 0, 1})), 2u);

  const std::vector<std::uint32_t> ids = {1, 0, 4};
  EXPECT_EQ(NextCookingItemID(ids), 2u);
}

TEST(CookingChoice, FreeSlotIsPerAppliance) {
  pdata::HandEntry hand;
  Cook(hand, 0, 5, 0);
  Cook(hand, 1, 5, 2);
  Cook(hand, 2, 9, 1);  // another appliance's slot 1 does not count
  EXPECT_EQ(FreeCookingSlotIdx(hand, 5, 3), 1u);
  EXPECT_EQ(FreeCookingSlotIdx(hand, 9, 3), 0u);
  // With a count of 1 only slot 0 exists and it is taken. A count of 0 offers no slot even on an
  // unused appliance.
  EXPECT_EQ(FreeCookingSlotIdx(hand, 5, 1), std::nullopt);
  EXPECT_EQ(FreeCookingSlotIdx(hand, 7, 0), std::nullopt);

  Cook(hand, 3, 5, 1);
  EXPECT_EQ(FreeCookingSlotIdx(hand, 5, 3), std::nullopt);
  EXPECT_EQ(FreeCookingSlotIdx(hand, 5, 4), 3u);
  // A slot index at or above the count is ignored.
  EXPECT_EQ(FreeCookingSlotIdx(hand, 5, 0xFFFFFFFFu), 3u);
}

TEST(CookingChoice, StartCookingRequestBytes) {
  // Portion 1 of sub-task 0 of task 12 in container 3; slots 0 and 1 taken.
  pdata::HandEntry hand;
  Cook(hand, 1, 5, 0);
  Cook(hand, 2, 5, 1);
  const std::optional<StartCookingRequest> request =
      MakeStartCookingRequest(MakePortionAddress(3, 12, "Phone", "Phone", 0, 1), hand, 5, 3);
  ASSERT_TRUE(request.has_value());
  // Comparing bytes also catches a changed field number or wire type, which getters would not
  // show.
  EXPECT_EQ(request->SerializeAsString(),
            std::string("\x0A\x14\x08\x03\x10\x0C\x20\x01\x2A\x05Phone\x32\x05Phone\x10\x02", 24));

  // With two slots, both taken, no request is made at all, so the caller has to check the
  // optional.
  EXPECT_FALSE(
      MakeStartCookingRequest(MakePortionAddress(3, 12, "Phone", "Phone", 0, 1), hand, 5, 2));
}

}  // namespace
