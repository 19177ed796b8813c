// Listeners that die without the event ever firing (behaviours made and
// thrown away before the first pass) must not pile up in the event, and
// must never be called; the live ones keep their order through the drops.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/events/WeakEvent.h"

namespace CoreGame {
namespace {

struct Leaver {
  WeakCallbacksStorage storage;
};

struct SweepCase {
  const char* name;
  int joins;
  int keepEvery;  // every keepEvery-th listener stays; the others die at once
};

class WeakEventSweep : public ::testing::TestWithParam<SweepCase> {};

TEST_P(WeakEventSweep, DeadListenersAreDroppedAndNeverCalledLiveOnesKeepTheirOrder) {
  const SweepCase& c = GetParam();
  WeakEventArgs1<int> event;
  std::vector<std::unique_ptr<Leaver>> kept;
  std::vector<int> heard, expected;
  std::size_t mostHeld = 0;
  for (int i = 0; i < c.joins; ++i) {
    auto listener = std::make_unique<Leaver>();
    event.AddListener(listener->storage, [&heard, i](int) { heard.push_back(i); });
    mostHeld = std::max(mostHeld, event.DelegateCount());
    if (i % c.keepEvery == 0) {
      kept.push_back(std::move(listener));
      expected.push_back(i);
    }
  }
  // Held listeners stay within twice the live ones, or a short list's
  // length plus the one just added.
  EXPECT_LE(mostHeld, std::max<std::size_t>(32, 2 * kept.size()) + 1);

  event.Invoke(1);
  EXPECT_EQ(heard, expected);
  EXPECT_EQ(event.DelegateCount(), kept.size());

  // Every second survivor goes too; the rest still hear in join order.
  heard.clear();
  std::vector<int> rest;
  for (std::size_t k = 0; k < kept.size(); ++k) {
    if (k % 2 == 1)
      kept[k].reset();
    else
      rest.push_back(expected[k]);
  }
  for (int i = 0; i < c.joins; ++i) {
    Leaver gone;
    event.AddListener(gone.storage, [&heard](int) { heard.push_back(-1); });
  }
  event.Invoke(2);
  EXPECT_EQ(heard, rest);
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         WeakEventSweep,
                         ::testing::Values(SweepCase{"AllLive", 40, 1},
                                           SweepCase{"AllButOneDie", 300, 1000},
                                           SweepCase{"OneInThreeLives", 300, 3},
                                           SweepCase{"ShortList", 20, 2}),
                         [](const auto& named) { return std::string(named.param.name); });

// Listeners killed by an earlier one in a pass are not called later in it;
// one added during the pass hears it at once and then keeps its place after
// the sweeps that later adds bring.
TEST(WeakEventSweepInPass, ListenersKilledOrAddedInAPassKeepTheOrder) {
  WeakEventArgs1<int> event;
  std::vector<std::string> calls;
  std::vector<std::unique_ptr<Leaver>> listeners;
  for (int i = 0; i < 20; ++i)
    listeners.push_back(std::make_unique<Leaver>());
  Leaver first, late;
  bool done = false;
  event.AddListener(first.storage, [&](int v) {
    calls.push_back("first:" + std::to_string(v));
    if (std::exchange(done, true))
      return;
    for (std::size_t i = 1; i < listeners.size(); i += 2)
      listeners[i].reset();
    event.AddListener(late.storage, [&](int w) { calls.push_back("late:" + std::to_string(w)); });
  });
  for (std::size_t i = 0; i < listeners.size(); ++i)
    event.AddListener(listeners[i]->storage, [&calls, i](int v) {
      calls.push_back(std::to_string(i) + ":" + std::to_string(v));
    });
  auto expect = [](int v, bool withLateAtOnce) {
    std::vector<std::string> out{"first:" + std::to_string(v)};
    if (withLateAtOnce)
      out.push_back("late:" + std::to_string(v));
    for (int i = 0; i < 20; i += 2)
      out.push_back(std::to_string(i) + ":" + std::to_string(v));
    if (!withLateAtOnce)
      out.push_back("late:" + std::to_string(v));
    return out;
  };
  event.Invoke(1);
  EXPECT_EQ(calls, expect(1, true));

  calls.clear();
  for (int i = 0; i < 80; ++i) {
    Leaver gone;
    event.AddListener(gone.storage, [&calls](int) { calls.push_back("gone"); });
  }
  event.Invoke(2);
  EXPECT_EQ(calls, expect(2, false));
  EXPECT_EQ(event.DelegateCount(), 12u);
}

}  // namespace
}  // namespace CoreGame
