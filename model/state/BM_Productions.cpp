/*
 * Holds the recipe models in two containers that share the same objects: a dictionary for lookup
 * by id and document updates, and a vector for the config's order. Init must follow construction,
 * as it lets the recipes find their result tokens' models. UpdateData then passes on the recipe
 * ids and the hand.
 */
#include "model/state/BM_Productions.h"

#include "config_game/config_recipe_types.pb.h"
#include "pdata/pdata_game_base.pb.h"

#include "shell/config/GameConfigsAccessor.h"

namespace GameModels {

BM_Productions::BM_Productions() : recipes{this}, mainPreparedPackage{this, 0u} {
  // Without a config accessor there are no recipes, and the lookups return null.
  if (const auto* game = CoreGameImpl::GameConfigsAccessor::Instance()) {
    for (const auto& [id, recipe] : game->TokenRecipes()) {
      auto model = std::make_shared<BM_Recipe>(id, recipe);
      recipes.Add(id, model);
      recipesInOrder.push_back(std::move(model));
    }
  }
}

BM_Productions::~BM_Productions() {
  KillLifeToken();
}

BM_Recipe* BM_Productions::TryFindRecipe(uint32_t recipeTypeId) const {
  auto it = recipes.Elements().find(recipeTypeId);
  return it == recipes.Elements().end() ? nullptr : it->second.get();
}

void BM_Productions::Init() {
  for (const auto& recipe : recipesInOrder)
    recipe->Init();
}

void BM_Productions::UpdateData(const pdata::PDataGameBase& document) {
  for (const auto& entry : document.recipes().list())
    recipes.UpdateDataNoCreate_Element(entry.recipetypeid());
  if (document.has_hand()) {
    mainPreparedPackage.UpdateData(document.hand());
  } else {
    mainPreparedPackage.Reset();
  }
}

BM_Recipe* BM_Productions::TryFindRecipeByResult(std::string_view resultTokenTypeId) const {
  for (const auto& recipe : recipesInOrder) {
    // A linear search: if two recipes give the same token, the one earlier in the config is
    // returned.
    if (recipe->StaticData().resulttokentypeid() == resultTokenTypeId)
      return recipe.get();
  }
  return nullptr;
}

void BM_Productions::OnDisposed() {
  recipes.Dispose();
  mainPreparedPackage.Dispose();
}

}  // namespace GameModels
