// Objects that live a short while and come back all the time (a customer
// and its parts) each bring an event of their own, a callback storage and
// closures too large to sit inline. Once the first one has gone, the next
// ones take the storage it left: making, joining, firing and dropping them
// asks the heap for nothing.
#include <array>
#include <optional>

#include <gtest/gtest.h>

#include "core/events/WeakEvent.h"
#include "engine/platform/Sanitizers.h"
#include "tests/support/CountingAllocator.h"

namespace CoreGame {
namespace {

// A listener and an event of its own, like a customer's timer and its HUD.
struct Visitor {
  WeakEventArgs1<int> timer;
  WeakCallbacksStorage callbacks;
  int heard = 0;
};

// Made in place, so that only what the visitor itself makes is counted.
int Visit(std::optional<Visitor>& place, WeakEventArgs1<int>& shared, int round) {
  Visitor* visitor = &place.emplace();
  // Six pointers: more than a callback holds inline.
  const std::array<const void*, 6> bulk{visitor, &shared, nullptr, nullptr, nullptr, nullptr};
  for (int i = 0; i < 3; ++i)
    visitor->timer.AddListener(visitor->callbacks, [visitor, bulk, i](int value) {
      visitor->heard += value + i + (bulk[1] != nullptr ? 1 : 0);
    });
  shared.AddListener(visitor->callbacks, [visitor, bulk](int value) {
    visitor->heard += value * (bulk[0] == visitor ? 10 : 0);
  });
  visitor->timer.Invoke(round);
  shared.Invoke(round);
  const int heard = visitor->heard;
  place.reset();
  return heard;
}

TEST(ShortLivedListeners, AVisitorLikeTheOneThatWentAllocatesNothing) {
#ifdef GAME_ADDRESS_SANITIZER
  GTEST_SKIP() << "under AddressSanitizer every block comes from the heap";
#endif
  std::optional<Visitor> place;
  WeakEventArgs1<int> shared;
  WeakCallbacksStorage regular;
  int regularHeard = 0;
  shared.AddListener(regular, [&regularHeard](int value) { regularHeard += value; });
  // The first visitors fill the free blocks and the shared event's buffers.
  for (int round = 1; round <= 3; ++round)
    EXPECT_EQ(Visit(place, shared, round), 3 * round + 3 + 3 + 10 * round);

  CoreGameTest::ScopedAllocationCounter allocations;
  int heard = 0;
  for (int round = 4; round <= 40; ++round)
    heard += Visit(place, shared, round) - (3 * round + 3 + 3 + 10 * round);
  EXPECT_EQ(allocations.Count(), 0u);
  EXPECT_EQ(heard, 0);
  EXPECT_EQ(regularHeard, (40 * 41) / 2);
  // Each visitor's subscription to the shared event went with it.
  shared.Invoke(0);
  EXPECT_EQ(shared.DelegateCount(), 1u);
}

}  // namespace
}  // namespace CoreGame
