#pragma once
// UI_SpiceDropGrid: turns a screen position into a cell number of a grid
// whose lines are marked by template objects: vertical lines left to right
// (xAxisObjs), horizontal lines bottom to top (yAxisObjs). Initialize
// measures the lines once, through the UI camera; until then every answer is
// -1. Cells count from 0 row by row, the top row first, left to right; a
// position on a line belongs to the cell right of or above it, one on the
// last line to the last column or the top row; outside, -1. Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Engine {
class FieldVisitor;
}

namespace CoreGame {

class UI_SpiceDropGrid {
 public:
  static constexpr int cDefaultIndex = -1;
  // The field names of one grid inside its owner's template fields.
  struct FieldNames {
    std::string_view xAxisObjs;
    std::string_view yAxisObjs;
  };

  void Describe(Engine::FieldVisitor& visitor, const FieldNames& names);
  void Initialize();
  int GetIndex(glm::vec2 objCameraPos) const;
  // Lines given directly, in screen pixels (what Initialize measures).
  void SetLines(std::vector<float> x, std::vector<float> y);
  std::string ToString() const;
  bool IsMeasured() const { return measured; }

  Engine::RefList<Engine::Transform> xAxisObjs;
  Engine::RefList<Engine::Transform> yAxisObjs;

 private:
  static void SetAxis(const Engine::RefList<Engine::Transform>& axisObjs,
                      std::vector<float>& axis,
                      int numAxis);

  std::vector<float> xAxis;
  std::vector<float> yAxis;
  bool measured = false;
};

}  // namespace CoreGame
