/*
 * Produces positions for a requested number of points in two ways. The first class splits an area
 * into rows, one per line that has usable indices, and spaces that line's points evenly; the
 * second picks a random prepared set of exactly the requested size. Both return one entry per
 * requested point, left at zero where no position was found, and an empty result for a count of
 * zero or less. A camera, when given, converts the positions to screen space as the last step.
 */
#include "view/ui/controls/UI_PointsDispersion.h"

#include <cmath>

#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/RectTransform.h"

namespace CoreGame {

namespace {

glm::vec3 ToScreen(const Engine::Camera* camera, const glm::vec3& point) {
  return camera != nullptr ? camera->WorldToScreenPoint(point) : point;
}

size_t CountOf(int pointsCount) {
  return pointsCount > 0 ? static_cast<size_t>(pointsCount) : 0u;
}

}  // namespace

// Without a rectangle both outputs are zero, so the scattered points collapse onto the origin. The
// size is measured along the world x and y axes.
void UI_PointsDispersion::RectOf(glm::vec3& origin, glm::vec2& size) const {
  origin = glm::vec3(0.0f);
  size = glm::vec2(0.0f);
  const Engine::RectTransform* rect = RectTransform();
  if (rect == nullptr)
    return;
  // Bottom-left, top-left, top-right, bottom-right.
  const auto corners = rect->GetWorldCorners();
  origin = corners[0];
  size = {std::fabs(corners[2].x - corners[1].x), std::fabs(corners[1].y - corners[0].y)};
}

std::vector<glm::vec3> UI_PointsDispersion::GetPoints_ScreenInRect(int pointsCount,
                                                                   const Engine::Camera* camera) {
  glm::vec3 origin;
  glm::vec2 size;
  RectOf(origin, size);
  return Scatter(pointsCount, origin, size, camera);
}

std::vector<glm::vec3> UI_PointsDispersion::GetPoints_WorldInRect(int pointsCount) {
  glm::vec3 origin;
  glm::vec2 size;
  RectOf(origin, size);
  return Scatter(pointsCount, origin, size, nullptr);
}

std::vector<glm::vec3> UI_PointsDispersion::GetPoints_ViewportInRect(int pointsCount) {
  // Uses the unit square and ignores the widget's own rectangle, so coordinates run from 0 to 1.
  return Scatter(pointsCount, glm::vec3(0.0f), glm::vec2(1.0f), nullptr);
}

std::vector<glm::vec3> UI_PointsDispersion::Scatter(int pointsCount,
                                                    glm::vec3 origin,
                                                    glm::vec2 size,
                                                    const Engine::Camera* camera) const {
  std::vector<glm::vec3> result(CountOf(pointsCount), glm::vec3(0.0f));
  if (pointsCount <= 0)
    return result;
  // Keeps a line's indices that exist for this count, in their order. Indices 0 and 3 with
  // pointsCount 2 leave just 0, which then has the full width to itself.
  auto pointsOf = [pointsCount](const LineDispersionInfo& line) {
    std::vector<int> points;
    for (int index : line.Indices)
      if (index >= 0 && index < pointsCount)
        points.push_back(index);
    return points;
  };
  // Lines with no usable index take no height. The later division by this count is safe from zero
  // because it is reached only for a line that was counted here.
  float activeLines = 0.0f;
  for (const LineDispersionInfo& line : lines)
    if (!pointsOf(line).empty())
      activeLines += 1.0f;
  // The value is read as row * 3 + column: 4 gives column 1 and row 1, the middle of the cell.
  // Columns 0 to 2 move from left to right, rows 0 to 2 from top to bottom.
  const int alignment = static_cast<int>(childAlignment);
  const float column = static_cast<float>(alignment % 3);
  const float row = static_cast<float>(alignment / 3);
  float k = 0.0f;
  for (const LineDispersionInfo& line : lines) {
    const std::vector<int> points = pointsOf(line);
    if (points.empty())
      continue;
    const glm::vec2 cell{1.0f / static_cast<float>(points.size()), 1.0f / activeLines};
    const glm::vec2 base{0.0f, k / activeLines};
    // With two active lines, four points in the first and alignment 4, the cell is 0.25 by 0.5 and
    // the offset 0.125 by 0.25. The first line gets x 0.125, 0.375, 0.625 and 0.875 at y 0.25; the
    // second lies at y 0.75, since y grows upwards from the bottom-left corner.
    const glm::vec2 offset{cell.x * 0.5f * column, cell.y * (1.0f - row * 0.5f)};
    for (size_t j = 0; j < points.size(); ++j) {
      const glm::vec2 uv = base + offset + glm::vec2(cell.x * static_cast<float>(j), 0.0f);
      const glm::vec3 point = origin + glm::vec3(size.x * uv.x, size.y * uv.y, 0.0f);
      // An index listed in more than one line ends up with the position from the last of them.
      result[static_cast<size_t>(points[j])] = ToScreen(camera, point);
    }
    k += 1.0f;
  }
  return result;
}

std::vector<glm::vec3> UI_PointsDispersion_v2::Pick(int pointsCount,
                                                    const Engine::Camera* camera,
                                                    std::vector<glm::vec3>* rotations) const {
  const size_t count = CountOf(pointsCount);
  std::vector<glm::vec3> result(count, glm::vec3(0.0f));
  if (count == 0)
    return result;
  // Sets must match the count exactly; a larger set is not cut down, and with no match the zeros
  // are returned.
  std::vector<const PointsPositionsInfo*> fitting;
  for (const PointsPositionsInfo& info : PointsInfo)
    if (info.Points.size() == count)
      fitting.push_back(&info);
  if (fitting.empty())
    return result;
  // Drawn anew on each call, so equal counts can give different layouts.
  const auto pick = Engine::Random::Range(0, static_cast<int32_t>(fitting.size()));
  const PointsPositionsInfo& chosen = *fitting[static_cast<size_t>(pick)];
  for (size_t i = 0; i < count; ++i) {
    result[i] = ToScreen(camera, chosen.Points[i]);
    // Rotations may be fewer than points; entries without one keep the value the caller put there.
    if (rotations != nullptr && i < chosen.Rotations.size() && i < rotations->size())
      (*rotations)[i] = chosen.Rotations[i];
  }
  return result;
}

std::vector<glm::vec3> UI_PointsDispersion_v2::GetPoints_Screen_Full(
    int pointsCount,
    const Engine::Camera* rectCamera,
    std::vector<glm::vec3>& pointLocalRotation) {
  // Sized and zeroed first, because Pick writes only into entries that already exist.
  pointLocalRotation.assign(CountOf(pointsCount), glm::vec3(0.0f));
  return Pick(pointsCount, rectCamera, &pointLocalRotation);
}

std::vector<glm::vec3> UI_PointsDispersion_v2::GetPoints_Screen(int pointsCount,
                                                                const Engine::Camera* rectCamera) {
  return Pick(pointsCount, rectCamera, nullptr);
}

std::vector<glm::vec3> UI_PointsDispersion_v2::GetPoints_World(int pointsCount) {
  return Pick(pointsCount, nullptr, nullptr);
}

}  // namespace CoreGame
