/*
 * Matches hands of token ids against recipes and classifies recipes by cooking time and ingredient
 * group. The book indexes one recipe list twice, by id and by result, and its search and its
 * eating-time sum read those indexes. Hands are compared through sorted copies, so order is
 * ignored but repeated ids count. Token groups come from a callback supplied by the caller, as a
 * recipe holds only token ids.
 */
#include "schemas/config_rules/WorldRecipeBook.h"

#include <algorithm>
#include <cstdint>

namespace ConfigRules {

namespace {

// Taken by value so that sorting never reorders the recipe or the hand.
std::vector<std::string> Sorted(std::vector<std::string> ids) {
  std::sort(ids.begin(), ids.end());
  return ids;
}

bool HasGroup(const config_game::RecipeType& recipe,
              const TokenGroupOf& groupOf,
              config_game::TokenGroupID group) {
  // A token without a group yields an empty optional, which equals no group, so it never puts a
  // recipe in a class.
  return std::any_of(recipe.tokentypeids().begin(), recipe.tokentypeids().end(),
                     [&](const std::string& id) { return groupOf(id) == group; });
}

}  // namespace

WorldRecipeBook::WorldRecipeBook(const config_game::ConfigRecipeTypes& config)
    : byId_(config.recipetypes(),
            [](const config_game::RecipeType& r) { return r.recipetypeid(); }),
      byResult_(config.recipetypes(),
                [](const config_game::RecipeType& r) { return r.resulttokentypeid(); }) {}

const config_game::RecipeType* WorldRecipeBook::FirstMatchingRecipe(
    std::span<const std::string> hand,
    const std::function<bool(const config_game::RecipeType&)>& skip) const {
  for (const auto* recipe : Recipes()) {
    // `skip` runs only for recipes that match, and is tested first because calling an empty
    // std::function throws.
    if (HandMatches(*recipe, hand) && !(skip && skip(*recipe)))
      return recipe;
  }
  return nullptr;
}

uint32_t WorldRecipeBook::EatTimeOf(std::span<const std::string> portionDishes) const {
  // Summed in 64 bits and capped on return: two times of 3000000000 give 4294967295 and do not
  // wrap round.
  uint64_t total = 0;
  for (const auto& dish : portionDishes)
    total += FindByResult(dish).eattime();
  return total > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(total);
}

bool HandMatches(const config_game::RecipeType& recipe, std::span<const std::string> hand) {
  // Different sizes can never match, so this avoids copying and sorting for them.
  if (static_cast<std::size_t>(recipe.tokentypeids_size()) != hand.size())
    return false;
  return Sorted({recipe.tokentypeids().begin(), recipe.tokentypeids().end()}) ==
         Sorted({hand.begin(), hand.end()});
}

std::vector<std::string> MissingIngredients(const config_game::RecipeType& recipe,
                                            std::span<const std::string> hand) {
  std::vector<std::string> missing(recipe.tokentypeids().begin(), recipe.tokentypeids().end());
  for (const auto& item : hand) {
    auto it = std::find(missing.begin(), missing.end(), item);
    // Each hand item removes one occurrence only: recipe a, a, b with hand a, c leaves a, b, and c
    // is ignored.
    if (it != missing.end())
      missing.erase(it);
  }
  return missing;
}

bool HandMatchesWithoutOperations(const config_game::RecipeType& recipe,
                                  std::span<const std::string> hand,
                                  const TokenGroupOf& groupOf) {
  auto plain = [&](auto begin, auto end) {
    std::vector<std::string> ids;
    for (auto it = begin; it != end; ++it) {
      // Tokens without a group are kept. Sizes can be compared only after this filter, since a
      // hand of two may match a recipe of three whose third ingredient is an operation.
      if (groupOf(*it) != config_game::TokenGroupID_Operation)
        ids.push_back(*it);
    }
    return Sorted(std::move(ids));
  };
  return plain(recipe.tokentypeids().begin(), recipe.tokentypeids().end()) ==
         plain(hand.begin(), hand.end());
}

bool HasCookingTime(const config_game::RecipeType& recipe) {
  return recipe.cookingtime() != 0;
}
bool IsFast(const config_game::RecipeType& recipe) {
  // 10 is fast and 11 is not; a cooking time of 0 counts as fast too, so combine with
  // HasCookingTime to tell them apart.
  return recipe.cookingtime() < 11;
}
bool IsDifficult(const config_game::RecipeType& recipe) {
  return recipe.cookingtime() > 179;
}

bool IsSpecial(const config_game::RecipeType& recipe, const TokenGroupOf& groupOf) {
  return HasGroup(recipe, groupOf, config_game::TokenGroupID_Spices);
}

bool RequiresOperation(const config_game::RecipeType& recipe, const TokenGroupOf& groupOf) {
  return HasGroup(recipe, groupOf, config_game::TokenGroupID_Operation);
}

}  // namespace ConfigRules
