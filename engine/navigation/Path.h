#pragma once
// Path: one start-to-end request and, once searched, its answer. Paths are
// pooled by the path-finding service: whoever keeps a path beyond the
// completion call claims it (Claim(owner)) and releases it later
// (Release(owner)); an unclaimed returned path goes back to the pool and is
// reused by a later request, so a released path must not be touched.
//
// State runs Created -> Queued -> Searching -> Returning -> Returned, once.
// CompleteState tells the answer: Complete (points from start to end),
// Error (no start or end node, or the end is unreachable from the start:
// no partial paths are made) or NotCalculated before. Points start at the
// request's start (clamped onto its node's cell) and end at the request's
// end (clamped onto the end node's cell); a path within one node has one
// point. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace Engine {

class GridGraph;
class Seeker;
class PathfindingService;
struct LifeState;

enum class PathState { Created, Queued, Searching, Returning, Returned };
enum class PathCompleteState { NotCalculated, Error, Complete, Partial };

class Path {
 public:
  PathState State() const { return state_; }
  PathCompleteState CompleteState() const { return complete_; }
  bool IsDone() const { return state_ == PathState::Returning || state_ == PathState::Returned; }
  bool Error() const { return complete_ == PathCompleteState::Error; }
  // Every path this service makes is a start-to-end path.
  bool IsStartEndPath() const { return true; }

  glm::vec3 StartPoint() const { return start_; }
  glm::vec3 EndPoint() const { return end_; }
  const std::vector<glm::vec3>& VectorPath() const { return points_; }
  const std::vector<int>& Nodes() const { return nodes_; }
  // The graph that holds the first node (null on error).
  const GridGraph* StartGraph() const { return graph_; }
  uint64_t Id() const { return id_; }
  int ClaimCount() const { return static_cast<int>(claims_.size()); }

  // An owner claims once; a second claim by the same owner is ignored, as
  // is a release by an owner that holds no claim.
  void Claim(const void* owner);
  void Release(const void* owner);

 private:
  friend class PathfindingService;
  friend class Seeker;
  void Reset();

  PathfindingService* service_ = nullptr;
  PathState state_ = PathState::Created;
  PathCompleteState complete_ = PathCompleteState::NotCalculated;
  glm::vec3 start_{0.0f};
  glm::vec3 end_{0.0f};
  std::vector<glm::vec3> points_;
  std::vector<int> nodes_;
  std::vector<const void*> claims_;
  const GridGraph* graph_ = nullptr;
  Seeker* seeker_ = nullptr;
  std::shared_ptr<const LifeState> seekerLife_;
  uint64_t id_ = 0;
  uint32_t graphMask_ = ~0u;
  uint32_t tags_ = ~0u;
  bool cancelled_ = false;
  bool pooled_ = false;
};

}  // namespace Engine
