/*
 * Evaluates an effect's ease by casting its number straight to the engine's ease enum.
 */
#include "view/world/visual/VisualEffectEasing.h"

#include <algorithm>

#include "engine/tween/Ease.h"

// The cast relies on equal numbering, so a mismatch in these entries stops the build.
static_assert(static_cast<int>(VisualEffectEase::OutQuad) ==
              static_cast<int>(Engine::Ease::OutQuad));
static_assert(static_cast<int>(VisualEffectEase::InOutBounce) ==
              static_cast<int>(Engine::Ease::InOutBounce));
static_assert(static_cast<int>(VisualEffectEase::INTERNAL_Custom) ==
              static_cast<int>(Engine::Ease::InternalCustom));

float EvaluateVisualEffectEase(VisualEffectEase ease, float t) {
  return Engine::EvaluateEase(static_cast<Engine::Ease>(ease), std::clamp(t, 0.0f, 1.0f), 1.0f);
}
