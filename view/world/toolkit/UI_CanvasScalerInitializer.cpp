/*
 * Measures the screen once on creation, turns height / width into a reference resolution and a
 * match value for the canvas scaler, and publishes the square-screen flag, which is set even when
 * no scaler is assigned.
 */
#include "view/world/toolkit/UI_CanvasScalerInitializer.h"

#include "engine/platform/Screen.h"
#include "engine/scene/FieldVisitor.h"

namespace CoreGame {

void UI_CanvasScalerInitializer::Describe(Engine::FieldVisitor& visitor) {
  SceneComponentSingleton::Describe(visitor);
  visitor.Field("canvasScaler", canvasScaler);
  visitor.Field("defaultReferenceResolution", defaultReferenceResolution);
}

float UI_CanvasScalerInitializer::CalcCurrentAspectRatio() {
  const int width = Engine::Screen::Width();
  // A width of 0 gives ratio 0 instead of a division by zero, which InitByAspectRatio then treats
  // as a square screen.
  return width > 0 ? static_cast<float>(Engine::Screen::Height()) / static_cast<float>(width)
                   : 0.0f;
}

void UI_CanvasScalerInitializer::InitByAspectRatio() {
  const float r = CalcCurrentAspectRatio();
  glm::vec2 resolution = defaultReferenceResolution;
  float match = 0.0f;
  // For example, 1536 x 2048 gives 1.33 and height 2020, while 1080 x 1920 gives 1.78 and keeps
  // the default.
  if (r < 1.4f) {
    resolution.y = 2020.0f;
    match = 1.0f;
    IsSquareScreen = true;
  } else if (r < 1.7f) {
    resolution.y = 1836.0f;
    match = 1.0f;
    IsSquareScreen = true;
  } else {
    IsSquareScreen = false;
  }
  if (Engine::CanvasScaler* scaler = canvasScaler.Get()) {
    scaler->SetReferenceResolution(resolution);
    scaler->SetMatchWidthOrHeight(match);
  }
}

}  // namespace CoreGame
