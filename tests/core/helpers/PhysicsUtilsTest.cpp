/*
 * Checks taking ray-cast hits in order of distance and finding the closest point on a segment. The
 * buffer marks which hits are still to be taken: PrepareToIteration sets the marks for a hit
 * count, and each pop takes the nearest remaining hit. The order is therefore cast, prepare, then
 * at most that many pops. NonAllocRayCastBuffer returns the same buffer at each call, so distances
 * written by one test stay in it until overwritten.
 */
#include <vector>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "core/helpers/PhysicsUtils.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "tests/core/support/CoreTestRuntime.h"

namespace CoreGameTest {
namespace {

using CoreGame::FastNonAllocRayCastBuffer;
using CoreGame::PhysicsUtils;

// The subtraction works because the pop returns a reference into the buffer, not a copy. The
// position also tells apart hits of equal distance.
int PopIndex(FastNonAllocRayCastBuffer& buffer, int hitCount) {
  const Engine::RaycastHit& hit = PhysicsUtils::PopNearestRaycastHit(hitCount, buffer);
  return static_cast<int>(&hit - buffer.CastResultBuffer().data());
}

TEST(PhysicsUtilsTest, HitsArePoppedNearestFirstAndTiesGoLowestPositionFirst) {
  FastNonAllocRayCastBuffer& buffer = PhysicsUtils::NonAllocRayCastBuffer();
  ASSERT_EQ(buffer.Capacity(), 100u);
  ASSERT_EQ(&buffer, &PhysicsUtils::NonAllocRayCastBuffer());
  const float distances[] = {5.0f, 2.0f, 2.0f};
  for (std::size_t i = 0; i < 3; ++i)
    buffer.CastResultBuffer()[i].distance = distances[i];
  buffer.CastResultBuffer()[3].distance = 0.5f;  // beyond hitCount: never considered

  buffer.PrepareToIteration(3);
  EXPECT_EQ(PopIndex(buffer, 3), 1);
  EXPECT_EQ(PopIndex(buffer, 3), 2);
  EXPECT_EQ(PopIndex(buffer, 3), 0);
  // All three hits are taken by now, so a further pop raises an error instead of repeating one.
  EXPECT_THROW(PhysicsUtils::PopNearestRaycastHit(3, buffer), CoreGame::NullReferenceException);

  // The marks are reused: preparing again starts over.
  buffer.PrepareToIteration(3);
  EXPECT_EQ(PopIndex(buffer, 3), 1);
}

TEST(PhysicsUtilsTest, NothingToTakeRaisesAndCountsBeyondTheBufferAreClamped) {
  FastNonAllocRayCastBuffer buffer(2);
  buffer.CastResultBuffer()[0].distance = 3.0f;
  buffer.CastResultBuffer()[1].distance = 1.0f;
  EXPECT_THROW(PhysicsUtils::PopNearestRaycastHit(0, buffer), CoreGame::NullReferenceException);
  EXPECT_THROW(PhysicsUtils::PopNearestRaycastHit(-4, buffer), CoreGame::NullReferenceException);

  // Both the preparation and the pops limit 50 to the two slots, so the third pop finds nothing
  // left.
  buffer.PrepareToIteration(50);
  EXPECT_EQ(PopIndex(buffer, 50), 1);
  EXPECT_EQ(PopIndex(buffer, 50), 0);
  EXPECT_THROW(PhysicsUtils::PopNearestRaycastHit(50, buffer), CoreGame::NullReferenceException);
}

TEST(PhysicsUtilsTest, AHitWithoutAFiniteDistanceIsTakenAfterTheOthers) {
  FastNonAllocRayCastBuffer buffer(3);
  buffer.CastResultBuffer()[0].distance = std::numeric_limits<float>::infinity();
  buffer.CastResultBuffer()[1].distance = 4.0f;
  buffer.CastResultBuffer()[2].distance = std::numeric_limits<float>::max();
  // Infinity and the largest float rank alike, behind 4. Position decides between them, so
  // infinity at 0 is taken before the smaller value at 2.
  buffer.PrepareToIteration(3);
  EXPECT_EQ(PopIndex(buffer, 3), 1);
  EXPECT_EQ(PopIndex(buffer, 3), 0);
  EXPECT_EQ(PopIndex(buffer, 3), 2);
}

TEST(PhysicsUtilsTest, ARayCastIntoTheSharedBufferIsPickedNearestFirst) {
  CoreTestRuntime rt;
  Engine::Scene& scene = rt.Scenes().ActiveScene();
  // Neither rising nor falling, so the expected order 3, 5, 8 does not match the order of creation
  // or its reverse.
  const float depths[] = {8.0f, 3.0f, 5.0f};
  std::vector<Engine::Collider*> colliders;
  for (float z : depths) {
    Engine::SceneObject& o = scene.CreateObject("box");
    o.GetTransform().SetPosition({0.0f, 0.0f, z});
    colliders.push_back(&o.AddComponent<Engine::BoxCollider>());
  }
  FastNonAllocRayCastBuffer& buffer = PhysicsUtils::NonAllocRayCastBuffer();
  const int hitCount = Engine::Physics::RaycastNonAlloc(Engine::Ray({0, 0, 0}, {0, 0, 1}),
                                                        buffer.CastResultBuffer());
  ASSERT_EQ(hitCount, 3);
  buffer.PrepareToIteration(hitCount);
  EXPECT_EQ(PhysicsUtils::PopNearestRaycastHit(hitCount, buffer).collider, colliders[1]);
  EXPECT_EQ(PhysicsUtils::PopNearestRaycastHit(hitCount, buffer).collider, colliders[2]);
  EXPECT_EQ(PhysicsUtils::PopNearestRaycastHit(hitCount, buffer).collider, colliders[0]);
}

TEST(PhysicsUtilsTest, ClosestPointOnASegment) {
  // The flag is true when the point projects beyond an end or the segment is too short to use. A
  // length of 0.03 gives a square of 0.0009, below 0.001, so limit1 is returned even for a point
  // on limit2. A projection exactly on an end still counts as inside.
  const struct {
    const char* name;
    glm::vec3 limit1, limit2, point, expected;
    bool out;
  } cases[] = {
      {"equal limits", {1, 1, 1}, {1, 1, 1}, {5, 5, 5}, {1, 1, 1}, true},
      {"shorter than sqrt(0.001)", {0, 0, 0}, {0.03f, 0, 0}, {0.03f, 0, 0}, {0, 0, 0}, true},
      {"beyond limit2", {0, 0, 0}, {10, 0, 0}, {14, 3, 0}, {10, 0, 0}, true},
      {"before limit1", {0, 0, 0}, {10, 0, 0}, {-2, -1, 0}, {0, 0, 0}, true},
      {"beside the middle", {0, 0, 0}, {10, 0, 0}, {5, 4, -2}, {5, 0, 0}, false},
      {"on an end", {0, 0, 0}, {0, 10, 0}, {0, 10, 1}, {0, 10, 0}, false},
  };
  for (const auto& c : cases) {
    // Starts as the opposite of the expected value, so a call that leaves the flag unwritten
    // fails.
    bool out = !c.out;
    const glm::vec3 p =
        PhysicsUtils::CalcClosestPointFromLineSegment(c.limit1, c.limit2, c.point, out);
    EXPECT_EQ(p, c.expected) << c.name;
    EXPECT_EQ(out, c.out) << c.name;
    EXPECT_EQ(PhysicsUtils::CalcClosestPointFromLineSegment(c.limit1, c.limit2, c.point),
              c.expected)
        << c.name;
  }
}

}  // namespace
}  // namespace CoreGameTest
