#pragma once
// IStrategy: one way of moving the movable camera's unshifted pivot
// position. CameraMove runs once a frame and reports the frame's offset
// through the step action, or the last offset through the stopping action,
// which also ends the move. Touch points are in viewport units.
#include <functional>

#include <glm/glm.hpp>

class IStrategy {
 public:
  using OffsetAction = std::function<void(const glm::vec3&)>;

  virtual ~IStrategy() = default;
  virtual bool IsCameraMove() const = 0;
  virtual void CameraMove(float deltaTime,
                          const OffsetAction& cameraStepAction,
                          const OffsetAction& cameraStoppingAction) = 0;
  virtual void ResetValue() = 0;
  virtual void TouchBeganHandler(const glm::vec2& viewport) = 0;
  virtual void TouchMoveHandler(const glm::vec2& viewport) = 0;
};
