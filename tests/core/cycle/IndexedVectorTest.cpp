/*
 * Checks a vector that also finds its elements by key. The first test drives it and a plain vector
 * with the same random operations and, after each step, compares contents, order and key lookups.
 * The other two cover SwapOut: what the receiving vector gets, what the container forgets, and
 * that trading buffers back and forth stops allocating.
 */
#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "core/cycle/IndexedVector.h"
#include "tests/support/CountingAllocator.h"

namespace {

using CoreGame::IndexedVector;

struct Entry {
  uint32_t id = 0;
  int value = 0;
  struct Id {
    uint32_t operator()(const Entry& e) const { return e.id; }
  };
  // Compares value as well as id, so an entry in the right place with a stale value still fails
  // the comparison.
  bool operator==(const Entry&) const = default;
};

using Entries = IndexedVector<uint32_t, Entry, Entry::Id>;

// Every element is found at its own position and nothing else is found.
void ExpectConsistent(const Entries& entries, uint32_t keyRange) {
  for (uint32_t key = 0; key < keyRange; ++key) {
    const uint32_t pos = entries.Find(key);
    const auto it =
        std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.id == key; });
    if (it == entries.end()) {
      // A fatal assertion leaves only this helper, so the caller has to test HasFatalFailure
      // itself.
      ASSERT_EQ(pos, Entries::npos) << "key " << key;
    } else {
      ASSERT_EQ(pos, static_cast<uint32_t>(it - entries.begin())) << "key " << key;
    }
  }
}

// Random operations checked against a plain vector kept by hand the way each
// operation promises (appends at the back, the last element fills a hole,
// EraseIf keeps the order).
TEST(IndexedVectorTest, MatchesAHandKeptVectorUnderMixedOperations) {
  // The fixed seed repeats the same sequence on each run, so a failing step number can be
  // reproduced.
  std::mt19937 rng(99);
  constexpr uint32_t kKeys = 61;
  Entries entries;
  std::vector<Entry> reference;
  auto refFind = [&](uint32_t key) {
    return std::find_if(reference.begin(), reference.end(),
                        [&](const Entry& e) { return e.id == key; });
  };
  for (int step = 0; step < 50000; ++step) {
    const uint32_t key = static_cast<uint32_t>(rng() % kKeys);
    const int value = static_cast<int>(rng() % 1000);
    switch (rng() % 8) {
      case 0:
      case 1: {
        const bool fresh = refFind(key) == reference.end();
        if (fresh)
          reference.push_back({key, value});
        // A key already present is refused and its entry left alone: with {5, 10} held, pushing
        // {5, 20} returns false and 10 stays.
        ASSERT_EQ(entries.PushBackNew({key, value}), fresh);
        break;
      }
      case 2:
      case 3: {
        auto it = refFind(key);
        // An upsert of a known key overwrites in place, so the position does not change.
        if (it != reference.end())
          *it = {key, value};
        else
          reference.push_back({key, value});
        entries.Upsert({key, value});
        break;
      }
      case 4:
      case 5: {
        auto it = refFind(key);
        const bool present = it != reference.end();
        if (present) {
          *it = reference.back();
          reference.pop_back();
        }
        ASSERT_EQ(entries.SwapErase(key), present);
        break;
      }
      case 6: {
        const int cut = static_cast<int>(rng() % 1000);
        // The threshold runs from 0 to 249 against values of 0 to 999, so a pass drops roughly a
        // quarter at most; a cut below 4 drops nothing.
        std::erase_if(reference, [&](const Entry& e) { return e.value < cut / 4; });
        entries.EraseIf([&](const Entry& e) { return e.value < cut / 4; });
        break;
      }
      default:
        // Reached in about one step of 320, so the vectors have time to fill between clears.
        if (rng() % 40 == 0) {
          reference.clear();
          entries.Clear();
        }
    }
    ASSERT_TRUE(std::equal(entries.begin(), entries.end(), reference.begin(), reference.end()))
        << "step " << step;
    ExpectConsistent(entries, kKeys);
    if (HasFatalFailure())
      return;
  }
}

TEST(IndexedVectorTest, SwapOutHandsTheElementsOverAndForgetsTheirKeys) {
  IndexedVector<uint32_t, uint32_t> ids;
  ids.PushBackNew(5);
  ids.PushBackNew(3);
  EXPECT_FALSE(ids.PushBackNew(5));
  // The 42 must not survive the exchange or turn up in the emptied container.
  std::vector<uint32_t> taken{42};
  ids.SwapOut(taken);
  EXPECT_EQ(taken, (std::vector<uint32_t>{5, 3}));
  EXPECT_TRUE(ids.empty());
  EXPECT_FALSE(ids.Contains(5));
  EXPECT_TRUE(ids.PushBackNew(5));
}

// Two vectors taking turns as the storage (the game cycle's queue and its
// pass buffer) stop allocating once both have reached the working size.
TEST(IndexedVectorTest, ClearAndSwapOutAllocateNothingOnceWarm) {
  IndexedVector<uint32_t, uint32_t> queue;
  std::vector<uint32_t> pass;
  auto round = [&] {
    for (uint32_t id = 0; id < 100; ++id)
      queue.PushBackNew(id);
    // Of 100 ids this removes one and the next line the ten multiples of 10, so 89 are handed
    // over.
    queue.SwapErase(7);
    queue.EraseIf([](uint32_t id) { return id % 10 == 0; });
    queue.SwapOut(pass);
    pass.clear();
  };
  round();
  // The first round grows one buffer and swaps it away; the second grows the other. Counting after
  // a single round would still see allocations.
  round();
  CoreGameTest::ScopedAllocationCounter allocs;
  for (int i = 0; i < 10; ++i)
    round();
  EXPECT_EQ(allocs.Count(), 0u);
}

}  // namespace
