#pragma once
// UI_UnknownRecipeDetailsWidget: the window of a closed recipe: the dish's
// name and its number of ingredients (operations included, "label_count").
// Discover fixes the recipe in the cook's hand, shows the main screen and
// closes the window; the recipe is forgotten when hiding starts. Main
// thread only.
#include "core/events/WeakRef.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/framework/UI_Widget.h"

namespace GameModels {
class BM_Recipe;
}

namespace CoreGame {

class UI_UnknownRecipeDetailsWidget : public UI_Widget {
 public:
  ~UI_UnknownRecipeDetailsWidget() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(GameModels::BM_Recipe& value);
  void TryDiscoverRecipe();
  GameModels::BM_Recipe* Model() const { return model.Target(); }

  // ---- editor settings ----
  Engine::Ref<Engine::Button> closeBtn;
  Engine::Ref<Engine::Button> discoverBtn;
  Engine::Ref<Engine::TextLabel> recipeName;
  Engine::Ref<Engine::TextLabel> ingredientsCount;

 protected:
  void InitialPrepare() override;
  void OnStartHiding(bool isInstant) override;

 private:
  WeakRef<GameModels::BM_Recipe> model;
  bool clicksWired = false;
};

}  // namespace CoreGame
