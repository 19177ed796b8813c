// Recycled texts: a heap-held text's buffer is kept and serves a later text
// that fits, so that names made and dropped all the time stop asking the
// heap; the text written is always exactly the one asked for.
#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/RecycledTexts.h"
#include "tests/support/CountingAllocator.h"

namespace {

namespace Texts = Engine::RecycledTexts;

// Longer than any string's inline room.
std::string Long(std::size_t size, char fill) {
  return std::string(size, fill);
}

TEST(RecycledTexts, AKeptBufferServesTheNextTextThatFitsWithoutTheHeap) {
  // Room for two: what other tests left is taken out first.
  std::vector<std::string> drained;
  while (Texts::KeptCount() > 0 && drained.size() < Texts::cKeptTexts)
    drained.push_back(Texts::Make(Long(16, 'x')));
  ASSERT_EQ(Texts::KeptCount(), 0u);
  std::string first = Long(48, 'a');
  std::string second = Long(40, 'b');
  const std::size_t kept = Texts::KeptCount();
  Texts::Keep(first);
  Texts::Keep(second);
  EXPECT_TRUE(first.empty());
  EXPECT_TRUE(second.empty());
  ASSERT_EQ(Texts::KeptCount(), kept + 2);

  CoreGameTest::ScopedAllocationCounter allocations;
  const std::string made = Texts::Make("ComeInsideAndMakeOrder_40_characters_long");
  std::string over = "short";
  Texts::Assign(over, "GoOutside_OrderNotCompleted");
  EXPECT_EQ(allocations.Count(), 0u);
  EXPECT_EQ(made, "ComeInsideAndMakeOrder_40_characters_long");
  EXPECT_EQ(over, "GoOutside_OrderNotCompleted");
  EXPECT_EQ(Texts::KeptCount(), kept);
}

// A text that holds no heap buffer, a list already full and a buffer too
// small for the text leave the list as it is; a target whose own buffer is
// too small gives it to the list for the one it takes.
TEST(RecycledTexts, OnlyUsefulBuffersAreKeptAndTheListStaysBounded) {
  std::string inlineText = "GoAway";
  const std::size_t before = Texts::KeptCount();
  Texts::Keep(inlineText);
  EXPECT_EQ(Texts::KeptCount(), before);

  std::string small = Long(20, 's');
  std::string big = Long(200, 'B');
  Texts::Keep(big);
  const std::size_t withBig = Texts::KeptCount();
  Texts::Assign(small, Long(150, 'x'));
  EXPECT_EQ(small, Long(150, 'x'));
  EXPECT_EQ(Texts::KeptCount(), withBig);  // took the big one, gave its own
  const std::size_t withSmall = Texts::KeptCount();
  EXPECT_EQ(Texts::Make(Long(1000, 'y')), Long(1000, 'y'));  // nothing kept fits
  EXPECT_EQ(Texts::KeptCount(), withSmall);

  std::vector<std::string> many(Texts::cKeptTexts + 4, Long(64, 'm'));
  for (std::string& text : many)
    Texts::Keep(text);
  EXPECT_EQ(Texts::KeptCount(), Texts::cKeptTexts);
  for (const std::string& text : many)
    EXPECT_TRUE(text.empty());
}

}  // namespace
