#pragma once
// BM_Recipe: one config recipe with its ingredients sorted by plain text
// order (duplicates kept), once with and once without the operation
// ingredients (tokens of the config group Operation; a token without config
// entry is none).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config_game/config_recipe_types.pb.h"

#include "core/properties/UpdatableObject.h"

namespace GameModels {

class BM_Recipe final : public CoreGame::UpdatableObject {
 public:
  BM_Recipe(uint32_t recipeTypeId, const config_game::RecipeType& staticData);

  uint32_t RecipeTypeId() const { return recipeTypeIdValue; }
  const config_game::RecipeType& StaticData() const { return *staticDataValue; }
  const std::vector<std::string>& SortedIngridients() const { return sortedIngridients; }
  const std::vector<std::string>& SortedIngridientsExceptOperation() const {
    return sortedIngridientsExceptOperation;
  }

  static bool IsOperationIngridient(std::string_view tokenTypeId);

 private:
  uint32_t recipeTypeIdValue;
  const config_game::RecipeType* staticDataValue;
  std::vector<std::string> sortedIngridients;
  std::vector<std::string> sortedIngridientsExceptOperation;
};

}  // namespace GameModels
