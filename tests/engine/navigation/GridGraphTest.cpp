#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/navigation/GridGraph.h"
#include "engine/navigation/MovementUtilities.h"
#include "engine/navigation/PathInterpolator.h"

namespace {

using Engine::Bounds;
using Engine::GridGraph;
using Engine::GridGraphError;
using Engine::NNConstraint;

// 4 x 3 cells of 1 unit, cell (0, 0) centred on (0.5, 0, 0.5).
GridGraph Small() {
  return GridGraph::FromJson(R"({"width": 4, "depth": 3, "nodeSize": 1, "center": [2, 0, 1.5],
    "rows": ["....", ".#..", "...."], "penalties": [[3, 2, 700]], "tags": [[0, 2, 5]]})");
}

TEST(GridGraphTest, ReadsTheBakedAssetAndLinksWithoutCuttingCorners) {
  GridGraph g = Small();
  EXPECT_EQ(g.NodeCount(), 12);
  EXPECT_EQ(g.Position(g.NodeIndex(0, 0)), glm::vec3(0.5f, 0.0f, 0.5f));
  EXPECT_FALSE(g.Walkable(g.NodeIndex(1, 1)));
  EXPECT_EQ(g.Penalty(g.NodeIndex(3, 2)), 700u);
  EXPECT_EQ(g.BakedPenalty(g.NodeIndex(3, 2)), 700u);
  EXPECT_EQ(g.Tag(g.NodeIndex(0, 2)), 5u);
  // (0,0) -> (1,1) is blocked; (0,0) -> (1,0) straight is open, but the
  // diagonal (1,0) -> (0,1) passes the blocked (1,1) corner: no link.
  const int a = g.NodeIndex(1, 0);
  EXPECT_TRUE(g.Connections(a) & (1u << 3));   // west
  EXPECT_FALSE(g.Connections(a) & (1u << 7));  // north-west, beside the block
  EXPECT_EQ(g.Connections(g.NodeIndex(1, 1)), 0);

  // A write changes nothing until the connections are recalculated.
  g.SetWalkable(g.NodeIndex(1, 1), true);
  EXPECT_FALSE(g.Connections(a) & (1u << 7));
  g.RecalculateConnections(g.NodeIndex(1, 1));
  EXPECT_TRUE(g.Connections(a) & (1u << 7));
  EXPECT_NE(g.Connections(g.NodeIndex(1, 1)), 0);
  // The baked value stays the level's.
  EXPECT_FALSE(g.BakedWalkable(g.NodeIndex(1, 1)));
}

TEST(GridGraphTest, RefusesBrokenAssetsNamingTheEntry) {
  struct Case {
    const char* json;
    const char* message;
  } cases[] = {
      {"[1]", "grid asset is not a JSON object"},
      {R"({"width": 2, "depth": 1, "nodeSize": 1})", "grid asset lacks 'rows'"},
      {R"({"width": 2, "depth": 1, "nodeSize": 0, "rows": [".."]})",
       "grid node size must be positive"},
      {R"({"width": 2, "depth": 1, "nodeSize": 1, "rows": ["..."]})",
       "grid asset: row 0 is not 2 cells"},
      {R"({"width": 2, "depth": 1, "nodeSize": 1, "rows": [".x"]})",
       "grid asset: row 0 has a cell other than '.' or '#'"},
      {R"({"width": 2, "depth": 1, "nodeSize": 1, "rows": [".."], "penalties": [[2, 0, 1]]})",
       "grid asset: 'penalties' entry 0 lies outside the grid"},
      {R"({"width": 2, "depth": 1, "nodeSize": 1, "rows": [".."], "tags": [[0, 0, 40]]})",
       "grid asset: 'tags' entry 0 is not below 32"},
  };
  for (const Case& c : cases) {
    try {
      GridGraph::FromJson(c.json);
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const GridGraphError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(GridGraphTest, RegionAndNearestQueries) {
  GridGraph g = Small();
  std::vector<int> nodes;
  g.GetNodesInRegion(Bounds(glm::vec3(2.0f, 0.0f, 1.0f), glm::vec3(2.0f, 1.0f, 2.0f)), nodes);
  EXPECT_EQ(nodes, (std::vector<int>{g.NodeIndex(1, 0), g.NodeIndex(2, 0), g.NodeIndex(1, 1),
                                     g.NodeIndex(2, 1)}));
  // A box that misses the floor height holds nothing.
  g.GetNodesInRegion(Bounds(glm::vec3(1.5f, 3.0f, 1.0f), glm::vec3(4.0f)), nodes);
  EXPECT_TRUE(nodes.empty());

  NNConstraint c;
  // Inside a walkable cell the point itself is the answer.
  auto n = g.GetNearest({2.3f, 0.0f, 0.7f}, c);
  EXPECT_EQ(n.node, g.NodeIndex(2, 0));
  EXPECT_FLOAT_EQ(n.position.x, 2.3f);
  // On the blocked cell: the nearest walkable one, clamped onto its edge;
  // equal distances go to the smaller index.
  n = g.GetNearest({1.5f, 0.0f, 1.5f}, c);
  EXPECT_EQ(n.node, g.NodeIndex(1, 0));
  EXPECT_FLOAT_EQ(n.position.z, 1.0f);
  // Tags: only tag 5 allowed.
  c.constrainTags = true;
  c.tags = 1u << 5;
  EXPECT_EQ(g.GetNearest({3.5f, 0.0f, 0.5f}, c).node, g.NodeIndex(0, 2));
  // Distance: height counts unless planar.
  c.Reset();
  c.maxDistance = 1.0f;
  EXPECT_FALSE(g.GetNearest({0.5f, 5.0f, 0.5f}, c));
  c.distanceXZ = true;
  EXPECT_TRUE(g.GetNearest({0.5f, 5.0f, 0.5f}, c));
  // A graph outside the mask answers nothing.
  c.graphMask = 2;
  EXPECT_FALSE(g.GetNearest({0.5f, 0.0f, 0.5f}, c));
}

TEST(PathInterpolatorTest, CursorMovesAlongThePolyline) {
  Engine::PathInterpolator it;
  it.SetPath({{0, 0, 0}});
  EXPECT_FALSE(it.Valid());
  it.SetPath({{0, 0, 0}, {4, 0, 0}, {4, 0, 3}});
  ASSERT_TRUE(it.Valid());
  EXPECT_FLOAT_EQ(it.RemainingDistance(), 7.0f);
  EXPECT_EQ(it.EndPoint(), glm::vec3(4, 0, 3));
  // Leaves the circle of radius 1 around (1, 5, 0): height does not count.
  it.MoveToCircleIntersection({1, 5, 0}, 1.0f);
  EXPECT_NEAR(it.Position().x, 2.0f, 1e-5f);
  EXPECT_FLOAT_EQ(it.RemainingDistance(), 5.0f);
  // Never backwards.
  it.MoveToCircleIntersection({0, 0, 0}, 0.5f);
  EXPECT_NEAR(it.Position().x, 2.0f, 1e-5f);
  // Round the corner, then back.
  it.MoveToLocallyClosestPoint({5, 0, 2});
  EXPECT_NEAR(it.Position().x, 4.0f, 1e-5f);
  EXPECT_NEAR(it.Position().z, 2.0f, 1e-5f);
  it.MoveToLocallyClosestPoint({1, 0, -1});
  EXPECT_NEAR(it.Position().x, 1.0f, 1e-5f);
  // All inside: to the end.
  it.MoveToCircleIntersection({4, 0, 3}, 10.0f);
  EXPECT_EQ(it.Position(), glm::vec3(4, 0, 3));
  EXPECT_FLOAT_EQ(it.RemainingDistance(), 0.0f);
}

TEST(MovementUtilitiesTest, AccelerationAndVelocityClamp) {
  using namespace Engine::MovementUtilities;
  // From rest, straight ahead: full forwards acceleration, nothing sideways.
  glm::vec2 a =
      CalculateAccelerationToReachPoint({5, 0}, {1, 0}, {0, 0}, 5.0f, 360.0f, 1.0f, {1, 0});
  EXPECT_NEAR(a.x, 5.0f, 1e-4f);
  EXPECT_NEAR(a.y, 0.0f, 1e-4f);
  // Sideways from rest the limit is the forwards one (no speed to turn with).
  a = CalculateAccelerationToReachPoint({0, 5}, {0, 1}, {0, 0}, 5.0f, 360.0f, 1.0f, {1, 0});
  EXPECT_NEAR(glm::length(a), 5.0f, 1e-4f);
  EXPECT_EQ(CalculateAccelerationToReachPoint({1, 0}, {1, 0}, {0, 0}, 0.0f, 360, 1, {1, 0}),
            glm::vec2(0.0f));

  EXPECT_EQ(ClampVelocity({3, 4}, 2.0f, 0.5f, false, {1, 0}), glm::vec2(0.6f, 0.8f));
  // Facing the movement: plain clamp.
  EXPECT_NEAR(glm::length(ClampVelocity({2, 0}, 1.0f, 1.0f, true, {1, 0})), 1.0f, 1e-5f);
  // Moving at right angles to the facing: slowed to 0.707 and turned to 20 degrees off it.
  const glm::vec2 v = ClampVelocity({0, 1}, 1.0f, 1.0f, true, {1, 0});
  EXPECT_NEAR(glm::length(v), 0.707f, 1e-4f);
  EXPECT_NEAR(glm::degrees(std::atan2(v.y, v.x)), 20.0f, 1e-3f);
}

// Facing the movement exactly, the clamp skips the angle's library calls:
// its result is the one they give, to the bit, signed zeros too.
TEST(MovementUtilitiesTest, FacingTheMovementGivesTheTurnedResultToTheBit) {
  using Engine::MovementUtilities::ClampVelocity;
  const auto turned = [](glm::vec2 v, float maxSpeed, float slowdown, glm::vec2 f) {
    const float speed = glm::length(v);
    const glm::vec2 n = v / speed;
    const float dot = glm::dot(n, f);
    const float clamped =
        std::min(speed, maxSpeed * slowdown * std::clamp(dot + 0.707f, 0.2f, 1.0f));
    const float angle = std::min(std::acos(std::clamp(dot, -1.0f, 1.0f)),
                                 glm::radians(20.0f + 180.0f * (1.0f - slowdown * slowdown)));
    const float side = n.x * f.y - n.y * f.x;
    const float s = std::sin(angle) * (side > 0.0f ? 1.0f : (side < 0.0f ? -1.0f : 0.0f));
    const float c = std::cos(angle);
    return glm::vec2(f.x * c + f.y * s, -f.x * s + f.y * c) * clamped;
  };
  const struct {
    glm::vec2 velocity, forward;
    float maxSpeed, slowdown;
  } cases[] = {
      {{3.0f, 0.0f}, {1.0f, 0.0f}, 1.0f, 1.0f},
      {{0.0f, -0.5f}, {0.0f, -1.0f}, 1.1f, 1.0f},
      {{-2.0f, 0.0f}, {-1.0f, -0.0f}, 3.0f, 0.4f},
      {{0.0f, 2.0f}, {-0.0f, 1.0f}, 1.1f, 0.0f},
  };
  const auto bits = [](glm::vec2 v) {
    return std::string(reinterpret_cast<const char*>(&v), sizeof v);
  };
  for (const auto& c : cases) {
    const glm::vec2 want = turned(c.velocity, c.maxSpeed, c.slowdown, c.forward);
    EXPECT_EQ(bits(ClampVelocity(c.velocity, c.maxSpeed, c.slowdown, true, c.forward)), bits(want))
        << c.velocity.x << ", " << c.velocity.y;
  }
}

}  // namespace

namespace {

TEST(GridGraphContentTest, TheLevelsBakedGridReads) {
  Engine::Resources resources(std::string(GAME_SOURCE_DIR) + "/content/resources");
  const auto text = resources.LoadText("Scenes/RestaurantGrid");
  ASSERT_TRUE(text.has_value());
  const GridGraph g = GridGraph::FromJson(*text);
  EXPECT_EQ(g.NodeCount(), 60 * 50);
  // The walls are blocked, the floor and the street door open.
  EXPECT_FALSE(g.Walkable(g.NodeIndex(0, 10)));
  EXPECT_TRUE(g.Walkable(g.NodeIndex(30, 0)));
  EXPECT_TRUE(g.Walkable(g.NodeIndex(30, 25)));
}

}  // namespace
