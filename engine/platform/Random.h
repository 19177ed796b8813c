#pragma once
// The one injectable, seedable random source of the client.
//
// - IRandom: what game code draws from. Range(min, max) for ints is
//   min-inclusive, max-exclusive (an empty or inverted range returns min);
//   Range for floats returns a value in [min, max); RangeInclusive a float in
//   [min, max], both ends reachable; Value() a float in [0, 1);
//   NextDouble() a double in [0, 1).
// - MtRandom: std::mt19937_64 with our own mapping to ranges (unbiased
//   rejection for ints, the top mantissa bits for reals), so a seed gives the
//   same sequence on every standard library.
// - Random: the static access point. Defaults to an MtRandom with a fixed
//   seed (kDefaultSeed); the application reseeds it at start-up, tests install
//   their own source. SetSource is non-owning; nullptr restores the default.
//   Main thread only. Nothing here reads std::random_device.
#include <cstdint>
#include <random>

namespace Engine {

class IRandom {
 public:
  virtual ~IRandom() = default;
  virtual uint64_t NextU64() = 0;
  virtual int32_t Range(int32_t minInclusive, int32_t maxExclusive) = 0;
  virtual int64_t Range64(int64_t minInclusive, int64_t maxExclusive) = 0;
  virtual float Range(float minInclusive, float maxExclusive) = 0;
  virtual float RangeInclusive(float minInclusive, float maxInclusive) = 0;
  virtual float Value() = 0;
  virtual double NextDouble() = 0;
};

class MtRandom final : public IRandom {
 public:
  explicit MtRandom(uint64_t seed) : engine_(seed) {}

  void Seed(uint64_t seed) { engine_.seed(seed); }

  uint64_t NextU64() override { return engine_(); }
  int32_t Range(int32_t minInclusive, int32_t maxExclusive) override;
  int64_t Range64(int64_t minInclusive, int64_t maxExclusive) override;
  float Range(float minInclusive, float maxExclusive) override;
  float RangeInclusive(float minInclusive, float maxInclusive) override;
  float Value() override;
  double NextDouble() override;

 private:
  // Uniform in [0, bound) for bound > 0.
  uint64_t Below(uint64_t bound);

  std::mt19937_64 engine_;
};

class Random {
 public:
  static constexpr uint64_t kDefaultSeed = 0x5EEDu;

  static IRandom& Source();
  // Non-owning; the caller keeps `source` alive while installed.
  static void SetSource(IRandom* source);
  // Reseeds the built-in default source.
  static void SeedDefault(uint64_t seed);

  static int32_t Range(int32_t minInclusive, int32_t maxExclusive) {
    return Source().Range(minInclusive, maxExclusive);
  }
  static float Range(float minInclusive, float maxExclusive) {
    return Source().Range(minInclusive, maxExclusive);
  }
  static float RangeInclusive(float minInclusive, float maxInclusive) {
    return Source().RangeInclusive(minInclusive, maxInclusive);
  }
  static float Value() { return Source().Value(); }
  static double NextDouble() { return Source().NextDouble(); }

 private:
  static IRandom* current_;
};

}  // namespace Engine
