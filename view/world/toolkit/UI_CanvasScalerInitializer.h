#pragma once
// UI_CanvasScalerInitializer: picks the UI canvas's reference resolution by
// the screen's aspect ratio r = height / width when it is created:
//   r < 1.4:        (default x, 2020), match height, square screen;
//   1.4 <= r < 1.7: (default x, 1836), match height, square screen;
//   r >= 1.7:       the default resolution, match width, not square.
// The default reference resolution is (1027, 1825). IsSquareScreen is
// static, false until set. A scene singleton; editor fields "canvasScaler"
// and "defaultReferenceResolution". Main thread only.
#include <glm/glm.hpp>

#include "core/components/SceneComponentSingleton.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasScaler.h"

namespace CoreGame {

class UI_CanvasScalerInitializer final
    : public SceneComponentSingleton<UI_CanvasScalerInitializer> {
 public:
  Engine::Ref<Engine::CanvasScaler> canvasScaler;
  glm::vec2 defaultReferenceResolution{1027.0f, 1825.0f};

  static inline bool IsSquareScreen = false;

  ~UI_CanvasScalerInitializer() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  void InitByAspectRatio();
  static float CalcCurrentAspectRatio();

 protected:
  void OnCreated() override { InitByAspectRatio(); }
};

}  // namespace CoreGame
