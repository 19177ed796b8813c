#pragma once
// IGetMovableSteering: the scripted moves of the camera rig's movable
// controller, as the rest of the game steers the camera (cutscenes, the
// tutorial, the level manager showing a target, UI pointers, the placement
// editor). The world view's movable controller implements it and installs
// it on CameraManager (MovableSteering).
//
// Targets are scene nodes (their world position is read when the move
// starts; a look-at or follow of a node keeps behaviour switches waiting
// until the camera arrives) or world points. SmoothMoveTo glides the pivot
// to the point; SmoothLookAt glides it so that the point comes to the
// centre of the view. Both answer false, calling the callback at once, when
// the camera is already there; otherwise the callback runs once when the
// move ends (arrival, a touch, or another move). With touchBlock set the
// player's touches do not interrupt the move. Follow keeps re-aiming at a
// node every frame. ResetStoppingCallback forgets the stored callback
// without calling it. Callbacks may be empty. Main thread only.
#include <functional>

#include <glm/glm.hpp>

namespace Engine {
class Transform;
}

namespace CoreGame {

class IGetMovableSteering {
 public:
  using Action = std::function<void()>;

  virtual ~IGetMovableSteering() = default;

  virtual void TeleportTo(Engine::Transform& movableTarget) = 0;
  virtual void TeleportTo(const glm::vec3& movableTargetPos) = 0;
  virtual bool SmoothLookAt(Engine::Transform& movableTarget,
                            Action stoppingCameraMoveCallback) = 0;
  virtual bool SmoothLookAt(Engine::Transform& movableTarget,
                            bool touchBlock,
                            Action stoppingCameraMoveCallback) = 0;
  virtual bool SmoothLookAt(const glm::vec3& movableTargetPos,
                            Action stoppedCameraMoveCallback) = 0;
  virtual bool SmoothLookAt(const glm::vec3& movableTargetPos,
                            bool touchBlock,
                            Action stoppingCameraMoveCallback) = 0;
  virtual bool SmoothMoveTo(Engine::Transform& movableTarget,
                            Action stoppingCameraMoveCallback) = 0;
  virtual bool SmoothMoveTo(Engine::Transform& movableTarget,
                            bool touchBlock,
                            Action stoppingCameraMoveCallback) = 0;
  virtual bool SmoothMoveTo(const glm::vec3& movableTargetPos,
                            Action stoppedCameraMoveCallback) = 0;
  virtual bool SmoothMoveTo(const glm::vec3& movableTargetPos,
                            bool touchBlock,
                            Action stoppingCameraMoveCallback) = 0;
  // A null purpose is logged as an error and changes nothing.
  virtual void Follow(Engine::Transform* purpose) = 0;
  virtual void Follow(Engine::Transform* purpose, bool touchBlock) = 0;
  virtual void ResetStoppingCallback() = 0;
};

}  // namespace CoreGame
