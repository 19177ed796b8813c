/*
 * Compares FlatIndexMap with std::unordered_map over a long random sequence of operations, then
 * checks keys that a flat table could mistake for an empty slot.
 */
#include <cstdint>
#include <random>
#include <unordered_map>

#include <gtest/gtest.h>

#include "core/cycle/FlatIndexMap.h"

namespace {

using CoreGame::FlatIndexMap;

// Random inserts, erases and clears checked against std::unordered_map; the
// small key range keeps probe chains long, which is where backward-shift
// deletion goes wrong.
TEST(FlatIndexMapTest, MatchesAReferenceMapUnderMixedOperations) {
  // The fixed seed repeats the same sequence in every run, so a failing step can be reached again.
  std::mt19937 rng(1234);
  FlatIndexMap<uint32_t> map;
  std::unordered_map<uint32_t, uint32_t> reference;
  for (int step = 0; step < 200000; ++step) {
    // With at most 97 different keys, inserts often meet a present key and erases often find one.
    uint32_t key = static_cast<uint32_t>(rng() % 97);
    switch (rng() % 10) {
      case 0:
      case 1:
      case 2:
      case 3: {
        uint32_t value = static_cast<uint32_t>(rng());
        // Insert overwrites a present key and returns false for it. The reference is asked before
        // it is written, or the key would look present already.
        EXPECT_EQ(map.Insert(key, value), reference.count(key) == 0);
        reference[key] = value;
        break;
      }
      case 4:
      case 5:
      case 6:
        EXPECT_EQ(map.Erase(key), reference.erase(key) == 1);
        break;
      case 7: {  // a present key keeps its value
        uint32_t value = static_cast<uint32_t>(rng());
        EXPECT_EQ(map.TryInsert(key, value), reference.try_emplace(key, value).second);
        break;
      }
      case 8: {
        auto it = reference.find(key);
        EXPECT_EQ(map.Find(key), it == reference.end() ? FlatIndexMap<uint32_t>::npos : it->second);
        break;
      }
      default:
        // One step in ten comes here and one in fifty of those clears, about 400 clears in all, so
        // the map has time to fill in between.
        if (rng() % 50 == 0) {
          map.Clear();
          reference.clear();
        }
    }
    // An assertion, so the loop stops at the first step where the sizes part.
    ASSERT_EQ(map.Size(), reference.size());
  }
  for (const auto& [key, value] : reference)
    EXPECT_EQ(map.Find(key), value);
}

TEST(FlatIndexMapTest, AcceptsTheZeroKeyAndPointerKeys) {
  FlatIndexMap<uint32_t> ids;
  // In a fresh table key 0 must read as absent, though its slots may hold zeros.
  EXPECT_FALSE(ids.Contains(0));
  ids.Insert(0, 7);
  EXPECT_EQ(ids.Find(0), 7u);

  int a = 0, b = 0;
  FlatIndexMap<const int*> ptrs;
  ptrs.Insert(&a, 1);
  ptrs.Insert(nullptr, 2);
  EXPECT_EQ(ptrs.Find(&a), 1u);
  EXPECT_EQ(ptrs.Find(nullptr), 2u);
  EXPECT_FALSE(ptrs.Contains(&b));
  ptrs.Clear();
  EXPECT_FALSE(ptrs.Contains(&a));
  EXPECT_TRUE(ptrs.Empty());
}

}  // namespace
