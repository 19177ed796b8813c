#pragma once
// FrameFit: where a frame of the given size stands in a window when scaled
// to fit with its aspect kept (centred, bars on the two other sides), and
// the way back from a window point to the frame's screen pixels.
// Window positions count from the top-left; screen pixels from the
// bottom-left, so the y axis turns over. Both are continuous: a window
// pixel (x, y) (the mouse's) is the position (x + 0.5, y + 0.5).
#include <glm/glm.hpp>

namespace Engine {

struct FrameFit {
  int x = 0, y = 0, width = 0, height = 0;  // in the window, from its top-left

  static FrameFit Fit(int frameWidth, int frameHeight, int windowWidth, int windowHeight);
  glm::vec2 ToScreen(glm::vec2 windowPoint, int frameWidth, int frameHeight) const;
};

}  // namespace Engine
