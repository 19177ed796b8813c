#pragma once
// UI_RecipesScreen: the recipe book. Its tabs are the recipe screen model's
// rows of groups (the view data's DefaultTab first). The tiles, one per
// recipe of every group in order, are made once per preparation, on the
// first tab chosen after it (they arrive one by one and are appended in
// arrival order), and go with the content's despawn, so a content reused
// from its pool (after a reload, on a new model) makes its own; later tab
// changes only filter them: a tile shows
// exactly when the active tab's group holds its recipe. A tap on a tile
// opens the details of an opened recipe or the closed-recipe window; both
// windows go when the screen has hidden. Template paths come from the
// global view data, each checked before use. Main thread only.
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/controls/UI_Tabs.h"
#include "view/ui/cooking/UI_RecipeDetailsWidget.h"
#include "view/ui/cooking/UI_RecipeLot.h"
#include "view/ui/cooking/UI_UnknownRecipeDetailsWidget.h"
#include "view/ui/framework/UI_Widget_Content.h"

namespace GameModels {
class BM_Recipe;
class BM_RecipesScreen;
}  // namespace GameModels

namespace CoreGame {

class UI_RecipesScreen : public UI_Widget_Content {
 public:
  ~UI_RecipesScreen() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  void ShowDetails(GameModels::BM_Recipe& recipe);
  void UpdateRecipes();
  void RelayoutLots();
  const std::vector<UI_RecipeLot*>& Lots() const { return lots; }

  // ---- editor settings ----
  Engine::Ref<Engine::TextLabel> title;
  Engine::Ref<Engine::RectTransform> content;
  Engine::Ref<Engine::Button> closeButton;
  Engine::Ref<Engine::ScrollRect> scrollRect;
  Engine::Ref<Engine::RectTransform> container;
  Engine::Ref<UI_Tabs> tabs;
  Engine::Ref<UI_UnknownRecipeDetailsWidget> unkownRecipeWindow;
  Engine::Ref<UI_RecipeDetailsWidget> recipeDetails;

 protected:
  void InitialPrepare() override;
  void OnCompleteHiding() override;
  void ClearBeforeDespawn() override;

 private:
  void OnActiveTabChanged(UI_Tab* previous, UI_Tab* current);
  void CreateLots();

  GameModels::BM_RecipesScreen* model = nullptr;
  std::vector<UI_RecipeLot*> lots;
  WeakCallbacksStorage lotCallbacks;
  bool clickWired = false;
};

}  // namespace CoreGame
