/*
 * Walks a character over a flat floor along the paths a seeker finds. An update may request a
 * path, whose result reaches the interpolator through OnPathComplete; Step then plans the move in
 * MovementUpdateInternal and writes it in FinalizeMovementInternal. The second half corrects the
 * velocity that the first one set, so the order matters. Much of the code avoids repeated work: a
 * standing agent skips its step, and facings, turns and nearest-node answers are kept while their
 * inputs stay the same to the bit. New and cleared paths end a rest, since the rest key does not
 * cover them.
 */
#include "simulation/motion/BM_NavigationAgent.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

#include "engine/navigation/MovementUtilities.h"
#include "engine/navigation/PathfindingService.h"
#include "engine/platform/Clock.h"
#include "engine/platform/VectorMath.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace {

// MoveTo and FinalizeMovementInternal both force y to this height, so the vertical part of a
// planned move or a push never shows in a stepped position.
constexpr float kFloorHeight = 0.1f;
constexpr float kInf = std::numeric_limits<float>::infinity();

// Bit for bit: -0 and 0 differ, a NaN equals its own bits.
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// A root's world placement is its local one: read and written without the
// walk up the parents.
glm::vec3 PositionOf(const Engine::Transform& t, bool root) {
  return root ? t.LocalPosition() : t.Position();
}
glm::quat RotationOf(const Engine::Transform& t, bool root) {
  return root ? t.LocalRotation() : t.Rotation();
}

}  // namespace

// One constraint serves all agents. It carries nothing from one query to the next: ClampToGraph
// resets and fills it each time, and two queries must not overlap.
Engine::NNConstraint BM_NavigationAgent::sharedConstraint;

BM_NavigationAgent::BM_NavigationAgent() = default;

// Gives back the claim that OnPathComplete took on the followed path.
BM_NavigationAgent::~BM_NavigationAgent() {
  if (path != nullptr)
    path->Release(this);
}

void BM_NavigationAgent::Describe(Engine::FieldVisitor& v) {
  CoreGame::GameBehaviour::Describe(v);
  v.Field("radius", radius);
  v.Field("height", height);
  v.Field("repathRate", repathRate);
  v.Field("canSearch", canSearch);
  v.Field("canMove", canMove);
  v.Field("maxSpeed", maxSpeed);
  v.Field("enableRotation", enableRotation);
  v.Field("seeker", seeker, Engine::FieldFlag::Required);
  v.Field("rotationSpeed", rotationSpeed);
  v.Field("endReachedDistance", endReachedDistance);
  v.Field("slowWhenNotFacingTarget", slowWhenNotFacingTarget);
  v.Field("whenCloseToDestination", whenCloseToDestination);
  v.Field("constrainInsideGraph", constrainInsideGraph);
}

double BM_NavigationAgent::Now() {
  return Engine::Time::TimeSinceStart();
}

// ---------------------------------------------------------------- lifecycle

void BM_NavigationAgent::OnConstructed() {
  CoreGame::GameBehaviour::OnConstructed();
  ConstructAgent();
}

void BM_NavigationAgent::ConstructAgent() {
  // An infinite destination means none; SearchDue and SearchPath test only its x.
  destination_ = glm::vec3(kInf);
  Teleport(position());
  // Minus infinity makes the time since the last search infinite, so the first destination need
  // not wait for repathRate.
  lastRepath = -std::numeric_limits<double>::infinity();
  EnableAgent();
}

// Drops kept results only; the next step computes them afresh. An invalid facing also drops its
// acceleration frame, and an empty stamp keeps ClampToGraph from matching either nearest-node
// answer.
void BM_NavigationAgent::ForgetReusedWork() {
  lookTurn.valid = false;
  lookTurn.turned = false;
  facing_.valid = false;
  insideCell.stamp = {};
  nearestCache.stamp = {};
}

void BM_NavigationAgent::OnUpdate() {
  UpdateAgent();
}

// Puts the walking profile back before the agent is disabled. The two distances are the walking
// ones of ApplyProfile, so a change there has to be made here too.
void BM_NavigationAgent::ClearBeforeDespawn() {
  CoreGame::GameBehaviour::ClearBeforeDespawn();
  isRun = false;
  maxSpeed = walkSpeed;
  pickNextWaypointDist = 0.2f;
  slowdownDistance = 0.15f;
  DisableAgent();
}

void BM_NavigationAgent::UpdateAgent() {
  // One clock read for the frame: its time, delta and frame number.
  const Engine::IClock& clock = Engine::Time::Clock();
  // Searching and moving are switched separately: with canMove off the agent still requests paths
  // but takes no step.
  if (SearchDue(clock))
    SearchPath();
  if (canMove)
    Step(clock.DeltaTime(), clock.FrameCount());
}

// Collects the inputs of a standing step for RestHolds to compare on later frames; false means
// that this step cannot begin a rest. Step calls it before moving, so the key holds the values
// that went in.
bool BM_NavigationAgent::ReadRestKey(float deltaTime, RestKey& key) const {
  // At rest the step moves by zero times the delta: +0 only for a finite,
  // non-negative one.
  if (!(deltaTime >= 0.0f) || std::isinf(deltaTime))
    return false;
  if (!SameBits(velocity2D, glm::vec2(0.0f)) ||
      !SameBits(accumulatedMovementDelta, glm::vec3(0.0f)))
    return false;
  // A child's world placement hangs on its parents: only roots rest.
  const Engine::Transform& t = GetTransform();
  if (t.Parent() != nullptr)
    return false;
  key.position = t.LocalPosition();
  key.rotation = t.LocalRotation();
  key.seeker = seeker.Get();
  key.constrainInsideGraph = constrainInsideGraph;
  // The graph matters only where ClampToGraph would ask it. RestHolds skips the same comparisons
  // under the same condition.
  if (constrainInsideGraph && key.seeker != nullptr) {
    key.service = Engine::PathfindingService::Current();
    if (key.service != nullptr) {
      // Without a stamp the graph may have changed unseen.
      key.stamp = key.service->NearestVersion();
      if (!key.stamp)
        return false;
      key.graphMask = static_cast<uint32_t>(key.seeker->graphMask);
      key.tags = static_cast<uint32_t>(key.seeker->traversableTags);
    }
  }
  // Speeds and acceleration are left out: a rest begins with a braking step from zero velocity,
  // where they have nothing to scale.
  key.endReachedDistance = endReachedDistance;
  key.pickNextWaypointDist = pickNextWaypointDist;
  key.whenCloseToDestination = whenCloseToDestination;
  key.isStopped = isStopped;
  key.enableRotation = enableRotation;
  return true;
}

// Tells whether the step that found the agent at rest would meet the same inputs again. The path
// is not compared, because OnPathComplete and ClearPath clear atRest themselves.
bool BM_NavigationAgent::RestHolds(float deltaTime) const {
  // Written as a negated comparison so that a NaN delta fails too.
  if (!(deltaTime >= 0.0f) || std::isinf(deltaTime))
    return false;
  const Engine::SceneObject& o = GetSceneObject();
  const Engine::Transform& t = o.GetTransform();
  if (o.Parent() != nullptr || !SameBits(t.LocalPosition(), restKey.position) ||
      !SameBits(t.LocalRotation(), restKey.rotation))
    return false;
  if (!SameBits(endReachedDistance, restKey.endReachedDistance) ||
      !SameBits(pickNextWaypointDist, restKey.pickNextWaypointDist) ||
      whenCloseToDestination != restKey.whenCloseToDestination || isStopped != restKey.isStopped ||
      enableRotation != restKey.enableRotation ||
      constrainInsideGraph != restKey.constrainInsideGraph)
    return false;
  const Engine::Seeker* s = seeker.Get();
  if (s != restKey.seeker)
    return false;
  if (!constrainInsideGraph || s == nullptr)
    return true;
  const Engine::PathfindingService* service = Engine::PathfindingService::Current();
  if (service != restKey.service)
    return false;
  // Two null services match: without one ClampToGraph returns its point unchanged.
  return service == nullptr || (service->NearestVersion() == restKey.stamp &&
                                static_cast<uint32_t>(s->graphMask) == restKey.graphMask &&
                                static_cast<uint32_t>(s->traversableTags) == restKey.tags);
}

// Does one step, or skips it when an earlier one with the same inputs changed nothing. Rest is
// shown by trial: the key is read, the step runs in full, and atRest is set only if velocity,
// placement, path progress and the reached flag come out unchanged. The first step that can be
// skipped is therefore the one after.
void BM_NavigationAgent::Step(float deltaTime, int64_t frame) {
  if (atRest && RestHolds(deltaTime)) {
    // The step would write back every value it read; only the clock's
    // readings are new, and the position sample (the same position).
    lastDeltaTime = deltaTime;
    // Both samples now hold the standing position, so velocity() reads zero.
    if (frame != prevFrame)
      prevPosition2 = prevPosition1;
    prevFrame = frame;
    return;
  }
  Engine::SceneObject& o = GetSceneObject();
  Engine::Transform& t = o.GetTransform();
  const auto move = [&] {
    glm::vec3 nextPosition;
    glm::quat nextRotation;
    atRest = false;
    lastDeltaTime = deltaTime;
    MovementUpdateInternal(t, o.Parent() == nullptr, deltaTime, nextPosition, nextRotation);
    FinalizeMovementInternal(t, nextPosition, nextRotation, frame);
  };
  // Moving or pushed, the step cannot come to rest (ReadRestKey says no):
  // a walker reads no key.
  if (!SameBits(velocity2D, glm::vec2(0.0f)) ||
      !SameBits(accumulatedMovementDelta, glm::vec3(0.0f))) {
    move();
    return;
  }
  RestKey key;
  const bool mayRest = ReadRestKey(deltaTime, key);
  const int segment = interpolator.SegmentIndex();
  const float fraction = interpolator.SegmentFraction();
  const bool reached = reachedEndOfPath_;
  move();
  // A step that accelerated never counts as rest, even if it ended with zero velocity, because its
  // result depends on values that the key does not hold.
  if (!mayRest || !brakedFromRest)
    return;
  atRest = t.Parent() == nullptr && SameBits(velocity2D, glm::vec2(0.0f)) &&
           SameBits(lastDeltaPosition, glm::vec2(0.0f)) &&
           SameBits(t.LocalPosition(), key.position) && SameBits(t.LocalRotation(), key.rotation) &&
           SameBits(prevPosition1, key.position) && interpolator.SegmentIndex() == segment &&
           SameBits(interpolator.SegmentFraction(), fraction) && reachedEndOfPath_ == reached;
  if (atRest)
    restKey = key;
}

// ---------------------------------------------------------------- interface

ePathfindingState BM_NavigationAgent::PathfindingState() const {
  if (path == nullptr)
    return ePathfindingState::None;
  switch (path->CompleteState()) {
    case Engine::PathCompleteState::Complete:
      return ePathfindingState::Complete;
    case Engine::PathCompleteState::Error:
      return ePathfindingState::Error;
    default:
      return ePathfindingState::None;
  }
}

// The speed of the step as planned, before the graph limits it. velocity() measures the written
// positions instead, so the two differ when the agent is pushed back at a border.
glm::vec3 BM_NavigationAgent::Velocity() const {
  if (lastDeltaTime > 0.00001f)
    return movementPlane.ToWorld(lastDeltaPosition / lastDeltaTime, verticalVelocity);
  return glm::vec3(0.0f);
}

void BM_NavigationAgent::ApplyProfile() {
  maxSpeed = isRun ? runSpeed : walkSpeed;
  pickNextWaypointDist = isRun ? 0.9f : 0.2f;
  slowdownDistance = isRun ? 0.85f : 0.15f;
}

void BM_NavigationAgent::EnableRunSpeed(bool run) {
  isRun = run;
  ApplyProfile();
}

void BM_NavigationAgent::SetMaxSpeed(float walk, float run) {
  walkSpeed = walk;
  runSpeed = run;
  maxSpeed = isRun ? runSpeed : walkSpeed;
}

// Only stores the goal. The path is requested by a later update, once SearchDue allows it.
void BM_NavigationAgent::MoveTo(const glm::vec3& d) {
  destination_ = glm::vec3(d.x, kFloorHeight, d.z);
}

// An enabled agent also loses its path, destination and velocity. For a disabled one DisableAgent
// has already cleared them, so it is only placed.
void BM_NavigationAgent::TeleportTo(const glm::vec3& p, const glm::vec3& look) {
  if (isEnabled)
    Teleport(p);
  else
    GetTransform().SetPosition(p);
  LookAt(look);
}

// Takes a direction, not a point to look at. Its height is dropped, and a zero or vertical
// direction leaves the rotation as it is.
void BM_NavigationAgent::LookAt(const glm::vec3& d) {
  const glm::vec3 flat(d.x, 0.0f, d.z);
  if (glm::dot(flat, flat) > 0.0f)
    GetTransform().SetRotation(Engine::Math::LookRotation(flat));
}

void BM_NavigationAgent::EnableAgent() {
  if (isEnabled)
    return;
  // A missing seeker throws before any state has changed, so the agent stays disabled and a later
  // call can try again.
  Engine::Seeker* s = seeker.Get();
  if (s == nullptr)
    throw std::logic_error("BM_NavigationAgent needs its path searcher");
  s->SetEnabled(true);
  completionHandler = s->AddPathCallback([this](Engine::Path& p) { OnPathComplete(p); });
  // A request made while disabled went to no handler: ask again.
  if (waitingForPathCalculation) {
    s->CancelCurrentPathRequest();
    waitingForPathCalculation = false;
  }
  isEnabled = true;
}

void BM_NavigationAgent::DisableAgent() {
  if (!isEnabled)
    return;
  // Cleared before the seeker is looked up, so the claim on the path is released even when the
  // seeker is gone.
  ClearPath();
  if (Engine::Seeker* s = seeker.Get()) {
    s->RemovePathCallback(completionHandler);
    completionHandler = 0;
    ClearPath();
    s->SetEnabled(false);
  }
  isEnabled = false;
}

// ---------------------------------------------------------------- path-follower

glm::vec3 BM_NavigationAgent::position() const {
  return GetTransform().Position();
}

glm::quat BM_NavigationAgent::rotation() const {
  return GetTransform().Rotation();
}

glm::vec3 BM_NavigationAgent::velocity() const {
  if (lastDeltaTime > 0.000001f)
    return (prevPosition1 - prevPosition2) / lastDeltaTime;
  return glm::vec3(0.0f);
}

float BM_NavigationAgent::remainingDistance() const {
  if (!interpolator.Valid())
    return kInf;
  return interpolator.RemainingDistance() +
         glm::length(movementPlane.ToPlane(interpolator.Position() - position()));
}

// Stricter than reachedEndOfPath_, since a path may end short of its destination. The gap between
// the two is added: with 0.1 left to walk and a path ending 2 from the destination, 2.1 has to fit
// into endReachedDistance.
bool BM_NavigationAgent::reachedDestination() const {
  if (!reachedEndOfPath_)
    return false;
  if (remainingDistance() +
          glm::length(movementPlane.ToPlane(destination_ - interpolator.EndPoint())) >
      endReachedDistance)
    return false;
  float elevation = 0.0f;
  movementPlane.ToPlane(destination_ - position(), elevation);
  // The destination may lie from half the scaled height below the agent to a full one above it:
  // for a height of 2, from -1 to 2.
  const float h = height * GetTransform().LossyScale().y;
  return elevation >= -0.5f * h && elevation <= h;
}

glm::vec3 BM_NavigationAgent::steeringTarget() const {
  return interpolator.Valid() ? interpolator.Position() : position();
}

// A running search holds back the next one until its result arrives or the path is cleared. A
// destination set meanwhile is searched for afterwards, so frequent MoveTo calls do not keep
// cancelling the search.
bool BM_NavigationAgent::SearchDue(const Engine::IClock& clock) const {
  // The flags first: they settle most frames without the clock.
  return !waitingForPathCalculation && canSearch && !std::isinf(destination_.x) &&
         clock.TimeSinceStart() - lastRepath >= repathRate;
}

void BM_NavigationAgent::SearchPath() {
  if (std::isinf(destination_.x))
    return;
  // Runs before the destination is read for the request, so a handler can still change it.
  if (onSearchPath)
    onSearchPath();
  lastRepath = Now();
  // Set before StartPath, so that a result delivered during that call can clear it again.
  waitingForPathCalculation = true;
  Engine::Seeker* s = seeker.Get();
  s->CancelCurrentPathRequest();
  // Kept for OnPathComplete, which needs to know where the agent stood when it asked.
  requestedFrom = position();
  s->StartPath(requestedFrom, destination_);
}

// Null clears the path, a path not yet searched is used only for its two ends, and a finished one
// is followed at once. A path in between has no result to follow and is refused.
void BM_NavigationAgent::SetPath(Engine::Path* p) {
  Engine::Seeker* s = seeker.Get();
  if (p == nullptr) {
    ClearPath();
    return;
  }
  if (p->State() == Engine::PathState::Created) {
    // Not yet searched: search it as SearchPath would (our seeker makes its
    // own request with the path's ends).
    lastRepath = Now();
    waitingForPathCalculation = true;
    s->CancelCurrentPathRequest();
    requestedFrom = p->StartPoint();
    s->StartPath(p->StartPoint(), p->EndPoint());
    return;
  }
  if (p->State() == Engine::PathState::Returned) {
    if (s->GetCurrentPath() == p)
      throw std::invalid_argument("path: the searcher delivers its own path");
    requestedFrom = p->StartPoint();
    // Cancel our own request, or its later result would replace the path given here.
    s->CancelCurrentPathRequest();
    OnPathComplete(*p);
    return;
  }
  throw std::invalid_argument("path: its calculation is still running");
}

void BM_NavigationAgent::OnPathComplete(Engine::Path& newPath) {
  if (!newPath.IsStartEndPath())
    throw std::invalid_argument("BM_NavigationAgent takes start-to-end paths only");
  atRest = false;
  waitingForPathCalculation = false;
  // Claimed before it is examined. Whichever way the method then ends, the agent holds a claim
  // only on the path it follows.
  newPath.Claim(this);
  if (newPath.Error()) {
    newPath.Release(this);  // keep following the previous one
    return;
  }
  if (path != nullptr)
    path->Release(this);
  path = &newPath;
  // One point still makes a polyline: the point twice.
  const auto& points = newPath.VectorPath();
  if (points.size() == 1) {
    const glm::vec3 two[2] = {points[0], points[0]};
    scratchPoints.assign(two, two + 2);
    interpolator.SetPath(scratchPoints);
  } else {
    interpolator.SetPath(points);
  }
  // Our grids lie on the XZ plane: their transform is the identity plane.
  movementPlane =
      newPath.StartGraph() != nullptr ? newPath.StartGraph()->Transform() : Engine::MovementPlane{};
  reachedEndOfPath_ = false;
  const glm::vec3 here = position();
  // The agent may have walked on while the search ran. Going by way of the midpoint leads the
  // interpolator along the path from its start, rather than onto a distant part that happens to
  // pass close by: asked at 0 and now at 2, it looks near 1, then near 2.
  interpolator.MoveToLocallyClosestPoint((here + requestedFrom) * 0.5f);
  interpolator.MoveToLocallyClosestPoint(here);
  interpolator.MoveToCircleIntersection(here, pickNextWaypointDist);
  // A path that ends here is reported at once: the next step finds the flag already set and raises
  // no event.
  if (remainingDistance() <= endReachedDistance) {
    reachedEndOfPath_ = true;
    onTargetReachedEvent.Invoke();
  }
}

// Forgets the destination as well, so no search follows until a new one is set. The zero
// lastDeltaTime makes both velocity readings zero until the next step.
void BM_NavigationAgent::ClearPath() {
  atRest = false;
  if (Engine::Seeker* s = seeker.Get())
    s->CancelCurrentPathRequest();
  waitingForPathCalculation = false;
  destination_ = glm::vec3(kInf);
  velocity2D = glm::vec2(0.0f);
  accumulatedMovementDelta = glm::vec3(0.0f);
  verticalVelocity = 0.0f;
  lastDeltaTime = 0.0f;
  reachedEndOfPath_ = false;
  if (path != nullptr)
    path->Release(this);
  path = nullptr;
  interpolator.Clear();
}

void BM_NavigationAgent::Teleport(const glm::vec3& newPosition, bool clearPath) {
  (void)clearPath;  // always cleared
  ClearPath();
  // Both samples move along, so that velocity() does not take the jump for speed.
  prevPosition1 = prevPosition2 = newPosition;
  GetTransform().SetPosition(newPosition);
}

// The first half of a step for a caller that finishes it with FinalizeMovement. It writes no
// placement, but it does change the velocity, the path progress and the reached flag, so calling
// it twice advances them twice.
void BM_NavigationAgent::MovementUpdate(float deltaTime,
                                        glm::vec3& nextPosition,
                                        glm::quat& nextRotation) {
  atRest = false;
  lastDeltaTime = deltaTime;
  const Engine::Transform& t = GetTransform();
  MovementUpdateInternal(t, t.Parent() == nullptr, deltaTime, nextPosition, nextRotation);
}

void BM_NavigationAgent::MovementUpdateInternal(const Engine::Transform& t,
                                                bool root,
                                                float dt,
                                                glm::vec3& nextPosition,
                                                glm::quat& nextRotation) {
  // A negative maxAcceleration is a multiple of maxSpeed: -2.5 at a speed of 2 gives 5.
  float a = maxAcceleration;
  if (a < 0.0f)
    a = -a * maxSpeed;
  const glm::vec3 p = PositionOf(t, root);
  interpolator.MoveToCircleIntersection(p, pickNextWaypointDist);
  // Without a path the agent's own position stands in. dir and distanceToEnd are then zero, and
  // the limit on delta below holds the agent in place while its velocity brakes.
  const glm::vec2 dir =
      movementPlane.ToPlane((interpolator.Valid() ? interpolator.Position() : p) - p);
  const float dirLength = glm::length(dir);
  const float distanceToEnd =
      dirLength + std::max(0.0f, interpolator.Valid() ? interpolator.RemainingDistance() : 0.0f);
  const bool wasReached = reachedEndOfPath_;
  reachedEndOfPath_ = distanceToEnd <= endReachedDistance && interpolator.Valid();
  // Raised only by the step that arrives, not while the agent stands there. A listener may change
  // the agent's parent, so root is read again.
  if (!wasReached && reachedEndOfPath_) {
    onTargetReachedEvent.Invoke();
    root = t.GetSceneObject().Parent() == nullptr;
  }

  // Read after the event: its listeners may turn the agent.
  const glm::quat rot = RotationOf(t, root);
  // The facing is a function of the rotation alone: kept while it holds.
  Facing& facing = facing_;
  if (!(facing.valid && SameBits(facing.rotation, rot))) {
    // Looking straight up or down leaves no direction on the plane; a fixed one replaces it to
    // avoid dividing by zero.
    glm::vec2 f = movementPlane.ToPlane(rot * glm::vec3(0.0f, 0.0f, 1.0f));
    const float flen = glm::length(f);
    f = flen > 0.0f ? f / flen : glm::vec2(0.0f, 1.0f);
    facing.rotation = rot;
    facing.forwards = f;
    // The acceleration frame is made from these forwards, so it goes with them.
    facing.frameMade = false;
    facing.valid = true;
  }
  const glm::vec2 forwards = facing.forwards;

  const bool fromRest = SameBits(velocity2D, glm::vec2(0.0f));
  bool braked = true;
  float slowdown = 1.0f;
  // Asked again because a listener of the event above may have cleared the path.
  if (interpolator.Valid() && !isStopped) {
    // Full speed until slowdownDistance, then the root of the share left: at 0.0375 of 0.15 that
    // is the root of 0.25, half speed.
    slowdown =
        distanceToEnd < slowdownDistance ? std::sqrt(distanceToEnd / slowdownDistance) : 1.0f;
    if (reachedEndOfPath_ && whenCloseToDestination == eCloseToDestinationMode::Stop) {
      // Takes off a * dt at most and never more than the velocity itself, so braking stops at zero
      // instead of reversing: 0.3 less a limit of 0.5 gives 0.
      velocity2D -= Engine::Math::ClampMagnitude(velocity2D, a * dt);
    } else {
      braked = false;
      const float dl = dirLength;
      const glm::vec2 wanted = dl > 0.0f ? dir / dl * maxSpeed : glm::vec2(0.0f);
      if (!(facing.frameMade && SameBits(facing.frame.forwardsAcceleration, a))) {
        facing.frame = Engine::MovementUtilities::MakeAccelerationFrame(a, forwards);
        facing.frameMade = true;
      }
      velocity2D += Engine::MovementUtilities::CalculateAccelerationToReachPoint(
                        dir, wanted, velocity2D, facing.frame, rotationSpeed, maxSpeed) *
                    dt;
    }
  } else {
    velocity2D -= Engine::Math::ClampMagnitude(velocity2D, a * dt);
  }
  velocity2D = Engine::MovementUtilities::ClampVelocity(
      velocity2D, maxSpeed, slowdown, slowWhenNotFacingTarget && enableRotation, forwards);
  brakedFromRest = fromRest && braked;

  // A step is never longer than the way left: 0.04 with 0.02 to go becomes 0.02.
  const glm::vec2 delta = Engine::Math::ClampMagnitude(velocity2D * dt, distanceToEnd);
  lastDeltaPosition = delta;
  nextPosition = p + movementPlane.ToWorld(delta, verticalVelocity * lastDeltaTime);

  nextRotation = rot;
  if (lastDeltaTime > 0.00001f && enableRotation) {
    const glm::vec2 direction = velocity2D;
    if (direction.x != 0.0f || direction.y != 0.0f) {
      // Walking at full pace the slowdown is exactly 1.
      constexpr float kFullPaceTurn = (1.0f - 0.3f) / 0.7f;
      // Turning fades with the slowdown and ends at 0.3: a slowdown of 0.65 gives a pace of 0.5,
      // half of rotationSpeed.
      const float pace = slowdown == 1.0f ? kFullPaceTurn : (slowdown - 0.3f) / 0.7f;
      const float maxDegrees = rotationSpeed * std::max(0.0f, pace) * lastDeltaTime;
      // A walker going straight keeps its velocity's direction to the bit
      // from frame to frame, and while it turns towards it: the look
      // rotation, and the turn, are the ones made of the same values.
      LookTurn& turn = lookTurn;
      if (!(turn.valid && SameBits(turn.direction, direction))) {
        // The plane is the floor (XZ, normal +y): the look rotation is the flat one.
        turn.direction = direction;
        turn.target = Engine::Math::LookRotationFlat(direction.x, direction.y);
        turn.valid = true;
        turn.turned = false;
      }
      if (!(turn.turned && SameBits(turn.from, rot) && SameBits(turn.maxDegrees, maxDegrees))) {
        turn.from = rot;
        turn.maxDegrees = maxDegrees;
        turn.to = Engine::Math::RotateTowards(rot, turn.target, maxDegrees);
        turn.turned = true;
      }
      nextRotation = turn.to;
    }
  }
}

void BM_NavigationAgent::FinalizeMovement(const glm::vec3& nextPosition,
                                          const glm::quat& nextRotation) {
  FinalizeMovementInternal(GetTransform(), nextPosition, nextRotation, Engine::Time::FrameCount());
}

void BM_NavigationAgent::FinalizeMovementInternal(Engine::Transform& t,
                                                  const glm::vec3& nextPosition,
                                                  const glm::quat& nextRotation,
                                                  int64_t frame) {
  atRest = false;
  // Read here again, since the parent may have changed between the two halves of a step.
  const bool root = t.GetSceneObject().Parent() == nullptr;
  if (enableRotation) {
    // Writing a root the rotation it holds, or the one it got from the same
    // value last time, changes nothing but rounding: the write normalises,
    // and renormalising a standing agent's rotation can flip it between two
    // neighbouring values every frame, which would keep it from resting.
    const glm::quat held = t.LocalRotation();
    const bool same = SameBits(nextRotation, held) ||
                      (rotationWritten && SameBits(nextRotation, writtenRotation) &&
                       SameBits(held, heldRotation));
    if (!(root && same)) {
      if (root)
        t.SetLocalRotation(nextRotation);
      else
        t.SetRotation(nextRotation);
      // Only a root can reuse its last write: a child's local rotation also depends on its
      // parents.
      rotationWritten = root;
      writtenRotation = nextRotation;
      // Read back after the write, because the transform may hold a normalised value that differs
      // from nextRotation.
      heldRotation = t.LocalRotation();
    }
  }
  // A push is added before the clamp, so it cannot carry the agent off a constraining graph
  // either. It is spent once and zeroed below.
  glm::vec3 q = nextPosition + accumulatedMovementDelta;
  q.y = kFloorHeight;
  q = ClampToGraph(q);
  if (root)
    t.SetLocalPosition(q);
  else
    t.SetPosition(q);
  accumulatedMovementDelta = glm::vec3(0.0f);
  // Only the first write of a frame shifts the samples; later ones replace the newest, so
  // velocity() still measures from the previous frame's position.
  if (frame != prevFrame)
    prevPosition2 = prevPosition1;
  prevPosition1 = q;
  prevFrame = frame;
}

// Returns q moved onto the graph, or q itself when it is unconstrained, there is nothing to ask or
// no node is found. The answer comes from the last cell, the last identical question or a new
// search, in that order. All three go through the correction at the end, which also changes
// velocity2D.
glm::vec3 BM_NavigationAgent::ClampToGraph(const glm::vec3& q) {
  if (!constrainInsideGraph)
    return q;
  Engine::PathfindingService* service = Engine::PathfindingService::Current();
  Engine::Seeker* s = seeker.Get();
  if (service == nullptr || s == nullptr)
    return q;
  const uint32_t mask = static_cast<uint32_t>(s->graphMask);
  const uint32_t tags = static_cast<uint32_t>(s->traversableTags);
  // A standing agent asks the same question of an unchanged graph each
  // frame: the answer is the one it got.
  const Engine::PathfindingService::NearestStamp stamp = service->NearestVersion();
  Engine::NNInfo n;
  const InsideCell& cell = insideCell;
  if (stamp && stamp == cell.stamp && mask == cell.graphMask && tags == cell.tags &&
      std::abs(q.x - cell.centre.x) < cell.reach && std::abs(q.z - cell.centre.z) < cell.reach) {
    // Well inside the cell of an unchanged graph that the last answer lay
    // in, short of its edges by far more than rounding: that cell is the
    // one under the point, and the answer is the point on it.
    n.node = cell.node;
    n.position = glm::vec3(q.x, cell.centre.y, q.z);
  } else if (stamp && stamp == nearestCache.stamp && SameBits(q, nearestCache.query) &&
             mask == nearestCache.graphMask && tags == nearestCache.tags) {
    n = nearestCache.answer;
  } else {
    sharedConstraint.Reset();
    sharedConstraint.graphMask = mask;
    sharedConstraint.constrainTags = true;
    sharedConstraint.tags = tags;
    sharedConstraint.distanceXZ = true;
    // A stamp means one graph: the service's answer is the graph's.
    n = stamp ? service->Graph(0).GetNearest(q, sharedConstraint)
              : service->GetNearest(q, sharedConstraint);
    nearestCache = {stamp, q, mask, tags, n};
    insideCell.stamp = {};
    // The answer's cell takes this constraint.
    if (stamp && n && SameBits(n.position.x, q.x) && SameBits(n.position.z, q.z)) {
      const Engine::GridGraph& g = service->Graph(0);
      const glm::vec3 centre = g.Position(n.node);
      // The shortcut above answers with the centre's height, so a cell is kept only if the real
      // answer had that height too. Its reach is just under half a node: 0.4995 for a node size of
      // 1.
      if (SameBits(centre.y, n.position.y))
        insideCell = {stamp, mask, tags, n.node, centre, g.NodeSize() * 0.5f * 0.999f};
    }
  }
  if (!n)
    return q;
  const glm::vec2 d = movementPlane.ToPlane(n.position - q);
  const float d2 = glm::dot(d, d);
  // Offsets up to 0.001 are ignored, which also keeps a vanishing d2 out of the division.
  if (d2 > 0.001f * 0.001f) {
    // Removes the part of the velocity along d, so the agent slides along the border. With d =
    // (-0.1, 0) and a velocity of (2, 1) the factor is -0.2 / 0.01 = -20, and (0, 1) remains.
    velocity2D -= d * (glm::dot(d, velocity2D) / d2);
    return q + movementPlane.ToWorld(d, 0.0f);
  }
  return q;
}
