#pragma once
// CameraController: the empty common base of the rig's controllers.
class CameraController {
 public:
  virtual ~CameraController() = default;
};
