#pragma once
// RegisterUiTasksComponents: registers the sub-task cards, their action
// buttons and the task screens by their type names (RegisterUiComponents
// calls it). Main thread only.

namespace CoreGame {

void RegisterUiTasksComponents();

}  // namespace CoreGame
