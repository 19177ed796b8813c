// Recycled blocks: a released small block is handed out again for its size
// class (newest first) without the heap, a large one is not kept, and a
// class built on RecycledStorage (through a base with a virtual
// destructor) reuses its storage once it has been released; a trim gives
// back only what stayed free for a while.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

#include "engine/platform/RecycledBlocks.h"
#include "engine/platform/Sanitizers.h"
#include "tests/support/CountingAllocator.h"

namespace {

using Engine::RecycledBlocks::Allocate;
using Engine::RecycledBlocks::Release;

class RecycledBlocksTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef GAME_ADDRESS_SANITIZER
    GTEST_SKIP() << "under AddressSanitizer every block comes from the heap";
#endif
  }
};

TEST_F(RecycledBlocksTest, AReleasedBlockServesItsSizeClassAgainWithoutTheHeap) {
  void* a = Allocate(40);
  void* b = Allocate(48);
  const std::size_t waiting = Engine::RecycledBlocks::FreeCount();
  Release(a, 40);
  Release(b, 48);
  EXPECT_EQ(Engine::RecycledBlocks::FreeCount(), waiting + 2);
  CoreGameTest::ScopedAllocationCounter allocs;
  // 33..48 bytes share one class; the newest released comes first.
  void* c = Allocate(33);
  void* d = Allocate(48);
  EXPECT_EQ(allocs.Count(), 0u);
  EXPECT_EQ(c, b);
  EXPECT_EQ(d, a);
  // Another class does not take them.
  void* e = Allocate(64);
  EXPECT_NE(e, a);
  EXPECT_NE(e, b);
  Release(c, 33);
  Release(d, 48);
  Release(e, 64);
}

// A trim gives back what stayed free through the last several intervals,
// down to the class's kept bytes, and keeps what any of them used: a need
// that comes back every few intervals (a customer) takes nothing from the
// heap, and a peak goes once it has passed for long enough.
TEST_F(RecycledBlocksTest, ATrimGivesBackOnlyTheBlocksNothingAskedForInTheLastIntervals) {
  using Engine::RecycledBlocks::FreeCountOf;
  using Engine::RecycledBlocks::Trim;
  constexpr std::size_t size = Engine::RecycledBlocks::cMaxBlock;
  constexpr std::size_t kept = Engine::RecycledBlocks::cKeptBytes / size;
  constexpr int cGap = 3;  // intervals between two visits of the need
  constexpr int cEnough = 64;
  const auto demand = [](std::size_t blocks) {
    std::array<void*, 5 * kept> taken{};
    for (std::size_t i = 0; i < blocks; ++i)
      taken[i] = Allocate(size);
    for (std::size_t i = 0; i < blocks; ++i)
      Release(taken[i], size);
  };
  // What other tests left, in every class (a trim counts them all): what
  // stays idle goes, down to the kept bytes.
  for (int trim = 0; trim < cEnough; ++trim)
    Trim();
  ASSERT_LE(FreeCountOf(size), kept);

  demand(5 * kept);  // a peak
  EXPECT_EQ(Trim(), 0u) << "the peak was this interval's";
  EXPECT_EQ(FreeCountOf(size), 5 * kept);

  std::size_t returned = 0;
  int firstReturn = 0;
  for (int interval = 1; interval <= 4 * cGap * cGap; ++interval) {
    if (interval % cGap == 0) {
      CoreGameTest::ScopedAllocationCounter allocs;
      demand(2 * kept);  // the need that comes back
      EXPECT_EQ(allocs.Count(), 0u) << "interval " << interval;
    }
    const std::size_t going = Trim();
    if (going > 0 && firstReturn == 0)
      firstReturn = interval;
    returned += going;
  }
  EXPECT_EQ(returned, 3 * kept) << "the peak's surplus goes, once";
  EXPECT_GT(firstReturn, cGap) << "a peak outlasts the gap between two visits";
  EXPECT_EQ(FreeCountOf(size), 2 * kept);

  // The need stops coming: its blocks go too, down to the kept bytes.
  returned = 0;
  int trims = 0;
  while (FreeCountOf(size) > kept && trims < cEnough) {
    returned += Trim();
    ++trims;
  }
  EXPECT_EQ(returned, kept);
  EXPECT_GT(trims, cGap);
  EXPECT_EQ(FreeCountOf(size), kept);
  EXPECT_EQ(Trim(), 0u);
  EXPECT_EQ(FreeCountOf(size), kept);
}

TEST_F(RecycledBlocksTest, ALargeBlockGoesBackToTheHeap) {
  const std::size_t large = Engine::RecycledBlocks::cMaxBlock + 1;
  const std::size_t waiting = Engine::RecycledBlocks::FreeCount();
  Release(Allocate(large), large);
  EXPECT_EQ(Engine::RecycledBlocks::FreeCount(), waiting);
  CoreGameTest::ScopedAllocationCounter allocs;
  Release(Allocate(large), large);
  EXPECT_EQ(allocs.Count(), 1u);
}

struct Step {
  virtual ~Step() = default;
  virtual int Value() const = 0;
};
struct SmallStep : Step, Engine::RecycledStorage {
  int Value() const override { return 1; }
};
struct BigStep : Step, Engine::RecycledStorage {
  int Value() const override { return static_cast<int>(payload[0] + 2); }
  std::int64_t payload[20] = {};
};

TEST_F(RecycledBlocksTest, ObjectsDeletedThroughTheirBaseReuseTheirStorage) {
  std::unique_ptr<Step> small = std::make_unique<SmallStep>();
  std::unique_ptr<Step> big = std::make_unique<BigStep>();
  const void* smallAt = small.get();
  const void* bigAt = big.get();
  small.reset();
  big.reset();
  CoreGameTest::ScopedAllocationCounter allocs;
  // The deleting destructor passed each one's own size: each class finds
  // its own block again.
  std::unique_ptr<Step> big2 = std::make_unique<BigStep>();
  std::unique_ptr<Step> small2 = std::make_unique<SmallStep>();
  EXPECT_EQ(allocs.Count(), 0u);
  EXPECT_EQ(static_cast<const void*>(big2.get()), bigAt);
  EXPECT_EQ(static_cast<const void*>(small2.get()), smallAt);
  EXPECT_EQ(big2->Value() + small2->Value(), 3);
}

TEST_F(RecycledBlocksTest, SharedStateFromTheAllocatorIsRecycled) {
  auto first = std::allocate_shared<int>(Engine::RecycledAllocator<int>{}, 7);
  first.reset();
  CoreGameTest::ScopedAllocationCounter allocs;
  auto second = std::allocate_shared<int>(Engine::RecycledAllocator<int>{}, 8);
  EXPECT_EQ(allocs.Count(), 0u);
  EXPECT_EQ(*second, 8);
}

}  // namespace
