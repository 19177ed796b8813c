// The frame put into a window's pixels: scaled bilinearly and its channels
// moved to the window's byte order in one pass.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/window/FrameScale.h"

namespace {

using Layout = Engine::FrameScale::Layout;

size_t U(int i) {
  return static_cast<size_t>(i);
}

const struct {
  const char* name;
  Layout layout;
} kLayouts[] = {
    {"B G R X (XRGB8888)", {2, 1, 0, 3}},
    {"R G B A (the frame's own)", {0, 1, 2, 3}},
    {"X R G B", {1, 2, 3, 0}},
};

// A frame whose every byte differs from its neighbours'.
std::vector<uint8_t> Busy(int w, int h) {
  std::vector<uint8_t> rgba(U(w * h) * 4u);
  for (size_t i = 0; i < rgba.size(); ++i)
    rgba[i] = static_cast<uint8_t>((i * 2654435761u) >> 11);
  return rgba;
}

// The channel of target pixel (x, y) as exact bilinear weights give it.
double Reference(const std::vector<uint8_t>& rgba,
                 int w,
                 int h,
                 int tw,
                 int th,
                 int x,
                 int y,
                 int channel) {
  const auto at = [](int i, int from, int to) {
    return std::clamp((i + 0.5) * from / to - 0.5, 0.0, from - 1.0);
  };
  const double fx = at(x, w, tw), fy = at(y, h, th);
  const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
  const int x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
  const double wx = fx - x0, wy = fy - y0;
  const auto p = [&](int px, int py) {
    return static_cast<double>(rgba[U(py * w + px) * 4u + U(channel)]);
  };
  return (p(x0, y0) * (1 - wx) + p(x1, y0) * wx) * (1 - wy) +
         (p(x0, y1) * (1 - wx) + p(x1, y1) * wx) * wy;
}

TEST(FrameScale, AFrameOfOneColourStaysThatColourAtEverySizeAndByteOrder) {
  const struct {
    int w, h, tw, th;
  } sizes[] = {
      {1080, 1920, 972, 1728}, {40, 80, 20, 40}, {7, 5, 23, 11}, {1, 1, 3, 2}, {9, 9, 9, 9}};
  for (const auto& l : kLayouts) {
    for (const auto& s : sizes) {
      std::vector<uint8_t> frame(U(s.w * s.h) * 4u);
      for (size_t i = 0; i < frame.size(); i += 4) {
        frame[i] = 201;
        frame[i + 1] = 7;
        frame[i + 2] = 130;
        frame[i + 3] = 99;  // the window shows no alpha: written opaque
      }
      std::vector<uint8_t> to(U(s.tw * s.th) * 4u);
      Engine::FrameScale scale;
      scale.Scale(frame.data(), s.w, s.h, to.data(), s.tw * 4, s.tw, s.th, l.layout);
      uint8_t expected[4];
      expected[U(l.layout.red)] = 201;
      expected[U(l.layout.green)] = 7;
      expected[U(l.layout.blue)] = 130;
      expected[U(l.layout.alpha)] = 255;
      size_t wrong = 0;
      for (size_t i = 0; i < to.size(); ++i)
        if (to[i] != expected[i % 4u])
          ++wrong;
      EXPECT_EQ(wrong, 0u) << l.name << ", " << s.w << "x" << s.h << " into " << s.tw << "x"
                           << s.th;
    }
  }
}

TEST(FrameScale, ATargetOfTheFramesSizeHoldsTheFramesPixelsInItsByteOrder) {
  const int w = 13, h = 6;
  const std::vector<uint8_t> frame = Busy(w, h);
  for (const auto& l : kLayouts) {
    std::vector<uint8_t> to(U(w * h) * 4u);
    Engine::FrameScale scale;
    scale.Scale(frame.data(), w, h, to.data(), w * 4, w, h, l.layout);
    for (size_t p = 0; p < U(w * h); ++p) {
      ASSERT_EQ(to[p * 4 + U(l.layout.red)], frame[p * 4]) << l.name << " pixel " << p;
      ASSERT_EQ(to[p * 4 + U(l.layout.green)], frame[p * 4 + 1]) << l.name << " pixel " << p;
      ASSERT_EQ(to[p * 4 + U(l.layout.blue)], frame[p * 4 + 2]) << l.name << " pixel " << p;
      ASSERT_EQ(to[p * 4 + U(l.layout.alpha)], 255) << l.name << " pixel " << p;
    }
  }
}

// Down and up, odd widths (the last pixels of a row go one at a time), a
// pitch wider than the row (the bytes past it are the window's and stay),
// and a second frame of other sizes through the same scaler.
TEST(FrameScale, EachPixelIsTheBilinearMixOfItsFourFramePixels) {
  const struct { int w, h, tw, th; } sizes[] = {{60, 40, 54, 36}, {7, 5, 23, 11}, {31, 17, 9, 30}};
  Engine::FrameScale scale;
  for (const auto& l : kLayouts) {
    for (const auto& s : sizes) {
      const std::vector<uint8_t> frame = Busy(s.w, s.h);
      const int pitch = s.tw * 4 + 12;
      std::vector<uint8_t> to(U(pitch * s.th), 0xAB);
      scale.Scale(frame.data(), s.w, s.h, to.data(), pitch, s.tw, s.th, l.layout);
      const std::string where = std::string(l.name) + ", " + std::to_string(s.w) + "x" +
                                std::to_string(s.h) + " into " + std::to_string(s.tw) + "x" +
                                std::to_string(s.th);
      double worst = 0;
      for (int y = 0; y < s.th; ++y) {
        const uint8_t* row = &to[U(y * pitch)];
        for (int x = 0; x < s.tw; ++x) {
          const int bytes[3] = {l.layout.red, l.layout.green, l.layout.blue};
          for (int c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs(row[U(x * 4 + bytes[c])] -
                                             Reference(frame, s.w, s.h, s.tw, s.th, x, y, c)));
          ASSERT_EQ(row[U(x * 4 + l.layout.alpha)], 255) << where;
        }
        for (int k = s.tw * 4; k < pitch; ++k)
          ASSERT_EQ(row[U(k)], 0xAB) << where << ": row " << y << " past its pixels";
      }
      // Weights in 1/128 on each axis, and the rounding.
      EXPECT_LE(worst, 2.5) << where;
    }
  }
}

// The window scales a large frame in two halves at once, each with its own
// scaler: together they write what one scaler writes.
TEST(FrameScale, TwoScalersOfOneTargetsRowsWriteWhatOneWrites) {
  const int w = 45, h = 70, tw = 40, th = 63;
  const std::vector<uint8_t> frame = Busy(w, h);
  const Layout xrgb{2, 1, 0, 3};
  std::vector<uint8_t> whole(U(tw * th) * 4u), halves(U(tw * th) * 4u, 0);
  Engine::FrameScale one, upper, lower;
  one.Scale(frame.data(), w, h, whole.data(), tw * 4, tw, th, xrgb);
  upper.Scale(frame.data(), w, h, halves.data(), tw * 4, tw, th, xrgb, 0, th / 2);
  EXPECT_TRUE(std::all_of(halves.begin() + (th / 2) * tw * 4, halves.end(), [](uint8_t b) {
    return b == 0;
  })) << "the upper half's scaler wrote below its rows";
  lower.Scale(frame.data(), w, h, halves.data(), tw * 4, tw, th, xrgb, th / 2, th);
  EXPECT_TRUE(halves == whole);
}

}  // namespace
