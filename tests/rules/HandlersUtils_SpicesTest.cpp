/*
 * Checks how spices are stored: in numbered boxes of limited capacity, with a pool of unallocated
 * spices taking what does not fit. The tests set boxes and pool directly, call one of the handlers
 * that add, move or empty spices, and compare both lists in full, including their order. Adding
 * token values is covered too, since spices go to this storage while other tokens go to an entry
 * in the document, and both are reported to analytics.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "shell/analytics/LESpendEarnDetails.h"
#include "tests/rules/support/RulesFixture.h"

namespace {

using RulesTest::HandlersUtils;
using Box = std::pair<std::string, uint32_t>;
using Boxes = std::vector<Box>;

// Pepper and salt belong to the spice group, and tomato to another group so that it can be
// refused. A box holds 10 unless a test changes the capacity.
class SpicesTest : public RulesTest::RulesFixture {
 protected:
  SpicesTest() {
    configs.Token("gold");
    configs.Token("pepper", config_game::TokenGroupID_Spices);
    configs.Token("salt", config_game::TokenGroupID_Spices);
    configs.Token("tomato", config_game::TokenGroupID_Ingredient);
    configs.Install();
    document.mutable_boxes()->set_boxescapacity(10);
  }

  // Box ids are handed out from 1 in list order, so id 1 is the first pair. The counter ends at
  // the last id used. An empty name with count 0 stands for an empty box.
  void SetBoxes(const Boxes& boxes) {
    auto* list = document.mutable_boxes()->mutable_list();
    list->Clear();
    uint32_t id = 0;
    for (const auto& [token, count] : boxes) {
      auto* box = list->Add();
      box->set_boxinvid(++id);
      box->set_tokentypeid(token);
      box->set_count(count);
    }
    document.mutable_boxes()->set_boxidcounter(id);
  }

  Boxes BoxesNow() const {
    Boxes out;
    for (const auto& box : document.boxes().list())
      out.emplace_back(box.tokentypeid(), box.count());
    return out;
  }

  Boxes Pool() const {
    Boxes out;
    for (const auto& spice : document.boxes().unallocatedspices())
      out.emplace_back(spice.tokentypeid(), spice.count());
    return out;
  }

  void SetPool(const Boxes& pool) {
    auto* list = document.mutable_boxes()->mutable_unallocatedspices();
    list->Clear();
    for (const auto& [token, count] : pool) {
      auto* spice = list->Add();
      spice->set_tokentypeid(token);
      spice->set_count(count);
    }
  }
};

TEST_F(SpicesTest, EarnedSpicesTopUpTheirBoxesThenFillEmptyOnesThenThePool) {
  SetBoxes({{"pepper", 7}, {"", 0}, {"salt", 10}});
  EXPECT_TRUE(HandlersUtils::TryAddSpice(document, "pepper", 15));
  // Of 15 pepper, 3 top up the first box, 10 fill the empty one and the last 2 go to the pool.
  EXPECT_EQ(BoxesNow(), (Boxes{{"pepper", 10}, {"pepper", 10}, {"salt", 10}}));
  EXPECT_EQ(Pool(), (Boxes{{"pepper", 2}}));

  // No room at all: everything goes to the pool entry of the spice.
  EXPECT_TRUE(HandlersUtils::TryAddSpice(document, "salt", 4));
  EXPECT_TRUE(HandlersUtils::TryAddSpice(document, "pepper", 1));
  EXPECT_EQ(Pool(), (Boxes{{"pepper", 3}, {"salt", 4}}));

  // A token outside the spice group and an unknown one are both refused, while an amount of zero
  // for a real spice succeeds.
  EXPECT_FALSE(HandlersUtils::TryAddSpice(document, "tomato", 1));
  EXPECT_FALSE(HandlersUtils::TryAddSpice(document, "unknown", 1));
  EXPECT_TRUE(HandlersUtils::TryAddSpice(document, "pepper", 0));
}

TEST_F(SpicesTest, BoxesWithoutCapacityPassEverythingToThePool) {
  // Filling empty boxes is one pass: with nothing to take, it ends.
  document.mutable_boxes()->set_boxescapacity(0);
  SetBoxes({{"", 0}, {"salt", 3}});
  EXPECT_TRUE(HandlersUtils::TryAddSpice(document, "pepper", 4));
  EXPECT_EQ(Pool(), (Boxes{{"pepper", 4}}));
  // The empty box is given the spice name though it can take none of it, and the full amount still
  // reaches the pool.
  EXPECT_EQ(BoxesNow(), (Boxes{{"pepper", 0}, {"salt", 3}}));
}

TEST_F(SpicesTest, ASpiceWithoutStorageIsAClearError) {
  // Removing the whole storage record differs from having no room: there is no pool to fall back
  // on.
  document.clear_boxes();
  EXPECT_THROW(HandlersUtils::TryAddSpice(document, "pepper", 1), CoreGame::NullReferenceException);
}

TEST_F(SpicesTest, TokenValuesGoToTheStorageOrTheirEntryAndAreReported) {
  SetBoxes({{"pepper", 8}});
  SetPool({{"pepper", 5}});
  const CoreGame::LESpendEarnDetails earn(CoreGame::LESpendEarnDetails::ecat_shop, {"lot"});
  // The box takes 2 and the pool the other 2. The reported remainder of 17 is the total over both,
  // 10 in the box plus 7 in the pool.
  HandlersUtils::AddTokenValue(document, "pepper", 4, &earn);
  HandlersUtils::AddTokenValue(document, "gold", 30, &earn);
  HandlersUtils::AddTokenValue(document, "gold", 12, &earn);
  EXPECT_FALSE(RulesTest::HasTokenEntry(document, "pepper"));
  // The second gold grant must add to the entry made by the first, not append another one.
  EXPECT_EQ(document.tokens().actualtokens_size(), 1);
  EXPECT_EQ(RulesTest::TokenCount(document, "gold"), 42u);
  EXPECT_EQ(analytics.calls,
            (std::vector<std::string>{
                "all earn_virtual_currency currency_name=T:pepper category=T:e_shop "
                "amount_earned=U:4 amount_remaining=U:17 detail_1=T:lot",
                "all earn_virtual_currency currency_name=T:gold category=T:e_shop "
                "amount_earned=U:30 amount_remaining=U:30 detail_1=T:lot",
                "all earn_virtual_currency currency_name=T:gold category=T:e_shop "
                "amount_earned=U:12 amount_remaining=U:42 detail_1=T:lot"}));

  // The fake server runs with analytics off: nothing is reported.
  analytics.calls.clear();
  Prepare(RulesTest::kNowMs, false, 1);
  HandlersUtils::AddTokenValue(document, "gold", 1, &earn);
  EXPECT_TRUE(analytics.calls.empty());
  // Setting a value for a token that has no entry yet creates the entry.
  HandlersUtils::SetTokenValue(document, "xp", 3);
  EXPECT_EQ(RulesTest::TokenCount(document, "xp"), 3u);
}

TEST_F(SpicesTest, PoolSpicesMoveIntoABox) {
  // Each case gives the state before and after moving pepper from the pool into box 1.
  struct Case {
    const char* name;
    Boxes box;
    Boxes pool;
    Boxes boxAfter;
    Boxes poolAfter;
  };
  const Case cases[] = {
      {"another spice goes to the pool first",
       {{"salt", 4}},
       {{"pepper", 25}},
       {{"pepper", 10}},
       {{"pepper", 15}, {"salt", 4}}},
      {"the same spice fills the box",
       {{"pepper", 7}},
       {{"pepper", 6}},
       {{"pepper", 10}},
       {{"pepper", 3}}},
      {"a small rest removes the pool entry",
       {{"pepper", 7}},
       {{"pepper", 3}},
       {{"pepper", 10}},
       {}},
      {"an empty box takes the spice", {{"", 0}}, {{"pepper", 4}}, {{"pepper", 4}}, {}},
  };
  for (const Case& c : cases) {
    SetBoxes(c.box);
    SetPool(c.pool);
    EXPECT_TRUE(HandlersUtils::TryMoveUnallocatedSpices(1, "pepper", document)) << c.name;
    EXPECT_EQ(BoxesNow(), c.boxAfter) << c.name;
    EXPECT_EQ(Pool(), c.poolAfter) << c.name;
  }
  // These calls work on what the last case left, pepper in box 1 and an empty pool. One fails for
  // want of the box, the other because the pool holds no salt.
  EXPECT_FALSE(HandlersUtils::TryMoveUnallocatedSpices(9, "pepper", document));
  EXPECT_FALSE(HandlersUtils::TryMoveUnallocatedSpices(1, "salt", document));
}

TEST_F(SpicesTest, BoxToBoxMovesSwapOrPourAndABoxOntoItselfKeepsItsSpices) {
  // Different spices change places whole, whatever their counts.
  SetBoxes({{"pepper", 9}, {"salt", 2}});
  EXPECT_TRUE(HandlersUtils::TryMoveSpices(1, 2, 0, document));
  EXPECT_EQ(BoxesNow(), (Boxes{{"salt", 2}, {"pepper", 9}}));

  // The same spice is poured up to the capacity: the second box has room for 3, so 5 and 7 become
  // 2 and 10.
  SetBoxes({{"pepper", 5}, {"pepper", 7}});
  EXPECT_TRUE(HandlersUtils::TryMoveSpices(1, 2, 0, document));
  EXPECT_EQ(BoxesNow(), (Boxes{{"pepper", 2}, {"pepper", 10}}));
  EXPECT_TRUE(HandlersUtils::TryMoveSpices(1, 2, 0, document));  // no room: nothing moves
  EXPECT_EQ(BoxesNow(), (Boxes{{"pepper", 2}, {"pepper", 10}}));

  // An empty target works like a swap, and the source box ends up empty.
  SetBoxes({{"pepper", 3}, {"", 0}});
  EXPECT_TRUE(HandlersUtils::TryMoveSpices(1, 2, 0, document));
  EXPECT_EQ(BoxesNow(), (Boxes{{"", 0}, {"pepper", 3}}));

  SetBoxes({{"pepper", 6}});
  // Source and target are the same box, so the move is refused before anything is poured or
  // cleared.
  EXPECT_FALSE(HandlersUtils::TryMoveSpices(1, 1, 0, document));
  EXPECT_EQ(BoxesNow(), (Boxes{{"pepper", 6}}));
  EXPECT_FALSE(HandlersUtils::TryMoveSpices(1, 5, 0, document));
}

TEST_F(SpicesTest, EmptyingABoxPoursItIntoThePool) {
  SetBoxes({{"pepper", 6}, {"", 0}});
  SetPool({{"pepper", 1}});
  EXPECT_TRUE(HandlersUtils::TryMoveSpicesToUnallocatedRequest(1, document));
  // The emptied box stays in the list with its id and loses its name and count.
  EXPECT_EQ(BoxesNow(), (Boxes{{"", 0}, {"", 0}}));
  // The 6 pepper join the existing pool entry of 1, with no second pepper entry added.
  EXPECT_EQ(Pool(), (Boxes{{"pepper", 7}}));
  // An empty box adds an entry with no spice and no count, as it always has.
  EXPECT_TRUE(HandlersUtils::TryMoveSpicesToUnallocatedRequest(2, document));
  EXPECT_EQ(Pool(), (Boxes{{"pepper", 7}, {"", 0}}));
  EXPECT_FALSE(HandlersUtils::TryMoveSpicesToUnallocatedRequest(3, document));
}

}  // namespace
