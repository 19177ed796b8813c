/*
 * Permutes the pool in place with a Fisher-Yates pass, then hands out pointers into it through a
 * wrapping index.
 */
#include "view/ui/tasks/TaskCardRotation.h"

#include <utility>

#include "engine/platform/Random.h"

namespace ViewRules {

TaskCardRotation::TaskCardRotation(std::vector<std::string> pool, Engine::IRandom& random)
    : pool_(std::move(pool)) {
  for (std::size_t i = pool_.size(); i > 1; --i) {
    const auto j = static_cast<std::size_t>(random.Range(0, static_cast<int32_t>(i)));
    std::swap(pool_[i - 1], pool_[j]);
  }
}

const std::string* TaskCardRotation::Next() {
  if (pool_.empty())
    return nullptr;
  // With three entries next_ rests at 3 after the third call.
  if (next_ >= pool_.size())
    next_ = 0;
  return &pool_[next_++];
}

}  // namespace ViewRules
