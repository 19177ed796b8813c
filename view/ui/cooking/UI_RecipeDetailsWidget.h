#pragma once
// UI_RecipeDetailsWidget: the window of an opened recipe: the dish's name,
// what it earns (each reward token's inline symbol and count, a token
// without a symbol logged and left out) and one row per ingredient in the
// recipe's order; rows beyond the recipe's ingredients are hidden, and
// ingredients beyond the rows are not shown. The window is laid out and
// fitted again after each mount. Main thread only.
//
// UI_RecipeIngredient: one ingredient row: its frame (spice or common), its
// icon and its name; an empty id leaves the row as it was.
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/framework/UI_ContentFitters.h"
#include "view/ui/framework/UI_Widget.h"

namespace GameModels {
class BM_Recipe;
}

namespace CoreGame {

class UI_RecipeIngredient : public UI_Behaviour {
 public:
  ~UI_RecipeIngredient() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(const std::string& tokenTypeId, bool isSpecial);
  void SetStyle(UI_Style* style) override;

  // ---- editor settings ----
  Engine::Ref<Engine::Image> background;
  Engine::Ref<Engine::Image> icon;
  Engine::Ref<Engine::TextLabel> ingredientName;
};

class UI_RecipeDetailsWidget : public UI_Widget {
 public:
  ~UI_RecipeDetailsWidget() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(const GameModels::BM_Recipe& model);
  static std::string GetProfitString(const GameModels::BM_Recipe& model);

  // ---- editor settings ----
  Engine::Ref<UI_CustomContentFitter> windowFitter;
  Engine::Ref<Engine::Button> closeBtn;
  Engine::Ref<Engine::TextLabel> recipeName;
  Engine::Ref<Engine::TextLabel> profitLabel;
  Engine::RefList<UI_RecipeIngredient> ingredients;

 protected:
  void OnConstructed() override;
  void InitialPrepare() override;

 private:
  Engine::RectTransform* rectTransform = nullptr;
  bool clickWired = false;
};

}  // namespace CoreGame
