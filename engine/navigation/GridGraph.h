#pragma once
// GridGraph: the walkable floor as a grid of square nodes on the world XZ
// plane (y up), the graph the path searches run over.
//
// Nodes are indexed row by row: index = z * Width + x. A node has a centre
// (Position), a walkability, a whole-number penalty (the extra cost of
// entering it), a tag (0..31, matched against a searcher's traversable tag
// mask) and its connections to up to eight neighbours. A straight link
// joins two walkable neighbours; a diagonal link also needs both nodes
// beside it walkable, so paths never cut a blocked corner.
//
// Costs are integers: a straight step costs 1000 per world unit of node
// size, a diagonal one 1414 per unit; penalties add on entering a node.
//
// The baked values are the level's own walkability and penalties, as loaded
// (or as Bake() snapshots them); obstacles write over the live values and
// restore a node through BakedWalkable/BakedPenalty.
//
// Writes (SetWalkable, SetPenalty) do not touch connections:
// RecalculateConnections(node) then refreshes the node's and its eight
// neighbours' links. Graph changes belong in the path-finding service's work
// items (PathfindingService::AddWorkItem), never during a search.
//
// The movement plane of an agent on this graph is its transform: world
// vectors map to 2-D (x, z) with y the elevation (MovementPlane).
//
// FromJson reads the baked asset:
//   {"width": W, "depth": D, "nodeSize": s, "center": [x, y, z],
//    "rows": ["..#.", ...],            // D rows of W cells, row 0 is z = 0;
//                                      // '.' walkable, '#' blocked
//    "penalties": [[x, z, p], ...],   // optional
//    "tags": [[x, z, t], ...]}        // optional
// and throws GridGraphError naming the entry at fault.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/Bounds.h"

namespace Engine {

class GridGraphError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// World to plane and back for an agent; the identity maps (x, y, z) to the
// plane point (x, z) at elevation y.
struct MovementPlane {
  glm::vec2 ToPlane(const glm::vec3& v) const { return {v.x, v.z}; }
  glm::vec2 ToPlane(const glm::vec3& v, float& elevation) const {
    elevation = v.y;
    return {v.x, v.z};
  }
  glm::vec3 ToWorld(const glm::vec2& p, float elevation = 0.0f) const {
    return {p.x, elevation, p.y};
  }
  glm::vec3 Normal() const { return {0.0f, 1.0f, 0.0f}; }
};

// What a nearest-node query may return. One object can be refilled and
// reused (Reset()) so queries allocate nothing.
struct NNConstraint {
  uint32_t graphMask = ~0u;
  bool constrainWalkability = true;
  bool walkable = true;
  bool constrainTags = false;
  uint32_t tags = ~0u;  // bit t: tag t allowed
  bool distanceXZ = false;
  float maxDistance = 1e30f;

  void Reset() { *this = NNConstraint{}; }
};

struct NNInfo {
  int node = -1;
  glm::vec3 position{0.0f};  // the query point clamped onto the node's cell
  explicit operator bool() const { return node >= 0; }
};

class GridGraph {
 public:
  static constexpr int kMaxTags = 32;

  GridGraph(int width, int depth, float nodeSize, const glm::vec3& center);

  static GridGraph FromJson(std::string_view text);

  int Width() const { return width_; }
  int Depth() const { return depth_; }
  int NodeCount() const { return width_ * depth_; }
  float NodeSize() const { return nodeSize_; }
  glm::vec3 Center() const { return center_; }
  uint32_t GraphIndex() const { return graphIndex_; }
  void SetGraphIndex(uint32_t index) {
    graphIndex_ = index;
    nearestVersion_ = NextNearestVersion();
  }
  const MovementPlane& Transform() const { return plane_; }

  int NodeIndex(int x, int z) const { return z * width_ + x; }
  int NodeX(int index) const { return index % width_; }
  int NodeZ(int index) const { return index / width_; }
  glm::vec3 Position(int index) const;
  // The cell under a world point, clamped into the grid.
  int NodeAt(const glm::vec3& p) const;

  bool Walkable(int i) const { return walkable_[static_cast<size_t>(i)] != 0; }
  uint32_t Penalty(int i) const { return penalty_[static_cast<size_t>(i)]; }
  uint32_t Tag(int i) const { return tag_[static_cast<size_t>(i)]; }
  uint8_t Connections(int i) const { return links_[static_cast<size_t>(i)]; }
  bool BakedWalkable(int i) const { return bakedWalkable_[static_cast<size_t>(i)] != 0; }
  uint32_t BakedPenalty(int i) const { return bakedPenalty_[static_cast<size_t>(i)]; }

  void SetWalkable(int i, bool walkable) {
    walkable_[static_cast<size_t>(i)] = walkable ? 1 : 0;
    nearestVersion_ = NextNearestVersion();
  }
  void SetPenalty(int i, uint32_t penalty) { penalty_[static_cast<size_t>(i)] = penalty; }
  void SetTag(int i, uint32_t tag) {
    tag_[static_cast<size_t>(i)] = static_cast<uint8_t>(tag % kMaxTags);
    nearestVersion_ = NextNearestVersion();
  }
  // A number drawn anew (from one counter for every graph) at construction
  // and at every write a nearest-node answer depends on (walkability, tags,
  // the graph's index): graphs with equal versions hold equal answers.
  uint64_t NearestVersion() const { return nearestVersion_; }
  void RecalculateConnections(int i);
  void RecalculateAllConnections();
  // The live values become the baked ones.
  void Bake();

  // Neighbour k (0..7: the four straight ones, then the four diagonals) of
  // node i, or -1 outside the grid; and the step cost to it.
  int Neighbour(int i, int k) const;
  uint32_t StepCost(int k) const { return k < 4 ? straightCost_ : diagonalCost_; }
  uint32_t StraightCost() const { return straightCost_; }
  uint32_t DiagonalCost() const { return diagonalCost_; }

  // Indices of the nodes whose centre lies in `box` (faces included), in
  // index order, into `out` (cleared first; reuse it to avoid allocation).
  void GetNodesInRegion(const Bounds& box, std::vector<int>& out) const;
  // The node nearest to p that the constraint allows; an empty answer when
  // none is within its maximum distance.
  NNInfo GetNearest(const glm::vec3& p, const NNConstraint& constraint) const;
  bool Suitable(int i, const NNConstraint& constraint) const;

 private:
  uint8_t ComputeLinks(int n) const;

  int width_;
  int depth_;
  float nodeSize_;
  glm::vec3 center_;
  glm::vec3 origin_;  // corner of cell (0, 0)
  uint32_t graphIndex_ = 0;
  uint32_t straightCost_;
  uint32_t diagonalCost_;
  MovementPlane plane_;
  std::vector<uint8_t> walkable_;
  std::vector<uint32_t> penalty_;
  std::vector<uint8_t> tag_;
  std::vector<uint8_t> links_;
  std::vector<uint8_t> bakedWalkable_;
  std::vector<uint32_t> bakedPenalty_;
  static uint64_t NextNearestVersion() {
    static uint64_t last = 0;
    return ++last;
  }

  uint64_t nearestVersion_ = NextNearestVersion();
};

}  // namespace Engine
