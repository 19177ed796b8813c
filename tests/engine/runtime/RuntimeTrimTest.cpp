// The runtime gives back the recycled blocks that stayed free, at the end
// of every cTrimFrames-th frame, and only there.
#include <array>
#include <cstddef>

#include <gtest/gtest.h>

#include "engine/platform/Clock.h"
#include "engine/platform/RecycledBlocks.h"
#include "engine/runtime/Runtime.h"

namespace {

namespace Blocks = Engine::RecycledBlocks;

TEST(RuntimeTrim, BlocksLeftFreeGoBackAtTheTrimFramesDownToTheKeptBytes) {
  constexpr std::size_t size = Blocks::cMaxBlock;
  constexpr std::size_t kept = Blocks::cKeptBytes / size;
  Engine::ManualClock clock{1'000'000};
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, {}, 0.5f}};
  const std::size_t before = Blocks::FreeCountOf(size);
  std::array<void*, 4 * kept> peak{};
  for (void*& block : peak)
    block = Blocks::Allocate(size);
  for (void* block : peak)
    Blocks::Release(block, size);
  if (Blocks::FreeCountOf(size) == before)
    GTEST_SKIP() << "blocks are not recycled (AddressSanitizer)";
  runtime.StepFrames(Blocks::cTrimFrames - 1);
  EXPECT_GE(Blocks::FreeCountOf(size), peak.size()) << "no trim before its frame";
  // Left free for long enough (a few dozen intervals is plenty), the peak
  // goes back down to the kept bytes.
  runtime.StepFrames(Blocks::cTrimFrames * 32 + 1);
  EXPECT_EQ(Blocks::FreeCountOf(size), kept);
}

}  // namespace
