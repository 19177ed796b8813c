// The one clamp of a list's scroll target: inside [0, max(0, H - V)].
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "view/ui/framework/UI_ScrollClamp.h"

namespace CoreGame {
namespace {

// Runs the clamp over a table of offsets and compares each result exactly, printing the row's name
// on a mismatch. The heights are content first, then view, so the second row can scroll no further
// than 1000 - 400 = 600.
struct ClampCase {
  const char* name;
  float wanted, contentHeight, viewHeight, expected;
};

TEST(UI_ScrollClampTest, KeepsTheContentInsideItsView) {
  // Comparisons with NaN are false, so a clamp made of comparisons alone could pass it on; its row
  // expects 0.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const ClampCase& c : {
           ClampCase{"inside", 300.0f, 1000.0f, 400.0f, 300.0f},
           ClampCase{"past the end stops at H - V", 900.0f, 1000.0f, 400.0f, 600.0f},
           ClampCase{"above the top", -50.0f, 1000.0f, 400.0f, 0.0f},
           ClampCase{"content shorter than the view: no flip", 200.0f, 300.0f, 400.0f, 0.0f},
           ClampCase{"shorter and above", -200.0f, 300.0f, 400.0f, 0.0f},
           ClampCase{"exactly fits", 10.0f, 400.0f, 400.0f, 0.0f},
           ClampCase{"not a number", nan, 1000.0f, 400.0f, 0.0f},
       })
    EXPECT_EQ(UI_ScrollClamp::ClampContentOffset(c.wanted, c.contentHeight, c.viewHeight),
              c.expected)
        << c.name;
}

}  // namespace
}  // namespace CoreGame
