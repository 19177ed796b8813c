#pragma once
// ShfuffleExtension: in-place Fisher-Yates shuffle of an indexed list.
//
// Draws from the client's one random source (Engine::Random::Source(), which
// the application seeds at start-up and tests replace), or from a source the
// caller passes. Walking from the back, position i swaps with a uniform
// k in [0, i]: exactly n-1 draws for n >= 2 elements, none below 2.
// Main thread only (the shared source is unguarded).
#include <cstddef>
#include <cstdint>
#include <utility>

#include "engine/platform/Random.h"

namespace CoreGame::ShfuffleExtension {

inline Engine::IRandom& RandomGenerator() {
  return Engine::Random::Source();
}

template <typename IndexedList>
void Shuffle(IndexedList& shuffleList, Engine::IRandom& random) {
  const size_t n = shuffleList.size();
  if (n < 2)
    return;
  for (size_t i = n - 1; i >= 1; --i) {
    const auto k = static_cast<size_t>(random.Range(0, static_cast<int32_t>(i + 1)));
    if (k != i) {
      using std::swap;
      swap(shuffleList[k], shuffleList[i]);
    }
  }
}

template <typename IndexedList>
void Shuffle(IndexedList& shuffleList) {
  Shuffle(shuffleList, RandomGenerator());
}

}  // namespace CoreGame::ShfuffleExtension
