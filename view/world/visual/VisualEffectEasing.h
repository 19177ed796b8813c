#pragma once
// EvaluateVisualEffectEase: the progress of an effect record's ease at t in
// [0, 1] (clamped). The records number their eases as the tween table does
// (Engine::Ease, Unset reading as OutQuad), so this is that table's curve.
#include "view/world/visual/SD_VisualEffect.h"

float EvaluateVisualEffectEase(VisualEffectEase ease, float t);
