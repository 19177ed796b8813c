#include <gtest/gtest.h>

#include "engine/scene/LifeToken.h"

namespace {

TEST(LifeToken, StateOutlivesOwnerAndReadsDead) {
  std::shared_ptr<const Engine::LifeState> state;
  {
    Engine::LifeToken token;
    state = token.State();
    EXPECT_TRUE(state->alive);
  }
  EXPECT_FALSE(state->alive);
}

TEST(LifeToken, CopyGetsItsOwnLiveToken) {
  Engine::LifeToken a;
  Engine::LifeToken b(a);
  a.Kill();
  EXPECT_FALSE(a.IsAlive());
  EXPECT_TRUE(b.IsAlive());
  EXPECT_NE(a.State(), b.State());
}

}  // namespace
