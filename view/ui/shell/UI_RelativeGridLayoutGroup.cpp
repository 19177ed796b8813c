/*
 * Converts stored fractions into pixel sizes: OnEnable passes the current screen size to ReSize,
 * which writes to the referenced grid.
 */
#include "view/ui/shell/UI_RelativeGridLayoutGroup.h"

#include "core/Exceptions.h"
#include "engine/platform/Screen.h"
#include "engine/scene/FieldVisitor.h"

namespace CoreGame {

void UI_RelativeGridLayoutGroup::Describe(Engine::FieldVisitor& visitor) {
  Engine::Component::Describe(visitor);
  visitor.Field("gridLayoutGroup", gridLayoutGroup);
  visitor.Field("relativeCellSize", relativeCellSize);
  visitor.Field("relativeSpacing", relativeSpacing);
}

void UI_RelativeGridLayoutGroup::OnEnable() {
  Engine::Component::OnEnable();
  ReSize(static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height()));
}

void UI_RelativeGridLayoutGroup::ReSize(float width, float height) {
  // An unset grid reference is skipped quietly, unlike a wrong constraint.
  Engine::GridLayoutGroup* grid = gridLayoutGroup.Get();
  if (grid == nullptr)
    return;
  if (grid->GetConstraint() != Engine::GridLayoutGroup::Constraint::FixedColumnCount)
    throw Exception("script working with one type, now,... pls, change GridLayoutGroup ");
  // Width scales x and height scales y, so cell proportions follow the screen: {0.1, 0.2} gives
  // 100x100 at 1000x500, but 200x100 at 2000x500.
  grid->SetCellSize({relativeCellSize.x * width, relativeCellSize.y * height});
  grid->SetSpacing({relativeSpacing.x * width, relativeSpacing.y * height});
}

}  // namespace CoreGame
