#include "model/state/BM_Productions.h"

#include "model/state/BM_Recipe.h"
#include "shell/config/GameConfigsAccessor.h"

namespace GameModels {

BM_Productions::BM_Productions() {
  const auto& configRecipes = CoreGameImpl::GameConfigsAccessor::Instance()->TokenRecipes();
  inOrder.reserve(configRecipes.size());
  for (const auto& [id, recipe] : configRecipes) {
    auto model = std::make_shared<BM_Recipe>(id, recipe);
    recipes.Add(id, model);
    inOrder.push_back(std::move(model));
  }
}

BM_Productions::~BM_Productions() = default;

std::shared_ptr<BM_Recipe> BM_Productions::TryFindRecipeByResult(
    std::string_view resultTokenTypeId) const {
  const auto* recipe =
      CoreGameImpl::GameConfigsAccessor::Instance()->TokenRecipesByResult().TryFind(
          resultTokenTypeId);
  return recipe ? TryFindRecipe(recipe->recipetypeid()) : nullptr;
}

std::shared_ptr<BM_Recipe> BM_Productions::TryFindRecipe(uint32_t recipeTypeId) const {
  auto it = recipes.Elements().find(recipeTypeId);
  return it == recipes.Elements().end() ? nullptr : it->second;
}

}  // namespace GameModels
