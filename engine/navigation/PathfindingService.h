#pragma once
// PathfindingService: the graphs, the queue of path requests and the queue
// of graph work items of one runtime, all served on the main thread in the
// runtime's path-finding step (Step()), never inside the call that asked.
//
// Step() does, in order:
//   1. graph work items queued before this step, in order, unless a search
//      is half done (then they wait for it to end);
//   2. searches, oldest request first, until the step's expansion budget
//      (SetExpansionBudget, nodes taken off the open list) is spent; a
//      search that runs out of budget goes on in the next step; between two
//      searches the work items queued meanwhile run, so a graph change never
//      meets a search that reads the graph;
//   3. completions of the searches finished in this step, in order of
//      finishing: the searcher's callbacks (Seeker), unless the request was
//      cancelled, replaced, or its searcher is gone or disabled.
// Work items and requests added during a step wait for the next one.
//
// The search is A* over integer costs (GridGraph) with the octile distance
// as heuristic; ties between equal totals go to the smaller remaining
// estimate, then the smaller node index, so one graph and one request give
// one path. An unreachable end closes every node it can reach at most once,
// so the search ends within the graph's node count, with an Error.
//
// Current() is the current runtime's service.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/navigation/GridGraph.h"
#include "engine/navigation/Path.h"

namespace Engine {

class PathfindingService {
 public:
  PathfindingService();
  ~PathfindingService();
  PathfindingService(const PathfindingService&) = delete;
  PathfindingService& operator=(const PathfindingService&) = delete;

  static PathfindingService* Current();

  // Graphs: the first one added is the main grid. Removing them drops every
  // request still queued (as cancelled).
  GridGraph& AddGraph(GridGraph graph);
  GridGraph* MainGrid() { return graphs_.empty() ? nullptr : graphs_.front().get(); }
  size_t GraphCount() const { return graphs_.size(); }
  GridGraph& Graph(size_t i) { return *graphs_[i]; }
  void RemoveGraphs();

  // The nearest node over every graph the constraint's mask allows.
  NNInfo GetNearest(const glm::vec3& p, const NNConstraint& constraint) const;
  const GridGraph* GraphOfNearest(const glm::vec3& p, const NNConstraint& constraint) const;
  // With exactly one graph: equal stamps, equal nearest-node answers (the
  // set of graphs, a number no other service or earlier set ever had, and
  // the graph's version). With none or several: an empty stamp, which
  // promises nothing.
  struct NearestStamp {
    uint64_t graphSet = 0;
    uint64_t version = 0;
    explicit operator bool() const { return graphSet != 0; }
    bool operator==(const NearestStamp&) const = default;
  };
  // Inline: agents read it every frame.
  NearestStamp NearestVersion() const {
    if (graphs_.size() != 1)
      return {};
    return {graphSet_, graphs_.front()->NearestVersion()};
  }

  using WorkItem = std::function<void()>;
  void AddWorkItem(WorkItem item);
  size_t PendingWorkItems() const { return work_.size(); }

  void SetExpansionBudget(int nodesPerStep) { budget_ = nodesPerStep > 0 ? nodesPerStep : 1; }
  int ExpansionBudget() const { return budget_; }

  void Step();

  // Requests (the Seeker's road; tests may use it directly).
  Path& NewPath(const glm::vec3& start, const glm::vec3& end);
  void Enqueue(Path& path);
  size_t QueuedPaths() const { return queue_.size() - queueHead_ + (current_ != nullptr ? 1 : 0); }
  // Paths alive (claimed, queued or waiting to return) and pooled.
  size_t LivePaths() const { return all_.size() - free_.size(); }
  size_t PooledPaths() const { return free_.size(); }
  // Nodes expanded since construction (for tests and benchmarks).
  uint64_t TotalExpansions() const { return expansions_; }

  // Runs one search to its end at once, outside the queues (benchmarks).
  void SearchNow(Path& path);

 private:
  friend class Path;
  friend class Seeker;
  void ReleaseToPool(Path& path);
  void RunWorkItems();
  // Takes the oldest queued path.
  Path* PopQueued();
  void BeginSearch(Path& path);
  // Expands up to `budget` nodes; true when the search ended.
  bool Continue(int& budget);
  void Finish(bool found);
  void Deliver(Path& path);

  struct OpenEntry {
    uint64_t f;
    uint64_t h;
    int node;
  };

  std::vector<std::unique_ptr<GridGraph>> graphs_;
  uint64_t graphSet_;
  std::vector<std::unique_ptr<Path>> all_;
  std::vector<Path*> free_;
  // Queued paths, oldest first from queueHead_: a list that keeps its room
  // (a deque takes a new chunk every few dozen requests).
  std::vector<Path*> queue_;
  size_t queueHead_ = 0;
  std::vector<Path*> returning_;
  std::vector<Path*> delivering_;
  std::deque<WorkItem> work_;
  int budget_ = 20000;
  uint64_t nextId_ = 1;
  uint64_t expansions_ = 0;

  // The search in progress.
  Path* current_ = nullptr;
  GridGraph* graph_ = nullptr;
  int startNode_ = -1;
  int endNode_ = -1;
  uint32_t stamp_ = 0;
  std::vector<uint32_t> seen_;    // == stamp_: g_ and parent_ are of this search
  std::vector<uint32_t> closed_;  // == stamp_: closed in this search
  std::vector<uint64_t> g_;
  std::vector<int> parent_;
  std::vector<OpenEntry> open_;
};

}  // namespace Engine
