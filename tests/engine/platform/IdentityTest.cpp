#include <cstdint>
#include <regex>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/Identity.h"
#include "engine/platform/Random.h"
#include "tests/support/FixedIdentity.h"

namespace {

using Engine::Identity;

const std::regex kUuid4("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");

// The version and variant bits are set whatever the source gives, and the
// other 122 bits are the source's.
TEST(Identity, AUuidIsVersionFourWithTheStandardVariant) {
  for (const uint64_t bits : {uint64_t{0}, ~uint64_t{0}}) {
    TestSupport::FixedIdentity fixed(bits);
    const std::string id = Identity::NewUuid();
    EXPECT_TRUE(std::regex_match(id, kUuid4)) << id;
    EXPECT_EQ(id, bits == 0 ? "00000000-0000-4000-8000-000000000000"
                            : "ffffffff-ffff-4fff-bfff-ffffffffffff");
  }
  const std::string id = Identity::NewUuid();
  EXPECT_TRUE(std::regex_match(id, kUuid4)) << id;
}

// Reseeding the game's stream does not bring an identity back: ids come from
// the system, and the game's draws still repeat.
TEST(Identity, TwoDrawsAfterOneGameSeedDiffer) {
  std::set<std::string> ids;
  int32_t firstDraw = 0;
  for (int run = 0; run < 2; ++run) {
    Engine::Random::SeedDefault(7);
    ids.insert(Identity::NewUuid());
    const int32_t draw = Engine::Random::Range(0, 1'000'000'000);
    if (run == 0)
      firstDraw = draw;
    else
      EXPECT_EQ(draw, firstDraw);
  }
  Engine::Random::SeedDefault(Engine::Random::kDefaultSeed);
  EXPECT_EQ(ids.size(), 2u);
}

TEST(Identity, BelowStaysUnderItsBound) {
  {
    TestSupport::FixedIdentity fixed(999'999'999);
    EXPECT_EQ(Identity::Below(1'000'000'000), 999'999'999u);
    EXPECT_EQ(Identity::Below(0), 0u);
  }
  for (int i = 0; i < 100; ++i)
    EXPECT_LT(Identity::Below(3), 3u);
}

}  // namespace
