#pragma once
// A pool taken in a shuffled rotation: shuffled once when made, then taken
// in order, starting again at the beginning after the last. Used for a
// group's custom task look ids and for each look's task descriptions.
// - Next() gives nullptr for an empty pool; never reads out of bounds.
// - The shuffle draws from the given random source only while constructing.
#include <cstddef>
#include <string>
#include <vector>

namespace Engine {
class IRandom;
}

namespace ViewRules {

class TaskCardRotation {
 public:
  TaskCardRotation(std::vector<std::string> pool, Engine::IRandom& random);

  const std::string* Next();
  bool Empty() const { return pool_.empty(); }
  const std::vector<std::string>& Order() const { return pool_; }

 private:
  std::vector<std::string> pool_;
  std::size_t next_ = 0;
};

}  // namespace ViewRules
