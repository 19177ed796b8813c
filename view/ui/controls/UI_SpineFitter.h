#pragma once
// UI_SpineFitter: scales a skeleton graphic to its parent rectangle every
// tick: width controls (1), height controls (2) or fit in parent (3, the
// smaller of the two), in pixels through the UI canvas's scale factor;
// none (0) and envelope (4) keep the reference scale. The reference is the
// local scale at construction; z is never scaled. Main thread only.
#include "core/components/GameBehaviour.h"
#include "view/ui/controls/IUI_SkeletonGraphic.h"

namespace CoreGame {

class UI_SpineFitter : public GameBehaviour {
 public:
  enum class eAspectMode : int32_t {
    None = 0,
    WidthControlsHeight = 1,
    HeightControlsWidth = 2,
    FitInParent = 3,
    EnvelopeParent = 4
  };

  ~UI_SpineFitter() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;
  // One fit with the given canvas scale factor (the tick passes the UI's).
  void Fit(float canvasScale);

  IUI_SkeletonGraphic* spineGraphics = nullptr;
  eAspectMode aspectMode = eAspectMode::None;

 protected:
  void OnConstructed() override;
  void OnUpdate() override;

 private:
  glm::vec3 referenceScale{1.0f};
};

}  // namespace CoreGame
