/*
 * Hands out the installed source or, without one, a default generator built on first use.
 */
#include "engine/platform/Random.h"

namespace Engine {

IRandom* Random::current_ = nullptr;

namespace {
MtRandom& DefaultSource() {
  static MtRandom source(Random::kDefaultSeed);
  return source;
}
}  // namespace

IRandom& Random::Source() {
  return current_ != nullptr ? *current_ : DefaultSource();
}

void Random::SetSource(IRandom* source) {
  current_ = source;
}

// Reaches the default even while another source is installed.
void Random::SeedDefault(uint64_t seed) {
  DefaultSource().Seed(seed);
}

}  // namespace Engine
