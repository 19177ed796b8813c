/*
 * Turns a safe area in pixels into anchor fractions and gives the same pair to each listed
 * rectangle, at construction and, with a cut-out controller, on its later changes.
 */
#include "view/world/toolkit/UI_CanvasCorrector.h"

#include "engine/scene/FieldVisitor.h"
#include "view/world/ui/IUI_CutoutController.h"

namespace CoreGame {

void UI_CanvasCorrector::Describe(Engine::FieldVisitor& visitor) {
  GameBehaviour::Describe(visitor);
  visitor.Field("rects", rects);
}

void UI_CanvasCorrector::ApplySafeArea(const Engine::ScreenArea& area) {
  const float width = static_cast<float>(Engine::Screen::Width());
  const float height = static_cast<float>(Engine::Screen::Height());
  // Guards the divisions below; without a screen size the anchors stay as they were.
  if (width <= 0.0f || height <= 0.0f)
    return;
  // On a 1000 by 2000 screen, an area at (0, 100) of size 1000 by 1800 gives (0, 0.05) and (1,
  // 0.95).
  const glm::vec2 min{area.x / width, area.y / height};
  const glm::vec2 max{(area.x + area.width) / width, (area.y + area.height) / height};
  for (size_t i = 0; i < rects.Size(); ++i) {
    if (Engine::RectTransform* rect = rects[i]) {
      rect->SetAnchorMin(min);
      rect->SetAnchorMax(max);
    }
  }
}

void UI_CanvasCorrector::OnConstructed() {
  GameBehaviour::OnConstructed();
  IUI_CutoutController* cutout = IUI_CutoutController::Instance();
  if (cutout == nullptr) {
    ApplySafeArea(Engine::Screen::SafeArea());
    return;
  }
  ApplySafeArea(cutout->Area());
  cutout->SubscribeAreaChanged(WeakCallbacks(),
                               {this, [this](const Engine::ScreenArea& a) { ApplySafeArea(a); }});
}

}  // namespace CoreGame
