#pragma once
// UI_RecipesScreen_Frame: the recipe book's frame. It keeps the recipe
// given to ShowDetails (weakly) and shows its details whenever its content
// is (re)loaded; without one the screen opens on the tiles alone. MountData
// is ShowDetails, for the UI manager's mount before show. Main thread only.
#include "core/events/WeakRef.h"
#include "view/ui/cooking/UI_RecipesScreen.h"
#include "view/ui/framework/UI_Specific.h"

namespace CoreGame {

class UI_RecipesScreen_Frame : public UI_Screen_Specific<UI_RecipesScreen> {
 public:
  ~UI_RecipesScreen_Frame() override { MarkDestroyed(); }

  void ShowDetails(GameModels::BM_Recipe& value);
  void MountData(GameModels::BM_Recipe& value) { ShowDetails(value); }
  GameModels::BM_Recipe* Recipe() const { return recipe.Target(); }

 protected:
  void OnSpecificContentLoaded(UI_RecipesScreen* loaded) override;

 private:
  WeakRef<GameModels::BM_Recipe> recipe;
};

}  // namespace CoreGame
