/*
 * Pans the camera by running one strategy at a time and adding the offsets it reports to an
 * unshifted pivot position. The pivot is then placed at that position plus a zoom offset, held
 * within a border. Touches go to the current strategy, but during steering they are either blocked
 * or end the steering first. Smooth moves and follows use the steering strategy and may leave a
 * callback, a target or a queued type behind, which OnCameraStopping settles. Initialize must run
 * before Tick can move anything.
 */
#include "view/world/camera/MovableCameraController.h"

#include <algorithm>
#include <string>

#include "core/Exceptions.h"
#include "core/InvalidEnumArgumentException.h"
#include "core/logging/LogManager.h"
#include "engine/render/Camera.h"
#include "view/world/camera/CameraControllerHelper.h"

namespace {

// A function's static is initialised when control first reaches it, so the logger is fetched on
// first use and then kept.
CoreGame::ILog& MovableCameraControllerLog() {
  static const auto log = CoreGame::LogManager::GetLogger("MovableCameraController");
  return *log;
}

}  // namespace

MovableCameraController::MovableCameraController() = default;

MovableCameraController::~MovableCameraController() {
  KillLifeToken();
}

void MovableCameraController::Initialize(
    Engine::Camera& camera,
    Engine::Transform& cameraPivot,
    ScalableCameraController& currentScalableCameraController) {
  currentCamera = CoreGame::WeakRef<Engine::Camera>(&camera);
  currentCameraPivot = CoreGame::WeakRef<Engine::Transform>(&cameraPivot);
  scalableCameraController = &currentScalableCameraController;
  // The pivot's place at this moment becomes both the start and the default that ResetToDefault
  // returns to.
  PivotPositionWithoutScaleOffset = cameraPivot.Position();
  DefaultPivotPositionWithoutScaleOffset = PivotPositionWithoutScaleOffset;
  followFingerStrategy.SetPivot(&cameraPivot);
  fromFingerStrategy.SetCamera(&camera);
  cameraSteeringStrategy.SetCamera(&camera);
  SetMovableType(CameraGoesBehaviourType::FromFinger);
  CameraControllerHelper::SetPlane(cameraPivot.Position());
}

void MovableCameraController::SetMovableType(CameraGoesBehaviourType type) {
  // Asking for the type already in use returns before the resets below, so it does not disturb a
  // motion in progress.
  if (type == cameraMovableType.Value())
    return;
  // Refused before anything changes: a type without a strategy would leave
  // the evented type and the strategy in use telling different stories.
  if (type == CameraGoesBehaviourType::NotSpecified)
    throw CoreGame::InvalidEnumArgumentException("type", static_cast<int>(type),
                                                 "CameraGoesBehaviourType");
  if (type != CameraGoesBehaviourType::FollowFinger &&
      type != CameraGoesBehaviourType::FromFinger &&
      type != CameraGoesBehaviourType::CameraSteering)
    throw CoreGame::ArgumentOutOfRangeException("type");
  // While steering has a live target the request is only noted, and OnCameraStopping applies it
  // when the move ends. Steering without a live target is switched at once.
  if (cameraMovableType.Value() == CameraGoesBehaviourType::CameraSteering &&
      activeMoveToTarget.IsAlive()) {
    nextAfterSteeringCompleteBehaviourType = type;
    return;
  }
  switch (type) {
    case CameraGoesBehaviourType::FollowFinger:
      currentStrategy = &followFingerStrategy;
      break;
    case CameraGoesBehaviourType::FromFinger:
      currentStrategy = &fromFingerStrategy;
      break;
    // Only CameraSteering can arrive here, since the checks above refused every other value.
    default:
      currentStrategy = &cameraSteeringStrategy;
      break;
  }
  // The strategy pointer is already in place when the type changes. Resetting all three strategies
  // afterwards keeps old motion from resuming on a later switch.
  cameraMovableType.SetValue(type);
  followFingerStrategy.ResetValue();
  fromFingerStrategy.ResetValue();
  cameraSteeringStrategy.ResetValue();
}

// Non-null means that camera and pivot are both alive, so callers may then dereference either weak
// reference.
Engine::Transform* MovableCameraController::LivePivot() const {
  return currentCamera.IsAlive() ? currentCameraPivot.Target() : nullptr;
}

void MovableCameraController::Tick(float deltaTime, const Engine::AnimationCurve& zOffsetByScale) {
  if (currentStrategy == nullptr || LivePivot() == nullptr)
    return;
  currentStrategy->CameraMove(
      deltaTime, [this](const glm::vec3& offset) { AddCameraPosition(offset); },
      [this](const glm::vec3& offset) { LastAddCameraPosition(offset); });
  // The order matters: the strategy has just moved the unshifted position, this places the pivot
  // from it, and re-aiming then measures the gap left from the pivot's new place for the next
  // frame.
  UpdatePosition(zOffsetByScale);
  ReaimAtFollowed();
}

// Callers must check LivePivot() first, as both targets are dereferenced here. The offset runs
// along the line from camera to pivot: a camera at (0, 6, 0), a pivot at (0, 0, 8) and a value of
// 2 give (0, -1.2, 1.6). A camera exactly on the pivot gives zero.
glm::vec3 MovableCameraController::ZoomOffset() const {
  const glm::vec3 towardsPivot =
      currentCameraPivot.Target()->Position() - currentCamera.Target()->GetTransform().Position();
  const float length = glm::length(towardsPivot);
  const glm::vec3 unit = length > 0.0f ? towardsPivot / length : glm::vec3(0.0f);
  return unit * lastOffsetZByScale;
}

void MovableCameraController::UpdatePosition(const Engine::AnimationCurve& zOffsetByScale) {
  Engine::Transform* pivot = LivePivot();
  if (pivot == nullptr)
    return;
  lastOffsetZByScale = zOffsetByScale.Evaluate(curScalePercent);
  const glm::vec3 o = ZoomOffset();
  const glm::vec3& p = PivotPositionWithoutScaleOffset;
  const Engine::Rect& border = borderMoveRect;
  // The rectangle's y and height bound the world z axis, while the height p.y passes through
  // unclamped. Clamping comes after the offset: p.x = 19 with o.x = 3 and a right edge at 20 gives
  // 20. Width and height must not be negative, because std::clamp needs ordered bounds.
  pivot->SetLocalPosition(glm::vec3(std::clamp(p.x + o.x, border.x, border.x + border.width), p.y,
                                    std::clamp(p.z + o.z, border.y, border.y + border.height)));
}

void MovableCameraController::UpdateCurrentScaleAndStartPos(float scale) {
  const Engine::Transform* live = LivePivot();
  if (live == nullptr)
    return;
  // Takes the zoom offset back out of the placed pivot. A pivot clamped to 20 with an offset of 3
  // gives 17, so a pan pushed past the border is not stored up and a move back takes effect at
  // once.
  const glm::vec3 o = ZoomOffset();
  const glm::vec3 pivot = live->Position();
  PivotPositionWithoutScaleOffset =
      glm::vec3(pivot.x - o.x, PivotPositionWithoutScaleOffset.y, pivot.z - o.z);
  // Stored last for the next UpdatePosition; the offset removed above still belongs to the
  // previous scale.
  curScalePercent = scale;
}

void MovableCameraController::ReaimAtFollowed() {
  Engine::Transform* purpose = cameraSteeringStrategy.PurposeOfFollowing();
  const Engine::Transform* live = LivePivot();
  if (purpose == nullptr || live == nullptr)
    return;
  const glm::vec3 aim = CalcCorrectMoveToPos(purpose->Position());
  const glm::vec3 pivot = live->Position();
  // The whole remaining gap is set afresh each frame, so the glide tracks a moving object. The y
  // part is zero because the pan stays level.
  cameraSteeringStrategy.SetValue(glm::vec3(aim.x - pivot.x, 0.0f, aim.z - pivot.z));
}

void MovableCameraController::LastAddCameraPosition(const glm::vec3& offset) {
  // The final offset goes in before the stop handling, so a callback finds the position complete.
  AddCameraPosition(offset);
  OnCameraStopping();
}

void MovableCameraController::OnCameraStopping() {
  // The target must be cleared before the queued type is applied below, or SetMovableType would
  // see it alive and queue the change again.
  activeMoveToTarget.Reset();
  if (cameraStoppingCallback) {
    // The callback is taken out of the member before it runs because it may start another move,
    // which stores a callback of its own. Clearing the member afterwards would wipe that one out.
    Action callback = std::move(cameraStoppingCallback);
    cameraStoppingCallback = nullptr;
    callback();
  }
  // CameraSteering here means that nothing is queued. If FollowFinger was asked for during a
  // follow, it is read, the field goes back to CameraSteering, and the switch is then made once.
  if (nextAfterSteeringCompleteBehaviourType != CameraGoesBehaviourType::CameraSteering) {
    const CameraGoesBehaviourType next = nextAfterSteeringCompleteBehaviourType;
    nextAfterSteeringCompleteBehaviourType = CameraGoesBehaviourType::CameraSteering;
    SetMovableType(next);
  }
}

void MovableCameraController::ForceChangeSteeringToFromFinger() {
  // Stopping first clears the target, so the switch below is not deferred. The move's callback
  // runs although the glide was cut short, and a type queued meanwhile gives way to FromFinger.
  OnCameraStopping();
  SetMovableType(CameraGoesBehaviourType::FromFinger);
}

void MovableCameraController::TouchBeganHandler(const glm::vec2& screenPos) {
  if (cameraMovableType.Value() == CameraGoesBehaviourType::CameraSteering) {
    // A new touch is refused only while a blocked glide is still moving; once it rests, the touch
    // takes over.
    if (cameraSteeringStrategy.TouchBlock() && cameraSteeringStrategy.IsCameraMove())
      return;
    ForceChangeSteeringToFromFinger();
  }
  // Read after the possible switch, so the touch that ends the steering also begins the drag.
  if (currentStrategy != nullptr)
    currentStrategy->TouchBeganHandler(screenPos);
}

void MovableCameraController::TouchMoveHandler(const glm::vec2& screenPos) {
  if (cameraMovableType.Value() == CameraGoesBehaviourType::CameraSteering) {
    // Stricter than for a new touch: a drag is ignored while the flag is set, even if the camera
    // is at rest.
    if (cameraSteeringStrategy.TouchBlock())
      return;
    ForceChangeSteeringToFromFinger();
  }
  if (currentStrategy != nullptr)
    currentStrategy->TouchMoveHandler(screenPos);
}

void MovableCameraController::FlickedGestureHandler(float flickTime) {
  // The factor is held between the two limits: with a coefficient of 2 and limits of 1 and 5, a
  // flickTime of 3 gives 6 and is cut to 5. It goes to the finger strategy whichever strategy is
  // current.
  fromFingerStrategy.MultiplyDistanceToStop(
      std::clamp(fromFingerStrategy.flickCoefficient * flickTime, fromFingerStrategy.minFlickDelta,
                 fromFingerStrategy.maxFlickDelta));
}

void MovableCameraController::ResetToDefault() {
  SmoothMoveTo(DefaultPivotPositionWithoutScaleOffset, Action());
}

glm::vec3 MovableCameraController::CalcCorrectMoveToPos(const glm::vec3& moveToPos) const {
  const Engine::Transform* live = LivePivot();
  if (live == nullptr)
    return moveToPos;
  const Engine::Camera& camera = *currentCamera.Target();
  const glm::vec3 pivot = live->Position();
  // Shifts the pivot by the gap between the look-at point for the target and the present one. With
  // those at (6, 0, 9) and (1, 0, 4), a pivot at (1, 0, 1) yields (6, 0, 6).
  return CameraControllerHelper::LookAtPoint(camera, pivot, moveToPos) + pivot -
         CameraControllerHelper::LookAtPoint(camera, pivot);
}

// ---- steering ----

bool MovableCameraController::SmoothMoveTo(const glm::vec3& movableTargetPos,
                                           Action stoppedCameraMoveCallback) {
  const Engine::Transform* live = LivePivot();
  const glm::vec3 pivot = live != nullptr ? live->Position() : glm::vec3(0.0f);
  // The target's height is ignored: from a pivot at the origin, (3, 9, 4) leaves a gap of (3, 0,
  // 4). The limit below applies to the squared length, so gaps under about 0.00001 count as
  // arrived.
  const glm::vec3 atPivotHeight(movableTargetPos.x, pivot.y, movableTargetPos.z);
  const glm::vec3 gap = atPivotHeight - pivot;
  // A rig whose pivot is gone cannot move: the move is over before it began.
  if (live == nullptr || glm::dot(gap, gap) < 1e-10f) {
    // The callback runs before this call returns, and neither the type nor a move already under
    // way is touched.
    if (stoppedCameraMoveCallback)
      stoppedCameraMoveCallback();
    return false;
  }
  SetMovableType(CameraGoesBehaviourType::CameraSteering);
  // Needed when steering was already active, since SetMovableType then returns early and the old
  // followed object would remain.
  cameraSteeringStrategy.ResetValue();
  // Ends the earlier move and runs its callback before the new one is stored; in the other order
  // the new callback would fire at once.
  OnCameraStopping();
  cameraStoppingCallback = std::move(stoppedCameraMoveCallback);
  cameraSteeringStrategy.SetValue(
      glm::vec3(movableTargetPos.x - pivot.x, 0.0f, movableTargetPos.z - pivot.z));
  return true;
}

bool MovableCameraController::SmoothMoveTo(const glm::vec3& movableTargetPos,
                                           bool touchBlock,
                                           Action stoppingCameraMoveCallback) {
  const bool moving = SmoothMoveTo(movableTargetPos, std::move(stoppingCameraMoveCallback));
  // Set whether or not a move began, so an earlier value does not outlast this call.
  cameraSteeringStrategy.SetTouchBlock(touchBlock);
  return moving;
}

bool MovableCameraController::SmoothMoveTo(Engine::Transform& movableTarget,
                                           Action stoppingCameraMoveCallback) {
  // The position is read once, so the camera does not track the object if it moves later; Follow
  // does that.
  return SmoothMoveTo(movableTarget.Position(), std::move(stoppingCameraMoveCallback));
}

bool MovableCameraController::SmoothMoveTo(Engine::Transform& movableTarget,
                                           bool touchBlock,
                                           Action stoppingCameraMoveCallback) {
  return SmoothMoveTo(movableTarget.Position(), touchBlock, std::move(stoppingCameraMoveCallback));
}

bool MovableCameraController::SmoothLookAt(const glm::vec3& movableTargetPos,
                                           Action stoppedCameraMoveCallback) {
  // The target is a point to look at, so it is first converted into the place where the pivot must
  // stand.
  return SmoothMoveTo(CalcCorrectMoveToPos(movableTargetPos), std::move(stoppedCameraMoveCallback));
}

bool MovableCameraController::SmoothLookAt(const glm::vec3& movableTargetPos,
                                           bool touchBlock,
                                           Action stoppingCameraMoveCallback) {
  const bool moving =
      SmoothMoveTo(CalcCorrectMoveToPos(movableTargetPos), std::move(stoppingCameraMoveCallback));
  cameraSteeringStrategy.SetTouchBlock(touchBlock);
  // A bare point has no target to wait for; the overload taking a Transform records one after this
  // returns.
  activeMoveToTarget.Reset();
  return moving;
}

bool MovableCameraController::SmoothLookAt(Engine::Transform& movableTarget,
                                           Action stoppingCameraMoveCallback) {
  const bool moving = SmoothLookAt(movableTarget.Position(), std::move(stoppingCameraMoveCallback));
  // Recorded only after the move has started, because starting it clears the previous target.
  // While it lives, type changes wait for the stop.
  if (moving)
    SetActiveMoveToTarget(&movableTarget);
  return moving;
}

bool MovableCameraController::SmoothLookAt(Engine::Transform& movableTarget,
                                           bool touchBlock,
                                           Action stoppingCameraMoveCallback) {
  const bool moving =
      SmoothLookAt(movableTarget.Position(), touchBlock, std::move(stoppingCameraMoveCallback));
  if (moving)
    SetActiveMoveToTarget(&movableTarget);
  return moving;
}

void MovableCameraController::UnsafeFollow(Engine::Transform& purpose) {
  // Ending the old move first lets its queued type apply before steering is chosen, and keeps the
  // clearing of the target ahead of the new one set below. No distance is set here:
  // ReaimAtFollowed supplies it at the end of the next Tick.
  OnCameraStopping();
  SetMovableType(CameraGoesBehaviourType::CameraSteering);
  cameraSteeringStrategy.ResetValue();
  cameraSteeringStrategy.SetPurpose(&purpose);
  SetActiveMoveToTarget(&purpose);
}

void MovableCameraController::Follow(Engine::Transform* purpose) {
  // A null purpose is logged and ignored, leaving the current motion as it was.
  if (purpose == nullptr) {
    MovableCameraControllerLog().Error("Wrong purpose of follow.");
    return;
  }
  UnsafeFollow(*purpose);
}

void MovableCameraController::Follow(Engine::Transform* purpose, bool touchBlock) {
  if (purpose == nullptr) {
    MovableCameraControllerLog().Error("Wrong purpose of follow.");
    return;
  }
  UnsafeFollow(*purpose);
  cameraSteeringStrategy.SetTouchBlock(touchBlock);
}

void MovableCameraController::TeleportTo(const glm::vec3& movableTargetPos) {
  const Engine::Transform* live = LivePivot();
  if (live == nullptr)
    return;
  // Drops the current strategy's motion so that it does not carry the camera on from the new spot.
  if (currentStrategy != nullptr)
    currentStrategy->ResetValue();
  OnCameraStopping();
  // The difference is added, not assigned, because the destination is worked out from the placed
  // pivot, which includes the zoom offset, while this field excludes it. The pivot itself moves on
  // the next Tick, where the border applies.
  PivotPositionWithoutScaleOffset += CalcCorrectMoveToPos(movableTargetPos) - live->Position();
  // A callback run by the first call may have left a new callback or target; this call settles
  // those too.
  OnCameraStopping();
}

void MovableCameraController::TeleportTo(Engine::Transform& movableTarget) {
  TeleportTo(movableTarget.Position());
  // Clears the target even when the teleport returned early for want of a live pivot or camera.
  activeMoveToTarget.Reset();
}
