/*
 * Passes a recipe to the book at once if its content is loaded, and otherwise when the content
 * arrives.
 */
#include "view/ui/cooking/UI_RecipesScreen_Frame.h"

#include "model/state/BM_Recipe.h"

namespace CoreGame {

void UI_RecipesScreen_Frame::ShowDetails(GameModels::BM_Recipe& value) {
  recipe = WeakRef<GameModels::BM_Recipe>(&value);
  if (UI_RecipesScreen* loaded = Content().Value())
    loaded->ShowDetails(value);
}

void UI_RecipesScreen_Frame::OnSpecificContentLoaded(UI_RecipesScreen* loaded) {
  UI_Screen_Specific<UI_RecipesScreen>::OnSpecificContentLoaded(loaded);
  // The recipe is held weakly and may be gone by now; then no details open.
  if (GameModels::BM_Recipe* shown = recipe.Target(); shown != nullptr && loaded != nullptr)
    loaded->ShowDetails(*shown);
}

}  // namespace CoreGame
