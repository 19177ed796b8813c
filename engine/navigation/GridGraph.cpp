/*
 * Keeps a flat grid as parallel per-node arrays and answers region and nearest-node queries on it.
 * The link masks are derived from walkability, so they have to be recomputed after it changes. The
 * constructor leaves an all-walkable grid, linked and baked; FromJson starts from that, overwrites
 * cells from the asset, then links and bakes again. Cells are laid out in x and z from origin_,
 * the minimum corner, and their centres share one height.
 */
#include "engine/navigation/GridGraph.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace Engine {

namespace {

// Directions 0 to 3 are straight and 4 to 7 diagonal. The index is also the bit number in a link
// mask, so all four tables must keep the same order.
constexpr int kDx[8] = {0, 1, 0, -1, -1, 1, 1, -1};
constexpr int kDz[8] = {-1, 0, 1, 0, -1, -1, 1, 1};
// The two straight directions beside each diagonal.
constexpr int kSideA[8] = {0, 0, 0, 0, 3, 1, 1, 3};
constexpr int kSideB[8] = {0, 0, 0, 0, 0, 0, 2, 2};

// The cell coordinate of v along one axis, clamped into [0, count). The
// floor is taken by hand: std::floor is a library call on the baseline
// target, and nearest-node queries run for every agent every frame.
int CellCoord(float v, float origin, float size, int count) {
  // With origin -4 and size 2, v = -0.5 gives 1.75, so cell 1. Values beyond the grid end up in
  // the border cell.
  const float f = (v - origin) / size;
  int c = static_cast<int>(f);
  if (static_cast<float>(c) > f)
    --c;
  return std::clamp(c, 0, count - 1);
}

glm::vec3 CellCentre(const glm::vec3& origin, float size, int x, int z) {
  return origin + glm::vec3((static_cast<float>(x) + 0.5f) * size, 0.0f,
                            (static_cast<float>(z) + 0.5f) * size);
}

}  // namespace

GridGraph::GridGraph(int width, int depth, float nodeSize, const glm::vec3& center)
    : width_(width), depth_(depth), nodeSize_(nodeSize), center_(center) {
  // The cap keeps the node count at 16,777,216 or less, well within int.
  if (width <= 0 || depth <= 0 || width > 4096 || depth > 4096)
    throw GridGraphError("grid size out of range");
  // Written as a negated comparison so that NaN is refused too.
  if (!(nodeSize > 0.0f) || !std::isfinite(nodeSize))
    throw GridGraphError("grid node size must be positive");
  // Four cells of size 2 centred on 0 start at -4, with centres at -3, -1, 1 and 3.
  origin_ = center - glm::vec3(static_cast<float>(width) * nodeSize * 0.5f, 0.0f,
                               static_cast<float>(depth) * nodeSize * 0.5f);
  // Costs are whole thousandths of a world unit, with 1414 standing for 1000 times the square root
  // of 2. A node size of 0.5 gives 500 and 707.
  straightCost_ = static_cast<uint32_t>(std::lround(1000.0 * nodeSize));
  diagonalCost_ = static_cast<uint32_t>(std::lround(1414.0 * nodeSize));
  const size_t n = static_cast<size_t>(NodeCount());
  walkable_.assign(n, 1);
  penalty_.assign(n, 0);
  tag_.assign(n, 0);
  links_.assign(n, 0);
  RecalculateAllConnections();
  Bake();
}

glm::vec3 GridGraph::Position(int index) const {
  return CellCentre(origin_, nodeSize_, NodeX(index), NodeZ(index));
}

// There is no miss: a point outside the grid gets the nearest border node, and height is ignored.
int GridGraph::NodeAt(const glm::vec3& p) const {
  return NodeIndex(CellCoord(p.x, origin_.x, nodeSize_, width_),
                   CellCoord(p.z, origin_.z, nodeSize_, depth_));
}

int GridGraph::Neighbour(int i, int k) const {
  const int x = NodeX(i) + kDx[k];
  const int z = NodeZ(i) + kDz[k];
  // Checked per axis, because an index computed from an x outside the row could name a cell in
  // another row.
  if (x < 0 || z < 0 || x >= width_ || z >= depth_)
    return -1;
  return NodeIndex(x, z);
}

uint8_t GridGraph::ComputeLinks(int n) const {
  uint8_t mask = 0;
  if (walkable_[static_cast<size_t>(n)] == 0)
    return mask;
  for (int k = 0; k < 4; ++k) {
    const int m = Neighbour(n, k);
    if (m >= 0 && walkable_[static_cast<size_t>(m)] != 0)
      mask |= static_cast<uint8_t>(1u << k);
  }
  // Must follow the straight pass, whose bits it reads. A diagonal needs both cells beside it
  // open, so paths cannot cut a corner: direction 6 (+1, +1) requires 1 (+1, 0) and 2 (0, +1).
  for (int k = 4; k < 8; ++k) {
    const int m = Neighbour(n, k);
    if (m >= 0 && walkable_[static_cast<size_t>(m)] != 0 && (mask & (1u << kSideA[k])) != 0 &&
        (mask & (1u << kSideB[k])) != 0)
      mask |= static_cast<uint8_t>(1u << k);
  }
  return mask;
}

// A mask depends on the node and its eight neighbours, so a change at i reaches no further than
// this 3x3 block, clipped at the borders.
void GridGraph::RecalculateConnections(int i) {
  const int x0 = NodeX(i), z0 = NodeZ(i);
  for (int z = std::max(0, z0 - 1); z <= std::min(depth_ - 1, z0 + 1); ++z)
    for (int x = std::max(0, x0 - 1); x <= std::min(width_ - 1, x0 + 1); ++x)
      links_[static_cast<size_t>(NodeIndex(x, z))] = ComputeLinks(NodeIndex(x, z));
}

void GridGraph::RecalculateAllConnections() {
  for (int i = 0; i < NodeCount(); ++i)
    links_[static_cast<size_t>(i)] = ComputeLinks(i);
}

// Snapshots walkability and penalties; tags and links are not included.
void GridGraph::Bake() {
  bakedWalkable_ = walkable_;
  bakedPenalty_ = penalty_;
}

void GridGraph::GetNodesInRegion(const Bounds& box, std::vector<int>& out) const {
  out.clear();
  const glm::vec3 mn = box.Min(), mx = box.Max();
  // Centres sit half a cell in, hence the 0.5. With origin 0 and size 1, a box from 1.2 to 3.6
  // gives ceil(0.7) = 1 and floor(3.1) = 3, the centres 1.5, 2.5 and 3.5. A box beside the grid
  // yields an empty range.
  const int x0 = std::max(0, static_cast<int>(std::ceil((mn.x - origin_.x) / nodeSize_ - 0.5f)));
  const int x1 =
      std::min(width_ - 1, static_cast<int>(std::floor((mx.x - origin_.x) / nodeSize_ - 0.5f)));
  const int z0 = std::max(0, static_cast<int>(std::ceil((mn.z - origin_.z) / nodeSize_ - 0.5f)));
  const int z1 =
      std::min(depth_ - 1, static_cast<int>(std::floor((mx.z - origin_.z) / nodeSize_ - 0.5f)));
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      const int i = NodeIndex(x, z);
      // The range covers x and z only; this test takes the full centre, height included.
      if (box.Contains(Position(i)))
        out.push_back(i);
    }
}

bool GridGraph::Suitable(int i, const NNConstraint& c) const {
  if (c.constrainWalkability && Walkable(i) != c.walkable)
    return false;
  // The tags field is a bit set: a node with tag 3 passes if bit 3 is set.
  if (c.constrainTags && ((c.tags >> Tag(i)) & 1u) == 0)
    return false;
  return true;
}

// Tries the cell under p first, then searches square rings around it. The result stays empty when
// the graph is masked out or no suitable node lies within maxDistance.
NNInfo GridGraph::GetNearest(const glm::vec3& p, const NNConstraint& c) const {
  NNInfo best;
  if (((c.graphMask >> (graphIndex_ & 31u)) & 1u) == 0)
    return best;
  // Starting at the limit lets one comparison enforce both maxDistance and the best distance so
  // far.
  float bestSq = c.maxDistance * c.maxDistance;
  const int cx = CellCoord(p.x, origin_.x, nodeSize_, width_);
  const int cz = CellCoord(p.z, origin_.z, nodeSize_, depth_);
  const int under = NodeIndex(cx, cz);
  {
    // Strictly inside an allowed cell: nothing is nearer, and no tie.
    const glm::vec3 centre = CellCentre(origin_, nodeSize_, cx, cz);
    const float h = nodeSize_ * 0.5f;
    if (std::abs(p.x - centre.x) < h && std::abs(p.z - centre.z) < h && Suitable(under, c)) {
      const glm::vec3 q(p.x, centre.y, p.z);
      glm::vec3 d = q - p;
      if (c.distanceXZ)
        d.y = 0.0f;
      // Can fail on height alone when distanceXZ is off; the ring search then runs.
      if (glm::dot(d, d) <= bestSq) {
        best.node = under;
        best.position = q;
        return best;
      }
    }
  }
  const int maxRing = std::max(width_, depth_);
  for (int r = 0; r <= maxRing; ++r) {
    // Every node of ring r is at least (r - 1) cells away from p.
    const float ringMin = static_cast<float>(std::max(0, r - 1)) * nodeSize_;
    // With size 1 and a best distance of 0.4, ring 2 is at least 1 away, so the search stops after
    // ring 1. The strict comparison still lets in rings that could tie.
    if (ringMin * ringMin > bestSq)
      break;
    for (int z = cz - r; z <= cz + r; ++z) {
      if (z < 0 || z >= depth_)
        continue;
      const bool edgeRow = z == cz - r || z == cz + r;
      // Inner rows visit just the two end columns. Ring 0 is a single edge row, so its step is 1
      // and not the endless 2 * 0.
      for (int x = cx - r; x <= cx + r; x += (edgeRow ? 1 : 2 * r)) {
        if (x >= 0 && x < width_) {
          const int i = NodeIndex(x, z);
          if (Suitable(i, c)) {
            const glm::vec3 centre = CellCentre(origin_, nodeSize_, x, z);
            const float h = nodeSize_ * 0.5f;
            // The closest point of the cell's square to p, at the grid's height.
            glm::vec3 q(std::clamp(p.x, centre.x - h, centre.x + h), centre.y,
                        std::clamp(p.z, centre.z - h, centre.z + h));
            glm::vec3 d = q - p;
            if (c.distanceXZ)
              d.y = 0.0f;
            const float sq = glm::dot(d, d);
            // Ties go to the lower index, whatever the scan order. The last clause admits a first
            // candidate lying exactly at maxDistance.
            if (sq < bestSq || (sq == bestSq && best && i < best.node) || (!best && sq <= bestSq)) {
              bestSq = sq;
              best.node = i;
              best.position = q;
            }
          }
        }
      }
    }
  }
  return best;
}

GridGraph GridGraph::FromJson(std::string_view text) {
  // Parsing with exceptions off yields a discarded value on bad text, which is reported as a
  // GridGraphError below.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object())
    throw GridGraphError("grid asset is not a JSON object");
  auto need = [&](const char* key) -> const nlohmann::json& {
    if (!j.contains(key))
      throw GridGraphError(std::string("grid asset lacks '") + key + "'");
    return j.at(key);
  };
  const auto& w = need("width");
  const auto& d = need("depth");
  const auto& s = need("nodeSize");
  if (!w.is_number_integer() || !d.is_number_integer() || !s.is_number())
    throw GridGraphError("grid asset: 'width', 'depth' and 'nodeSize' must be numbers");
  glm::vec3 center(0.0f);
  if (j.contains("center")) {
    const auto& c = j.at("center");
    if (!c.is_array() || c.size() != 3 || !c[0].is_number() || !c[1].is_number() ||
        !c[2].is_number())
      throw GridGraphError("grid asset: 'center' must be three numbers");
    center = {c[0].get<float>(), c[1].get<float>(), c[2].get<float>()};
  }
  GridGraph g(w.get<int>(), d.get<int>(), s.get<float>(), center);
  const auto& rows = need("rows");
  if (!rows.is_array() || static_cast<int>(rows.size()) != g.depth_)
    throw GridGraphError("grid asset: 'rows' must hold one row per depth step");
  for (int z = 0; z < g.depth_; ++z) {
    // Row z holds one character per x: '.' is walkable, '#' is blocked.
    if (!rows[static_cast<size_t>(z)].is_string() ||
        static_cast<int>(rows[static_cast<size_t>(z)].get_ref<const std::string&>().size()) !=
            g.width_)
      throw GridGraphError("grid asset: row " + std::to_string(z) + " is not " +
                           std::to_string(g.width_) + " cells");
    const std::string& row = rows[static_cast<size_t>(z)].get_ref<const std::string&>();
    for (int x = 0; x < g.width_; ++x) {
      if (row[static_cast<size_t>(x)] != '.' && row[static_cast<size_t>(x)] != '#')
        throw GridGraphError("grid asset: row " + std::to_string(z) +
                             " has a cell other than '.' or '#'");
      g.SetWalkable(g.NodeIndex(x, z), row[static_cast<size_t>(x)] == '.');
    }
  }
  // Reads an optional list of [x, z, value] entries; an absent key leaves the defaults. Each
  // caller checks its own upper limit in apply.
  auto cells = [&](const char* key, auto apply) {
    if (!j.contains(key))
      return;
    const auto& list = j.at(key);
    if (!list.is_array())
      throw GridGraphError(std::string("grid asset: '") + key + "' must be a list");
    for (size_t n = 0; n < list.size(); ++n) {
      const auto& e = list[n];
      if (!e.is_array() || e.size() != 3 || !e[0].is_number_integer() ||
          !e[1].is_number_integer() || !e[2].is_number_unsigned())
        throw GridGraphError(std::string("grid asset: '") + key + "' entry " + std::to_string(n) +
                             " must be [x, z, value]");
      const int x = e[0].get<int>(), z = e[1].get<int>();
      if (x < 0 || z < 0 || x >= g.width_ || z >= g.depth_)
        throw GridGraphError(std::string("grid asset: '") + key + "' entry " + std::to_string(n) +
                             " lies outside the grid");
      apply(g.NodeIndex(x, z), e[2].get<uint64_t>(), n);
    }
  };
  cells("penalties", [&](int i, uint64_t v, size_t n) {
    // The value arrives as 64 bits, so 4294967296 is refused here instead of wrapping to 0 in the
    // cast.
    if (v > 0xffffffffu)
      throw GridGraphError("grid asset: 'penalties' entry " + std::to_string(n) + " is too large");
    g.SetPenalty(i, static_cast<uint32_t>(v));
  });
  cells("tags", [&](int i, uint64_t v, size_t n) {
    if (v >= kMaxTags)
      throw GridGraphError("grid asset: 'tags' entry " + std::to_string(n) + " is not below 32");
    g.SetTag(i, static_cast<uint32_t>(v));
  });
  // The constructor linked and baked an open grid, so both are redone; otherwise links would lead
  // into blocked cells and the baked copy would lack the asset's data.
  g.RecalculateAllConnections();
  g.Bake();
  return g;
}

}  // namespace Engine
