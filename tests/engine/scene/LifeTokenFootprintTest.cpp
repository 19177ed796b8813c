// Tokens are made for every object and property; most are never referred to
// weakly, so their state is made only when somebody asks for it.
#include <memory>

#include <gtest/gtest.h>

#include "engine/scene/LifeToken.h"
#include "tests/support/CountingAllocator.h"

namespace {

TEST(LifeTokenFootprint, ATokenNobodyAskedForAllocatesNothing) {
  CoreGameTest::ScopedAllocationCounter allocations;
  {
    Engine::LifeToken token;
    EXPECT_TRUE(token.IsAlive());
    Engine::WeakReferenceable object;
    Engine::WeakReferenceable copy(object);
    EXPECT_TRUE(copy.GetLifeToken().IsAlive());
    Engine::LifeToken killed;
    killed.Kill();
    EXPECT_FALSE(killed.IsAlive());
  }
  EXPECT_EQ(allocations.Count(), 0u);
}

// Asked before or after the kill, early or late, a holder reads the same.
TEST(LifeTokenFootprint, HoldersReadTheKillWhenEverTheyAsked) {
  Engine::LifeToken askedFirst;
  const std::shared_ptr<const Engine::LifeState> early = askedFirst.State();
  EXPECT_EQ(askedFirst.State(), early);  // one state, however often asked
  askedFirst.Kill();
  EXPECT_FALSE(early->alive);
  EXPECT_FALSE(askedFirst.IsAlive());

  Engine::LifeToken killedFirst;
  killedFirst.Kill();
  EXPECT_FALSE(killedFirst.IsAlive());
  EXPECT_FALSE(killedFirst.State()->alive);

  Engine::LifeToken alsoKilledFirst;  // each token keeps its own identity
  alsoKilledFirst.Kill();
  EXPECT_NE(alsoKilledFirst.State(), killedFirst.State());
  Engine::LifeToken fresh;
  EXPECT_TRUE(fresh.State()->alive);

  std::shared_ptr<const Engine::LifeState> late;
  {
    Engine::LifeToken destroyed;
    late = destroyed.State();
  }
  EXPECT_FALSE(late->alive);
}

}  // namespace
