#pragma once
// EvaluateVisualEffectEase: the standard easing equations by the ease
// numbers of the effect records, t in [0, 1] (clamped), single precision.
// Unset is OutQuad (the default ease of the moves); the Flash family and the
// internal values are linear here: the records never animate with them.
#include "view/world/visual/SD_VisualEffect.h"

float EvaluateVisualEffectEase(VisualEffectEase ease, float t);
