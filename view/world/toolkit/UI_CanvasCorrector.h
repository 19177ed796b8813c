#pragma once
// UI_CanvasCorrector: fits its UI rectangles to the screen's safe area.
// ApplySafeArea(area) sets each rectangle's anchors to the area over the
// screen size (minimum = position / size, maximum = (position + area size)
// / size). At its construction step it applies the cut-out controller's
// current area and follows every deferred change of it (through its own
// callback storage, so the subscription ends with the component). Without
// a cut-out controller it applies the screen's own safe area once. Editor
// field: "rects". Main thread only.
#include "core/components/GameBehaviour.h"
#include "engine/platform/Screen.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"

namespace CoreGame {

class UI_CanvasCorrector : public GameBehaviour {
 public:
  Engine::RefList<Engine::RectTransform> rects;

  ~UI_CanvasCorrector() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  void ApplySafeArea(const Engine::ScreenArea& area);

 protected:
  void OnConstructed() override;
};

}  // namespace CoreGame
