// Tokens are made for every object and property; most are never referred to
// weakly, so their state is made only when somebody asks for it.
#include <cstddef>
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

// A watch across a call (a component's wake, a frame callback) makes no
// state for a token nobody asked for, and takes no recycled block either.
TEST(LifeTokenFootprint, AWatchOfATokenNobodyAskedForAllocatesNothing) {
  Engine::LifeToken token;
  Engine::LifeToken killedInside;
  const std::size_t waiting = Engine::RecycledBlocks::FreeCount();
  CoreGameTest::ScopedAllocationCounter allocations;
  {
    const Engine::LifeToken::Watch watch(token);
    EXPECT_TRUE(watch.Alive());
    const Engine::LifeToken::Watch again(token);
    EXPECT_TRUE(again.Alive());
  }
  {
    const Engine::LifeToken::Watch watch(killedInside);
    killedInside.Kill();
    EXPECT_FALSE(watch.Alive());
  }
  EXPECT_TRUE(token.IsAlive());
  EXPECT_FALSE(killedInside.IsAlive());
  EXPECT_EQ(allocations.Count(), 0u);
  EXPECT_EQ(Engine::RecycledBlocks::FreeCount(), waiting);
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
