/*
 * Finds the largest centred rectangle of the frame's aspect that a window can hold, and maps
 * window points back through it to frame pixels.
 */
#include "engine/window/FrameFit.h"

#include <cmath>

namespace Engine {

FrameFit FrameFit::Fit(int frameWidth, int frameHeight, int windowWidth, int windowHeight) {
  if (frameWidth <= 0 || frameHeight <= 0 || windowWidth <= 0 || windowHeight <= 0)
    return {};
  // Compared in integers: the side that limits the scale fills the window.
  const long long wide = static_cast<long long>(windowWidth) * frameHeight;
  const long long tall = static_cast<long long>(windowHeight) * frameWidth;
  FrameFit fit;
  // A 1920x1080 frame in a 1000x1000 window compares 1080000 with 1920000, so the width limits:
  // 1000 wide, 1080000 / 1920 = 562 high, y = 219.
  if (wide >= tall) {
    fit.height = windowHeight;
    fit.width = static_cast<int>(tall / frameHeight);
  } else {
    fit.width = windowWidth;
    fit.height = static_cast<int>(wide / frameWidth);
  }
  // An extreme aspect can divide down to 0; one pixel keeps ToScreen's divisors above zero.
  if (fit.width < 1)
    fit.width = 1;
  if (fit.height < 1)
    fit.height = 1;
  fit.x = (windowWidth - fit.width) / 2;
  fit.y = (windowHeight - fit.height) / 2;
  return fit;
}

glm::vec2 FrameFit::ToScreen(glm::vec2 windowPoint, int frameWidth, int frameHeight) const {
  if (width <= 0 || height <= 0)
    return glm::vec2(0.0f);
  const float sx = static_cast<float>(frameWidth) / static_cast<float>(width);
  const float sy = static_cast<float>(frameHeight) / static_cast<float>(height);
  const float fx = (windowPoint.x - static_cast<float>(x)) * sx;
  const float fromTop = (windowPoint.y - static_cast<float>(y)) * sy;
  return {fx, static_cast<float>(frameHeight) - fromTop};
}

}  // namespace Engine
