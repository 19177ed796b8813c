/*
 * Lays children out in equal cells, one pass per axis. The two Calculate methods turn the child
 * count and the constraint into the width and height the group asks for. SetCellsAlongAxis then
 * sizes the children on the horizontal pass and places them in both directions on the vertical
 * one, because the grid's shape can depend on the group's final width and height. The setters
 * store a value and mark the layout dirty.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/scene/FieldVisitor.h"

namespace Engine {

void GridLayoutGroup::Describe(FieldVisitor& visitor) {
  LayoutInputs::Changed();  // a visitor may write the settings
  LayoutGroup::Describe(visitor);
  visitor.Field("cellSize", cellSize_);
  visitor.Field("spacing", spacing_);
  visitor.Field("startCorner", startCorner_);
  visitor.Field("startAxis", startAxis_);
  visitor.Field("constraint", constraint_);
  visitor.Field("constraintCount", constraintCount_);
}

void GridLayoutGroup::SetCellSize(glm::vec2 s) {
  cellSize_ = s;
  MarkDirty();
}
void GridLayoutGroup::SetSpacing(glm::vec2 s) {
  spacing_ = s;
  MarkDirty();
}
void GridLayoutGroup::SetStartCorner(Corner c) {
  startCorner_ = c;
  MarkDirty();
}
void GridLayoutGroup::SetStartAxis(Axis a) {
  startAxis_ = a;
  MarkDirty();
}
void GridLayoutGroup::SetConstraint(Constraint c) {
  constraint_ = c;
  MarkDirty();
}
void GridLayoutGroup::SetConstraintCount(int n) {
  // Kept at 1 or more because child counts are divided by it; SetConstraintCount(0) stores 1.
  constraintCount_ = std::max(1, n);
  MarkDirty();
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  const int count = static_cast<int>(rectChildren_.size());
  int minColumns = 0, preferredColumns = 0;
  if (constraint_ == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = constraintCount_;
  } else if (constraint_ == Constraint::FixedRowCount) {
    // Columns are the children divided by the rows, rounded up: 7 children in 3 rows give 2.333,
    // so 3 columns. The 0.001 keeps a quotient that lands a hair above a whole number from adding
    // an empty column.
    minColumns = preferredColumns = static_cast<int>(
        std::ceil(static_cast<float>(count) / static_cast<float>(constraintCount_) - 0.001f));
  } else {
    minColumns = 1;
    // Prefers a roughly square block: 10 children give ceil(3.16) = 4 columns.
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  }
  const float pad = static_cast<float>(padding_.Horizontal());
  // Each column counts a cell and a gap, and the gap after the last is taken off: 3 columns of 100
  // with spacing 10 and padding 20 need 20 + 330 - 10 = 340.
  SetLayoutInputForAxis(
      pad + (cellSize_.x + spacing_.x) * static_cast<float>(minColumns) - spacing_.x,
      pad + (cellSize_.x + spacing_.x) * static_cast<float>(preferredColumns) - spacing_.x, -1.0f,
      0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  const int count = static_cast<int>(rectChildren_.size());
  int minRows = 0;
  if (constraint_ == Constraint::FixedColumnCount) {
    minRows = static_cast<int>(
        std::ceil(static_cast<float>(count) / static_cast<float>(constraintCount_) - 0.001f));
  } else if (constraint_ == Constraint::FixedRowCount) {
    minRows = constraintCount_;
  } else {
    // The row count depends on how many columns fit, so the group's width must be settled before
    // this runs. Adding one spacing makes up for the last cell having no gap after it: width 320
    // without padding, cells of 100 and spacing 10 give 330.001 / 110, so 3 columns, and 7
    // children need 3 rows. The 0.001 keeps such an exact fit from rounding down to 2.
    const float width = OwnRect().GetRect().width;
    const int cellCountX =
        std::max(1, static_cast<int>(std::floor(
                        (width - static_cast<float>(padding_.Horizontal()) + spacing_.x + 0.001f) /
                        (cellSize_.x + spacing_.x))));
    minRows =
        static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(cellCountX)));
  }
  const float minSpace = static_cast<float>(padding_.Vertical()) +
                         (cellSize_.y + spacing_.y) * static_cast<float>(minRows) - spacing_.y;
  SetLayoutInputForAxis(minSpace, minSpace, -1.0f, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  const int count = static_cast<int>(rectChildren_.size());
  if (axis == 0) {
    // Cells take their size on the first pass; positions follow on the second.
    for (const RectChild& child : rectChildren_) {
      // With both anchors on the same point, the size delta is the child's size itself and does
      // not vary with the parent's.
      child.rect->SetAnchorMin({0.0f, 1.0f});
      child.rect->SetAnchorMax({0.0f, 1.0f});
      child.rect->SetSizeDelta(cellSize_);
    }
    return;
  }
  const glm::vec2 size = OwnRect().GetRect().Size();
  int cellCountX = 1, cellCountY = 1;
  if (constraint_ == Constraint::FixedColumnCount) {
    cellCountX = constraintCount_;
    // Integer form of rounding up: 7 children in 3 columns give 2 + 1 = 3 rows, and 3 or fewer
    // stay in one row.
    if (count > cellCountX)
      cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
  } else if (constraint_ == Constraint::FixedRowCount) {
    cellCountY = constraintCount_;
    if (count > cellCountY)
      cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
  } else {
    // A cell plus gap of zero or less cannot be divided by, so the count is taken as unlimited;
    // the clamps below bring it back to what the children need.
    cellCountX = cellSize_.x + spacing_.x <= 0.0f
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor(
                                       (size.x - static_cast<float>(padding_.Horizontal()) +
                                        spacing_.x + 0.001f) /
                                       (cellSize_.x + spacing_.x))));
    cellCountY =
        cellSize_.y + spacing_.y <= 0.0f
            ? INT_MAX
            : std::max(
                  1, static_cast<int>(std::floor(
                         (size.y - static_cast<float>(padding_.Vertical()) + spacing_.y + 0.001f) /
                         (cellSize_.y + spacing_.y))));
  }
  // The corner's number packs both directions: LowerRight = 3 gives cornerX 1 and cornerY 1,
  // UpperRight = 1 gives 1 and 0. Renumbering the enum would break this.
  const int cornerX = static_cast<int>(startCorner_) % 2;
  const int cornerY = static_cast<int>(startCorner_) / 2;
  int cellsPerMainAxis, actualX, actualY;
  if (startAxis_ == Axis::Horizontal) {
    cellsPerMainAxis = cellCountX;
    // Measures the cells in use, not those that would fit: with room for 5 columns and 3 children
    // actualX is 3, so the alignment below moves a block 3 columns wide.
    actualX = std::clamp(cellCountX, 1, std::max(1, count));
    actualY =
        std::clamp(cellCountY, 1,
                   std::max(1, static_cast<int>(std::ceil(static_cast<float>(count) /
                                                          static_cast<float>(cellsPerMainAxis)))));
  } else {
    cellsPerMainAxis = cellCountY;
    actualY = std::clamp(cellCountY, 1, std::max(1, count));
    actualX =
        std::clamp(cellCountX, 1,
                   std::max(1, static_cast<int>(std::ceil(static_cast<float>(count) /
                                                          static_cast<float>(cellsPerMainAxis)))));
  }
  const glm::vec2 required(
      static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x,
      static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y);
  const glm::vec2 start(GetStartOffset(0, required.x, size.x),
                        GetStartOffset(1, required.y, size.y));
  for (int i = 0; i < count; ++i) {
    int posX, posY;
    if (startAxis_ == Axis::Horizontal) {
      // With 3 cells per row, child 4 lands in column 1 of row 1.
      posX = i % cellsPerMainAxis;
      posY = i / cellsPerMainAxis;
    } else {
      posX = i / cellsPerMainAxis;
      posY = i % cellsPerMainAxis;
    }
    // Mirrors within the columns in use, so with 3 of them child 0 moves from column 0 to column
    // 2.
    if (cornerX == 1)
      posX = actualX - 1 - posX;
    if (cornerY == 1)
      posY = actualY - 1 - posY;
    RectTransform& child = *rectChildren_[static_cast<size_t>(i)].rect;
    SetChildAlongAxis(child, 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(posX),
                      cellSize_.x);
    SetChildAlongAxis(child, 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(posY),
                      cellSize_.y);
  }
}

}  // namespace Engine
