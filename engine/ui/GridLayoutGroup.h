#pragma once
// GridLayoutGroup: children in cells of cellSize with `spacing` between
// them, filled from startCorner along startAxis. The constraint fixes the
// column count or the row count (constraintCount), or lets the width decide
// (Flexible). Cells never resize to fit: the block of cells is placed in the
// padded rectangle by childAlignment.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/ui/LayoutGroup.h"

namespace Engine {

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner : int32_t { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis : int32_t { Horizontal = 0, Vertical = 1 };
  enum class Constraint : int32_t { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  glm::vec2 CellSize() const { return cellSize_; }
  void SetCellSize(glm::vec2 s);
  glm::vec2 Spacing() const { return spacing_; }
  void SetSpacing(glm::vec2 s);
  Corner StartCorner() const { return startCorner_; }
  void SetStartCorner(Corner c);
  Axis StartAxis() const { return startAxis_; }
  void SetStartAxis(Axis a);
  Constraint GetConstraint() const { return constraint_; }
  void SetConstraint(Constraint c);
  int ConstraintCount() const { return constraintCount_; }
  void SetConstraintCount(int n);

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
  void SetLayoutVertical() override { SetCellsAlongAxis(1); }

  // LayoutGroup's, then cellSize, spacing, startCorner, startAxis,
  // constraint, constraintCount
  void Describe(FieldVisitor& visitor) override;

 private:
  void SetCellsAlongAxis(int axis);

  glm::vec2 cellSize_{100.0f};
  glm::vec2 spacing_{0.0f};
  Corner startCorner_ = Corner::UpperLeft;
  Axis startAxis_ = Axis::Horizontal;
  Constraint constraint_ = Constraint::Flexible;
  int32_t constraintCount_ = 2;
};

}  // namespace Engine
