#pragma once
// The rectangle a UI element covers on its canvas, for tests that check
// what meets what on the screen, and the screens such tests lay out on.
#include <array>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"

namespace ClientTest {

struct Box {
  glm::vec2 min{0.0f}, max{0.0f};
  // Whether the two share more than an edge.
  bool Meets(const Box& other) const {
    return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
  }
};

inline std::ostream& operator<<(std::ostream& out, const Box& box) {
  return out << "(" << box.min.x << "," << box.min.y << ")-(" << box.max.x << "," << box.max.y
             << ")";
}

// The element's rectangle in world space; an empty box at the origin for an
// object without a rect.
inline Box BoxOf(const Engine::SceneObject& object) {
  const Engine::RectTransform* rect = object.GetRectTransform();
  if (rect == nullptr)
    return {};
  const auto corners = rect->GetWorldCorners();
  Box box{glm::vec2(corners[0]), glm::vec2(corners[0])};
  for (const glm::vec3& corner : corners) {
    box.min = glm::min(box.min, glm::vec2(corner));
    box.max = glm::max(box.max, glm::vec2(corner));
  }
  return box;
}

// Named boxes of which no two may meet.
using NamedBoxes = std::vector<std::pair<std::string, Box>>;
inline void ExpectApart(const NamedBoxes& boxes) {
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t j = i + 1; j < boxes.size(); ++j)
      EXPECT_FALSE(boxes[i].second.Meets(boxes[j].second))
          << boxes[i].first << " " << boxes[i].second << " meets " << boxes[j].first << " "
          << boxes[j].second;
}

// The phone's 1080 x 1920 screen and the small screens of the picture and
// input tests, as a parameterised test's values and names:
//   INSTANTIATE_TEST_SUITE_P(PhoneAndSmallScreens, Fixture,
//                            ::testing::ValuesIn(ClientTest::cLayoutScreens),
//                            ClientTest::LayoutScreenName);
using ScreenSize = std::array<int, 2>;
inline constexpr std::array<ScreenSize, 3> cLayoutScreens{{{1080, 1920}, {540, 960}, {270, 480}}};
// The screen of that size while it lives, the phone's after.
class ScopedScreenSize {
 public:
  explicit ScopedScreenSize(const ScreenSize& size) { Engine::Screen::SetSize(size[0], size[1]); }
  ~ScopedScreenSize() { Engine::Screen::SetSize(1080, 1920); }
  ScopedScreenSize(const ScopedScreenSize&) = delete;
  ScopedScreenSize& operator=(const ScopedScreenSize&) = delete;
};
inline std::string LayoutScreenName(const ::testing::TestParamInfo<ScreenSize>& size) {
  return std::to_string(size.param[0]) + "x" + std::to_string(size.param[1]);
}

}  // namespace ClientTest
