#pragma once
// BM_NavigationAgent: walks one character over the level's grid.
//
// Asks its searcher (Engine::Seeker, required) for a path to the
// destination at most every repathRate seconds of game time (the scaled
// clock), takes finished paths over in the completion handler (called by the
// path-finding service in its step, on the main thread), and steers along
// the current path every frame in the 2-D coordinates of the movement
// plane, in single precision, allocating nothing per frame. Every position
// it writes lies at the floor height 0.1.
//
// Kept on purpose: a failed path is released and the previous path is
// followed on; Teleport clears the path whatever its flag says. No
// local-avoidance controller is built: the agent runs without one.
//
// A request made while the agent was disabled went to no handler; enabling
// the agent drops it, so the next frame asks again rather than waiting for
// an answer that never comes.
//
// Per frame (UpdateAgent, from the game cycle's OnUpdate): a due search,
// then, when canMove, the movement step and FinalizeMovement. An agent at
// rest (braking with no velocity, a frame that moved, turned and changed
// nothing) skips the step while nothing it reads changes: the frames it
// skips would leave every value as they found it, to the bit.
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/components/GameBehaviour.h"
#include "core/events/WeakEvent.h"
#include "engine/navigation/GridGraph.h"
#include "engine/navigation/MovementUtilities.h"
#include "engine/navigation/PathInterpolator.h"
#include "engine/navigation/PathfindingService.h"
#include "engine/navigation/Seeker.h"
#include "engine/scene/Ref.h"
#include "simulation/motion/IBM_NavigationAgent.h"

namespace Engine {
class IClock;
}

enum class eCloseToDestinationMode : int32_t { Stop = 0, ContinueToExactDestination = 1 };

class BM_NavigationAgent : public CoreGame::GameBehaviour, public IBM_NavigationAgent {
 public:
  BM_NavigationAgent();
  ~BM_NavigationAgent() override;

  // IBM_NavigationAgent
  ePathfindingState PathfindingState() const override;
  bool DestinationReached() const override { return reachedDestination(); }
  glm::vec3 Velocity() const override;
  float StoppingDistance() const override { return endReachedDistance; }
  bool IsRun() const override { return isRun; }
  void EnableRunSpeed(bool run) override;
  void MoveTo(const glm::vec3& destination) override;
  void Stop() override { ClearPath(); }
  void TeleportTo(const glm::vec3& position, const glm::vec3& lookDirection) override;
  void LookAt(const glm::vec3& direction) override;
  bool IsEnabled() const override { return isEnabled; }
  void EnableAgent() override;
  void DisableAgent() override;

  float WalkSpeed() const { return walkSpeed; }
  float RunSpeed() const { return runSpeed; }
  void SetWalkSpeed(float v) { walkSpeed = v; }
  void SetRunSpeed(float v) { runSpeed = v; }
  void SetMaxSpeed(float walk, float run);
  CoreGame::IWeakEventArgs0& OnTargetReachedEvent() { return onTargetReachedEvent; }

  // Path-follower operations.
  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 destination() const { return destination_; }
  void set_destination(const glm::vec3& d) { destination_ = d; }
  glm::vec3 velocity() const;
  glm::vec3 desiredVelocity() const { return Velocity(); }
  bool isStopped = false;
  float remainingDistance() const;
  bool reachedDestination() const;
  bool reachedEndOfPath() const { return reachedEndOfPath_; }
  bool hasPath() const { return interpolator.Valid(); }
  bool pathPending() const { return waitingForPathCalculation; }
  glm::vec3 steeringTarget() const;
  float maxSpeedValue() const { return maxSpeed; }
  void Teleport(const glm::vec3& newPosition, bool clearPath = true);
  void Move(const glm::vec3& delta) {
    accumulatedMovementDelta += delta;
    atRest = false;
  }
  void MovementUpdate(float deltaTime, glm::vec3& nextPosition, glm::quat& nextRotation);
  void FinalizeMovement(const glm::vec3& nextPosition, const glm::quat& nextRotation);
  void SearchPath();
  void SetPath(Engine::Path* path);
  const Engine::Path* CurrentPath() const { return path; }
  float PickNextWaypointDist() const { return pickNextWaypointDist; }
  float SlowdownDistance() const { return slowdownDistance; }
  glm::vec2 Velocity2D() const { return velocity2D; }

  // Drops what the step keeps to reuse (the last turn, grid cell and
  // nearest-node answer), so the next step works them out afresh.
  void ForgetReusedWork();

  // Builds the agent's state as construction does (OnConstructed calls it).
  void ConstructAgent();
  // One frame with the clock's delta (OnUpdate calls it).
  void UpdateAgent();

  // Editor fields.
  float radius = 0.5f;
  float height = 2.0f;
  float repathRate = 0.5f;
  bool canSearch = true;
  bool canMove = true;
  float maxSpeed = 1.0f;
  bool enableRotation = true;
  Engine::Ref<Engine::Seeker> seeker;
  float rotationSpeed = 360.0f;
  float endReachedDistance = 0.2f;
  bool slowWhenNotFacingTarget = true;
  eCloseToDestinationMode whenCloseToDestination = eCloseToDestinationMode::Stop;
  bool constrainInsideGraph = false;

 private:
  // A frame at rest reads these and the editor fields above: kept together,
  // so a standing crowd touches few cache lines per agent.
  //
  // What a step at rest read (a root's placement, the settings the braking
  // and the clamp depend on), so that an unchanged next frame is skipped.
  struct RestKey {
    glm::vec3 position{0.0f};
    const Engine::PathfindingService* service = nullptr;
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::PathfindingService::NearestStamp stamp;
    const Engine::Seeker* seeker = nullptr;
    uint32_t graphMask = 0;
    uint32_t tags = 0;
    float endReachedDistance = 0.0f;
    float pickNextWaypointDist = 0.0f;
    eCloseToDestinationMode whenCloseToDestination = eCloseToDestinationMode::Stop;
    bool isStopped = false;
    bool enableRotation = false;
    bool constrainInsideGraph = false;
  };
  bool atRest = false;
  bool waitingForPathCalculation = false;
  float pickNextWaypointDist = 0.2f;
  float lastDeltaTime = 0.0f;
  glm::vec3 destination_{std::numeric_limits<float>::infinity()};
  double lastRepath = -std::numeric_limits<double>::infinity();
  int64_t prevFrame = 0;
  glm::vec3 prevPosition1{0.0f};
  glm::vec3 prevPosition2{0.0f};
  RestKey restKey;

 public:
  void Describe(Engine::FieldVisitor& visitor) override;

 protected:
  void OnConstructed() override;
  void OnUpdate() override;
  void ClearBeforeDespawn() override;

 private:
  void OnPathComplete(Engine::Path& newPath);
  void ClearPath();
  // Whether a search is due by the clock's game time (repathRate since the last).
  bool SearchDue(const Engine::IClock& clock) const;
  // `root`: whether t has no parent when the step begins.
  void MovementUpdateInternal(const Engine::Transform& t,
                              bool root,
                              float deltaTime,
                              glm::vec3& nextPosition,
                              glm::quat& nextRotation);
  void FinalizeMovementInternal(Engine::Transform& t,
                                const glm::vec3& nextPosition,
                                const glm::quat& nextRotation,
                                int64_t frame);
  glm::vec3 ClampToGraph(const glm::vec3& q);
  void ApplyProfile();
  static double Now();

  bool isEnabled = false;
  bool isRun = false;
  CoreGame::WeakEventArgs0 onTargetReachedEvent;
  float walkSpeed = 1.1f;
  float runSpeed = 3.0f;
  glm::vec3 accumulatedMovementDelta{0.0f};
  glm::vec2 velocity2D{0.0f};
  float verticalVelocity = 0.0f;
  glm::vec2 lastDeltaPosition{0.0f};
  float slowdownDistance = 0.15f;
  float maxAcceleration = -5.0f;
  Engine::Path* path = nullptr;
  Engine::PathInterpolator interpolator;
  Engine::MovementPlane movementPlane;
  bool reachedEndOfPath_ = false;
  glm::vec3 requestedFrom{0.0f};
  uint64_t completionHandler = 0;
  std::vector<glm::vec3> scratchPoints;

  // Work a standing agent would repeat to the bit, remembered instead: the
  // last nearest-node answer with what it was asked under, and the last
  // rotation written to a root transform with what the transform then held.
  struct NearestCache {
    Engine::PathfindingService::NearestStamp stamp;
    glm::vec3 query{0.0f};
    uint32_t graphMask = 0;
    uint32_t tags = 0;
    Engine::NNInfo answer;
  } nearestCache;
  // The cell the last asked answer lay in, for the points well inside it
  // (within `reach` of its centre on both axes).
  struct InsideCell {
    Engine::PathfindingService::NearestStamp stamp;
    uint32_t graphMask = 0;
    uint32_t tags = 0;
    int node = -1;
    glm::vec3 centre{0.0f};
    float reach = 0.0f;
  } insideCell;
  // The last look rotation along the velocity (made for `direction`), and
  // the last turn towards it: what it was made of and its result.
  struct LookTurn {
    glm::vec2 direction{0.0f};
    glm::quat target{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat from{1.0f, 0.0f, 0.0f, 0.0f};
    float maxDegrees = 0.0f;
    glm::quat to{1.0f, 0.0f, 0.0f, 0.0f};
    bool valid = false;   // target
    bool turned = false;  // to, towards this target
  } lookTurn;
  // The facing last read off the rotation, and the acceleration frame made
  // of it (for the acceleration it was made with).
  struct Facing {
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec2 forwards{0.0f, 1.0f};
    Engine::MovementUtilities::AccelerationFrame frame;
    bool frameMade = false;
    bool valid = false;
  } facing_;
  bool rotationWritten = false;
  glm::quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat heldRotation{1.0f, 0.0f, 0.0f, 0.0f};

  // The key of this frame, or false when the agent cannot be at rest now.
  bool ReadRestKey(float deltaTime, RestKey& key) const;
  // At rest, whether this frame reads what the last step read (its velocity
  // and pushes stay zero while at rest: what changes them ends the rest).
  bool RestHolds(float deltaTime) const;
  // The movement step and FinalizeMovement, noting whether they left the
  // agent at rest.
  void Step(float deltaTime, int64_t frame);
  bool brakedFromRest = false;  // the last movement step braked at zero velocity

 public:
  std::function<void()> onSearchPath;

 private:
  // One nearest-node constraint for every agent, refilled before each use.
  static Engine::NNConstraint sharedConstraint;
};
