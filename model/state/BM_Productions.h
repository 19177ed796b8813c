#pragma once
// BM_Productions: one recipe model per config recipe, made at construction
// and kept for the model's life. Recipes is keyed by recipe id;
// RecipesInConfigOrder walks them in the config's order, the order every
// "first recipe that ..." search uses.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/properties/EventedDictionary.h"
#include "core/properties/UpdatableObject.h"
#include "model/state/BM_Recipe.h"

namespace pdata {
class PDataGameBase;
}

namespace GameModels {

class BM_Recipe;

class BM_Productions final : public CoreGame::UpdatableObject {
 public:
  using RecipeMap =
      CoreGame::EventedDictionary<BM_Productions, uint32_t, std::shared_ptr<BM_Recipe>>;

  BM_Productions();
  ~BM_Productions() override;

  void Init() {}
  void UpdateData(const pdata::PDataGameBase&) {}

  RecipeMap& Recipes() { return recipes; }
  const std::vector<std::shared_ptr<BM_Recipe>>& RecipesInConfigOrder() const { return inOrder; }
  // The recipe whose result is the token, or null.
  std::shared_ptr<BM_Recipe> TryFindRecipeByResult(std::string_view resultTokenTypeId) const;
  std::shared_ptr<BM_Recipe> TryFindRecipe(uint32_t recipeTypeId) const;

 private:
  RecipeMap recipes{this};
  std::vector<std::shared_ptr<BM_Recipe>> inOrder;
};

}  // namespace GameModels
