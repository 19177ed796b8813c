#pragma once
// DepthSteps: the rasteriser steps a span's depth one pixel at a time,
// z[k + 1] = z[k] + dz in single precision, so each sum waits on the one
// before. Within one binade (between neighbouring powers of two) every
// depth is a whole multiple of the binade's ulp u, and adding dz to one
// rounds to the same multiple of u each time, unless dz lies exactly half
// way between two multiples (a tie, rounded by the sum's last bit). So
// while every depth of the span and every sum on the way stays inside the
// binade, z[k] = z[0] + k * D exactly, with D the multiple of u nearest dz,
// and the depths can be made side by side.
//
// LinearSteps says whether that holds for the n depths of a span from z0
// and gives D; when it does not (a tie, a span crossing a power of two, a
// depth not a positive normal number), the caller steps one by one.
#include <cstdint>
#include <cstring>

namespace Engine::DepthSteps {

// One dz's steps, kept for the last binade asked about (the spans of one
// triangle mostly share one). Steps gives what LinearSteps gives. Plain
// arithmetic on the bits: no library calls, as this runs once a span.
class LinearStepper {
 public:
  explicit LinearStepper(float dz) : dz_(dz) {}

  bool Steps(float z0, int n, float& step) {
    step = 0.0f;
    uint32_t bits = 0;
    std::memcpy(&bits, &z0, sizeof bits);
    const uint32_t exponent = bits >> 23;  // the sign bit too: a negative depth is refused
    if (exponent == 0 || exponent >= 255 || dz_ != dz_)
      return false;
    if (n <= 1)
      return true;
    if (exponent != exponent_)
      Enter(exponent);
    if (!whole_)
      return false;
    // Every later depth strictly inside the binade keeps each sum inside
    // it too (a sum is within u / 2 of the depth it rounds to). The depths
    // run one way, so the second and the last bound them.
    const double second = static_cast<double>(z0) + d_;
    const double last = static_cast<double>(z0) + d_ * static_cast<double>(n - 1);
    const double low = second < last ? second : last, high = second < last ? last : second;
    if (!(low > lo_ && high < hi_))
      return false;
    step = step_;
    return true;
  }

 private:
  void Enter(uint32_t exponent) {
    exponent_ = exponent;
    const uint32_t loBits = exponent << 23;
    float loF = 0.0f;
    std::memcpy(&loF, &loBits, sizeof loF);
    lo_ = static_cast<double>(loF);  // the binade is [lo, 2 lo)
    hi_ = lo_ * 2.0;
    const double u = lo_ * 0x1p-23;
    const double m = static_cast<double>(dz_) * (0x1p23 / lo_);  // dz / u, exact
    // A step of a whole binade or more leaves it at once (and dz may be infinite).
    whole_ = m > -0x1p23 && m < 0x1p23;
    if (!whole_)
      return;
    // Rounded to the nearest whole number: adding and taking away
    // 1.5 * 2^52 leaves no fraction in double precision.
    const double whole = (m + 0x1.8p52) - 0x1.8p52;
    whole_ = m - whole != 0.5 && whole - m != 0.5;
    d_ = whole * u;
    step_ = static_cast<float>(d_);  // |d| < lo / 2: exact in single precision
  }

  float dz_;
  uint32_t exponent_ = 0;  // 0: none yet
  bool whole_ = false;     // the binade's step is a whole number of ulps (no tie)
  double lo_ = 0.0, hi_ = 0.0, d_ = 0.0;
  float step_ = 0.0f;
};

inline bool LinearSteps(float z0, float dz, int n, float& step) {
  return LinearStepper(dz).Steps(z0, n, step);
}

}  // namespace Engine::DepthSteps
