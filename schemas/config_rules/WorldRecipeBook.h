#pragma once
// Reading recipes: the two keyed indexes, hand matching as a multiset, and
// the classes the model and views show.
//
// - WorldRecipeBook: recipes by RecipeTypeID and by ResultTokenTypeID, both
//   filled in list order; a repeated key of either kind raises
//   DuplicateKeyException and the book is not built.
// - HandMatches: the hand's token ids equal the recipe's TokenTypeIDs as
//   multisets (same size, every id paired with a distinct item).
// - FirstMatchingRecipe: the first recipe in list order that the hand
//   matches and that `skip` (for example "already opened") does not rule out.
// - MissingIngredients: the recipe's multiset less the hand's items; a hand
//   with a recipe set takes a token only when it is still missing.
// - Classes: cooking time not 0; fast below 11 s; difficult above 179 s;
//   special with a spice ingredient; an operation with an operation
//   ingredient (token groups from the token types).
// - EatTimeOf: the sum of the recipes' EatTime over an order's portions, one
//   per portion; a dish without a recipe raises NullReferenceException.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "config_game/config_recipe_types.pb.h"
#include "config_game/config_token_types.pb.h"

#include "schemas/config_rules/TaskSystemKeyedIndex.h"

namespace ConfigRules {

class WorldRecipeBook {
 public:
  explicit WorldRecipeBook(const config_game::ConfigRecipeTypes& config);

  const config_game::RecipeType& FindById(uint32_t recipeTypeId) const {
    return byId_.Find(recipeTypeId);
  }
  const config_game::RecipeType* TryFindById(uint32_t recipeTypeId) const {
    return byId_.TryFind(recipeTypeId);
  }
  const config_game::RecipeType& FindByResult(const std::string& resultTokenTypeId) const {
    return byResult_.Find(resultTokenTypeId);
  }
  const config_game::RecipeType* TryFindByResult(const std::string& resultTokenTypeId) const {
    return byResult_.TryFind(resultTokenTypeId);
  }
  // Recipes in list order.
  const std::vector<const config_game::RecipeType*>& Recipes() const { return byId_.Entries(); }

  // `skip` may be empty.
  const config_game::RecipeType* FirstMatchingRecipe(
      std::span<const std::string> hand,
      const std::function<bool(const config_game::RecipeType&)>& skip = {}) const;

  uint32_t EatTimeOf(std::span<const std::string> portionDishes) const;

 private:
  TaskSystemKeyedIndex<uint32_t, config_game::RecipeType> byId_;
  TaskSystemKeyedIndex<std::string, config_game::RecipeType> byResult_;
};

bool HandMatches(const config_game::RecipeType& recipe, std::span<const std::string> hand);

std::vector<std::string> MissingIngredients(const config_game::RecipeType& recipe,
                                            std::span<const std::string> hand);

// Token group of an ingredient, or nothing when the token types lack it.
using TokenGroupOf = std::function<std::optional<config_game::TokenGroupID>(const std::string&)>;

// The same multiset test with operation ingredients left out on both sides.
bool HandMatchesWithoutOperations(const config_game::RecipeType& recipe,
                                  std::span<const std::string> hand,
                                  const TokenGroupOf& groupOf);

bool HasCookingTime(const config_game::RecipeType& recipe);
bool IsFast(const config_game::RecipeType& recipe);
bool IsDifficult(const config_game::RecipeType& recipe);
bool IsSpecial(const config_game::RecipeType& recipe, const TokenGroupOf& groupOf);
bool RequiresOperation(const config_game::RecipeType& recipe, const TokenGroupOf& groupOf);

}  // namespace ConfigRules
