/*
 * Answers path requests with an A* search over one grid graph, spread over several steps by a
 * budget of node expansions. A request goes from NewPath to Enqueue, is searched by BeginSearch
 * and Continue, is closed by Finish and handed out by Deliver at the end of a Step. The open heap,
 * costs and parents live in the service, so one search is under way at a time and resumes where
 * the budget ran out. Graph edits queued as work items run between searches. The service's own
 * claim keeps a path out of the pool until it is delivered.
 */
#include "engine/navigation/PathfindingService.h"

#include <algorithm>
#include <utility>

#include "engine/navigation/Seeker.h"
#include "engine/platform/ErrorReporter.h"
#include "engine/scene/LifeToken.h"

namespace Engine {

namespace {

// Min-heap order: smaller total first, then smaller estimate, then smaller
// node index. std heaps keep the largest on top, hence "greater".
struct OpenGreater {
  // The estimate breaks ties in favour of the node that seems closer to the end: total 7 with
  // estimate 2 pops before total 7 with estimate 3. The node index makes the order total, so equal
  // costs give the same path each time.
  template <class E>
  bool operator()(const E& a, const E& b) const {
    if (a.f != b.f)
      return a.f > b.f;
    if (a.h != b.h)
      return a.h > b.h;
    return a.node > b.node;
  }
};

}  // namespace

void Path::Claim(const void* owner) {
  if (std::find(claims_.begin(), claims_.end(), owner) == claims_.end())
    claims_.push_back(owner);
}

void Path::Release(const void* owner) {
  auto it = std::find(claims_.begin(), claims_.end(), owner);
  if (it == claims_.end())
    return;
  claims_.erase(it);
  // Before the Returned state the queue or the search may still hold the path, so dropping the
  // last claim early does not pool it.
  if (claims_.empty() && state_ == PathState::Returned && service_ != nullptr)
    service_->ReleaseToPool(*this);
}

// Leaves start, end, id, service and the pooled flag to NewPath. Clearing the vectors keeps their
// storage for the next request.
void Path::Reset() {
  state_ = PathState::Created;
  complete_ = PathCompleteState::NotCalculated;
  points_.clear();
  nodes_.clear();
  claims_.clear();
  graph_ = nullptr;
  seeker_ = nullptr;
  seekerLife_.reset();
  graphMask_ = ~0u;
  tags_ = ~0u;
  cancelled_ = false;
}

namespace {

// Numbers every set of graphs of every service, so a stamp is never reused.
uint64_t NextGraphSet() {
  static uint64_t last = 0;
  return ++last;
}

}  // namespace

PathfindingService::PathfindingService() : graphSet_(NextGraphSet()) {}
PathfindingService::~PathfindingService() = default;

GridGraph& PathfindingService::AddGraph(GridGraph graph) {
  // The index is the graph's position in the list. Each graph is allocated on its own, so the
  // returned reference survives later additions, until RemoveGraphs.
  graph.SetGraphIndex(static_cast<uint32_t>(graphs_.size()));
  graphs_.push_back(std::make_unique<GridGraph>(std::move(graph)));
  graphSet_ = NextGraphSet();
  return *graphs_.back();
}

void PathfindingService::RemoveGraphs() {
  // The running search reads its graph, so it must end before the graphs are destroyed. It and the
  // queued paths become cancelled errors that the next Step releases without a callback.
  if (current_ != nullptr) {
    current_->cancelled_ = true;
    Finish(false);
  }
  for (size_t i = queueHead_; i < queue_.size(); ++i) {
    Path* p = queue_[i];
    p->cancelled_ = true;
    p->complete_ = PathCompleteState::Error;
    p->state_ = PathState::Returning;
    returning_.push_back(p);
  }
  queue_.clear();
  queueHead_ = 0;
  graphs_.clear();
  graphSet_ = NextGraphSet();
}

namespace {

// The nearest node over every graph under the constraint, with its graph
// (null when no graph has one).
std::pair<NNInfo, const GridGraph*> NearestOverGraphs(
    const std::vector<std::unique_ptr<GridGraph>>& graphs,
    const glm::vec3& p,
    const NNConstraint& c) {
  std::pair<NNInfo, const GridGraph*> best{NNInfo{}, nullptr};
  float bestSq = 0.0f;
  for (const auto& g : graphs) {
    const NNInfo n = g->GetNearest(p, c);
    if (!n)
      continue;
    glm::vec3 d = n.position - p;
    if (c.distanceXZ)
      d.y = 0.0f;
    // Measured to the point clamped onto the node's cell, not to its centre. On a tie the graph
    // added first wins.
    const float sq = glm::dot(d, d);
    if (best.second == nullptr || sq < bestSq) {
      best = {n, g.get()};
      bestSq = sq;
    }
  }
  return best;
}

}  // namespace

NNInfo PathfindingService::GetNearest(const glm::vec3& p, const NNConstraint& c) const {
  return NearestOverGraphs(graphs_, p, c).first;
}

const GridGraph* PathfindingService::GraphOfNearest(const glm::vec3& p,
                                                    const NNConstraint& c) const {
  return NearestOverGraphs(graphs_, p, c).second;
}

void PathfindingService::AddWorkItem(WorkItem item) {
  if (item)
    work_.push_back(std::move(item));
}

Path& PathfindingService::NewPath(const glm::vec3& start, const glm::vec3& end) {
  Path* p;
  if (!free_.empty()) {
    p = free_.back();
    free_.pop_back();
  } else {
    // Paths are owned here for good and allocated singly, so raw pointers to them stay valid while
    // this list grows.
    all_.push_back(std::make_unique<Path>());
    p = all_.back().get();
  }
  p->Reset();
  p->pooled_ = false;
  p->service_ = this;
  p->start_ = start;
  p->end_ = end;
  // A recycled object gets a new id, which tells its requests apart.
  p->id_ = nextId_++;
  return *p;
}

void PathfindingService::Enqueue(Path& path) {
  if (path.state_ != PathState::Created)
    return;
  path.state_ = PathState::Queued;
  path.Claim(this);
  // A full list first drops the paths already taken.
  if (queueHead_ > 0 && queue_.size() == queue_.capacity()) {
    // With 8 slots full and 5 taken, the 3 waiting paths move to the front and the new one fits
    // without growing the list.
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(queueHead_));
    queueHead_ = 0;
  }
  queue_.push_back(&path);
}

Path* PathfindingService::PopQueued() {
  // Needs at least one waiting path; callers test queueHead_ against the size first.
  Path* p = queue_[queueHead_++];
  if (queueHead_ == queue_.size()) {
    queue_.clear();
    queueHead_ = 0;
  }
  return p;
}

void PathfindingService::ReleaseToPool(Path& path) {
  // Pooling a path twice would hand the same object to two requests.
  if (path.pooled_)
    return;
  path.pooled_ = true;
  // Dropped now, so an idle path does not keep the seeker's life state in memory.
  path.seekerLife_.reset();
  free_.push_back(&path);
}

void PathfindingService::RunWorkItems() {
  // Only the items queued before this pass: one added by an item waits.
  const size_t count = work_.size();
  for (size_t i = 0; i < count && !work_.empty(); ++i) {
    WorkItem item = std::move(work_.front());
    // Taken off the list before it runs, so the item itself may add more work.
    work_.pop_front();
    ErrorReporter::Guard("PathfindingWorkItem", [&] { item(); });
  }
}

void PathfindingService::BeginSearch(Path& path) {
  current_ = &path;
  path.state_ = PathState::Searching;
  NNConstraint c;
  c.graphMask = path.graphMask_;
  c.constrainTags = true;
  c.tags = path.tags_;
  // The start alone picks the graph, and the end is then looked up in that same graph, so a path
  // does not cross graphs. Walkability is constrained by default.
  graph_ = const_cast<GridGraph*>(GraphOfNearest(path.start_, c));
  // Continue reads -1 as a failed lookup and finishes the path as an error.
  startNode_ = endNode_ = -1;
  if (graph_ == nullptr)
    return;
  startNode_ = graph_->GetNearest(path.start_, c).node;
  endNode_ = graph_->GetNearest(path.end_, c).node;
  const size_t n = static_cast<size_t>(graph_->NodeCount());
  // The arrays are cleared only when the node count changes. Otherwise raising the stamp makes
  // older marks stale at once, and g_ and parent_ count only where seen_ equals the stamp.
  if (seen_.size() != n) {
    seen_.assign(n, 0);
    closed_.assign(n, 0);
    g_.assign(n, 0);
    parent_.assign(n, -1);
    stamp_ = 0;
  }
  // After wrapping to 0 the stamp would match cleared entries and, later, old marks, so everything
  // is wiped and counting restarts at 1.
  if (++stamp_ == 0) {
    std::fill(seen_.begin(), seen_.end(), 0);
    std::fill(closed_.begin(), closed_.end(), 0);
    stamp_ = 1;
  }
  open_.clear();
  if (startNode_ < 0 || endNode_ < 0)
    return;
  seen_[static_cast<size_t>(startNode_)] = stamp_;
  g_[static_cast<size_t>(startNode_)] = 0;
  parent_[static_cast<size_t>(startNode_)] = -1;
  open_.push_back({0, 0, startNode_});
}

// Returns true once the path is finished, found or not, and false when the budget ran out first;
// the open heap and the marks then stay for the next call.
bool PathfindingService::Continue(int& budget) {
  if (graph_ == nullptr || startNode_ < 0 || endNode_ < 0) {
    Finish(false);
    return true;
  }
  const GridGraph& g = *graph_;
  const int width = g.Width();
  const int ex = g.NodeX(endNode_), ez = g.NodeZ(endNode_);
  const uint64_t straight = g.StraightCost(), diagonal = g.DiagonalCost();
  const uint32_t tags = current_->tags_;
  // Neighbour k as an index step and a coordinate step (links exist only to
  // nodes inside the grid, so no bounds test is needed).
  static constexpr int kDx[8] = {0, 1, 0, -1, -1, 1, 1, -1};
  static constexpr int kDz[8] = {-1, 0, 1, 0, -1, -1, 1, 1};
  // With width 10, k = 4 (x - 1, z - 1) is an index step of -11. The order of k must match the
  // link bits.
  int step[8];
  for (int k = 0; k < 8; ++k)
    step[k] = kDx[k] + kDz[k] * width;
  // The cheapest walk on an open grid: diagonals first, then straight steps. For dx = 5, dz = 2 at
  // costs 1000 and 1414 it is 2 x 1414 + 3 x 1000 = 5828. Penalties only add to that.
  auto heuristic = [&](int x, int z) -> uint64_t {
    const uint64_t dx = static_cast<uint64_t>(std::abs(x - ex));
    const uint64_t dz = static_cast<uint64_t>(std::abs(z - ez));
    const uint64_t lo = std::min(dx, dz), hi = std::max(dx, dz);
    return diagonal * lo + straight * (hi - lo);
  };
  while (budget > 0) {
    if (open_.empty()) {
      Finish(false);
      return true;
    }
    std::pop_heap(open_.begin(), open_.end(), OpenGreater{});
    const OpenEntry e = open_.back();
    open_.pop_back();
    if (closed_[static_cast<size_t>(e.node)] == stamp_)
      continue;  // a stale, costlier entry of a node already closed
    closed_[static_cast<size_t>(e.node)] = stamp_;
    // Only newly closed nodes are charged; stale heap entries are skipped for free.
    --budget;
    ++expansions_;
    // Tested when popped, not when first reached, since a cheaper way to the end may still turn up
    // until then.
    if (e.node == endNode_) {
      Finish(true);
      return true;
    }
    const uint8_t links = g.Connections(e.node);
    const int x = e.node % width, z = e.node / width;
    const uint64_t base = g_[static_cast<size_t>(e.node)];
    for (int k = 0; k < 8; ++k) {
      if ((links & (1u << k)) == 0)
        continue;
      const int m = e.node + step[k];
      if (closed_[static_cast<size_t>(m)] == stamp_ || ((tags >> g.Tag(m)) & 1u) == 0)
        continue;
      const uint64_t cost = base + (k < 4 ? straight : diagonal) + g.Penalty(m);
      // A cheaper way pushes a second entry instead of changing the first, which is left in the
      // heap to be skipped once the node is closed.
      if (seen_[static_cast<size_t>(m)] == stamp_ && g_[static_cast<size_t>(m)] <= cost)
        continue;
      seen_[static_cast<size_t>(m)] = stamp_;
      g_[static_cast<size_t>(m)] = cost;
      parent_[static_cast<size_t>(m)] = e.node;
      const uint64_t h = heuristic(x + kDx[k], z + kDz[k]);
      open_.push_back({cost + h, h, m});
      std::push_heap(open_.begin(), open_.end(), OpenGreater{});
    }
  }
  return false;
}

void PathfindingService::Finish(bool found) {
  Path& p = *current_;
  current_ = nullptr;
  if (found) {
    // Parents lead from the end back to the start, whose parent is -1, hence the reversal.
    for (int n = endNode_; n >= 0; n = parent_[static_cast<size_t>(n)])
      p.nodes_.push_back(n);
    std::reverse(p.nodes_.begin(), p.nodes_.end());
    const GridGraph& g = *graph_;
    const float h = g.NodeSize() * 0.5f;
    auto clampTo = [&](int node, const glm::vec3& q) {
      const glm::vec3 c = g.Position(node);
      // A centre at x = 4.5 with node size 1 limits x to 4..5, so 5.3 becomes 5. The height is the
      // node's own.
      return glm::vec3(std::clamp(q.x, c.x - h, c.x + h), c.y, std::clamp(q.z, c.z - h, c.z + h));
    };
    p.points_.reserve(p.nodes_.size());
    for (int n : p.nodes_)
      p.points_.push_back(g.Position(n));
    if (p.points_.size() == 1) {
      p.points_[0] = clampTo(p.nodes_[0], p.end_);
    } else {
      p.points_.front() = clampTo(p.nodes_.front(), p.start_);
      p.points_.back() = clampTo(p.nodes_.back(), p.end_);
    }
    p.graph_ = graph_;
    p.complete_ = PathCompleteState::Complete;
  } else {
    p.complete_ = PathCompleteState::Error;
  }
  p.state_ = PathState::Returning;
  returning_.push_back(&p);
}

void PathfindingService::SearchNow(Path& path) {
  if (current_ != nullptr || path.state_ != PathState::Created)
    return;
  path.Claim(this);
  BeginSearch(path);
  // Each unit closes a different node, so NodeCount() units cover the whole graph, and one more
  // lets the loop see the empty heap and report failure.
  int budget = graph_ != nullptr ? graph_->NodeCount() + 1 : 1;
  Continue(budget);
  // Leave it returned, claimed by the caller alone.
  returning_.pop_back();
  path.state_ = PathState::Returned;
  // Erased directly: Release would pool the path if the caller has not claimed it yet.
  path.claims_.erase(std::find(path.claims_.begin(), path.claims_.end(), this));
}

void PathfindingService::Deliver(Path& path) {
  path.state_ = PathState::Returned;
  // The life state is checked before the raw seeker pointer is followed. A path the seeker has
  // since replaced is released without a callback.
  if (!path.cancelled_ && path.seeker_ != nullptr && path.seekerLife_ != nullptr &&
      path.seekerLife_->alive && path.seeker_->IsEnabled() &&
      path.seeker_->GetCurrentPath() == &path) {
    ErrorReporter::Guard("PathCallback", [&] { path.seeker_->Deliver(path); });
  }
  path.Release(this);
}

void PathfindingService::Step() {
  if (current_ == nullptr)
    RunWorkItems();
  // The budget is shared: if it is 1000 and one path takes 300, the next may use 700 in the same
  // step.
  int budget = budget_;
  while (budget > 0) {
    if (current_ == nullptr) {
      while (queueHead_ < queue_.size() && queue_[queueHead_]->cancelled_) {
        Path* p = PopQueued();
        p->state_ = PathState::Returning;
        p->complete_ = PathCompleteState::Error;
        returning_.push_back(p);
      }
      if (queueHead_ == queue_.size())
        break;
      Path* next = PopQueued();
      BeginSearch(*next);
    }
    if (current_->cancelled_) {
      Finish(false);  // nobody will read it: stop reading the graph for it
      continue;
    }
    // Waiting graph edits get their turn here, before the next search begins.
    if (Continue(budget) && !work_.empty())
      RunWorkItems();
  }
  // Callbacks may cause more paths to be returned; those go into the other list and wait for the
  // next step, so this loop's list does not change.
  delivering_.swap(returning_);
  for (Path* p : delivering_)
    Deliver(*p);
  delivering_.clear();
}

}  // namespace Engine
