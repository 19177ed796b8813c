/*
 * Exercises a life token through the state it shares out and through watches held across a call. A
 * state is taken by shared pointer, so it can still be read once the token is gone. The central
 * test runs a table of small calls that ask for the state, kill the token or free it in varying
 * order, then compares the watch, the states handed out and the token itself with one expected
 * answer per case. Two shorter tests pin down copying and watching a token that is already dead.
 */
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "engine/scene/LifeToken.h"

namespace {

TEST(LifeToken, StateOutlivesOwnerAndReadsDead) {
  std::shared_ptr<const Engine::LifeState> state;
  {
    Engine::LifeToken token;
    // The shared pointer keeps the state alive past the inner scope, so the last check reads valid
    // memory after the token's end has turned the flag false.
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
  // Distinct state objects are what keep the kill of one token from showing in its copy.
  EXPECT_NE(a.State(), b.State());
}

// A watch across a call reads whether the token's owner lived through it,
// whatever the call did to the token; the token keeps the state it handed
// out, and reads right after the watch.
TEST(LifeToken, AWatchReadsWhetherTheOwnerLivedThroughTheCall) {
  using Engine::LifeState;
  using Engine::LifeToken;
  using Held = std::shared_ptr<const LifeState>;
  struct Case {
    const char* name;
    // Whether State() is called before the watch starts, so that watches are tried both on a token
    // that has handed out its state and on one that has not.
    bool askedBefore;
    std::function<void(std::unique_ptr<LifeToken>&, Held&)> call;
    bool lives;
  };
  const auto ask = [](std::unique_ptr<LifeToken>& t, Held& held) { held = t->State(); };
  const auto kill = [](std::unique_ptr<LifeToken>& t, Held&) { t->Kill(); };
  const auto free = [](std::unique_ptr<LifeToken>& t, Held&) { t.reset(); };
  const Case cases[] = {
      {"leaves it alone", false, [](auto&, auto&) {}, true},
      {"kills it", false, kill, false},
      {"frees it", false, free, false},
      {"asks for its state", false, ask, true},
      {"asks, then kills", false,
       [&](auto& t, auto& held) {
         ask(t, held);
         kill(t, held);
       },
       false},
      {"asks, then frees", false,
       [&](auto& t, auto& held) {
         ask(t, held);
         free(t, held);
       },
       false},
      {"kills, then asks", false,
       [&](auto& t, auto& held) {
         kill(t, held);
         ask(t, held);
       },
       false},
      {"watches it again and kills it", false,
       [&](auto& t, auto& held) {
         // The inner watch ends before the outer one is read, so both must notice the same kill
         // independently.
         const LifeToken::Watch inner(*t);
         kill(t, held);
         EXPECT_FALSE(inner.Alive());
       },
       false},
      {"watches it again and frees it", false,
       [&](auto& t, auto& held) {
         const LifeToken::Watch inner(*t);
         ask(t, held);
         free(t, held);
         EXPECT_FALSE(inner.Alive());
       },
       false},
      {"asked before, left alone", true, [](auto&, auto&) {}, true},
      {"asked before, freed", true, free, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto token = std::make_unique<LifeToken>();
    Held before = c.askedBefore ? token->State() : nullptr;
    Held held;
    {
      const LifeToken::Watch watch(*token);
      c.call(token, held);
      EXPECT_EQ(watch.Alive(), c.lives);
    }
    // Either pointer is null when its case never asked for the state; those are skipped.
    for (const Held& h : {before, held}) {
      if (h) {
        EXPECT_EQ(h->alive, c.lives);
      }
    }
    if (!token)
      continue;
    EXPECT_EQ(token->IsAlive(), c.lives);
    const Held after = token->State();
    EXPECT_EQ(after->alive, c.lives);
    if (held) {
      EXPECT_EQ(after, held) << "the state handed out during the call stays the token's";
    }
    // The state fetched earlier must change with this kill, which shows it is the token's live
    // state and not a snapshot.
    token->Kill();
    EXPECT_FALSE(after->alive);
  }
}

TEST(LifeToken, AWatchOfADeadTokenReadsDead) {
  Engine::LifeToken token;
  token.Kill();
  const Engine::LifeToken::Watch watch(token);
  EXPECT_FALSE(watch.Alive());
}

}  // namespace
