#pragma once
// UI_HUDCanvasInitializer: gives the nearest canvas among its parents the
// main camera as its world camera when the component is created (pointer
// events on a world-space canvas need it). Nothing without a main camera.
// Main thread only.
#include "engine/scene/Component.h"

namespace CoreGame {

class UI_HUDCanvasInitializer : public Engine::Component {
 public:
  ~UI_HUDCanvasInitializer() override { MarkDestroyed(); }

 protected:
  void Awake() override;
};

}  // namespace CoreGame
