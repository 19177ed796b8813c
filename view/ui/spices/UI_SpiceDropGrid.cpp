/*
 * Finds the grid cell under a screen point by comparing it with two lists of line positions. The
 * lists come from the marker objects through Initialize or straight from SetLines, and GetIndex
 * only reads them. Each list must rise from first to last: the bounds test trusts its ends, and
 * the search stops at the first greater line.
 */
#include "view/ui/spices/UI_SpiceDropGrid.h"

#include "engine/scene/FieldVisitor.h"
#include "view/ui/shell/UI_Manager.h"

namespace CoreGame {

namespace {

// The smallest index from 1 to n - 1 whose line is greater than v; the last
// index when none is (v on the last line).
size_t CellAfter(const std::vector<float>& lines, float v) {
  for (size_t i = 1; i < lines.size(); ++i)
    if (lines[i] > v)
      return i;
  return lines.size() - 1;
}

void Join(std::string& out, const std::vector<float>& values) {
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0)
      out += "; ";
    out += std::to_string(values[i]);
  }
}

}  // namespace

void UI_SpiceDropGrid::Describe(Engine::FieldVisitor& visitor, const FieldNames& names) {
  visitor.Field(names.xAxisObjs, xAxisObjs);
  visitor.Field(names.yAxisObjs, yAxisObjs);
}

void UI_SpiceDropGrid::Initialize() {
  // The positions are a snapshot, so markers that move later are not followed until this runs
  // again.
  SetAxis(xAxisObjs, xAxis, 0);
  SetAxis(yAxisObjs, yAxis, 1);
  measured = true;
}

void UI_SpiceDropGrid::SetAxis(const Engine::RefList<Engine::Transform>& axisObjs,
                               std::vector<float>& axis,
                               int numAxis) {
  axis.assign(axisObjs.Size(), 0.0f);
  for (size_t i = 0; i < axisObjs.Size(); ++i) {
    const Engine::Transform* line = axisObjs[i];
    if (line == nullptr)
      continue;
    const glm::vec3 world = line->Position();
    const glm::vec2 screen =
        UI_Manager::IsAlive() ? UI_Manager::Instance().UIToScreenPosition(world) : glm::vec2(world);
    axis[i] = screen[numAxis];
  }
}

void UI_SpiceDropGrid::SetLines(std::vector<float> x, std::vector<float> y) {
  xAxis = std::move(x);
  yAxis = std::move(y);
  measured = true;
}

int UI_SpiceDropGrid::GetIndex(glm::vec2 objCameraPos) const {
  const size_t nx = xAxis.size();
  const size_t ny = yAxis.size();
  // Fewer than two lines on an axis make no cell.
  if (nx < 2 || ny < 2)
    return cDefaultIndex;
  const float x = objCameraPos.x;
  const float y = objCameraPos.y;
  if (x < xAxis.front() || x > xAxis.back() || y < yAxis.front() || y > yAxis.back())
    return cDefaultIndex;
  const size_t i = CellAfter(xAxis, x);
  const size_t j = CellAfter(yAxis, y);
  return static_cast<int>((i - 1) + (nx - 1) * (ny - 1 - j));
}

std::string UI_SpiceDropGrid::ToString() const {
  std::string out = "{ xAxis:[";
  Join(out, xAxis);
  out += "];  yAxis:[";
  Join(out, yAxis);
  out += "]}";
  return out;
}

}  // namespace CoreGame
