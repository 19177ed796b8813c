/*
 * Limits a scroll offset to the content's overhang: height 1000 in a view of 600 turns a wanted
 * 500 into 400.
 */
#include "view/ui/framework/UI_ScrollClamp.h"

#include <algorithm>
#include <cmath>

namespace CoreGame::UI_ScrollClamp {

float ClampContentOffset(float wanted, float contentHeight, float viewHeight) {
  const float range = std::max(0.0f, contentHeight - viewHeight);
  // std::clamp would hand a NaN offset straight back.
  if (std::isnan(wanted) || std::isnan(range))
    return 0.0f;
  return std::clamp(wanted, 0.0f, range);
}

}  // namespace CoreGame::UI_ScrollClamp
