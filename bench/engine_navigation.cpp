// Grid path search on a restaurant-sized floor (walls with doors, tables,
// penalty patches), ours beside Boost.Graph's astar_search on the same grid,
// the same 8-neighbour links, the same integer costs and the same octile
// heuristic. Boost runs on an adjacency list built once outside the timing.
#include <algorithm>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>

#include "engine/navigation/GridGraph.h"
#include "engine/navigation/PathfindingService.h"

namespace {

// Compares two A* searches between the same two points on one generated floor. MakeFloor marks
// blocked cells, reopens doorways, adds penalties and then bakes the links. One benchmark asks the
// pathfinding service for a path; the other copies the links and costs into a Boost graph and
// searches that. Both report the node count of the last path, so a difference in the routes found
// can show up beside the times.
constexpr int kW = 120;
constexpr int kD = 100;

Engine::GridGraph MakeFloor() {
  Engine::GridGraph g(kW, kD, 0.25f, glm::vec3(15.0f, 0.0f, 12.5f));
  // Both corners are inclusive, which is why a table six cells wide ends at tx + 5.
  auto block = [&](int x0, int z0, int x1, int z1) {
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x)
        g.SetWalkable(g.NodeIndex(x, z), false);
  };
  // Two inner walls with doors: kitchen, hall, terrace.
  block(40, 0, 41, kD - 1);
  block(80, 0, 81, kD - 1);
  // Each wall is two cells thick, so a door must reopen both columns, and only after the wall has
  // been blocked.
  for (int z = 45; z < 52; ++z) {
    g.SetWalkable(g.NodeIndex(40, z), true);
    g.SetWalkable(g.NodeIndex(41, z), true);
  }
  for (int z = 10; z < 16; ++z) {
    g.SetWalkable(g.NodeIndex(80, z), true);
    g.SetWalkable(g.NodeIndex(81, z), true);
  }
  // Tables of 6 x 6 cells in rows.
  for (int tz = 8; tz + 6 < kD; tz += 14)
    for (int tx = 48; tx + 6 < 78; tx += 12)
      block(tx, tz, tx + 5, tz + 5);
  // Columns start at 88, 100 and 112, rows at 20, 36, 52, 68 and 84, giving 15 tables.
  for (int tz = 20; tz + 6 < kD; tz += 16)
    for (int tx = 88; tx + 6 < kW; tx += 12)
      block(tx, tz, tx + 5, tz + 5);
  // Counters in the kitchen.
  block(10, 20, 30, 22);
  block(10, 60, 30, 62);
  // Penalty patches (moving obstacles around tables).
  for (int z = 0; z < kD; ++z)
    for (int x = 0; x < kW; ++x)
      if (g.Walkable(g.NodeIndex(x, z)) && (x / 6 + z / 6) % 5 == 0)
        g.SetPenalty(g.NodeIndex(x, z), 500000);
  // Comes after the last walkability and penalty edit, so the links and baked data describe the
  // finished floor.
  g.RecalculateAllConnections();
  g.Bake();
  return g;
}

const glm::vec3 kStart(0.3f, 0.0f, 0.3f);  // kitchen corner
const glm::vec3 kEnd(29.7f, 0.0f, 24.7f);  // far terrace corner

void BM_GridSearch_Ours(benchmark::State& state) {
  Engine::PathfindingService service;
  service.AddGraph(MakeFloor());
  size_t length = 0;
  for (auto _ : state) {
    Engine::Path& p = service.NewPath(kStart, kEnd);
    service.SearchNow(p);
    // Read before Release, because a pooled path may be reused afterwards.
    length = p.Nodes().size();
    benchmark::DoNotOptimize(length);
    p.Claim(&service);
    p.Release(&service);  // back to the pool
  }
  state.counters["nodes"] = static_cast<double>(length);
}
BENCHMARK(BM_GridSearch_Ours);

using BoostGraph = boost::adjacency_list<boost::vecS,
                                         boost::vecS,
                                         boost::directedS,
                                         boost::no_property,
                                         boost::property<boost::edge_weight_t, uint64_t>>;
using Vertex = boost::graph_traits<BoostGraph>::vertex_descriptor;

// Thrown to leave astar_search, which has no return value or flag for stopping early.
struct FoundGoal {};

struct GoalVisitor : boost::default_astar_visitor {
  Vertex goal;
  explicit GoalVisitor(Vertex g) : goal(g) {}
  // Boost calls this when a vertex leaves the open queue, not when it is first discovered, so a
  // cheaper route to the goal cannot still be waiting there.
  void examine_vertex(Vertex u, const BoostGraph&) {
    if (u == goal)
      throw FoundGoal{};
  }
};

struct Octile : boost::astar_heuristic<BoostGraph, uint64_t> {
  const Engine::GridGraph* g;
  int ex, ez;
  Octile(const Engine::GridGraph* graph, int goal)
      : g(graph), ex(graph->NodeX(goal)), ez(graph->NodeZ(goal)) {}
  uint64_t operator()(Vertex v) const {
    // The difference is taken as a signed int and made positive before the cast; unsigned
    // subtraction would wrap for cells before the goal.
    const uint64_t dx = static_cast<uint64_t>(std::abs(g->NodeX(static_cast<int>(v)) - ex));
    const uint64_t dz = static_cast<uint64_t>(std::abs(g->NodeZ(static_cast<int>(v)) - ez));
    const uint64_t lo = std::min(dx, dz), hi = std::max(dx, dz);
    // With dx 3 and dz 5 this is three diagonal steps plus two straight ones. Penalties are left
    // out, so they can only make the real cost higher than the estimate.
    return g->DiagonalCost() * lo + g->StraightCost() * (hi - lo);
  }
};

void BM_GridSearch_BoostGraphAstar(benchmark::State& state) {
  const Engine::GridGraph g = MakeFloor();
  // Vertex numbers equal grid node indices, which lets Octile turn a vertex straight back into a
  // cell.
  BoostGraph bg(static_cast<size_t>(g.NodeCount()));
  for (int i = 0; i < g.NodeCount(); ++i)
    for (int k = 0; k < 8; ++k)
      if (g.Connections(i) & (1u << k)) {
        const int m = g.Neighbour(i, k);
        // The penalty belongs to the cell being entered, so the two directions of a link can have
        // different weights.
        boost::add_edge(static_cast<Vertex>(i), static_cast<Vertex>(m),
                        static_cast<uint64_t>(g.StepCost(k)) + g.Penalty(m), bg);
      }
  Engine::NNConstraint c;
  const Vertex start = static_cast<Vertex>(g.GetNearest(kStart, c).node);
  const Vertex goal = static_cast<Vertex>(g.GetNearest(kEnd, c).node);
  // Allocated once and reused, since astar_search resets all three maps at the start of each call.
  std::vector<Vertex> pred(static_cast<size_t>(g.NodeCount()));
  std::vector<uint64_t> dist(static_cast<size_t>(g.NodeCount()));
  std::vector<uint64_t> rank(static_cast<size_t>(g.NodeCount()));
  size_t length = 0;
  for (auto _ : state) {
    try {
      boost::astar_search(
          bg, start, Octile(&g, static_cast<int>(goal)),
          boost::predecessor_map(&pred[0]).distance_map(&dist[0]).rank_map(&rank[0]).visitor(
              GoalVisitor(goal)));
    } catch (const FoundGoal&) {
    }
    // Starts at one to count the start node itself. The walk back relies on the goal having been
    // reached, as an unreached vertex is its own predecessor.
    length = 1;
    for (Vertex v = goal; v != start; v = pred[v])
      ++length;
    benchmark::DoNotOptimize(length);
  }
  state.counters["nodes"] = static_cast<double>(length);
}
BENCHMARK(BM_GridSearch_BoostGraphAstar);

}  // namespace
