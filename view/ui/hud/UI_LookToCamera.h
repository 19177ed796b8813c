#pragma once
// UI_LookToCamera: keeps its object turned along the main camera's forward
// direction (so a world-space canvas stays parallel to the screen), when it
// starts and then every frame. Nothing without a main camera. Main thread
// only.
#include "engine/scene/Component.h"

namespace CoreGame {

class UI_LookToCamera : public Engine::Component {
 public:
  UI_LookToCamera() { SetReceivesFrameUpdate(true); }
  ~UI_LookToCamera() override { MarkDestroyed(); }
  void LookNow();

 protected:
  void Awake() override;
  void OnFrameUpdate() override;
};

}  // namespace CoreGame
